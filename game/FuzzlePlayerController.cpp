/*
 * Turns raw key and touch events into the HUD's pointer and keyboard calls. Each input hook hands
 * over to its forwarding method, which looks up the HUD, picks a call by event phase and then
 * passes the same event to the base class. The left mouse button and touches have their own HUD
 * calls, apart from the other keys.
 */
#include "game/FuzzlePlayerController.h"

#include "game/FuzzleHUD.h"

IMPLEMENT_ACTOR_CLASS(AFuzzlePlayerController, APlayerController, "/Script/Fuzzle", "FuzzlePlayerController")

namespace
{
void EnableEvents(APlayerController& Controller)
{
	Controller.bShowMouseCursor = true;
	Controller.bEnableClickEvents = true;
	Controller.bEnableTouchEvents = true;
	Controller.bEnableMouseOverEvents = true;
}
}

AFuzzlePlayerController::AFuzzlePlayerController()
{
	EnableEvents(*this);
}

void AFuzzlePlayerController::BeginPlay()
{
	APlayerController::BeginPlay();
	// Repeated after the base call so that the four flags are set whatever the base BeginPlay did
	// to them.
	EnableEvents(*this);
	FInputModeGameAndUI Mode;
	Mode.SetWidgetToFocus(nullptr);
	Mode.SetLockMouseToViewportBehavior(EMouseLockMode::DoNotLock);
	Mode.SetHideCursorDuringCapture(false);
	SetInputMode(Mode);
}

bool AFuzzlePlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	return ForwardKeyEvent(Key, EventType, AmountDepressed, bGamepad);
}

bool AFuzzlePlayerController::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation,
	float Force, FDateTime DeviceTimestamp, uint32 TouchpadIndex)
{
	return ForwardTouchEvent(Handle, Type, TouchLocation, Force, DeviceTimestamp, TouchpadIndex);
}

bool AFuzzlePlayerController::ForwardKeyEvent(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	// The HUD is looked up for each event, and if there is none of this class the event still
	// reaches the base class.
	if (AFuzzleHUD* HUD = Cast<AFuzzleHUD>(GetHUD()))
	{
		const bool bLeftButton = Key == EKeys::LeftMouseButton;
		if (EventType == IE_Pressed)
		{
			if (bLeftButton)
			{
				HUD->OnMouseDown();
			}
			else
			{
				HUD->OnKeyPressed(Key);
			}
		}
		else if (EventType == IE_Repeat && !bLeftButton)
		{
			// The left button is left out of repeats, so holding it does not produce further
			// presses.
			HUD->OnKeyRepeat(Key);
		}
		else if (EventType == IE_Released && bLeftButton)
		{
			HUD->OnMouseUp();
		}
	}
	return APlayerController::InputKey(Key, EventType, AmountDepressed, bGamepad);
}

bool AFuzzlePlayerController::ForwardTouchEvent(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation,
	float Force, FDateTime DeviceTimestamp, uint32 TouchpadIndex)
{
	if (AFuzzleHUD* HUD = Cast<AFuzzleHUD>(GetHUD()))
	{
		// Every finger drives the same single pointer.
		if (Type == ETouchType::Began)
		{
			HUD->OnTouchBegan(TouchLocation);
		}
		else if (Type == ETouchType::Moved)
		{
			HUD->OnTouchMoved(TouchLocation);
		}
		else if (Type == ETouchType::Ended)
		{
			// The end of a touch passes no position, so the HUD has only what the earlier touch
			// calls gave it.
			HUD->OnTouchEnded();
		}
	}
	return APlayerController::InputTouch(Handle, Type, TouchLocation, Force, DeviceTimestamp, TouchpadIndex);
}
