// The engine key names of SDL's keys and buttons. Pure functions of the SDL codes: no
// window, no SDL state.
// - Letters by key code, so they follow the keyboard layout.
// - Main-row digits and the numeric keypad by scan code (the physical key whatever the
//   layout or Num Lock): Zero ... Nine, NumPadZero ... NumPadNine, Subtract, Decimal,
//   and the keypad's Enter is Enter.
// - Everything else by key code where the engine has a name; any other key gets a
//   stable name of its own ("SdlScancode_<n>"), so it is never mistaken for a named key.
#pragma once

#include "engine/InputCore.h"

#include <SDL.h>

FKey SdlKeyboardKeyName(SDL_Keycode KeyCode, SDL_Scancode ScanCode);
// SDL_BUTTON_LEFT is LeftMouseButton, and so on.
FKey SdlMouseButtonName(uint8 Button);
// A = Gamepad_FaceButton_Bottom, B = Gamepad_FaceButton_Right, X = Gamepad_FaceButton_Left,
// Y = Gamepad_FaceButton_Top, the D-pad, shoulders, sticks, Start and Back.
FKey SdlControllerButtonName(uint8 Button);
