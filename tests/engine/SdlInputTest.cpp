// SDL events through the input router into the controller's hooks and the world's
// input state, without a window.
#include "EngineTestGame.h"

#include "engine/GameSession.h"
#include "engine/sdl/SdlInput.h"

#include <gtest/gtest.h>

namespace
{
// Feeds hand-made SDL events to the router and checks what comes out at the other end. The helpers
// fill a zeroed event and pass it through Send, which gives the router the session; the tests then
// read the test controller's key and touch records, the world's input state or the controller's
// own queries. The session has to be started before the first event, which SetUp sees to. Each
// test has its own session and router, so no held key carries over.
class SdlInputTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Session.Start(EngineTestGameModePath));
		// Controller() dereferences this cast without a check; a fatal failure in SetUp makes
		// GoogleTest skip the test body.
		ASSERT_NE(Cast<AEngineTestController>(Session.GetController()), nullptr);
		Router.SetWindowSize(FVector2D(640, 360));
	}

	AEngineTestController& Controller() { return *Cast<AEngineTestController>(Session.GetController()); }
	FPlayerInputState& Input() { return Session.GetWorld().Input; }

	void Send(const SDL_Event& Event) { Router.HandleEvent(Event, Session); }

	// Code is the key's meaning under the keyboard layout and Scan its physical place; a nonzero
	// Repeat marks a key still held.
	void Key(Uint32 Type, SDL_Keycode Code, SDL_Scancode Scan, Uint8 Repeat = 0)
	{
		SDL_Event E{};
		E.type = Type;
		E.key.keysym.sym = Code;
		E.key.keysym.scancode = Scan;
		E.key.repeat = Repeat;
		Send(E);
	}
	// Which is the mouse's id: the default 0 stands for a real mouse, while SDL_TOUCH_MOUSEID
	// marks a press that SDL made from a touch.
	void Button(Uint32 Type, Uint8 Button, int32 X, int32 Y, Uint8 Clicks = 1, Uint32 Which = 0)
	{
		SDL_Event E{};
		E.type = Type;
		E.button.button = Button;
		E.button.x = X;
		E.button.y = Y;
		E.button.clicks = Clicks;
		E.button.which = Which;
		Send(E);
	}
	void Motion(int32 X, int32 Y, Uint32 Which = 0)
	{
		SDL_Event E{};
		E.type = SDL_MOUSEMOTION;
		E.motion.x = X;
		E.motion.y = Y;
		E.motion.which = Which;
		Send(E);
	}
	// X and Y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
	void Finger(Uint32 Type, float X, float Y, SDL_FingerID Finger = 3, SDL_TouchID Touch = 1)
	{
		SDL_Event E{};
		E.type = Type;
		E.tfinger.x = X;
		E.tfinger.y = Y;
		E.tfinger.fingerId = Finger;
		E.tfinger.touchId = Touch;
		Send(E);
	}
	void Window(Uint8 WindowEvent, int32 Data1 = 0, int32 Data2 = 0)
	{
		SDL_Event E{};
		E.type = SDL_WINDOWEVENT;
		E.window.event = WindowEvent;
		E.window.data1 = Data1;
		E.window.data2 = Data2;
		Send(E);
	}

	FGameSession Session;
	FSdlInputRouter Router;
};
}

TEST_F(SdlInputTest, KeysGivePressedRepeatAndReleased)
{
	Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
	EXPECT_TRUE(Session.GetController()->IsInputKeyDown(EKeys::BackSpace));
	Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 1);
	Key(SDL_KEYUP, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
	EXPECT_FALSE(Session.GetController()->IsInputKeyDown(EKeys::BackSpace));
	Key(SDL_KEYDOWN, SDLK_KP_1, SDL_SCANCODE_KP_1);
	const auto& Keys = Controller().Keys;
	ASSERT_EQ(Keys.size(), 4u);
	EXPECT_EQ(Keys[0].Key, "BackSpace");
	EXPECT_EQ(Keys[0].Type, IE_Pressed);
	EXPECT_EQ(Keys[1].Type, IE_Repeat);
	EXPECT_EQ(Keys[2].Type, IE_Released);
	EXPECT_EQ(Keys[3].Key, "NumPadOne");
}

TEST_F(SdlInputTest, EveryLeftPressIsPressedWithItsPositionAndLiveButtonState)
{
	Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50, 1);
	Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50, 1);
	Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 51, 2); // the second click of a double click
	Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 101, 51, 2);
	Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6);
	const auto& Keys = Controller().Keys;
	ASSERT_EQ(Keys.size(), 5u);
	const EInputEvent Types[] = {IE_Pressed, IE_Released, IE_Pressed, IE_Released, IE_Pressed};
	// The button state each hook saw: already down at the press and already up at the release, so
	// the state has to be updated before the hook is called. The right press leaves it false.
	const bool LeftDown[] = {true, false, true, false, false};
	for (size_t I = 0; I < Keys.size(); ++I)
	{
		SCOPED_TRACE(I);
		EXPECT_EQ(Keys[I].Type, Types[I]);
		EXPECT_EQ(Keys[I].bLeftDown, LeftDown[I]);
		EXPECT_TRUE(Keys[I].bHasPosition);
	}
	EXPECT_EQ(Keys[2].Key, "LeftMouseButton");
	EXPECT_FLOAT_EQ(Keys[2].X, 101.f);
	EXPECT_FLOAT_EQ(Keys[2].Y, 51.f);
	EXPECT_EQ(Keys[4].Key, "RightMouseButton");
}

