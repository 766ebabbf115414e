// A small game for the engine's own tests: its controller records what reaches the two
// input hooks (and what the world's input state said at that moment), its HUD draws a
// backdrop and a marker at the mouse, and every actor logs its lifecycle.
#pragma once

#include "engine/GameFramework.h"

#include <string>
#include <vector>

inline constexpr const char16_t* EngineTestGameModePath = u"/Script/EngineTests.EngineTestGameMode";

// "HUD.BeginPlay", "Controller.EndPlay", "HUD.Destroyed", ... in the order they happened.
std::vector<std::string>& EngineTestLifecycle();

class AEngineTestController : public APlayerController
{
	DECLARE_ACTOR_CLASS(AEngineTestController)
public:
	struct FKeyHit
	{
		std::string Key;
		EInputEvent Type;
		bool bLeftDown;     // IsInputKeyDown(LeftMouseButton) during the call
		bool bHasPosition;  // GetMousePosition during the call
		float X, Y;
	};
	struct FTouchHit
	{
		uint32 Handle;
		ETouchType::Type Type;
		FVector2D Location;
	};

	~AEngineTestController() override;
	void BeginPlay() override;
	void EndPlay(EEndPlayReason Reason) override;
	bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad) override;
	bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force,
		FDateTime DeviceTimestamp, uint32 TouchpadIndex) override;

	std::vector<FKeyHit> Keys;
	std::vector<FTouchHit> Touches;
};

class AEngineTestHUD : public AHUD
{
	DECLARE_ACTOR_CLASS(AEngineTestHUD)
public:
	~AEngineTestHUD() override;
	void BeginPlay() override;
	void EndPlay(EEndPlayReason Reason) override;
	void Tick(float DeltaSeconds) override;
	void DrawHUD() override;

	static constexpr FLinearColor Backdrop{0.2f, 0.2f, 0.2f, 1.f};
	static constexpr FLinearColor Marker{1.f, 0.f, 0.f, 1.f};
	static constexpr float MarkerSize = 4.f; // canvas pixels

	// What the last DrawHUD saw of the canvas's drawing context and the viewport.
	FVector2D SeenRenderTarget;
	FVector2D SeenViewport;
	float SeenDpiScale = 0.f;
	int32 SeenTransforms = 0;

	int32 Ticks = 0;
	double TickedSeconds = 0.0;
	int32 Draws = 0;
	int32 QuitAfterTicks = -1; // QuitGame on this tick; -1 never
	// Called at the end of every Tick of every test HUD, when set.
	static inline void (*OnTick)(AEngineTestHUD& HUD) = nullptr;
	// Called in every test HUD's EndPlay, when set.
	static inline void (*OnEndPlay)(AEngineTestHUD& HUD) = nullptr;
	// Draws of the last HUD to end play, counted at its EndPlay.
	static inline int32 DrawsAtEndPlay = -1;
};

class AEngineTestGameMode : public AGameModeBase
{
	DECLARE_ACTOR_CLASS(AEngineTestGameMode)
public:
	AEngineTestGameMode();
};
