// One play session without any window: creates the game mode named by the project
// setting, its player controller and HUD, and runs their frames. The windowed launcher
// and the headless tools both drive the game through this. The session owns the HTTP
// module the game's requests go through (FHttpModule::Get while the session lives).
#pragma once

#include "engine/GameFramework.h"
#include "engine/Http.h"

#include <memory>

class FGameSession
{
public:
	FGameSession();
	~FGameSession();

	// The game-mode path of the project setting ("GlobalDefaultGameMode=", FApp), or
	// the fallback when it names none.
	static FString ReadGameModeSetting(const FString& Fallback);

	// Spawns the game mode of that class, then its controller and HUD, and begins play
	// (game mode, controller, HUD). False when the class is unknown.
	bool Start(const FString& GameModePath);
	// EndPlay on HUD, controller and game mode, then destroys them (HUD first), then lets
	// the requests still in flight (the final upload) finish for at most
	// StopFlushSeconds; what is left after that is dropped with the session.
	void Stop(EEndPlayReason Reason = EEndPlayReason::Quit);
	static constexpr double StopFlushSeconds = 3.0;
	// Destroys the actors without EndPlay (requests in flight go with the session): for a
	// start nobody saw (the window never opened), so that nothing of it is written.
	void Abandon();
	bool IsRunning() const { return HUD != nullptr; }

	UWorld& GetWorld() { return World; }
	UGameViewportClient& GetViewport() { return Viewport; }
	AGameModeBase* GetGameMode() const { return GameMode.get(); }
	APlayerController* GetController() const { return Controller.get(); }
	AHUD* GetHUD() const { return HUD.get(); }
	FHttpModule& GetHttp() { return Http; }

	// The frame's ticks (game mode, controller, HUD), then one pump of the HTTP module.
	void Tick(float DeltaSeconds);
	// One DrawHUD into the sink; the canvas is SizeX x SizeY drawable pixels.
	void Draw(ICanvasSink& Sink, int32 SizeX, int32 SizeY);
	bool IsQuitRequested() const { return World.bQuitRequested; }

	// Input as the backend delivers it.
	bool KeyEvent(FKey Key, EInputEvent EventType);
	bool TouchEvent(uint32 Handle, ETouchType::Type Type, FVector2D Location);

private:
	// Declared first: it outlives the actors, whose requests it still carries at Stop.
	FHttpModule Http;
	FHttpModule* PreviousHttp = nullptr;
	UWorld World;
	UGameViewportClient Viewport;
	FRenderTarget RenderTarget;
	FCanvas DrawingContext;
	UCanvas Canvas;
	std::unique_ptr<AGameModeBase> GameMode;
	std::unique_ptr<APlayerController> Controller;
	std::unique_ptr<AHUD> HUD;
};
