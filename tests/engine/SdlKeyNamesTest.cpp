// SDL key codes, scan codes and buttons to the engine's key names.
#include "engine/sdl/SdlKeyNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Checks the functions that turn SDL's key codes, scan codes and button numbers into engine keys,
// by the text of the name or by comparison with the EKeys constants. Letters follow the key code,
// main-row digits and the keypad follow the scan code, and a key or mouse button with no engine
// name gets one built from its number. The functions are called directly, and the tests share no
// state.
TEST(SdlKeyNamesTest, KeyboardTable)
{
	struct FCase
	{
		const char* Name;
		SDL_Keycode KeyCode;
		// The two codes may disagree, and the cases fix which one wins. SDLK_e at the place of the
		// 7 key is Seven, so a digit's position beats the letter; SDLK_END at keypad 1 is
		// NumPadOne, so the keypad position beats the key code; SDLK_q at the A position is Q.
		SDL_Scancode ScanCode;
		// The fallback name ends in the decimal scan code: F13 gives 104, and key code 0x444 at
		// the A position gives 4.
		const char* Expected;
	} Cases[] = {
		{"letter", SDLK_a, SDL_SCANCODE_A, "A"},
		{"last letter", SDLK_z, SDL_SCANCODE_Z, "Z"},
		{"letters follow the layout (AZERTY A key)", SDLK_q, SDL_SCANCODE_A, "Q"},
		{"main-row digit", SDLK_1, SDL_SCANCODE_1, "One"},
		{"main-row zero", SDLK_0, SDL_SCANCODE_0, "Zero"},
		{"digits by position (AZERTY 1 key)", SDLK_AMPERSAND, SDL_SCANCODE_1, "One"},
		{"digits by position (AZERTY 7 key)", SDLK_e, SDL_SCANCODE_7, "Seven"},
		{"keypad digit", SDLK_KP_5, SDL_SCANCODE_KP_5, "NumPadFive"},
		{"keypad digit with Num Lock off", SDLK_END, SDL_SCANCODE_KP_1, "NumPadOne"},
		{"keypad zero", SDLK_KP_0, SDL_SCANCODE_KP_0, "NumPadZero"},
		{"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, "Subtract"},
		{"keypad period", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, "Decimal"},
		{"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, "Enter"},
		{"return", SDLK_RETURN, SDL_SCANCODE_RETURN, "Enter"},
		{"space", SDLK_SPACE, SDL_SCANCODE_SPACE, "SpaceBar"},
		{"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, "Hyphen"},
		{"period", SDLK_PERIOD, SDL_SCANCODE_PERIOD, "Period"},
		{"apostrophe", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, "Apostrophe"},
		{"slash", SDLK_SLASH, SDL_SCANCODE_SLASH, "Slash"},
		{"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "Escape"},
		{"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, "BackSpace"},
		{"tab", SDLK_TAB, SDL_SCANCODE_TAB, "Tab"},
		{"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, "Delete"},
		{"up", SDLK_UP, SDL_SCANCODE_UP, "Up"},
		{"down", SDLK_DOWN, SDL_SCANCODE_DOWN, "Down"},
		{"left", SDLK_LEFT, SDL_SCANCODE_LEFT, "Left"},
		{"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, "Right"},
		{"F1", SDLK_F1, SDL_SCANCODE_F1, "F1"},
		{"F12", SDLK_F12, SDL_SCANCODE_F12, "F12"},
		{"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, "LeftShift"},
		{"right control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, "RightControl"},
		{"left alt", SDLK_LALT, SDL_SCANCODE_LALT, "LeftAlt"},
		{"left command", SDLK_LGUI, SDL_SCANCODE_LGUI, "LeftCommand"},
		{"comma", SDLK_COMMA, SDL_SCANCODE_COMMA, "Comma"},
		{"a key with no engine name", SDLK_F13, SDL_SCANCODE_F13, "SdlScancode_104"},
		{"a layout letter the engine has no name for", 0x444, SDL_SCANCODE_A, "SdlScancode_4"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Compares the text, not the pointers; the returned key lives until the comparison is
		// done.
		EXPECT_STREQ(SdlKeyboardKeyName(Case.KeyCode, Case.ScanCode).GetName(), Case.Expected);
	}
}

TEST(SdlKeyNamesTest, NamedKeysMatchTheEngineConstantsAndOthersStayStable)
{
	EXPECT_EQ(SdlKeyboardKeyName(SDLK_F1, SDL_SCANCODE_F1), EKeys::F1);
	EXPECT_EQ(SdlKeyboardKeyName(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS), EKeys::Subtract);
	// Two lookups of one key must be equal, or a release would not match its press; F14 must
	// differ, or the two keys would count as one.
	const FKey Unknown = SdlKeyboardKeyName(SDLK_F15, SDL_SCANCODE_F15);
	EXPECT_EQ(Unknown, SdlKeyboardKeyName(SDLK_F15, SDL_SCANCODE_F15));
	EXPECT_NE(Unknown, SdlKeyboardKeyName(SDLK_F14, SDL_SCANCODE_F14));
	EXPECT_TRUE(Unknown.IsValid());
	// Never a single letter: typing reads any one-letter key name as that letter.
	EXPECT_GT(std::strlen(Unknown.GetName()), 1u);
}

TEST(SdlKeyNamesTest, MouseAndGamepadButtons)
{
	EXPECT_EQ(SdlMouseButtonName(SDL_BUTTON_LEFT), EKeys::LeftMouseButton);
	EXPECT_EQ(SdlMouseButtonName(SDL_BUTTON_RIGHT), EKeys::RightMouseButton);
	EXPECT_EQ(SdlMouseButtonName(SDL_BUTTON_MIDDLE), EKeys::MiddleMouseButton);
	EXPECT_EQ(SdlMouseButtonName(SDL_BUTTON_X1), EKeys::ThumbMouseButton);
	// The number in the name keeps different extra buttons apart.
	EXPECT_STREQ(SdlMouseButtonName(9).GetName(), "SdlMouseButton_9");

	struct FCase
	{
		// SDL's letters are matched to places on the pad: A is the bottom face button, B the right
		// one.
		SDL_GameControllerButton Button;
		FKey Expected;
	} Cases[] = {
		{SDL_CONTROLLER_BUTTON_A, EKeys::Gamepad_FaceButton_Bottom},
		{SDL_CONTROLLER_BUTTON_B, EKeys::Gamepad_FaceButton_Right},
		{SDL_CONTROLLER_BUTTON_X, EKeys::Gamepad_FaceButton_Left},
		{SDL_CONTROLLER_BUTTON_Y, EKeys::Gamepad_FaceButton_Top},
		{SDL_CONTROLLER_BUTTON_DPAD_UP, EKeys::Gamepad_DPad_Up},
		{SDL_CONTROLLER_BUTTON_DPAD_DOWN, EKeys::Gamepad_DPad_Down},
		{SDL_CONTROLLER_BUTTON_DPAD_LEFT, EKeys::Gamepad_DPad_Left},
		{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, EKeys::Gamepad_DPad_Right},
		{SDL_CONTROLLER_BUTTON_START, EKeys::Gamepad_Special_Right},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Expected.GetName());
		// Narrowed to uint8, the width in which SDL's controller button events carry the value.
		EXPECT_EQ(SdlControllerButtonName(uint8(Case.Button)), Case.Expected);
	}
}
