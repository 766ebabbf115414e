// The constant tables behind the art: the seven pet kinds with their atlas frames
// and animation rows, and the thirty named rectangles of the item atlas.
#pragma once

#include "engine/CoreTypes.h"

// One frame of a kind's atlas; the foot point (FootX, bottom row) is where the pet stands.
struct FFuzzleFrame
{
	int16 X = 0;
	int16 Y = 0;
	int16 W = 0;
	int16 H = 0;
	int16 FootY = 0;    // always H - 1
	int16 Reserved = 0; // always 0
	float FootX = 0.f;  // from the frame's left edge, atlas pixels
};

// One animation row: a run of frames of the kind's table.
struct FFuzzleAnim
{
	int16 FirstFrame = 0;
	int16 FrameCount = 0;
	float SecondsPerFrame = 0.f; // 0 in the jump row, whose frame follows the jump phase
	int32 Flag = 0;              // carried in the table, read by nothing
};

// Animation rows, in table order.
enum EFuzzleAnimRow : uint8
{
	AnimIdle = 0,
	AnimWalk = 1,
	AnimRun = 2,
	AnimJump = 3,
	AnimSleep = 4,
	AnimEat = 5,
	AnimHeld = 6,
	AnimWash = 7,
	AnimRowCount = 8
};

struct FFuzzleKind
{
	const TCHAR* Id;          // save-file value and atlas file name
	const TCHAR* DisplayName; // upper-case kind name shown to the player
	const TCHAR* DefaultName; // name of a new pet when none is typed
	int32 AtlasWidth;
	int32 AtlasHeight;
	float SizeRef;   // drawn height of the reference frame in pixel-scale units at size 1
	int16 HeightRef; // atlas height of the reference frame (frame 0)
	const FFuzzleFrame* Frames;
	int32 NumFrames;
	FFuzzleAnim Anims[AnimRowCount];
	const TCHAR* Calls[3];
	const TCHAR* BedItem; // name in ItemSprites
	const TCHAR* ToyItem; // name in ItemSprites
};

inline constexpr int32 FuzzleKindCount = 7;
inline constexpr int32 DefaultFuzzleKind = 1; // Cat
inline constexpr int32 SnowmanKind = 5;

extern const FFuzzleKind FuzzleKinds[FuzzleKindCount];

// The kind table read through the index clamped to 0..6, the one safe way in.
const FFuzzleKind& GetFuzzleKind(int32 KindIndex);

struct FFuzzleItemSprite
{
	const TCHAR* Name;
	uint16 X;
	uint16 Y;
	uint16 W;
	uint16 H;
};

inline constexpr int32 ItemSpriteCount = 30;
extern const FFuzzleItemSprite ItemSprites[ItemSpriteCount];
