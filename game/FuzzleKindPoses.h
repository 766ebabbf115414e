// The pose list of the seven kind atlases: per kind, the distinct poses drawn into its
// atlas (size, foot point and, for a few, a fixed place) and, per frame of the kind's
// frame table, the pose that frame shows. The frame tables (FuzzleKindFrames.cpp) and the
// art generator (tools/artgen) both read this one list, so atlas and table cannot drift.
//
// Contracts: every pose of a kind is packed inside the kind's atlas with at least two
// transparent pixels between neighbours; the foot point of a pose is (FootX, bottom row);
// each frame map has exactly the kind's frame count and names only poses of its kind.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "game/FuzzleKindFrames.h"

// What a pose shows. The art generator draws each one; a kind lists the poses it uses.
enum class EFuzzlePose : uint8
{
	Stand,  // idle: standing, the reference pose (frame 0 of every kind)
	Breathe, // idle: breathing out
	Blink,  // idle: eyes shut for a moment
	Look,   // idle: a small gesture (look up, paw raised)
	Walk1,
	Walk2,
	Walk3,
	Walk4,
	Walk5,
	Run1,
	Run2,
	Crouch, // jump: gathering for the leap
	Rise,   // jump: stretched on the way up
	Apex,   // jump: tucked at the top, also the thrown pose
	Fall,   // jump: reaching down for the landing
	Sleep1, // lying down, eyes closed, breathing in
	Sleep2, // breathing out
	Eat1,   // head down at the bowl, mouth open
	Eat2,   // chewing
	Happy1, // held or cheering: excited, paws up
	Happy2,
	Happy3,
	Wash1, // sitting upright in the tub, the lower half hidden by it
	Wash2,
	Count
};

inline constexpr int32 FuzzlePoseCount = static_cast<int32>(EFuzzlePose::Count);

// A pose before packing: its size and foot point, and a fixed place for the few poses
// whose rectangle is given (PinX < 0 lets the packer choose).
struct FFuzzlePoseSize
{
	EFuzzlePose Pose;
	int16 W;
	int16 H;
	float FootX; // from the left edge, atlas pixels
	int16 PinX = -1;
	int16 PinY = -1;
};

// A packed pose: where it lies in the atlas.
struct FFuzzlePoseRect
{
	EFuzzlePose Pose = EFuzzlePose::Stand;
	int16 X = 0;
	int16 Y = 0;
	int16 W = 0;
	int16 H = 0;
	float FootX = 0.f;
};

// A run of consecutive frames showing one pose.
struct FFuzzlePoseRun
{
	EFuzzlePose Pose;
	uint8 Count;
};

inline constexpr int16 FuzzlePoseGap = 2; // transparent pixels around every pose, atlas pixels

namespace FuzzlePosePacking
{
	constexpr bool Overlaps(int32 AX, int32 AY, int32 AW, int32 AH, const FFuzzlePoseRect& B)
	{
		return AX < B.X + B.W + FuzzlePoseGap && B.X < AX + AW + FuzzlePoseGap &&
			AY < B.Y + B.H + FuzzlePoseGap && B.Y < AY + AH + FuzzlePoseGap;
	}

