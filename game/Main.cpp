// The game's executable: the windowed launcher runs the game mode of the project setting.
#include "engine/sdl/Launcher.h"

int main(int argc, char** argv)
{
	return RunProjectWindowed(argc, argv);
}
