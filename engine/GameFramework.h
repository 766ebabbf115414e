// The gameplay frame: classes by reflected name, actors, the HUD with its two drawing
// calls, the player controller with its input hooks, the game mode, and the world that
// holds them for one play session.
#pragma once

#include "engine/Canvas.h"
#include "engine/Containers.h"
#include "engine/DateTime.h"
#include "engine/FString.h"
#include "engine/InputCore.h"
#include "engine/LinearColor.h"
#include "engine/MathTypes.h"

#include <memory>
#include <set>
#include <string>

class AActor;
class AHUD;
class APlayerController;
class AGameModeBase;
class UWorld;

// A class as the registry knows it: reflected name, package, base and a factory.
struct UClass
{
	const char* Name;    // e.g. "MyHUD"
	const char* Package; // e.g. "/Script/MyGame"
	const UClass* Super;
	AActor* (*Construct)(); // null for abstract classes

	bool IsChildOf(const UClass* Other) const;
	FString GetPathName() const; // "/Script/MyGame.MyHUD"
};

template <typename T>
using TSubclassOf = const UClass*;

// Declares StaticClass() and GetClass() for an actor class.
#define DECLARE_ACTOR_CLASS(ThisClass)          \
public:                                        \
	static const UClass* StaticClass();        \
	const UClass* GetClass() const override { return StaticClass(); }

// Defines them; Package and Name are the reflected names.
#define IMPLEMENT_ACTOR_CLASS(ThisClass, SuperClass, PackageName, ReflectedName)                 \
	const UClass* ThisClass::StaticClass()                                                               \
	{                                                                                                    \
		static const UClass Class{ReflectedName, PackageName, SuperClass::StaticClass(),                 \
			[]() -> AActor* { return new ThisClass(); }};                                                \
		return &Class;                                                                                   \
	}

// Module, class and enum registration by name (filled during static initialisation).
struct FObjectRegistry
{
	static void RegisterModule(const char* ModuleName);
	static bool IsModuleRegistered(const char* ModuleName);
	static void RegisterClass(const UClass* Class);
	// By path name ("/Script/MyGame.MyGameMode"); null when unknown.
	static const UClass* FindClass(const FString& PathName);
	static void RegisterEnum(const char* Package, const char* EnumName, std::initializer_list<const char*> Names);
	// Enumerator names of a registered enum, in value order; empty when unknown.
	static TArray<FString> FindEnumNames(const char* Package, const char* EnumName);
};

enum class EEndPlayReason : uint8
{
	Destroyed,
	LevelTransition,
	EndPlayInEditor,
	RemovedFromWorld,
	Quit,
};

namespace EQuitPreference
{
enum Type : uint8
{
	Quit,
	Background,
};
}

enum class EMouseLockMode : uint8
{
	DoNotLock,
	LockOnCapture,
	LockAlways,
	LockInFullscreen,
};

class AActor
{
public:
	AActor() = default;
	virtual ~AActor() = default;
	AActor(const AActor&) = delete;
	AActor& operator=(const AActor&) = delete;

	static const UClass* StaticClass();
	virtual const UClass* GetClass() const { return StaticClass(); }
	bool IsA(const UClass* Class) const { return GetClass()->IsChildOf(Class); }

	virtual void BeginPlay() { bHasBegunPlay = true; }
	virtual void EndPlay(EEndPlayReason Reason) {}
	virtual void Tick(float DeltaSeconds) {}

	UWorld* GetWorld() const { return World; }

	struct FActorTickSettings
	{
		bool bCanEverTick = true;
	} PrimaryActorTick;

	UWorld* World = nullptr;
	bool bHasBegunPlay = false;
};

// Downcast by class, as the engine's Cast does.
template <typename To, typename From>
To* Cast(From* Object)
{
	return (Object && Object->IsA(To::StaticClass())) ? static_cast<To*>(Object) : nullptr;
}

class AHUD : public AActor
{
public:
	static const UClass* StaticClass();
	const UClass* GetClass() const override { return StaticClass(); }

