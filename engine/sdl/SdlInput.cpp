/*
 * Turns SDL events into changes of the world's FPlayerInputState and calls to the session's
 * KeyEvent and TouchEvent. Keyboard, mouse button, wheel and gamepad button events go through Key,
 * which updates the held state before it calls the session; touches go straight to the session.
 * HandleEvent takes the polled events one by one, then SyncPointer corrects the pointer state from
 * what SDL reports at that moment. Finger positions need the window size to be set first.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/GameSession.h"
#include "engine/sdl/SdlKeyNames.h"

// Closes the controllers still open, so the router must be destroyed before SDL_Quit.
FSdlInputRouter::~FSdlInputRouter()
{
	for (auto& Entry : Controllers)
	{
		SDL_GameControllerClose(Entry.second);
	}
}

// The state is written before the session is called, so a hook that reads it sees the key already
// down or up. IE_Repeat counts as down.
void FSdlInputRouter::Key(FGameSession& Session, const FKey& Key, EInputEvent Type)
{
	FPlayerInputState& Input = Session.GetWorld().Input;
	if (Type == IE_Released)
	{
		Input.KeysDown.erase(Key.GetName());
	}
	else
	{
		Input.KeysDown.insert(Key.GetName());
	}
	if (Key == EKeys::LeftMouseButton)
	{
		Input.bLeftButtonDown = Type != IE_Released;
	}
	Session.KeyEvent(Key, Type);
}

void FSdlInputRouter::HandleEvent(const SDL_Event& Event, FGameSession& Session)
{
	FPlayerInputState& Input = Session.GetWorld().Input;
	switch (Event.type)
	{
	case SDL_QUIT:
		bQuitRequested = true;
		break;
	case SDL_WINDOWEVENT:
		switch (Event.window.event)
		{
		case SDL_WINDOWEVENT_CLOSE:
			bQuitRequested = true;
			break;
		case SDL_WINDOWEVENT_ENTER:
			Input.bMouseInViewport = true;
			break;
		case SDL_WINDOWEVENT_LEAVE:
			Input.bMouseInViewport = false;
			break;
		case SDL_WINDOWEVENT_FOCUS_LOST:
			// Releases that happen elsewhere never reach us.
			Input.bLeftButtonDown = false;
			// Only the held state is emptied; no IE_Released goes to the session here.
			Input.KeysDown.clear();
			break;
		case SDL_WINDOWEVENT_SIZE_CHANGED:
			// Finger events later in the same batch already scale by this new size.
			WindowSize = FVector2D(Event.window.data1, Event.window.data2);
			break;
		default:
			break;
		}
		break;
	case SDL_KEYDOWN:
		Key(Session, SdlKeyboardKeyName(Event.key.keysym.sym, Event.key.keysym.scancode),
			Event.key.repeat ? IE_Repeat : IE_Pressed);
		break;
	case SDL_KEYUP:
		// The name must match the one from the press, or the erase in Key would leave the pressed
		// name held.
		Key(Session, SdlKeyboardKeyName(Event.key.keysym.sym, Event.key.keysym.scancode), IE_Released);
		break;
	case SDL_MOUSEMOTION:
		if (Event.motion.which != SDL_TOUCH_MOUSEID)
		{
			Input.bMouseInViewport = true;
			Input.MousePosition = FVector2D(Event.motion.x, Event.motion.y);
		}
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		if (Event.button.which != SDL_TOUCH_MOUSEID)
		{
			// A button event comes from a cursor over the window (or held by it).
			Input.bMouseInViewport = true;
			Input.MousePosition = FVector2D(Event.button.x, Event.button.y);
			// Every press, whatever Event.button.clicks says: a fast second click still counts.
			Key(Session, SdlMouseButtonName(Event.button.button),
				Event.type == SDL_MOUSEBUTTONDOWN ? IE_Pressed : IE_Released);
		}
		break;
	case SDL_MOUSEWHEEL:
		if (Event.wheel.which != SDL_TOUCH_MOUSEID && Event.wheel.y != 0)
		{
			// A flipped wheel reports the opposite sign: y = -1 becomes Steps = 1, MouseScrollUp.
			// Only the sign is used, so y = 3 is still one press and release.
			const int32 Steps = Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -Event.wheel.y : Event.wheel.y;
			const FKey Wheel = Steps > 0 ? EKeys::MouseScrollUp : EKeys::MouseScrollDown;
			Key(Session, Wheel, IE_Pressed);
			Key(Session, Wheel, IE_Released);
		}
		break;
	case SDL_FINGERDOWN:
	case SDL_FINGERMOTION:
	case SDL_FINGERUP:
		if (Event.tfinger.touchId != SDL_MOUSE_TOUCHID)
		{
			const ETouchType::Type Type = Event.type == SDL_FINGERDOWN ? ETouchType::Began
										  : Event.type == SDL_FINGERUP ? ETouchType::Ended
																	   : ETouchType::Moved;
			// At X = 0.5 in a window 1280 wide, the location is 640.
			const FVector2D Location(double(Event.tfinger.x) * WindowSize.X, double(Event.tfinger.y) * WindowSize.Y);
			Session.TouchEvent(uint32(Event.tfinger.fingerId), Type, Location);
		}
		break;
	case SDL_CONTROLLERDEVICEADDED:
		// Here which is a device index, while the removal event carries the instance id; hence the
		// map is keyed by instance id.
		if (SDL_GameController* Controller = SDL_GameControllerOpen(Event.cdevice.which))
		{
			const SDL_JoystickID Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
			if (Controllers.count(Id) != 0)
			{
				SDL_GameControllerClose(Controller); // already open: SDL counts the opens
			}
			else
			{
				Controllers[Id] = Controller;
			}
		}
		break;
	case SDL_CONTROLLERDEVICEREMOVED:
		if (const auto Found = Controllers.find(Event.cdevice.which); Found != Controllers.end())
		{
			SDL_GameControllerClose(Found->second);
			Controllers.erase(Found);
		}
		break;
	case SDL_CONTROLLERBUTTONDOWN:
	case SDL_CONTROLLERBUTTONUP:
		Key(Session, SdlControllerButtonName(Event.cbutton.button),
			Event.type == SDL_CONTROLLERBUTTONDOWN ? IE_Pressed : IE_Released);
		break;
	default:
		break;
	}
}

// Outside the window the last position is kept. The left button is only ever cleared here, as
// presses come from events.
void FSdlInputRouter::SyncPointer(SDL_Window* Window, FGameSession& Session)
{
	FPlayerInputState& Input = Session.GetWorld().Input;
	int X = 0;
	int Y = 0;
	const Uint32 Buttons = SDL_GetMouseState(&X, &Y);
	Input.bMouseInViewport = Window && SDL_GetMouseFocus() == Window;
	if (Input.bMouseInViewport)
	{
		Input.MousePosition = FVector2D(X, Y);
	}
	if ((Buttons & SDL_BUTTON_LMASK) == 0)
	{
		Input.bLeftButtonDown = false;
	}
}
