// The game mode: names the player controller and the HUD, and no pawn.
#pragma once

#include "engine/GameFramework.h"

class AFuzzleGameMode : public AGameModeBase
{
	DECLARE_ACTOR_CLASS(AFuzzleGameMode)

public:
	AFuzzleGameMode();
	~AFuzzleGameMode() override = default;
};
