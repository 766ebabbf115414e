/*
 * Maps SDL key codes, scan codes and button numbers to engine keys. A keyboard key is looked up by
 * scan code first, then as a letter, then by key code, and takes a name built from its number when
 * all three miss. Mouse and gamepad buttons use a switch with the same kind of numbered fallback.
 * Results depend on the arguments alone, so the press and release of a key agree as long as SDL
 * reports the same codes for both.
 */
#include "engine/sdl/SdlKeyNames.h"

#include <string>

namespace
{
// One row of the table that is searched first; a scan code listed there wins over whatever key
// code comes with it.
struct FScanCodeName
{
	SDL_Scancode ScanCode;
	FKey Key;
};

// Keys named by where they sit, not by what the layout prints on them.
constexpr FScanCodeName ScanCodeNames[] = {
	{SDL_SCANCODE_1, EKeys::One},
	{SDL_SCANCODE_2, EKeys::Two},
	{SDL_SCANCODE_3, EKeys::Three},
	{SDL_SCANCODE_4, EKeys::Four},
	{SDL_SCANCODE_5, EKeys::Five},
	{SDL_SCANCODE_6, EKeys::Six},
	{SDL_SCANCODE_7, EKeys::Seven},
	{SDL_SCANCODE_8, EKeys::Eight},
	{SDL_SCANCODE_9, EKeys::Nine},
	{SDL_SCANCODE_0, EKeys::Zero},
	{SDL_SCANCODE_KP_1, EKeys::NumPadOne},
	{SDL_SCANCODE_KP_2, EKeys::NumPadTwo},
	{SDL_SCANCODE_KP_3, EKeys::NumPadThree},
	{SDL_SCANCODE_KP_4, EKeys::NumPadFour},
	{SDL_SCANCODE_KP_5, EKeys::NumPadFive},
	{SDL_SCANCODE_KP_6, EKeys::NumPadSix},
	{SDL_SCANCODE_KP_7, EKeys::NumPadSeven},
	{SDL_SCANCODE_KP_8, EKeys::NumPadEight},
	{SDL_SCANCODE_KP_9, EKeys::NumPadNine},
	{SDL_SCANCODE_KP_0, EKeys::NumPadZero},
	{SDL_SCANCODE_KP_MINUS, EKeys::Subtract},
	{SDL_SCANCODE_KP_PERIOD, EKeys::Decimal},
	{SDL_SCANCODE_KP_ENTER, EKeys::Enter},
	{SDL_SCANCODE_KP_PLUS, EKeys::Add},
	{SDL_SCANCODE_KP_MULTIPLY, EKeys::Multiply},
	{SDL_SCANCODE_KP_DIVIDE, EKeys::Divide},
};

// One row of the table that is searched last. Several key codes may share an engine key, as
// SDLK_RETURN and SDLK_RETURN2 both give Enter.
struct FKeyCodeName
{
	SDL_Keycode KeyCode;
	FKey Key;
};

// Each key code appears once, so the order of rows does not matter. Digits and keypad keys are
// absent because the scan code table has already caught them: the main-row minus reaches Hyphen
// here, while the keypad minus has become Subtract.
constexpr FKeyCodeName KeyCodeNames[] = {
	{SDLK_SPACE, EKeys::SpaceBar},
	{SDLK_MINUS, EKeys::Hyphen},
	{SDLK_PERIOD, EKeys::Period},
	{SDLK_QUOTE, EKeys::Apostrophe},
	{SDLK_SLASH, EKeys::Slash},
	{SDLK_COMMA, EKeys::Comma},
	{SDLK_SEMICOLON, EKeys::Semicolon},
	{SDLK_EQUALS, EKeys::Equals},
	{SDLK_BACKSLASH, EKeys::Backslash},
	{SDLK_LEFTBRACKET, EKeys::LeftBracket},
	{SDLK_RIGHTBRACKET, EKeys::RightBracket},
	{SDLK_BACKQUOTE, EKeys::Tilde},
	{SDLK_RETURN, EKeys::Enter},
	{SDLK_RETURN2, EKeys::Enter},
	{SDLK_ESCAPE, EKeys::Escape},
	{SDLK_BACKSPACE, EKeys::BackSpace},
	{SDLK_TAB, EKeys::Tab},
	{SDLK_DELETE, EKeys::Delete},
	{SDLK_INSERT, EKeys::Insert},
	{SDLK_HOME, EKeys::Home},
	{SDLK_END, EKeys::End},
	{SDLK_PAGEUP, EKeys::PageUp},
	{SDLK_PAGEDOWN, EKeys::PageDown},
	{SDLK_UP, EKeys::Up},
	{SDLK_DOWN, EKeys::Down},
	{SDLK_LEFT, EKeys::Left},
	{SDLK_RIGHT, EKeys::Right},
	{SDLK_F1, EKeys::F1},
	{SDLK_F2, EKeys::F2},
	{SDLK_F3, EKeys::F3},
	{SDLK_F4, EKeys::F4},
	{SDLK_F5, EKeys::F5},
	{SDLK_F6, EKeys::F6},
	{SDLK_F7, EKeys::F7},
	{SDLK_F8, EKeys::F8},
	{SDLK_F9, EKeys::F9},
	{SDLK_F10, EKeys::F10},
	{SDLK_F11, EKeys::F11},
	{SDLK_F12, EKeys::F12},
	{SDLK_LSHIFT, EKeys::LeftShift},
	{SDLK_RSHIFT, EKeys::RightShift},
	{SDLK_LCTRL, EKeys::LeftControl},
	{SDLK_RCTRL, EKeys::RightControl},
	{SDLK_LALT, EKeys::LeftAlt},
	{SDLK_RALT, EKeys::RightAlt},
	{SDLK_LGUI, EKeys::LeftCommand},
	{SDLK_RGUI, EKeys::RightCommand},
	{SDLK_CAPSLOCK, EKeys::CapsLock},
	{SDLK_NUMLOCKCLEAR, EKeys::NumLock},
	{SDLK_SCROLLLOCK, EKeys::ScrollLock},
	{SDLK_PAUSE, EKeys::Pause},
};

// Indexed by the distance from SDLK_a, so the entries must stay in alphabetical order: index 2 is
// C.
constexpr FKey Letters[26] = {EKeys::A, EKeys::B, EKeys::C, EKeys::D, EKeys::E, EKeys::F, EKeys::G, EKeys::H,
	EKeys::I, EKeys::J, EKeys::K, EKeys::L, EKeys::M, EKeys::N, EKeys::O, EKeys::P, EKeys::Q, EKeys::R, EKeys::S,
	EKeys::T, EKeys::U, EKeys::V, EKeys::W, EKeys::X, EKeys::Y, EKeys::Z};
}

