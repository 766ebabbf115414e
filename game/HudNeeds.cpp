// The pet's body in real time: needs, health, sleep and waking, accidents and messes,
// time away, experience and levels, the day clock and the Unix clock.
#include "game/FuzzleHUD.h"

#include "engine/DateTime.h"

void AFuzzleHUD::UpdateStats(float Dt) {}

void AFuzzleHUD::ApplyAwayTime(double Seconds) {}

void AFuzzleHUD::AddXp(int32 Amount) {}

void AFuzzleHUD::UpdateDayClock() {}

EFuzzleGrowthStage AFuzzleHUD::GetGrowthStage(int32 ForLevel)
{
	return EFuzzleGrowthStage::Kitten;
}

int32 AFuzzleHUD::GetXpNeed(int32 ForLevel)
{
	return 200;
}

double GetUnixNow()
{
	return double(FDateTime::UtcNow().GetTicks() - FDateTime(1970, 1, 1).GetTicks()) * 1.e-7;
}
