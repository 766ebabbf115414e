// Project folders and path helpers.
#pragma once

#include "engine/FString.h"

struct FPaths
{
	// The folder holding the project's Content/ and Config/: the executable's own folder
	// in a build tree (when it holds either), else the installed data folder reached from
	// the executable's folder (<prefix>/bin -> <prefix>/share/<name>). Ends in "/".
	static FString ProjectDir();
	// The -ContentDir= option, else ProjectDir()'s Content/. Ends in "/".
	static FString ProjectContentDir();
	// The -SavedDir= option, else $XDG_DATA_HOME/<project>/Saved/ (default
	// ~/.local/share/<project>/Saved/; without $HOME, under the home folder of the
	// password database), <project> being FApp::GetProjectName(). Ends in "/". Created by
	// the first write into it.
	static FString ProjectSavedDir();
	// The user's config folder, for what must never travel with the saved folder (the
	// data-protection key): the -ConfigDir= option, else $XDG_CONFIG_HOME/<project>/
	// (default ~/.config/<project>/). Ends in "/". Created (mode 0700) by its first user.
	static FString UserConfigDir();

	// Joins with exactly one "/" between the parts.
	static FString Combine(const FString& A, const FString& B);
	static FString Combine(const FString& A, const FString& B, const FString& C) { return Combine(Combine(A, B), C); }
	// "Garden/Garden_07.png" -> "Garden_07"
	static FString GetBaseFilename(const FString& Path);
	// "Garden/Garden_07.png" -> "Garden"
	static FString GetPath(const FString& Path);
	// The folder holding the running executable, ending in "/".
	static FString ExecutableDir();
};
