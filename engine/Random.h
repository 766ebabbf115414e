// The one random source behind FMath::Rand. By default it is the C library's rand(),
// seeded once by the launcher. Tests script the values it returns and count the draws.
#pragma once

#include "engine/CoreTypes.h"

#include <vector>

struct FRandomSource
{
	// Seeds the C generator (called once at start-up by the launcher).
	static void SeedOnce(uint32 Seed);
	// From now on FMath::Rand returns these values in order, then the last one again.
	static void Script(std::vector<int32> Values);
	// Back to the C generator.
	static void Unscript();
	// Draws since the last ResetCount.
	static int64 DrawCount();
	static void ResetCount();
};