	// Shelf packing: pinned poses keep their place; the others, tallest first, fill shelves
	// from the top left, stepping past anything already placed. A pose that does not fit
	// makes the packing fail at compile time.
	template <std::size_t N>
	constexpr std::array<FFuzzlePoseRect, N> Pack(const FFuzzlePoseSize (&Sizes)[N], int32 AtlasW, int32 AtlasH)
	{
		std::array<FFuzzlePoseRect, N> Out{};
		std::array<bool, N> Placed{};
		for (std::size_t i = 0; i < N; ++i)
		{
			Out[i] = {Sizes[i].Pose, Sizes[i].PinX, Sizes[i].PinY, Sizes[i].W, Sizes[i].H, Sizes[i].FootX};
			Placed[i] = Sizes[i].PinX >= 0;
		}
		int32 ShelfY = FuzzlePoseGap;
		int32 ShelfH = 0;
		int32 CursorX = FuzzlePoseGap;
		for (std::size_t Done = 0; Done < N; ++Done)
		{
			// Tallest unplaced pose next, first in list order among equals.
			std::size_t Next = N;
			for (std::size_t i = 0; i < N; ++i)
				if (!Placed[i] && (Next == N || Sizes[i].H > Sizes[Next].H))
					Next = i;
			if (Next == N)
				break;
			const int32 W = Sizes[Next].W;
			const int32 H = Sizes[Next].H;
			for (;;)
			{
				if (ShelfY + H > AtlasH)
					throw "a pose does not fit in its atlas";
				if (CursorX + W > AtlasW)
				{
					ShelfY += ShelfH + FuzzlePoseGap;
					ShelfH = 0;
					CursorX = FuzzlePoseGap;
					continue;
				}
				bool bBlocked = false;
				for (std::size_t j = 0; j < N && !bBlocked; ++j)
					if (Placed[j] && Overlaps(CursorX, ShelfY, W, H, Out[j]))
					{
						CursorX = Out[j].X + Out[j].W + FuzzlePoseGap;
						bBlocked = true;
					}
				if (!bBlocked)
					break;
			}
			Out[Next].X = static_cast<int16>(CursorX);
			Out[Next].Y = static_cast<int16>(ShelfY);
			Placed[Next] = true;
			CursorX += W + FuzzlePoseGap;
			ShelfH = ShelfH > H ? ShelfH : H;
		}
		return Out;
	}

	template <std::size_t Frames, std::size_t Runs>
	constexpr std::array<EFuzzlePose, Frames> Expand(const FFuzzlePoseRun (&PoseRuns)[Runs])
	{
		std::array<EFuzzlePose, Frames> Out{};
		std::size_t n = 0;
		for (const FFuzzlePoseRun& Run : PoseRuns)
			for (int32 i = 0; i < Run.Count; ++i)
			{
				if (n == Frames)
					throw "more frames in the pose runs than in the kind's table";
				Out[n++] = Run.Pose;
			}
		if (n != Frames)
			throw "fewer frames in the pose runs than in the kind's table";
		return Out;
	}
} // namespace FuzzlePosePacking

// One kind's poses and frame map, as the frame table and the art generator read them.
struct FFuzzleKindPoses
{
	std::span<const FFuzzlePoseRect> Poses;
	std::span<const EFuzzlePose> FrameMap;

	// The packed pose a frame shows. Throws (so fails a constant evaluation) for a pose the
	// kind does not list.
	constexpr const FFuzzlePoseRect& PoseOfFrame(std::size_t Frame) const
	{
		for (const FFuzzlePoseRect& Rect : Poses)
			if (Rect.Pose == FrameMap[Frame])
				return Rect;
		throw "a frame shows a pose its kind does not list";
	}
};

// Atlas sizes (pixels); the kind table takes them from here.
inline constexpr int32 VimboAtlasW = 978, VimboAtlasH = 396;
inline constexpr int32 CatAtlasW = 1006, CatAtlasH = 492;
inline constexpr int32 DogAtlasW = 1006, DogAtlasH = 464;
inline constexpr int32 DragonAtlasW = 1000, DragonAtlasH = 476;
inline constexpr int32 SlimeAtlasW = 992, SlimeAtlasH = 278;
inline constexpr int32 SnowmanAtlasW = 990, SnowmanAtlasH = 314;
inline constexpr int32 SpiderAtlasW = 1018, SpiderAtlasH = 676;

// The per-kind data. Pose sizes come from the drawings: `fuzzle-artgen --measure` prints
// the ink box of every pose at its kind's scale; pinned poses have fixed rectangles.
namespace FuzzlePoseData
{
	using enum EFuzzlePose;

