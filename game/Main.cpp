// The game's executable: the windowed launcher runs the game mode of the project setting.
#include "engine/sdl/Launcher.h"

#ifndef FUZZLE_VERSION
#define FUZZLE_VERSION "unknown"
#endif

int main(int argc, char** argv)
{
	// Read by the cloud client; the engine's own options come with the launcher.
	const TArray<FCommandLineOption> GameOptions = {
		{u"CloudUrl=", u"URL", u"the cloud save service's address for this run (https, or http to this machine)"},
	};
	return RunProjectWindowed(argc, argv, u"" FUZZLE_VERSION, GameOptions);
}
