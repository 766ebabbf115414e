// How the pet moves and reacts: the state machine, walking, the jump arc, the flight of
// a thrown pet, room darkness, the ends of the care actions, animation and the toy.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::UpdateFuzzleState(float Dt) {}

bool AFuzzleHUD::MoveToward(float Target, float Speed, float Dt)
{
	return false;
}

float AFuzzleHUD::GetBedX() const
{
	return 0.6f;
}

float AFuzzleHUD::GetBowlX() const
{
	return 0.42f;
}

float AFuzzleHUD::GetLitterX() const
{
	return 0.74f;
}

bool AFuzzleHUD::IsLandscapeForProps() const
{
	return true;
}

void AFuzzleHUD::UpdateAnimation(float Dt) {}

void AFuzzleHUD::UpdateToy(float Dt) {}

FString AFuzzleHUD::MakeQuestionPhrase() const
{
	return FString();
}

void AFuzzleHUD::ResetFuzzleState() {}
