// Start-up to the first frame, headless: a new session begins play (built sprites, the
// start-up art decoded, the save read, the cloud client set up), ticks once and draws its
// first frame (the title, with the art it loads on first draw) into a 1280 x 720 image,
// in those two parts. In the window the session starts while the window opens, and the
// first frame is drawn once both are done.
// And the frame that enters play from the title: the save written, the room decoded, the
// first play frame drawn. The art files are in the page cache after the first round, as
// after any earlier start.
#include "BenchSupport.h"

#include "engine/FileHelper.h"
#include "engine/sdl/HeadlessRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{
using FClock = std::chrono::steady_clock;

double MillisecondsSince(FClock::time_point Start)
{
	return std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
}

// Reported in parts (medians, ms): session_start (BeginPlay), first_frame (the first
// tick and the title drawn with the art it loads on first draw).
void StartToFirstFrame(benchmark::State& State)
{
	FBenchFolders Folders;
	std::vector<double> Starts;
	std::vector<double> Frames;
	for (auto _ : State)
	{
		FTestSession Session;
		const FClock::time_point Begin = FClock::now();
		StartBenchSession(Session, 1280, 720);
		Starts.push_back(MillisecondsSince(Begin));
		const FClock::time_point Drawn = FClock::now();
		Session.Tick(0.f);
		FHeadlessRenderer Image(1280, 720);
		Session.Render(Image);
		benchmark::DoNotOptimize(Image.GetPixels());
		Frames.push_back(MillisecondsSince(Drawn));
		State.PauseTiming();
		Session.Stop();
		State.ResumeTiming();
	}
	State.counters["session_start_ms"] = BenchMedian(Starts);
	State.counters["first_frame_ms"] = BenchMedian(Frames);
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
