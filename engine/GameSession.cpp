/*
 * Drives one play session, passing frames, drawing and input on to a game mode, a controller and a
 * HUD that share one world. While the session lives its HTTP module is the current one, so
 * requests made through FHttpModule::Get are pumped by Tick and flushed by Stop. Before a
 * successful Start, and after Stop or Abandon, drawing does nothing and input events return false.
 */
#include "engine/GameSession.h"

#include "engine/App.h"

FGameSession::FGameSession()
	: PreviousHttp(&FHttpModule::Get())
{
	World.GameViewport = &Viewport;
	FHttpModule::SetCurrent(&Http);
}

FGameSession::~FGameSession()
{
	// The HUD is spawned last, so after a failed first Start, a Stop or an Abandon there is
	// nothing to end.
	if (IsRunning())
	{
		Stop(EEndPlayReason::Quit);
	}
	// Must precede the destruction of Http, whose destructor would otherwise reset the current
	// module to null.
	FHttpModule::SetCurrent(PreviousHttp);
}

FString FGameSession::ReadGameModeSetting(const FString& Fallback)
{
	const FString GameMode = FApp::GetProjectSetting(u"GlobalDefaultGameMode");
	return GameMode.IsEmpty() ? Fallback : GameMode;
}

namespace
{
template <typename T>
std::unique_ptr<T> SpawnOf(const UClass* Class, const UClass* Required, UWorld* World)
{
	// The base check is what makes the static_cast below valid.
	if (!Class || !Class->Construct || !Class->IsChildOf(Required))
	{
		return nullptr;
	}
	std::unique_ptr<T> Actor(static_cast<T*>(Class->Construct()));
	Actor->World = World;
	return Actor;
}
}

bool FGameSession::Start(const FString& GameModePath)
{
	GameMode = SpawnOf<AGameModeBase>(FObjectRegistry::FindClass(GameModePath), AGameModeBase::StaticClass(), &World);
	if (!GameMode)
	{
		return false;
	}
	Controller = SpawnOf<APlayerController>(GameMode->PlayerControllerClass, APlayerController::StaticClass(), &World);
	if (!Controller)
	{
		// A null, abstract or unrelated class falls back to the plain controller, while a bad game
		// mode fails Start.
		Controller = SpawnOf<APlayerController>(APlayerController::StaticClass(), APlayerController::StaticClass(), &World);
	}
	HUD = SpawnOf<AHUD>(GameMode->HUDClass, AHUD::StaticClass(), &World);
	if (!HUD)
	{
		HUD = SpawnOf<AHUD>(AHUD::StaticClass(), AHUD::StaticClass(), &World);
	}
	// Linked before any BeginPlay, so controller and HUD can already reach each other there.
	HUD->PlayerOwner = Controller.get();
	Controller->MyHUD = HUD.get();
	GameMode->BeginPlay();
	Controller->BeginPlay();
	HUD->BeginPlay();
	return true;
}

void FGameSession::Stop(EEndPlayReason Reason)
{
	if (HUD)
	{
		HUD->EndPlay(Reason);
	}
	if (Controller)
	{
		Controller->EndPlay(Reason);
	}
	if (GameMode)
	{
		GameMode->EndPlay(Reason);
	}
	if (Controller)
	{
		// The HUD goes first, so the controller must not keep a dangling pointer to it.
		Controller->MyHUD = nullptr;
	}
	HUD.reset();
	Controller.reset();
	GameMode.reset();
	// The final upload leaves now; a server that hangs delays the exit no longer than this.
	Http.Flush(StopFlushSeconds);
}

void FGameSession::Abandon()
{
	if (Controller)
	{
		Controller->MyHUD = nullptr;
	}
	HUD.reset();
	Controller.reset();
	GameMode.reset();
}

void FGameSession::Tick(float DeltaSeconds)
{
	if (GameMode)
	{
		GameMode->Tick(DeltaSeconds);
	}
	if (Controller)
	{
		Controller->Tick(DeltaSeconds);
	}
	if (HUD && HUD->PrimaryActorTick.bCanEverTick)
	{
		HUD->Tick(DeltaSeconds);
	}
	// Completions run here, inside the frame, after the HUD's tick.
	Http.Tick();
}

void FGameSession::Draw(ICanvasSink& Sink, int32 SizeX, int32 SizeY)
{
	if (!HUD)
	{
		return;
	}
	RenderTarget.SizeXY = FVector2D(SizeX, SizeY);
	DrawingContext.RenderTarget = &RenderTarget;
	Canvas.SizeX = SizeX;
	Canvas.SizeY = SizeY;
	Canvas.Canvas = &DrawingContext;
	Canvas.Sink = &Sink;
	HUD->Canvas = &Canvas;
	HUD->DrawHUD();
	HUD->Canvas = nullptr;
}

bool FGameSession::KeyEvent(FKey Key, EInputEvent EventType)
{
	// A release reports 0 as the amount pressed, any other event 1.
	return Controller ? Controller->InputKey(Key, EventType, EventType == IE_Released ? 0.f : 1.f, false) : false;
}

bool FGameSession::TouchEvent(uint32 Handle, ETouchType::Type Type, FVector2D Location)
{
	return Controller ? Controller->InputTouch(Handle, Type, Location, 1.f, FDateTime::UtcNow(), 0) : false;
}
