// The play scene, back to front: room or garden, props and messes, the pet, particles.
// Drawing only; it stores the hit rectangles of what it drew.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawRoomBackground(float W, float H, int32 S, float F) {}

void AFuzzleHUD::GetGardenFrame(int32& OutA, int32& OutB, float& OutBlend) const
{
	OutA = 0;
	OutB = 1;
	OutBlend = 0.f;
}

void AFuzzleHUD::DrawRoomProps(float W, float H, int32 S, float F) {}

void AFuzzleHUD::DrawFuzzleScene(float W, float H, int32 S, float F) {}

void AFuzzleHUD::DrawParticles(float W, float H, int32 S, float F) {}
