// Reading a file that decides whom the game trusts (a stored sign-in): only a file that
// nobody but this user could have put there or changed is read at all.
#pragma once

#include "engine/Containers.h"
#include "engine/FString.h"

struct FFileSafety
{
	// Reads the whole file at Path when it is this user's own: a regular file reached
	// without following a link at its last step, owned by the effective user, with no
	// group or other write permission, and at most MaxBytes long. The checks are made on
	// the opened file itself, so the file read is the file checked. False (OutBytes
	// empty) for anything else, and when there is no such file or it cannot be read.
	static bool LoadOwnFile(const FString& Path, int64 MaxBytes, TArray<uint8>& OutBytes);
};
