/*
 * Keeps run-time key names in a permanent set, so an FKey can point into it.
 */
#include "engine/InputCore.h"

#include <set>
#include <string>

FKey FKey::Named(std::string_view Name)
{
	// Set nodes never move, so pointers handed out earlier survive later insertions.
	static std::set<std::string> Names;
	return FKey(Names.emplace(Name).first->c_str());
}
