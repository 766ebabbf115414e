/*
 * Supplies a game mode that selects a recording controller and HUD, and registers all three
 * classes during static initialisation so they can be found by path. Lifecycle events from all of
 * them go into one log shared by the whole process, while input hits, tick totals and drawing
 * observations stay in the actor that saw them. The overridden hooks also call their base class,
 * so the engine's normal handling still runs around the recording.
 */
#include "EngineTestGame.h"

IMPLEMENT_ACTOR_CLASS(AEngineTestController, APlayerController, "/Script/EngineTests", "EngineTestController")
IMPLEMENT_ACTOR_CLASS(AEngineTestHUD, AHUD, "/Script/EngineTests", "EngineTestHUD")
IMPLEMENT_ACTOR_CLASS(AEngineTestGameMode, AGameModeBase, "/Script/EngineTests", "EngineTestGameMode")

namespace
{
// The constant exists to give the registrations an initialiser to run in; its value carries no
// information.
const bool bRegistered = [] {
	FObjectRegistry::RegisterClass(AEngineTestController::StaticClass());
	FObjectRegistry::RegisterClass(AEngineTestHUD::StaticClass());
	FObjectRegistry::RegisterClass(AEngineTestGameMode::StaticClass());
	return true;
}();
}

std::vector<std::string>& EngineTestLifecycle()
{
	// Built on first use, so it is ready whenever an actor logs. Nothing here empties it: entries
	// from an earlier game stay until the caller clears them through the reference.
	static std::vector<std::string> Log;
	return Log;
}

AEngineTestController::~AEngineTestController()
{
	EngineTestLifecycle().push_back("Controller.Destroyed");
}

void AEngineTestController::BeginPlay()
{
	APlayerController::BeginPlay();
	EngineTestLifecycle().push_back("Controller.BeginPlay");
}

void AEngineTestController::EndPlay(EEndPlayReason Reason)
{
	// Logged before the base class ends play, the reverse of BeginPlay, where the base goes first.
	EngineTestLifecycle().push_back("Controller.EndPlay");
	APlayerController::EndPlay(Reason);
}

bool AEngineTestController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	// The input state is read before the base call, so it shows what a handler would see during
	// the event. The false and the two zeros are placeholders for the position query on the next
	// line.
	FKeyHit Hit{Key.GetName(), EventType, IsInputKeyDown(EKeys::LeftMouseButton), false, 0.f, 0.f};
	Hit.bHasPosition = GetMousePosition(Hit.X, Hit.Y);
	Keys.push_back(Hit);
	return APlayerController::InputKey(Key, EventType, AmountDepressed, bGamepad);
}

bool AEngineTestController::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation,
	float Force, FDateTime DeviceTimestamp, uint32 TouchpadIndex)
{
	Touches.push_back(FTouchHit{Handle, Type, TouchLocation});
	return APlayerController::InputTouch(Handle, Type, TouchLocation, Force, DeviceTimestamp, TouchpadIndex);
}

AEngineTestHUD::~AEngineTestHUD()
{
	EngineTestLifecycle().push_back("HUD.Destroyed");
}

void AEngineTestHUD::BeginPlay()
{
	AHUD::BeginPlay();
	EngineTestLifecycle().push_back("HUD.BeginPlay");
}

void AEngineTestHUD::EndPlay(EEndPlayReason Reason)
{
	EngineTestLifecycle().push_back("HUD.EndPlay");
	// Kept in a static so a test can read it after this HUD is destroyed. It is set before the
	// callback, which can therefore use it.
	DrawsAtEndPlay = Draws;
	if (OnEndPlay)
	{
		OnEndPlay(*this);
	}
	AHUD::EndPlay(Reason);
}

void AEngineTestHUD::Tick(float DeltaSeconds)
{
	AHUD::Tick(DeltaSeconds);
	++Ticks;
	TickedSeconds += DeltaSeconds;
	// Tested for equality, so the request is made once: with 3 it happens on the third tick, and
	// -1 never matches a count that starts at 1.
	if (Ticks == QuitAfterTicks)
	{
		UGameplayStatics::QuitGame(this, GetOwningPlayerController(), EQuitPreference::Quit, false);
	}
	if (OnTick)
	{
		OnTick(*this);
	}
}

void AEngineTestHUD::DrawHUD()
{
	AHUD::DrawHUD();
	// A call without a canvas isn't counted in Draws and leaves the Seen values as they were.
	if (!Canvas)
	{
		return;
	}
	++Draws;
	if (const FCanvas* Context = Canvas->Canvas)
	{
		SeenDpiScale = Context->GetDPIScale();
		SeenTransforms = Context->GetTransformStack().Num();
		if (Context->GetRenderTarget())
		{
			SeenRenderTarget = Context->GetRenderTarget()->GetSizeXY();
		}
	}
	if (GetWorld() && GetWorld()->GetGameViewport())
	{
		GetWorld()->GetGameViewport()->GetViewportSize(SeenViewport);
	}
	// The backdrop covers the whole canvas, so it has to be drawn before the marker.
	DrawRect(Backdrop, 0.f, 0.f, float(Canvas->SizeX), float(Canvas->SizeY));
	float X = 0.f;
	float Y = 0.f;
	if (GetOwningPlayerController() && GetOwningPlayerController()->GetMousePosition(X, Y))
	{
		DrawRect(Marker, X, Y, MarkerSize, MarkerSize);
	}
}

AEngineTestGameMode::AEngineTestGameMode()
{
	PlayerControllerClass = AEngineTestController::StaticClass();
	HUDClass = AEngineTestHUD::StaticClass();
	DefaultPawnClass = nullptr;
	EngineTestLifecycle().push_back("GameMode.Constructed");
}
