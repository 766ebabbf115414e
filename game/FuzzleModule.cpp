// Registration of the game module "Fuzzle": its package "/Script/Fuzzle" with the three
// classes and five enums, during static initialisation.
#include "engine/GameFramework.h"
#include "game/FuzzleGameMode.h"
#include "game/FuzzleHUD.h"
#include "game/FuzzlePlayerController.h"

namespace
{
struct FFuzzleModuleRegistration
{
	FFuzzleModuleRegistration()
	{
		FObjectRegistry::RegisterModule("Fuzzle");
		FObjectRegistry::RegisterClass(AFuzzleGameMode::StaticClass());
		FObjectRegistry::RegisterClass(AFuzzleHUD::StaticClass());
		FObjectRegistry::RegisterClass(AFuzzlePlayerController::StaticClass());
		// The names carry no values and stand in the enum's declared order, Count included. The
		// compiler does not compare the two, so a change to an enum in FuzzleTypes.h must be
		// repeated here.
		FObjectRegistry::RegisterEnum("/Script/Fuzzle", "EFuzzleAction",
			{"Feed", "Sleep", "Toilet", "Play", "Wash", "Heal", "Game", "Count"});
		FObjectRegistry::RegisterEnum("/Script/Fuzzle", "EFuzzleGrowthStage", {"Kitten", "Junior", "Adult", "Royal"});
		FObjectRegistry::RegisterEnum("/Script/Fuzzle", "EFuzzleRoom",
			{"FrontRoom", "Kitchen", "Bedroom", "Bathroom", "Garden", "Count"});
		FObjectRegistry::RegisterEnum("/Script/Fuzzle", "EFuzzleScreen", {"MainMenu", "FuzzleSelect", "FuzzleSlots", "Playing"});
		FObjectRegistry::RegisterEnum("/Script/Fuzzle", "EFuzzleState",
			{"Idle", "Wander", "WalkToBowl", "Eating", "WalkToBed", "Sleeping", "WalkToLitter", "UsingToilet", "Playing",
				"Washing", "Healing", "HappyJump", "Held", "MiniGame"});
	}
};

// Constructing this one object performs the registration before main runs. C++ does not fix its
// order against globals in other source files, so their initialisers must not rely on these
// entries.
const FFuzzleModuleRegistration Registration;
}
