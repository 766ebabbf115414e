// FTestSession: a game session driven headless, as the window would drive it: the
// canvas size, the mouse, the left button, keys, touches, ticks, and frames drawn into
// a recording canvas or an image. Input goes through the controller's hooks and the
// world's input state, exactly as the SDL backend delivers it. With no window the
// viewport is the canvas (pointer coordinates are canvas pixels) unless set apart.
#pragma once

#include "engine/GameSession.h"
#include "engine/testkit/RecordingCanvas.h"

class FHeadlessRenderer;

class FTestSession
{
public:
	// A 1280 x 720 canvas; nothing runs until Start.
	FTestSession();
	// Stops the game (EndPlay) when it still runs.
	~FTestSession();
	FTestSession(const FTestSession&) = delete;
	FTestSession& operator=(const FTestSession&) = delete;

	// Starts the game mode of this class path; false when it is unknown.
	bool Start(const FString& GameModePath);
	// Starts the game mode named by Config/DefaultGame.ini beside the executable, else Fallback.
	bool StartFromProjectSetting(const FString& Fallback);
	void Stop(EEndPlayReason Reason = EEndPlayReason::Quit);

	FGameSession& GetSession() { return Session; }
	AHUD* GetHUD() const { return Session.GetHUD(); }
	APlayerController* GetController() const { return Session.GetController(); }
	template <typename T>
	T* GetHUDAs() const
	{
		return Cast<T>(Session.GetHUD());
	}

	// The canvas (drawable) size; the viewport follows it.
	void SetCanvasSize(int32 Width, int32 Height);
	// A viewport of its own (window points), e.g. half the canvas for a HiDPI window.
	void SetViewportSize(double Width, double Height);
	int32 GetCanvasWidth() const { return CanvasWidth; }
	int32 GetCanvasHeight() const { return CanvasHeight; }

	// The cursor over the viewport at (X, Y) in viewport points.
	void MoveMouse(double X, double Y);
	// The cursor outside the window: GetMousePosition fails until it moves again.
	void MouseLeave();
	void PressLeft();
	void ReleaseLeft();
	// Move, press, release; no tick in between (a tap).
	void Click(double X, double Y);
	// A left button that goes up without an event (e.g. released in another window).
	void DropLeftButtonSilently();

	void KeyDown(const FKey& Key);
	void KeyUp(const FKey& Key);
	void KeyRepeat(const FKey& Key);
	// Press and release.
	void Key(const FKey& Key);
	// Presses and releases the key of every character (see KeyForCharacter); false, and
	// nothing typed, when a character has no key.
	bool TypeText(const FString& Text);

	void TouchBegin(double X, double Y, uint32 Handle = 0);
	void TouchMove(double X, double Y, uint32 Handle = 0);
	// Ends the touch at its last position.
	void TouchEnd(uint32 Handle = 0);

	// The HUD's Tick, Count times, without drawing.
	void Tick(float DeltaSeconds, int32 Count = 1);
	// Count whole frames: Tick, then DrawHUD (into the recording canvas, cleared first).
	void Frame(float DeltaSeconds = 1.f / 60.f, int32 Count = 1);
	// One DrawHUD into the recording canvas, cleared first; returns it.
	FRecordingCanvas& Draw();
	// One DrawHUD into any sink at the canvas size.
	void Draw(ICanvasSink& Sink);
	// One DrawHUD into an image, resized to the canvas size when it differs.
	void Render(FHeadlessRenderer& Image);
	// The calls of the last Draw() or Frame().
	FRecordingCanvas& GetRecording() { return Recording; }

private:
	FGameSession Session;
	FRecordingCanvas Recording;
	int32 CanvasWidth = 1280;
	int32 CanvasHeight = 720;
	FVector2D LastTouch;
};

// The key that types this character: A-Z (either case), 0-9 on the main row, space,
// "-", "." and "'". False when no key types it.
bool KeyForCharacter(TCHAR Character, FKey& OutKey);
