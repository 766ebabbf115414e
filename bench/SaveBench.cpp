// Reading and writing a save of many items must take time in proportion to its size.
// A save of 40k, 80k and 160k items in one slot (keys the game does not know, kept as
// read) is read from its text, and written back; beside them, as the floor, the same
// text only cut into its items, the least any reader does. Read / floor and write /
// floor should stay flat from 40k to 160k; the fitted complexity should be O(N).
//
// The text is read without the file: a 160k-item save is above the size the game
// reads from disk at all, and the file read is linear anyway.
#include "engine/testkit/TestFixtures.h"
#include "game/FuzzleHUD.h"

#include <benchmark/benchmark.h>

namespace
{
FString MakeSaveText(int32 Items)
{
	FString Text(u"v=3;game=1;active=0;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=0;"
				 u"s0.game=1;s0.pet=Cat;s0.name=BENCH;s0.ts=1700000000;s1.game=1;s1.pet=Dog");
	for (int32 I = 0; I < Items; ++I)
	{
		Text += FString::Printf(u";s1.k%d=%d", I, I);
	}
	Text += u";s2.game=0";
	return Text;
}

void ReadSaveText(benchmark::State& State)
{
	const FString Text = MakeSaveText(int32(State.range(0)));
	const FScopedClockAndRandom Clock; // the save's times are read against a pinned clock
	AFuzzleHUD HUD;
	for (auto _ : State)
	{
		bool bRefused = false;
		benchmark::DoNotOptimize(HUD.ReadSaveText(Text, bRefused));
	}
	State.SetItemsProcessed(State.iterations() * State.range(0));
	State.SetComplexityN(State.range(0));
}

void WriteSaveText(benchmark::State& State)
{
	const FString Text = MakeSaveText(int32(State.range(0)));
	const FScopedClockAndRandom Clock; // the save's times are read against a pinned clock
	AFuzzleHUD HUD;
	bool bRefused = false;
	HUD.ReadSaveText(Text, bRefused);
	for (auto _ : State)
	{
		const FString Written = HUD.PrepareSave();
		benchmark::DoNotOptimize(Written.Len());
	}
	State.SetItemsProcessed(State.iterations() * State.range(0));
	State.SetComplexityN(State.range(0));
}

// The floor: the text cut at every ";" and every piece at its "=", nothing stored.
void CutIntoItems(benchmark::State& State)
{
	const FString Text = MakeSaveText(int32(State.range(0)));
	for (auto _ : State)
	{
		TArray<FString> Pieces;
		Text.ParseIntoArray(Pieces, u";", true);
		int32 Pairs = 0;
		for (const FString& Piece : Pieces)
		{
			FString Key;
			FString Value;
			Pairs += Piece.Split(u"=", &Key, &Value) ? 1 : 0;
		}
		benchmark::DoNotOptimize(Pairs);
	}
	State.SetItemsProcessed(State.iterations() * State.range(0));
	State.SetComplexityN(State.range(0));
}

void SaveSizes(benchmark::internal::Benchmark* Bench)
{
	Bench->Arg(40000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
}

BENCHMARK(CutIntoItems)->Apply(SaveSizes);
BENCHMARK(ReadSaveText)->Apply(SaveSizes);
BENCHMARK(WriteSaveText)->Apply(SaveSizes);

BENCHMARK_MAIN();
