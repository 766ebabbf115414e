// The mouse hunt: thirty seconds of mice rising from five holes in the garden.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::StartHunt() {}

void AFuzzleHUD::UpdateHunt(float Dt) {}

bool AFuzzleHUD::OnHuntClick(float X, float Y)
{
	return false;
}

void AFuzzleHUD::EndHunt() {}

void AFuzzleHUD::DrawHuntMice(float W, float H, int32 S, float F) {}

void AFuzzleHUD::DrawHuntBanner(float W, float H, int32 S) {}