	// Set by the engine only while DrawHUD runs.
	UCanvas* Canvas = nullptr;
	APlayerController* PlayerOwner = nullptr;

	virtual void DrawHUD() {}
	APlayerController* GetOwningPlayerController() const { return PlayerOwner; }

	void DrawRect(FLinearColor RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH);
	// Nothing is drawn for a null texture or outside DrawHUD.
	void DrawTexture(const UTexture2D* Texture, float ScreenX, float ScreenY, float ScreenW, float ScreenH,
		float TextureU, float TextureV, float TextureUWidth, float TextureVHeight,
		FLinearColor TintColor = FLinearColor::White, EBlendMode BlendMode = BLEND_Translucent, float Scale = 1.f,
		bool bScalePosition = false, float Rotation = 0.f, FVector2D RotPivot = FVector2D(0, 0));
};

// What the backend knows of the player's pointer this frame.
struct FPlayerInputState
{
	bool bMouseInViewport = false;
	FVector2D MousePosition; // viewport points
	bool bLeftButtonDown = false;
	std::set<std::string> KeysDown;
};

class FInputModeGameAndUI
{
public:
	FInputModeGameAndUI& SetWidgetToFocus(std::nullptr_t)
	{
		return *this;
	}
	FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode Mode)
	{
		LockMode = Mode;
		return *this;
	}
	FInputModeGameAndUI& SetHideCursorDuringCapture(bool bHide)
	{
		bHideCursorDuringCapture = bHide;
		return *this;
	}
	EMouseLockMode LockMode = EMouseLockMode::LockOnCapture;
	bool bHideCursorDuringCapture = true;
};

class APlayerController : public AActor
{
public:
	static const UClass* StaticClass();
	const UClass* GetClass() const override { return StaticClass(); }

	bool bShowMouseCursor = false;
	bool bEnableClickEvents = false;
	bool bEnableTouchEvents = false;
	bool bEnableMouseOverEvents = false;

	AHUD* MyHUD = nullptr;
	AHUD* GetHUD() const { return MyHUD; }

	// Viewport position of the mouse; false while the mouse is outside the viewport.
	bool GetMousePosition(float& LocationX, float& LocationY) const;
	// The live state of a key or mouse button.
	bool IsInputKeyDown(const FKey& Key) const;

	void SetInputMode(const FInputModeGameAndUI& Mode) { InputMode = Mode; }
	const FInputModeGameAndUI& GetInputMode() const { return InputMode; }

	// The key-input hook: every key and mouse-button event. Returns whether it was handled.
	virtual bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad);
	// The touch-input hook. Returns whether it was handled.
	virtual bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force,
		FDateTime DeviceTimestamp, uint32 TouchpadIndex);

private:
	FInputModeGameAndUI InputMode;
};

class APawn : public AActor
{
public:
	static const UClass* StaticClass();
	const UClass* GetClass() const override { return StaticClass(); }
};

class AGameModeBase : public AActor
{
public:
	static const UClass* StaticClass();
	const UClass* GetClass() const override { return StaticClass(); }

	TSubclassOf<APlayerController> PlayerControllerClass = APlayerController::StaticClass();
	TSubclassOf<AHUD> HUDClass = AHUD::StaticClass();
	TSubclassOf<APawn> DefaultPawnClass = APawn::StaticClass();
};

class UGameViewportClient
{
public:
	void GetViewportSize(FVector2D& OutSize) const { OutSize = ViewportSize; }
	FVector2D ViewportSize; // window size in points
};

// One play session: the game mode, the player's controller and HUD, the viewport and
// the input state the backend keeps up to date.
class UWorld
{
public:
	UGameViewportClient* GetGameViewport() const { return GameViewport; }

	UGameViewportClient* GameViewport = nullptr;
	FPlayerInputState Input;
	bool bQuitRequested = false;
};

struct UGameplayStatics
{
	// Ends the main loop after the current frame; EndPlay then runs.
	static void QuitGame(const AActor* WorldContextObject, APlayerController* SpecificPlayer,
		EQuitPreference::Type QuitPreference, bool bIgnorePlatformRestrictions);
};