// The order of the lookups decides the result. On a French layout the key at SDL_SCANCODE_1
// carries the key code of an ampersand, yet returns One because the scan code is tried first.
FKey SdlKeyboardKeyName(SDL_Keycode KeyCode, SDL_Scancode ScanCode)
{
	for (const FScanCodeName& Entry : ScanCodeNames)
	{
		if (Entry.ScanCode == ScanCode)
		{
			return Entry.Key;
		}
	}
	// SDL's letter key codes are the consecutive lowercase ASCII values, so the range test keeps
	// the index within 0 to 25. SDLK_c gives 2.
	if (KeyCode >= SDLK_a && KeyCode <= SDLK_z)
	{
		return Letters[KeyCode - SDLK_a];
	}
	for (const FKeyCodeName& Entry : KeyCodeNames)
	{
		if (Entry.KeyCode == KeyCode)
		{
			return Entry.Key;
		}
	}
	// The scan code is preferred for the built name because it stays the same when the layout
	// changes. F13, scan code 104, becomes SdlScancode_104.
	if (ScanCode != SDL_SCANCODE_UNKNOWN)
	{
		return FKey::Named("SdlScancode_" + std::to_string(int(ScanCode)));
	}
	// Reached only when SDL knows no physical key, leaving the key code as the one thing that
	// tells such keys apart.
	return FKey::Named("SdlKeycode_" + std::to_string(int(KeyCode)));
}

// Takes SDL's button number, not a bit mask. A number past the side buttons keeps a name of its
// own: 8 gives SdlMouseButton_8.
FKey SdlMouseButtonName(uint8 Button)
{
	switch (Button)
	{
	case SDL_BUTTON_LEFT:
		return EKeys::LeftMouseButton;
	case SDL_BUTTON_RIGHT:
		return EKeys::RightMouseButton;
	case SDL_BUTTON_MIDDLE:
		return EKeys::MiddleMouseButton;
	case SDL_BUTTON_X1:
		return EKeys::ThumbMouseButton;
	case SDL_BUTTON_X2:
		return EKeys::ThumbMouseButton2;
	default:
		return FKey::Named("SdlMouseButton_" + std::to_string(int(Button)));
	}
}

// Face buttons are named by position rather than by letter, and Start and Back become the right
// and left special buttons. A button without a case, such as Guide, number 5, gives
// SdlGamepadButton_5.
FKey SdlControllerButtonName(uint8 Button)
{
	switch (Button)
	{
	case SDL_CONTROLLER_BUTTON_A:
		return EKeys::Gamepad_FaceButton_Bottom;
	case SDL_CONTROLLER_BUTTON_B:
		return EKeys::Gamepad_FaceButton_Right;
	case SDL_CONTROLLER_BUTTON_X:
		return EKeys::Gamepad_FaceButton_Left;
	case SDL_CONTROLLER_BUTTON_Y:
		return EKeys::Gamepad_FaceButton_Top;
	case SDL_CONTROLLER_BUTTON_DPAD_UP:
		return EKeys::Gamepad_DPad_Up;
	case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
		return EKeys::Gamepad_DPad_Down;
	case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
		return EKeys::Gamepad_DPad_Left;
	case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
		return EKeys::Gamepad_DPad_Right;
	case SDL_CONTROLLER_BUTTON_START:
		return EKeys::Gamepad_Special_Right;
	case SDL_CONTROLLER_BUTTON_BACK:
		return EKeys::Gamepad_Special_Left;
	case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
		return EKeys::Gamepad_LeftShoulder;
	case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
		return EKeys::Gamepad_RightShoulder;
	// This is the stick pressed in as a button, not its movement.
	case SDL_CONTROLLER_BUTTON_LEFTSTICK:
		return EKeys::Gamepad_LeftThumbstick;
	case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
		return EKeys::Gamepad_RightThumbstick;
	default:
		return FKey::Named("SdlGamepadButton_" + std::to_string(int(Button)));
	}
}
