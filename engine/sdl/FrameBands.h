// FFrameBands: a few worker threads that draw one frame in horizontal bands of rows at the
// same time. The game stays on its own thread: it records a frame's quads, and only the
// putting back of the changed region and the rasterizing of those quads into its pixels is
// shared out, band by band (RasterizeQuadRows keeps each band's rows as one pass draws
// them). Run returns once every band is done, so the frame is whole before it is presented.
//
// The threads are made once, on first use, for the whole process (none on a machine of one
// core); a frame creates no thread and allocates nothing. FUZZLE_FRAME_BANDS=N in the
// environment draws every frame in N bands (1: on the calling thread alone, to compare).
#pragma once

#include "engine/CoreTypes.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class FFrameBands
{
public:
	// Work given each band: Band in [0, Bands), on some thread; must not throw.
	using FBandJob = void (*)(void* Context, int32 Band, int32 Bands);

	// The process's band workers, made on first use.
	static FFrameBands& Get();

	// Threads a frame is drawn on, the calling one included (at least 1).
	int32 NumThreads() const { return int32(Workers.size()) + 1; }
	// The bands a frame is drawn in when it changes Pixels pixels over Rows rows of RowBytes
	// bytes: the forced count when there is one, else 1 for a small change (the hand-over
	// costs more than it saves), and for a large one bands small enough that a band's
	// pixels stay in the core's cache from the putting back to the last quad over them (and
	// at least a few a thread, so one slow band does not hold the frame).
	int32 BandsFor(int64 Pixels, int32 Rows, int64 RowBytes) const;

	// Runs Job for every band, on the calling thread and the workers, and returns when all
	// are done. A call made while another thread's is running runs its bands on the calling
	// thread alone.
	void Run(FBandJob Job, void* Context, int32 Bands);

	// Forces every frame into Bands bands (0: chosen by the change's size), until set again;
	// for tests and benchmarks that compare.
	static void ForceBands(int32 Bands);
	static int32 ForcedBands();

	~FFrameBands();
	FFrameBands(const FFrameBands&) = delete;
	FFrameBands& operator=(const FFrameBands&) = delete;

private:
	explicit FFrameBands(int32 Threads);
	void WorkerLoop();
	// Takes bands until none is left; true when it finished the last one.
	bool TakeBands();

	std::vector<std::thread> Workers;
	std::mutex Caller;            // one frame at a time
	std::mutex Lock;              // guards what follows
	std::condition_variable Wake; // a new frame, or stop
	std::condition_variable Done; // the last band of the frame is done
	uint64 Generation = 0;        // frames handed out
	bool bStop = false;
	FBandJob Job = nullptr;
	void* Context = nullptr;
	int32 Bands = 0;
	int32 NextBand = 0;           // the next band to take
	int32 Unfinished = 0;         // bands not yet done
};

// Forces a band count for one scope, then puts the one before back.
class FScopedFrameBands
{
public:
	explicit FScopedFrameBands(int32 Bands)
		: Previous(FFrameBands::ForcedBands())
	{
		FFrameBands::ForceBands(Bands);
	}
	~FScopedFrameBands() { FFrameBands::ForceBands(Previous); }
	FScopedFrameBands(const FScopedFrameBands&) = delete;
	FScopedFrameBands& operator=(const FScopedFrameBands&) = delete;

private:
	int32 Previous;
};
