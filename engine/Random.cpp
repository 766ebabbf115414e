/*
 * Serves random draws from the C generator or from a scripted list, with one shared state deciding
 * which. Draws are counted in both modes, and switching modes leaves the count alone.
 */
#include "engine/Random.h"

#include "engine/MathTypes.h"

#include <cstdlib>
#include <utility>

namespace
{
struct FRandomState
{
	bool bScripted = false;
	std::vector<int32> Values;
	size_t Next = 0;
	int64 Draws = 0;
};

FRandomState& State()
{
	static FRandomState Instance;
	return Instance;
}
}

int32 FMath::Rand()
{
	FRandomState& S = State();
	++S.Draws;
	if (S.bScripted)
	{
		if (S.Values.empty())
		{
			return 0;
		}
		// Next stops at the list's size, so {4, 9} yields 4, 9, 9 and so on.
		const int32 Value = S.Values[S.Next < S.Values.size() ? S.Next : S.Values.size() - 1];
		if (S.Next < S.Values.size())
		{
			++S.Next;
		}
		return Value;
	}
	return std::rand();
}

void FRandomSource::SeedOnce(uint32 Seed)
{
	// Later calls are ignored whatever their seed, so the running sequence isn't restarted.
	static bool bSeeded = false;
	if (!bSeeded)
	{
		bSeeded = true;
		std::srand(Seed);
	}
}

void FRandomSource::Script(std::vector<int32> Values)
{
	FRandomState& S = State();
	S.bScripted = true;
	S.Values = std::move(Values);
	S.Next = 0;
}

void FRandomSource::Unscript()
{
	State().bScripted = false;
}

int64 FRandomSource::DrawCount()
{
	return State().Draws;
}

void FRandomSource::ResetCount()
{
	State().Draws = 0;
}
