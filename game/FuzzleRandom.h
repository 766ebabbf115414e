// The game's random draws: every draw is one call of the engine's random source,
// taken as r = rand() AND 32767.
#pragma once

#include "engine/MathTypes.h"

// A fraction r / 32767 in [0, 1], both ends included.
inline float RandomFraction()
{
	return float(FMath::Rand() & 32767) / 32767.f;
}

// An integer in [A, B]: A + min(trunc(r (B - A + 1) / 32767), B - A).
inline int32 RandomIntInRange(int32 A, int32 B)
{
	const int32 R = FMath::Rand() & 32767;
	const int32 Span = B - A;
	const int32 Pick = int32(int64(R) * int64(Span + 1) / 32767);
	return A + (Pick < Span ? Pick : Span);
}
