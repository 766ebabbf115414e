#include "engine/sdl/FrameBands.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace
{
// The threads a frame is drawn on at most: a whole-canvas frame is mostly moving memory,
// which more cores only share.
constexpr int32 MaxThreads = 8;
// A change smaller than this is drawn on the calling thread alone.
constexpr int64 MinBandedPixels = 256 * 256;
// Bands a thread at least, so that the threads finish about together however the work lies.
constexpr int32 BandsPerThread = 2;
// A band's pixels, at most, when the frame has rows enough: about what a core's own cache
// holds, so the quads drawn over a band find its pixels there.
constexpr int64 BandBytes = 1024 * 1024;
// Bands a frame, at most: each band reads every quad of the frame.
constexpr int32 MaxBands = 256;

std::atomic<int32>& Forced()
{
	static std::atomic<int32> Bands{[] {
		const char* Value = std::getenv("FUZZLE_FRAME_BANDS");
		const long Parsed = Value ? std::strtol(Value, nullptr, 10) : 0;
		return int32(std::clamp(Parsed, 0L, long(MaxBands)));
	}()};
	return Bands;
}
}

FFrameBands& FFrameBands::Get()
{
	static FFrameBands Instance(
		std::clamp(int32(std::thread::hardware_concurrency()), 1, MaxThreads));
	return Instance;
}

FFrameBands::FFrameBands(int32 Threads)
{
	Workers.reserve(size_t(Threads - 1));
	for (int32 I = 1; I < Threads; ++I)
	{
		Workers.emplace_back(&FFrameBands::WorkerLoop, this);
	}
}

FFrameBands::~FFrameBands()
{
	{
		std::lock_guard<std::mutex> L(Lock);
		bStop = true;
	}
	Wake.notify_all();
	for (std::thread& Worker : Workers)
	{
		Worker.join();
	}
}

void FFrameBands::ForceBands(int32 Bands)
{
	Forced().store(std::max(Bands, 0));
}

int32 FFrameBands::ForcedBands()
{
	return Forced().load();
}

int32 FFrameBands::BandsFor(int64 Pixels, int32 Rows, int64 RowBytes) const
{
	const int32 Force = ForcedBands();
	if (Force > 0)
	{
		return Force;
	}
	if (NumThreads() == 1 || Pixels < MinBandedPixels)
	{
		return 1;
	}
	const int64 ForCache = int64(Rows) * RowBytes / BandBytes;
	return int32(std::min<int64>(std::max<int64>(ForCache, NumThreads() * BandsPerThread), MaxBands));
}

void FFrameBands::Run(FBandJob InJob, void* InContext, int32 InBands)
{
	std::unique_lock<std::mutex> Frame(Caller, std::defer_lock);
	if (InBands <= 1 || Workers.empty() || !Frame.try_lock())
	{
		for (int32 Band = 0; Band < InBands; ++Band)
		{
			InJob(InContext, Band, InBands);
		}
		return;
	}
	std::unique_lock<std::mutex> L(Lock);
	Job = InJob;
	Context = InContext;
	Bands = InBands;
	NextBand = 0;
	Unfinished = InBands;
	++Generation;
	Wake.notify_all();
	L.unlock();
	if (!TakeBands())
	{
		L.lock();
		Done.wait(L, [this] { return Unfinished == 0; });
	}
}

bool FFrameBands::TakeBands()
{
	bool bLast = false;
	std::unique_lock<std::mutex> L(Lock);
	while (NextBand < Bands)
	{
		const int32 Band = NextBand++;
		const FBandJob Current = Job;
		void* const CurrentContext = Context;
		const int32 Of = Bands;
		L.unlock();
		Current(CurrentContext, Band, Of);
		L.lock();
		bLast = --Unfinished == 0;
	}
	return bLast;
}

void FFrameBands::WorkerLoop()
{
	uint64 Seen = 0;
	for (;;)
	{
		{
			std::unique_lock<std::mutex> L(Lock);
			Wake.wait(L, [&] { return bStop || Generation != Seen; });
			if (bStop)
			{
				return;
			}
			Seen = Generation;
		}
		if (TakeBands())
		{
			std::lock_guard<std::mutex> L(Lock);
			Done.notify_all();
		}
	}
}
