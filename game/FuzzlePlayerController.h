// The player controller: switches on cursor, click, touch and mouse-over handling and
// forwards raw key and touch events to the HUD. It holds no game state and never
// consumes an event.
#pragma once

#include "engine/GameFramework.h"

class AFuzzlePlayerController : public APlayerController
{
	DECLARE_ACTOR_CLASS(AFuzzlePlayerController)

public:
	AFuzzlePlayerController();
	~AFuzzlePlayerController() override = default;

	void BeginPlay() override;
	bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad) override;
	bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force,
		FDateTime DeviceTimestamp, uint32 TouchpadIndex) override;

	// The forwarding of the two hooks; each returns the engine hook's result.
	bool ForwardKeyEvent(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad);
	bool ForwardTouchEvent(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force,
		FDateTime DeviceTimestamp, uint32 TouchpadIndex);
};
