// Frame tables of the seven kind atlases. They are built from the pose list that the
// art generator draws from, so the atlas images and these rectangles cannot drift.
#pragma once

#include "game/FuzzleKinds.h"

inline constexpr int32 VimboFrameCount = 51;
inline constexpr int32 CatFrameCount = 49;
inline constexpr int32 DogFrameCount = 46;
inline constexpr int32 DragonFrameCount = 50;
inline constexpr int32 SlimeFrameCount = 49;
inline constexpr int32 SnowmanFrameCount = 43;
inline constexpr int32 SpiderFrameCount = 63;

extern const FFuzzleFrame VimboFrames[VimboFrameCount];
extern const FFuzzleFrame CatFrames[CatFrameCount];
extern const FFuzzleFrame DogFrames[DogFrameCount];
extern const FFuzzleFrame DragonFrames[DragonFrameCount];
extern const FFuzzleFrame SlimeFrames[SlimeFrameCount];
extern const FFuzzleFrame SnowmanFrames[SnowmanFrameCount];
extern const FFuzzleFrame SpiderFrames[SpiderFrameCount];
