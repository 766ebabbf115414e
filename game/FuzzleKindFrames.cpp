// Frame tables of the seven kind atlases, built at compile time from the pose list that the
// art generator draws (FuzzleKindPoses.h): frame i of a kind is the rectangle and foot point
// of the pose its frame map names, with the foot on the bottom row.
#include "game/FuzzleKindFrames.h"

#include "game/FuzzleKindPoses.h"

namespace
{
	constexpr FFuzzleFrame MakeFrame(int32 KindIndex, std::size_t FrameIndex)
	{
		const FFuzzlePoseRect& Pose = FuzzleKindPoseTable[KindIndex].PoseOfFrame(FrameIndex);
		return {Pose.X, Pose.Y, Pose.W, Pose.H, static_cast<int16>(Pose.H - 1), 0, Pose.FootX};
	}
} // namespace

// constinit makes a frame index past a kind's frame map a compile error; a table written
// shorter than its map is caught by the table test (its last frames would be empty).

// Ten frames of kind K starting at frame 10 * D.
#define FUZZLE_FRAMES_TEN(K, D) \
	MakeFrame(K, (D) * 10 + 0), MakeFrame(K, (D) * 10 + 1), MakeFrame(K, (D) * 10 + 2), MakeFrame(K, (D) * 10 + 3), \
	MakeFrame(K, (D) * 10 + 4), MakeFrame(K, (D) * 10 + 5), MakeFrame(K, (D) * 10 + 6), MakeFrame(K, (D) * 10 + 7), \
	MakeFrame(K, (D) * 10 + 8), MakeFrame(K, (D) * 10 + 9)

constinit const FFuzzleFrame VimboFrames[VimboFrameCount] = {
	FUZZLE_FRAMES_TEN(0, 0),
	FUZZLE_FRAMES_TEN(0, 1),
	FUZZLE_FRAMES_TEN(0, 2),
	FUZZLE_FRAMES_TEN(0, 3),
	FUZZLE_FRAMES_TEN(0, 4),
	MakeFrame(0, 50),
};
constinit const FFuzzleFrame CatFrames[CatFrameCount] = {
	FUZZLE_FRAMES_TEN(1, 0),
	FUZZLE_FRAMES_TEN(1, 1),
	FUZZLE_FRAMES_TEN(1, 2),
	FUZZLE_FRAMES_TEN(1, 3),
	MakeFrame(1, 40),
	MakeFrame(1, 41),
	MakeFrame(1, 42),
	MakeFrame(1, 43),
	MakeFrame(1, 44),
	MakeFrame(1, 45),
	MakeFrame(1, 46),
	MakeFrame(1, 47),
	MakeFrame(1, 48),
};
constinit const FFuzzleFrame DogFrames[DogFrameCount] = {
	FUZZLE_FRAMES_TEN(2, 0),
	FUZZLE_FRAMES_TEN(2, 1),
	FUZZLE_FRAMES_TEN(2, 2),
	FUZZLE_FRAMES_TEN(2, 3),
	MakeFrame(2, 40),
	MakeFrame(2, 41),
	MakeFrame(2, 42),
	MakeFrame(2, 43),
	MakeFrame(2, 44),
	MakeFrame(2, 45),
};
constinit const FFuzzleFrame DragonFrames[DragonFrameCount] = {
	FUZZLE_FRAMES_TEN(3, 0),
	FUZZLE_FRAMES_TEN(3, 1),
	FUZZLE_FRAMES_TEN(3, 2),
	FUZZLE_FRAMES_TEN(3, 3),
	FUZZLE_FRAMES_TEN(3, 4),
};
constinit const FFuzzleFrame SlimeFrames[SlimeFrameCount] = {
	FUZZLE_FRAMES_TEN(4, 0),
	FUZZLE_FRAMES_TEN(4, 1),
	FUZZLE_FRAMES_TEN(4, 2),
	FUZZLE_FRAMES_TEN(4, 3),
	MakeFrame(4, 40),
	MakeFrame(4, 41),
	MakeFrame(4, 42),
	MakeFrame(4, 43),
	MakeFrame(4, 44),
	MakeFrame(4, 45),
	MakeFrame(4, 46),
	MakeFrame(4, 47),
	MakeFrame(4, 48),
};
constinit const FFuzzleFrame SnowmanFrames[SnowmanFrameCount] = {
	FUZZLE_FRAMES_TEN(5, 0),
	FUZZLE_FRAMES_TEN(5, 1),
	FUZZLE_FRAMES_TEN(5, 2),
	FUZZLE_FRAMES_TEN(5, 3),
	MakeFrame(5, 40),
	MakeFrame(5, 41),
	MakeFrame(5, 42),
};
constinit const FFuzzleFrame SpiderFrames[SpiderFrameCount] = {
	FUZZLE_FRAMES_TEN(6, 0),
	FUZZLE_FRAMES_TEN(6, 1),
	FUZZLE_FRAMES_TEN(6, 2),
	FUZZLE_FRAMES_TEN(6, 3),
	FUZZLE_FRAMES_TEN(6, 4),
	FUZZLE_FRAMES_TEN(6, 5),
	MakeFrame(6, 60),
	MakeFrame(6, 61),
	MakeFrame(6, 62),
};

#undef FUZZLE_FRAMES_TEN
