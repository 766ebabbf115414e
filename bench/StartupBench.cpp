// Start-up to the first frame, headless: a new session begins play (built sprites, the
// start-up art decoded, the save read, the cloud client set up), ticks once and draws its
// first frame (the title, with the art it loads on first draw) into a 1280 x 720 image.
// And the frame that enters play from the title: the save written, the room decoded, the
// first play frame drawn. The art files are in the page cache after the first round, as
// after any earlier start.
#include "BenchSupport.h"

#include "engine/FileHelper.h"
#include "engine/sdl/HeadlessRenderer.h"

#include <benchmark/benchmark.h>

namespace
{
void StartToFirstFrame(benchmark::State& State)
{
	FBenchFolders Folders;
	for (auto _ : State)
	{
		FTestSession Session;
		StartBenchSession(Session, 1280, 720);
		Session.Tick(0.f);
		FHeadlessRenderer Image(1280, 720);
		Session.Render(Image);
		benchmark::DoNotOptimize(Image.GetPixels());
		State.PauseTiming();
		Session.Stop();
		State.ResumeTiming();
	}
}

void EnterPlayFrame(benchmark::State& State)
{
	FBenchFolders Folders;
	for (auto _ : State)
	{
		State.PauseTiming();
		FFileHelper::SaveStringToFile(
			u"v=3;game=1;active=0;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=0;"
			u"s0.game=1;s0.pet=Cat;s0.room=0;s0.hunger=60.00;s0.energy=85.00;s0.toilet=90.00;s0.fun=70.00;"
			u"s0.health=100.00;s0.level=1;s0.xp=0;s0.messes=;s0.name=MOCHI;s0.ts=0;s1.game=0;s2.game=0",
			AFuzzleHUD::GetSaveFilePath());
		FTestSession Session;
		StartBenchSession(Session, 1280, 720);
		FHeadlessRenderer Image(1280, 720);
		Session.Tick(BenchFrameTime);
		Session.Render(Image);
		AFuzzleHUD* HUD = Session.GetHUDAs<AFuzzleHUD>();
		State.ResumeTiming();
		HUD->SwitchToSlot(0);
		Session.Tick(BenchFrameTime);
		Session.Render(Image);
		benchmark::DoNotOptimize(Image.GetPixels());
		State.PauseTiming();
		Session.Stop();
		State.ResumeTiming();
	}
}
}

BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(EnterPlayFrame)->Unit(benchmark::kMillisecond);
