// Placeholder frame tables (all zero) until the pose list of the art set lands.
#include "game/FuzzleKindFrames.h"

const FFuzzleFrame VimboFrames[VimboFrameCount] = {};
const FFuzzleFrame CatFrames[CatFrameCount] = {};
const FFuzzleFrame DogFrames[DogFrameCount] = {};
const FFuzzleFrame DragonFrames[DragonFrameCount] = {};
const FFuzzleFrame SlimeFrames[SlimeFrameCount] = {};
const FFuzzleFrame SnowmanFrames[SnowmanFrameCount] = {};
const FFuzzleFrame SpiderFrames[SpiderFrameCount] = {};
