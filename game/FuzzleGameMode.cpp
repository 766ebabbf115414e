/*
 * Ties the mode to its script path and name, and sets the classes it uses in its constructor.
 */
#include "game/FuzzleGameMode.h"

#include "game/FuzzleHUD.h"
#include "game/FuzzlePlayerController.h"

IMPLEMENT_ACTOR_CLASS(AFuzzleGameMode, AGameModeBase, "/Script/Fuzzle", "FuzzleGameMode")

AFuzzleGameMode::AFuzzleGameMode()
{
	PlayerControllerClass = AFuzzlePlayerController::StaticClass();
	HUDClass = AFuzzleHUD::StaticClass();
	DefaultPawnClass = nullptr;
}