TEST_F(SdlInputTest, SyntheticMouseAndTouchEventsAreDropped)
{
	// The one real event. X must still be 10 at the end, which shows that the synthetic motion to
	// 300 was ignored.
	Motion(10, 10);
	Motion(300, 300, SDL_TOUCH_MOUSEID);
	Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300, 1, SDL_TOUCH_MOUSEID);
	SDL_Event Wheel{};
	Wheel.type = SDL_MOUSEWHEEL;
	Wheel.wheel.y = 1;
	Wheel.wheel.which = SDL_TOUCH_MOUSEID;
	Send(Wheel);
	// The opposite direction, a touch made from a mouse. Letting either kind through would report
	// one action twice, as a click and as a touch.
	Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID);
	EXPECT_TRUE(Controller().Keys.empty());
	EXPECT_TRUE(Controller().Touches.empty());
	EXPECT_FALSE(Input().bLeftButtonDown);
	EXPECT_DOUBLE_EQ(Input().MousePosition.X, 10.0);
}

TEST_F(SdlInputTest, FingersArriveInWindowPoints)
{
	Finger(SDL_FINGERDOWN, 0.25f, 0.5f, 7);
	Finger(SDL_FINGERMOTION, 0.5f, 0.75f, 7);
	// The resize comes while the finger is down. Earlier touches scale by 640 x 360, so 0.25, 0.5
	// gives 160, 180; the lift at 1, 1 scales by the new size and gives 1280, 720.
	Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720);
	Finger(SDL_FINGERUP, 1.f, 1.f, 7);
	const auto& Touches = Controller().Touches;
	ASSERT_EQ(Touches.size(), 3u);
	EXPECT_EQ(Touches[0].Type, ETouchType::Began);
	EXPECT_EQ(Touches[1].Type, ETouchType::Moved);
	EXPECT_EQ(Touches[2].Type, ETouchType::Ended);
	EXPECT_EQ(Touches[0].Handle, 7u);
	EXPECT_DOUBLE_EQ(Touches[0].Location.X, 160.0);
	EXPECT_DOUBLE_EQ(Touches[0].Location.Y, 180.0);
	EXPECT_DOUBLE_EQ(Touches[1].Location.X, 320.0);
	EXPECT_DOUBLE_EQ(Touches[1].Location.Y, 270.0);
	EXPECT_DOUBLE_EQ(Touches[2].Location.X, 1280.0);
	EXPECT_DOUBLE_EQ(Touches[2].Location.Y, 720.0);
	EXPECT_TRUE(Controller().Keys.empty()); // a tap is no click
}

TEST_F(SdlInputTest, PointerLeavesWithTheCursorAndFocusLossReleasesEverything)
{
	float X = 0.f;
	float Y = 0.f;
	EXPECT_FALSE(Session.GetController()->GetMousePosition(X, Y));
	Motion(20, 30);
	ASSERT_TRUE(Session.GetController()->GetMousePosition(X, Y));
	EXPECT_FLOAT_EQ(X, 20.f);
	Window(SDL_WINDOWEVENT_LEAVE);
	EXPECT_FALSE(Session.GetController()->GetMousePosition(X, Y));
	// No motion event follows: entering alone must make the position available again.
	Window(SDL_WINDOWEVENT_ENTER);
	EXPECT_TRUE(Session.GetController()->GetMousePosition(X, Y));

	Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30);
	Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
	ASSERT_TRUE(Session.GetController()->IsInputKeyDown(EKeys::LeftMouseButton));
	// No up events are sent for the button or the key; the focus loss alone must release them, or
	// they would stay held.
	Window(SDL_WINDOWEVENT_FOCUS_LOST);
	EXPECT_FALSE(Session.GetController()->IsInputKeyDown(EKeys::LeftMouseButton));
	EXPECT_FALSE(Session.GetController()->IsInputKeyDown(EKeys::A));
}

TEST_F(SdlInputTest, WheelAndGamepadButtonsAreKeys)
{
	SDL_Event Wheel{};
	Wheel.type = SDL_MOUSEWHEEL;
	// Two notches in one event give one pressed and released pair, not two: the six records are
	// two for each wheel event and two for the pad button.
	Wheel.wheel.y = -2;
	Send(Wheel);
	// Flipped reverses the sign, so the same -2 now counts as up.
	Wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
	Send(Wheel);
	SDL_Event Pad{};
	Pad.type = SDL_CONTROLLERBUTTONDOWN;
	Pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
	Send(Pad);
	Pad.type = SDL_CONTROLLERBUTTONUP;
	Send(Pad);
	const auto& Keys = Controller().Keys;
	ASSERT_EQ(Keys.size(), 6u);
	EXPECT_EQ(Keys[0].Key, "MouseScrollDown");
	EXPECT_EQ(Keys[0].Type, IE_Pressed);
	EXPECT_EQ(Keys[1].Type, IE_Released);
	EXPECT_EQ(Keys[2].Key, "MouseScrollUp");
	EXPECT_EQ(Keys[4].Key, "Gamepad_FaceButton_Bottom");
	EXPECT_EQ(Keys[4].Type, IE_Pressed);
	EXPECT_EQ(Keys[5].Type, IE_Released);
}

TEST_F(SdlInputTest, WindowCloseAndQuitEventAskToQuit)
{
	EXPECT_FALSE(Router.IsQuitRequested());
	Window(SDL_WINDOWEVENT_CLOSE);
	EXPECT_TRUE(Router.IsQuitRequested());
	// A second router, since the first is already asked to quit and could not show what SDL_QUIT
	// does.
	FSdlInputRouter Other;
	SDL_Event Quit{};
	Quit.type = SDL_QUIT; // also what SIGINT and SIGTERM become
	Other.HandleEvent(Quit, Session);
	EXPECT_TRUE(Other.IsQuitRequested());
}
