// The running project, as its project setting names it: Config/DefaultGame.ini in the
// project folder (FPaths::ProjectDir: beside the executable in a build, the installed
// data folder once installed), one "Key=Value" a line (keys ignore case). The engine
// takes the project's name, its window title and icon and the game mode it starts from
// there, never from its own code.
#pragma once

#include "engine/FString.h"

struct FApp
{
	// The "ProjectName=" of the project setting; "Game" when the setting names none. It
	// names the project's folders (saved games, user config) and its window.
	static FString GetProjectName();
	// The value of Key in the project setting, trimmed; empty when the file or the key is
	// missing. Read once per run: the setting does not change while the project runs.
	static FString GetProjectSetting(const FString& Key);
};