	// Vimbo
	inline constexpr FFuzzlePoseSize VimboPoseSizes[] = {
		{Stand, 110, 89, 64.f, 563, 141},
		{Breathe, 99, 82, 51.f, 327, 235},
		{Blink, 98, 89, 55.f},
		{Look, 100, 89, 57.f},
		{Walk1, 98, 91, 55.f},
		{Walk2, 99, 89, 56.f},
		{Walk3, 98, 91, 55.f},
		{Walk4, 97, 89, 54.f},
		{Run1, 100, 94, 50.f},
		{Run2, 101, 91, 51.f},
		{Crouch, 105, 76, 58.f},
		{Rise, 93, 98, 49.f},
		{Apex, 104, 87, 60.f},
		{Fall, 100, 94, 56.f},
		{Sleep1, 109, 65, 62.f},
		{Sleep2, 111, 63, 63.f},
		{Eat1, 104, 93, 44.f},
		{Eat2, 105, 92, 48.f},
		{Happy1, 99, 92, 57.f},
		{Happy2, 100, 91, 57.f},
		{Happy3, 105, 89, 58.f},
		{Wash1, 100, 83, 55.f},
		{Wash2, 99, 83, 55.f},
	};
	inline constexpr FFuzzlePoseRun VimboPoseRuns[] = {
		{Stand, 5}, {Breathe, 4}, {Stand, 5}, {Blink, 1}, {Stand, 2}, {Look, 2}, // idle
		{Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, // walk
		{Run1, 1}, {Run2, 1}, {Run1, 1}, {Run2, 1}, // run
		{Crouch, 1}, {Rise, 1}, {Apex, 1}, {Fall, 1}, // jump
		{Sleep1, 1}, {Sleep2, 1}, // sleep
		{Eat1, 1}, {Eat2, 1}, // eat
		{Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, // held
		{Wash1, 1}, {Wash2, 1}, {Wash1, 1}, {Wash2, 1}, // wash
	};
	inline constexpr auto VimboPoseRects = FuzzlePosePacking::Pack(VimboPoseSizes, VimboAtlasW, VimboAtlasH);
	inline constexpr auto VimboFrameMap = FuzzlePosePacking::Expand<VimboFrameCount>(VimboPoseRuns);

	// Cat
	inline constexpr FFuzzlePoseSize CatPoseSizes[] = {
		{Stand, 106, 104, 62.f, 897, 2},
		{Breathe, 105, 104, 62.f},
		{Blink, 105, 104, 62.f},
		{Look, 116, 102, 59.f, 497, 129},
		{Walk1, 105, 105, 62.f},
		{Walk2, 100, 103, 57.f},
		{Walk3, 102, 105, 59.f},
		{Walk4, 109, 105, 66.f},
		{Walk5, 111, 103, 68.f},
		{Run1, 110, 101, 63.f},
		{Run2, 110, 103, 63.f},
		{Crouch, 106, 92, 63.f},
		{Rise, 94, 111, 64.f},
		{Apex, 105, 97, 62.f},
		{Fall, 109, 99, 60.f},
		{Sleep1, 97, 69, 51.f},
		{Sleep2, 97, 69, 51.f},
		{Eat1, 117, 86, 62.f},
		{Eat2, 115, 92, 62.f},
		{Happy1, 98, 117, 65.f},
		{Happy2, 96, 117, 60.f},
		{Happy3, 97, 115, 65.f},
		{Wash1, 86, 115, 51.f},
		{Wash2, 86, 115, 51.f},
	};
	inline constexpr FFuzzlePoseRun CatPoseRuns[] = {
		{Stand, 4}, {Breathe, 2}, {Look, 3}, {Stand, 2}, {Blink, 1}, // idle
		{Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk5, 1}, {Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk5, 1}, // walk
		{Run1, 1}, {Run2, 1}, {Run1, 1}, {Run2, 1}, // run
		{Crouch, 1}, {Rise, 1}, {Apex, 1}, {Fall, 1}, // jump
		{Sleep1, 1}, {Sleep2, 1}, // sleep
		{Eat1, 1}, {Eat2, 1}, // eat
		{Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, {Happy1, 1}, // held
		{Wash1, 1}, {Wash2, 1}, {Wash1, 1}, {Wash2, 1}, // wash
	};
	inline constexpr auto CatPoseRects = FuzzlePosePacking::Pack(CatPoseSizes, CatAtlasW, CatAtlasH);
	inline constexpr auto CatFrameMap = FuzzlePosePacking::Expand<CatFrameCount>(CatPoseRuns);

	// Dog
	inline constexpr FFuzzlePoseSize DogPoseSizes[] = {
		{Stand, 105, 97, 57.f},
		{Breathe, 106, 97, 58.f},
		{Blink, 105, 97, 57.f},
		{Look, 112, 87, 55.f},
		{Walk1, 105, 99, 57.f},
		{Walk2, 100, 96, 52.f},
		{Walk3, 101, 99, 53.f},
		{Walk4, 111, 99, 63.f},
		{Walk5, 116, 96, 68.f},
		{Run1, 112, 94, 58.f},
		{Run2, 112, 96, 58.f},
		{Crouch, 107, 85, 59.f},
		{Rise, 94, 104, 59.f},
		{Apex, 108, 91, 57.f},
		{Fall, 111, 93, 55.f},
		{Sleep1, 112, 62, 54.f},
		{Sleep2, 112, 62, 54.f},
		{Eat1, 118, 70, 57.f},
		{Eat2, 116, 75, 57.f},
		{Happy1, 95, 112, 60.f},
		{Happy2, 92, 111, 54.f},
		{Happy3, 95, 109, 60.f},
		{Wash1, 86, 118, 45.f},
		{Wash2, 85, 118, 45.f},
	};
	inline constexpr FFuzzlePoseRun DogPoseRuns[] = {
		{Stand, 3}, {Breathe, 2}, {Stand, 2}, {Look, 2}, {Blink, 1}, // idle
		{Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk5, 1}, {Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk5, 1}, // walk
		{Run1, 1}, {Run2, 1}, {Run1, 1}, {Run2, 1}, // run
		{Crouch, 1}, {Rise, 1}, {Apex, 1}, {Fall, 1}, // jump
		{Sleep1, 1}, {Sleep2, 1}, {Sleep1, 1}, {Sleep2, 1}, // sleep
		{Eat1, 1}, {Eat2, 1}, // eat
		{Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, // held
		{Wash1, 1}, {Wash2, 1}, {Wash1, 1}, {Wash2, 1}, // wash
	};
	inline constexpr auto DogPoseRects = FuzzlePosePacking::Pack(DogPoseSizes, DogAtlasW, DogAtlasH);
	inline constexpr auto DogFrameMap = FuzzlePosePacking::Expand<DogFrameCount>(DogPoseRuns);

	// Dragon
	inline constexpr FFuzzlePoseSize DragonPoseSizes[] = {
		{Stand, 95, 100, 56.f},
		{Breathe, 96, 100, 57.f},
		{Blink, 95, 100, 56.f},
		{Look, 114, 100, 56.f},
		{Walk1, 95, 101, 56.f},
		{Walk2, 95, 100, 56.f},
		{Walk3, 95, 101, 56.f},
		{Walk4, 95, 103, 56.f},
		{Walk5, 95, 104, 56.f},
		{Run1, 102, 105, 59.f},
		{Run2, 101, 102, 58.f},
		{Crouch, 97, 92, 58.f},
		{Rise, 85, 114, 50.f},
		{Apex, 96, 97, 57.f},
		{Fall, 95, 99, 56.f},
		{Sleep1, 119, 58, 70.f},
		{Sleep2, 119, 56, 70.f},
		{Eat1, 111, 93, 58.f},
		{Eat2, 109, 92, 58.f},
		{Happy1, 95, 101, 56.f},
		{Happy2, 95, 102, 56.f},
		{Happy3, 95, 100, 56.f},
		{Wash1, 95, 94, 56.f},
		{Wash2, 95, 94, 56.f},
	};
	inline constexpr FFuzzlePoseRun DragonPoseRuns[] = {
		{Stand, 4}, {Breathe, 3}, {Stand, 2}, {Look, 3}, {Blink, 1}, // idle
		{Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk5, 1}, {Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk5, 1}, // walk
		{Run1, 1}, {Run2, 1}, {Run1, 1}, {Run2, 1}, // run
		{Crouch, 1}, {Rise, 1}, {Apex, 1}, {Fall, 1}, // jump
		{Sleep1, 1}, {Sleep2, 1}, {Sleep1, 1}, {Sleep2, 1}, // sleep
		{Eat1, 1}, {Eat2, 1}, // eat
		{Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, {Happy1, 1}, // held
		{Wash1, 1}, {Wash2, 1}, {Wash1, 1}, {Wash2, 1}, // wash
	};
	inline constexpr auto DragonPoseRects = FuzzlePosePacking::Pack(DragonPoseSizes, DragonAtlasW, DragonAtlasH);
	inline constexpr auto DragonFrameMap = FuzzlePosePacking::Expand<DragonFrameCount>(DragonPoseRuns);

	// Slime
	inline constexpr FFuzzlePoseSize SlimePoseSizes[] = {
		{Stand, 82, 81, 41.f},
		{Breathe, 86, 77, 43.f},
		{Blink, 82, 81, 41.f},
		{Look, 82, 81, 41.f},
		{Walk1, 92, 69, 46.f},
		{Walk2, 86, 78, 43.f},
		{Walk3, 75, 92, 37.f},
		{Walk4, 75, 92, 37.f},
		{Walk5, 86, 78, 43.f},
		{Run1, 79, 89, 38.f},
		{Run2, 94, 68, 47.f},
		{Crouch, 100, 59, 50.f},
		{Rise, 90, 99, 45.f},
		{Apex, 96, 88, 48.f},
		{Fall, 94, 91, 47.f},
		{Sleep1, 102, 57, 51.f},
		{Sleep2, 104, 55, 52.f},
		{Eat1, 87, 75, 43.f},
		{Eat2, 87, 75, 43.f},
		{Happy1, 93, 88, 47.f},
		{Happy2, 94, 88, 48.f},
		{Happy3, 94, 88, 46.f},
		{Wash1, 100, 88, 50.f},
		{Wash2, 99, 88, 50.f},
	};
	inline constexpr FFuzzlePoseRun SlimePoseRuns[] = {
		{Stand, 3}, {Breathe, 3}, {Stand, 3}, {Look, 3}, {Stand, 2}, {Blink, 1}, // idle
		{Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk5, 1}, {Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk5, 1}, // walk
		{Run1, 1}, {Run2, 1}, // run
		{Crouch, 1}, {Rise, 1}, {Apex, 1}, {Fall, 1}, // jump
		{Sleep1, 1}, {Sleep2, 1}, {Sleep1, 1}, {Sleep2, 1}, {Sleep1, 1}, {Sleep2, 1}, // sleep
		{Eat1, 1}, {Eat2, 1}, // eat
		{Happy1, 1}, {Happy2, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, {Happy3, 1}, // held
		{Wash1, 1}, {Wash2, 1}, {Wash1, 1}, {Wash2, 1}, // wash
	};
	inline constexpr auto SlimePoseRects = FuzzlePosePacking::Pack(SlimePoseSizes, SlimeAtlasW, SlimeAtlasH);
	inline constexpr auto SlimeFrameMap = FuzzlePosePacking::Expand<SlimeFrameCount>(SlimePoseRuns);

	// Snowman
	inline constexpr FFuzzlePoseSize SnowmanPoseSizes[] = {
		{Stand, 88, 104, 42.f},
		{Breathe, 89, 104, 43.f},
		{Blink, 88, 104, 42.f},
		{Look, 88, 104, 42.f},
		{Walk1, 89, 104, 43.f},
		{Walk2, 87, 104, 38.f},
		{Walk3, 87, 105, 42.f},
		{Walk4, 88, 104, 47.f},
		{Run1, 79, 104, 33.f},
		{Run2, 82, 104, 35.f},
		{Crouch, 91, 102, 44.f},
		{Rise, 82, 105, 44.f},
		{Apex, 69, 104, 40.f},
		{Fall, 87, 105, 45.f},
		{Sleep1, 87, 87, 48.f},
		{Sleep2, 87, 87, 48.f},
		{Eat1, 82, 102, 28.f},
		{Eat2, 84, 103, 31.f},
		{Happy1, 63, 105, 37.f},
		{Happy2, 71, 104, 45.f},
		{Happy3, 76, 104, 36.f},
		{Wash1, 75, 104, 45.f},
		{Wash2, 89, 104, 45.f},
	};
	inline constexpr FFuzzlePoseRun SnowmanPoseRuns[] = {
		{Stand, 5}, {Breathe, 3}, {Stand, 4}, {Blink, 1}, {Stand, 2}, {Look, 3}, // idle
		{Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk1, 1}, {Walk2, 1}, {Walk3, 1}, // walk
		{Run1, 1}, {Run2, 1}, // run
		{Crouch, 1}, {Rise, 1}, {Apex, 1}, {Fall, 1}, // jump
		{Sleep1, 1}, {Sleep2, 1}, // sleep
		{Eat1, 1}, {Eat2, 1}, // eat
		{Happy1, 1}, {Happy2, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, {Happy3, 1}, // held
		{Wash1, 1}, {Wash2, 1}, // wash
	};
	inline constexpr auto SnowmanPoseRects = FuzzlePosePacking::Pack(SnowmanPoseSizes, SnowmanAtlasW, SnowmanAtlasH);
	inline constexpr auto SnowmanFrameMap = FuzzlePosePacking::Expand<SnowmanFrameCount>(SnowmanPoseRuns);

	// Spider
	inline constexpr FFuzzlePoseSize SpiderPoseSizes[] = {
		{Stand, 181, 104, 88.f},
		{Breathe, 181, 104, 88.f},
		{Blink, 181, 104, 88.f},
		{Look, 169, 124, 88.f},
		{Walk1, 201, 107, 98.f},
		{Walk2, 181, 104, 88.f},
		{Walk3, 169, 107, 78.f},
		{Walk4, 181, 104, 88.f},
		{Run1, 215, 118, 109.f},
		{Run2, 178, 113, 85.f},
		{Crouch, 195, 88, 95.f},
		{Rise, 140, 110, 68.f},
		{Apex, 207, 79, 100.f},
		{Fall, 140, 110, 68.f},
		{Sleep1, 124, 81, 63.f},
		{Sleep2, 124, 79, 63.f},
		{Eat1, 183, 102, 92.f},
		{Eat2, 182, 103, 91.f},
		{Happy1, 177, 124, 88.f},
		{Happy2, 177, 127, 88.f},
		{Happy3, 179, 124, 88.f},
		{Wash1, 141, 128, 81.f},
		{Wash2, 141, 127, 81.f},
	};
	inline constexpr FFuzzlePoseRun SpiderPoseRuns[] = {
		{Stand, 3}, {Breathe, 2}, {Stand, 2}, {Look, 2}, {Blink, 1}, // idle
		{Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, {Walk1, 1}, {Walk2, 1}, {Walk3, 1}, {Walk4, 1}, // walk
		{Run1, 1}, {Run2, 1}, {Run1, 1}, {Run2, 1}, {Run1, 1}, {Run2, 1}, {Run1, 1}, {Run2, 1}, // run
		{Crouch, 1}, {Rise, 1}, {Apex, 1}, {Fall, 1}, {Crouch, 1}, // jump
		{Sleep1, 4}, {Sleep2, 3}, {Sleep1, 4}, {Sleep2, 3}, // sleep
		{Eat1, 1}, {Eat2, 1}, // eat
		{Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, {Happy1, 1}, {Happy3, 1}, {Happy1, 1}, {Happy2, 1}, // held
		{Wash1, 1}, {Wash2, 1}, {Wash1, 1}, {Wash2, 1}, {Wash1, 1}, {Wash2, 1}, // wash
	};
	inline constexpr auto SpiderPoseRects = FuzzlePosePacking::Pack(SpiderPoseSizes, SpiderAtlasW, SpiderAtlasH);
	inline constexpr auto SpiderFrameMap = FuzzlePosePacking::Expand<SpiderFrameCount>(SpiderPoseRuns);
} // namespace FuzzlePoseData

// By kind index, in the order of the kind table.
inline constexpr FFuzzleKindPoses FuzzleKindPoseTable[FuzzleKindCount] = {
	{FuzzlePoseData::VimboPoseRects, FuzzlePoseData::VimboFrameMap},
	{FuzzlePoseData::CatPoseRects, FuzzlePoseData::CatFrameMap},
	{FuzzlePoseData::DogPoseRects, FuzzlePoseData::DogFrameMap},
	{FuzzlePoseData::DragonPoseRects, FuzzlePoseData::DragonFrameMap},
	{FuzzlePoseData::SlimePoseRects, FuzzlePoseData::SlimeFrameMap},
	{FuzzlePoseData::SnowmanPoseRects, FuzzlePoseData::SnowmanFrameMap},
	{FuzzlePoseData::SpiderPoseRects, FuzzlePoseData::SpiderFrameMap},
};
