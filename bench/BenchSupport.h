// What the benchmarks share: the build's art as the content folder, an empty saved folder
// of their own, and a game on the title or the play screen.
#pragma once

#include "engine/testkit/TestFixtures.h"
#include "engine/testkit/TestSession.h"
#include "game/FuzzleHUD.h"

#include <algorithm>
#include <vector>

constexpr float BenchFrameTime = 1.f / 60.f;

// The middle value (the upper one of an even count); 0 for none.
inline double BenchMedian(std::vector<double> Values)
{
	if (Values.empty())
	{
		return 0.0;
	}
	std::sort(Values.begin(), Values.end());
	return Values[Values.size() / 2];
}

// The build's art and an empty saved folder, for as long as it lives.
struct FBenchFolders
{
	FScopedCommandLine Art{FString::FromUtf8("-ContentDir=" FUZZLE_BENCH_CONTENT_DIR)};
	FScopedSavedFolder Saved;
};

// A session of the game at W x H on the title screen, started (not yet drawn).
inline void StartBenchSession(FTestSession& Session, int32 W, int32 H)
{
	Session.SetCanvasSize(W, H);
	Session.Start(u"/Script/Fuzzle.FuzzleGameMode");
}

// A game on the title screen, or in play with a new pet, warmed up: the lazy textures are
// loaded on the first frames.
struct FBenchGame
{
	FBenchFolders Folders;
	FTestSession Session;

	FBenchGame(int32 W, int32 H, bool bPlaying)
	{
		StartBenchSession(Session, W, H);
		AFuzzleHUD* HUD = Session.GetHUDAs<AFuzzleHUD>();
		if (bPlaying && HUD)
		{
			HUD->Adopt(DefaultFuzzleKind);
		}
		Session.Frame(BenchFrameTime, 3);
	}
	~FBenchGame() { Session.Stop(); }
};
