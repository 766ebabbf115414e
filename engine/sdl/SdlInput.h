// FSdlInputRouter: SDL events into the session's controller hooks, and the world's input
// state (the pointer, the buttons and keys held) that the controller reads back.
// - Keys: SDL's repeat flag gives IE_Repeat; a release is IE_Released.
// - Mouse buttons: every press is IE_Pressed, a double click included, so no click is
//   lost; the pointer position of the event is stored before the hooks run.
// - The wheel: MouseScrollUp / MouseScrollDown, each a press and a release.
// - Touch: SDL finger events as Began / Moved / Ended at the finger's position in
//   window points (its normalised position times the window size).
// - SDL's synthetic events are dropped: mouse events made from touches and touches made
//   from the mouse, so that a tap is not also a click.
// - Gamepads: opened when SDL reports them, their buttons delivered as keys.
// - Focus loss clears the held buttons and keys; the pointer is outside the viewport
//   from the moment the cursor leaves the window.
#pragma once

#include "engine/InputCore.h"
#include "engine/MathTypes.h"

#include <SDL.h>

#include <map>

class FGameSession;

class FSdlInputRouter
{
public:
	FSdlInputRouter() = default;
	~FSdlInputRouter();
	FSdlInputRouter(const FSdlInputRouter&) = delete;
	FSdlInputRouter& operator=(const FSdlInputRouter&) = delete;

	// The window's size in points (finger positions are fractions of it).
	void SetWindowSize(FVector2D SizeInPoints) { WindowSize = SizeInPoints; }

	// Delivers one event. A window close or SDL's quit event (also sent for SIGINT and
	// SIGTERM) sets the quit request instead.
	void HandleEvent(const SDL_Event& Event, FGameSession& Session);
	bool IsQuitRequested() const { return bQuitRequested; }

	// After a frame's events: whether the cursor is over the window and where, as SDL
	// has it now (SDL_GetMouseFocus, SDL_GetMouseState). A left button that SDL sees up
	// is up, even when its release never came as an event.
	void SyncPointer(SDL_Window* Window, FGameSession& Session);

	int32 NumOpenControllers() const { return int32(Controllers.size()); }

private:
	void Key(FGameSession& Session, const FKey& Key, EInputEvent Type);

	FVector2D WindowSize;
	bool bQuitRequested = false;
	std::map<SDL_JoystickID, SDL_GameController*> Controllers;
};
