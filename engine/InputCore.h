// Input names: FKey (compared by name only), the EKeys constants, event and touch types.
#pragma once

#include "engine/CoreTypes.h"
#include "engine/FString.h"

#include <cstring>
#include <string_view>

// Holds a bare pointer it does not own, so the text must outlive each copy of the key. String
// literals do, and Named keeps other names.
struct FKey
{
	// A default key carries the very name IsValid tests for, so it counts as no key.
	constexpr FKey()
		: KeyName("None")
	{
	}
	// Stores the pointer without copying the text; a name in a temporary buffer has to go through
	// Named instead. Being constexpr, it lets the EKeys constants be built at compile time.
	constexpr explicit FKey(const char* InName)
		: KeyName(InName)
	{
	}

	// A key of any name; the name is kept for the life of the program.
	static FKey Named(std::string_view Name);

	const char* GetName() const { return KeyName; }
	FString GetFName() const { return FString::FromAscii(KeyName); }
	// Compares the text, so Named("None") is as invalid as a default key.
	bool IsValid() const { return std::strcmp(KeyName, "None") != 0; }

	// The pointer test is a short cut for copies of one key. The text comparison is still needed
	// because equal names can lie at different addresses, such as the literal behind EKeys::A and
	// the set entry behind Named("A"). Case counts: "a" is another key than "A".
	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName || std::strcmp(A.KeyName, B.KeyName) == 0; }
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }

private:
	const char* KeyName;
};

// Each constant's text repeats its identifier, so Named("SpaceBar") equals EKeys::SpaceBar.
// Changing only the text would break that match for keys made by name.
struct EKeys
{
	static constexpr FKey A{"A"}, B{"B"}, C{"C"}, D{"D"}, E{"E"}, F{"F"}, G{"G"}, H{"H"}, I{"I"}, J{"J"}, K{"K"},
		L{"L"}, M{"M"}, N{"N"}, O{"O"}, P{"P"}, Q{"Q"}, R{"R"}, S{"S"}, T{"T"}, U{"U"}, V{"V"}, W{"W"}, X{"X"},
		Y{"Y"}, Z{"Z"};
	// The names are words: Named("One") matches here, Named("1") does not.
	static constexpr FKey Zero{"Zero"}, One{"One"}, Two{"Two"}, Three{"Three"}, Four{"Four"}, Five{"Five"},
		Six{"Six"}, Seven{"Seven"}, Eight{"Eight"}, Nine{"Nine"};
	static constexpr FKey NumPadZero{"NumPadZero"}, NumPadOne{"NumPadOne"}, NumPadTwo{"NumPadTwo"},
		NumPadThree{"NumPadThree"}, NumPadFour{"NumPadFour"}, NumPadFive{"NumPadFive"}, NumPadSix{"NumPadSix"},
		NumPadSeven{"NumPadSeven"}, NumPadEight{"NumPadEight"}, NumPadNine{"NumPadNine"};
	// Hyphen and Subtract, Period and Decimal, or Slash and Divide are unequal keys, so code that
	// accepts either must test both.
	static constexpr FKey SpaceBar{"SpaceBar"}, Hyphen{"Hyphen"}, Subtract{"Subtract"}, Period{"Period"},
		Decimal{"Decimal"}, Apostrophe{"Apostrophe"}, Slash{"Slash"}, Comma{"Comma"}, Semicolon{"Semicolon"},
		Equals{"Equals"}, Add{"Add"}, Multiply{"Multiply"}, Divide{"Divide"}, Backslash{"Backslash"},
		LeftBracket{"LeftBracket"}, RightBracket{"RightBracket"}, Tilde{"Tilde"};
	static constexpr FKey Enter{"Enter"}, Escape{"Escape"}, BackSpace{"BackSpace"}, Tab{"Tab"}, Delete{"Delete"},
		Insert{"Insert"}, Home{"Home"}, End{"End"}, PageUp{"PageUp"}, PageDown{"PageDown"};
	static constexpr FKey Up{"Up"}, Down{"Down"}, Left{"Left"}, Right{"Right"};
	static constexpr FKey F1{"F1"}, F2{"F2"}, F3{"F3"}, F4{"F4"}, F5{"F5"}, F6{"F6"}, F7{"F7"}, F8{"F8"},
		F9{"F9"}, F10{"F10"}, F11{"F11"}, F12{"F12"};
	static constexpr FKey LeftShift{"LeftShift"}, RightShift{"RightShift"}, LeftControl{"LeftControl"},
		RightControl{"RightControl"}, LeftAlt{"LeftAlt"}, RightAlt{"RightAlt"}, LeftCommand{"LeftCommand"},
		RightCommand{"RightCommand"}, CapsLock{"CapsLock"}, NumLock{"NumLock"}, ScrollLock{"ScrollLock"},
		Pause{"Pause"};
	static constexpr FKey LeftMouseButton{"LeftMouseButton"}, RightMouseButton{"RightMouseButton"},
		MiddleMouseButton{"MiddleMouseButton"}, ThumbMouseButton{"ThumbMouseButton"},
		ThumbMouseButton2{"ThumbMouseButton2"}, MouseScrollUp{"MouseScrollUp"}, MouseScrollDown{"MouseScrollDown"};
	static constexpr FKey Gamepad_DPad_Up{"Gamepad_DPad_Up"}, Gamepad_DPad_Down{"Gamepad_DPad_Down"},
		Gamepad_DPad_Left{"Gamepad_DPad_Left"}, Gamepad_DPad_Right{"Gamepad_DPad_Right"},
		Gamepad_FaceButton_Bottom{"Gamepad_FaceButton_Bottom"}, Gamepad_FaceButton_Right{"Gamepad_FaceButton_Right"},
		Gamepad_FaceButton_Left{"Gamepad_FaceButton_Left"}, Gamepad_FaceButton_Top{"Gamepad_FaceButton_Top"},
		Gamepad_Special_Right{"Gamepad_Special_Right"}, Gamepad_Special_Left{"Gamepad_Special_Left"},
		Gamepad_LeftShoulder{"Gamepad_LeftShoulder"}, Gamepad_RightShoulder{"Gamepad_RightShoulder"},
		Gamepad_LeftThumbstick{"Gamepad_LeftThumbstick"}, Gamepad_RightThumbstick{"Gamepad_RightThumbstick"};
};

// Unscoped, so the enumerators land in the surrounding scope; the IE_ prefix keeps them apart from
// other names there.
enum EInputEvent : uint8
{
	IE_Pressed,
	IE_Released,
	IE_Repeat,
	IE_DoubleClick,
	IE_Axis,
};

namespace ETouchType
{
// The namespace makes callers write ETouchType::Began, while the values still convert to integers
// implicitly, which an enum class would not allow.
enum Type : uint8
{
	Began,
	Moved,
	Stationary,
	ForceChanged,
	FirstMove,
	Ended,
};
}
