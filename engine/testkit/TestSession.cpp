/*
 * Drives a game session from code by forwarding each call to the one Session member. Input takes
 * two routes: the world's Input struct holds what is down and where the cursor is, and KeyEvent or
 * TouchEvent reports the change. Press and release calls write the held state first, so that code
 * run by the event already sees it. Drawing passes the stored canvas size, while the viewport size
 * lives in the session and can differ from it.
 */
#include "engine/testkit/TestSession.h"

#include "engine/sdl/HeadlessRenderer.h"

FTestSession::FTestSession()
{
	SetCanvasSize(1280, 720);
}

FTestSession::~FTestSession()
{
	Stop();
}

bool FTestSession::Start(const FString& GameModePath)
{
	return Session.Start(GameModePath);
}

bool FTestSession::StartFromProjectSetting(const FString& Fallback)
{
	return Session.Start(FGameSession::ReadGameModeSetting(Fallback));
}

void FTestSession::Stop(EEndPlayReason Reason)
{
	// A second stop does nothing, so the destructor can call this after a test has already stopped
	// the game with its own reason.
	if (Session.IsRunning())
	{
		Session.Stop(Reason);
	}
}

void FTestSession::SetCanvasSize(int32 Width, int32 Height)
{
	CanvasWidth = Width;
	CanvasHeight = Height;
	// This overwrites a viewport set apart, so SetViewportSize has to come after SetCanvasSize.
	Session.GetViewport().ViewportSize = FVector2D(Width, Height);
}

void FTestSession::SetViewportSize(double Width, double Height)
{
	Session.GetViewport().ViewportSize = FVector2D(Width, Height);
}

void FTestSession::MoveMouse(double X, double Y)
{
	FPlayerInputState& Input = Session.GetWorld().Input;
	// Set on each move, since MouseLeave clears it and keeps the old position.
	Input.bMouseInViewport = true;
	Input.MousePosition = FVector2D(X, Y);
}

void FTestSession::MouseLeave()
{
	Session.GetWorld().Input.bMouseInViewport = false;
}

void FTestSession::PressLeft()
{
	Session.GetWorld().Input.bLeftButtonDown = true;
	Session.KeyEvent(EKeys::LeftMouseButton, IE_Pressed);
}

void FTestSession::ReleaseLeft()
{
	Session.GetWorld().Input.bLeftButtonDown = false;
	Session.KeyEvent(EKeys::LeftMouseButton, IE_Released);
}

void FTestSession::Click(double X, double Y)
{
	MoveMouse(X, Y);
	PressLeft();
	ReleaseLeft();
}

void FTestSession::DropLeftButtonSilently()
{
	Session.GetWorld().Input.bLeftButtonDown = false;
}

void FTestSession::KeyDown(const FKey& Key)
{
	Session.GetWorld().Input.KeysDown.insert(Key.GetName());
	Session.KeyEvent(Key, IE_Pressed);
}

void FTestSession::KeyUp(const FKey& Key)
{
	Session.GetWorld().Input.KeysDown.erase(Key.GetName());
	Session.KeyEvent(Key, IE_Released);
}

void FTestSession::KeyRepeat(const FKey& Key)
{
	// KeysDown stays as it is: a repeat without an earlier KeyDown does not make the key count as
	// held.
	Session.KeyEvent(Key, IE_Repeat);
}

void FTestSession::Key(const FKey& Key)
{
	KeyDown(Key);
	KeyUp(Key);
}

bool FTestSession::TypeText(const FString& Text)
{
	// All keys are looked up before the first is pressed, so a text such as "AB#" fails at "#"
	// without having typed A and B.
	TArray<FKey> Keys;
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		FKey K;
		if (!KeyForCharacter(Text[I], K))
		{
			return false;
		}
		Keys.Add(K);
	}
	for (const FKey& K : Keys)
	{
		Key(K);
	}
	return true;
}

void FTestSession::TouchBegin(double X, double Y, uint32 Handle)
{
	LastTouch = FVector2D(X, Y);
	Session.TouchEvent(Handle, ETouchType::Began, LastTouch);
}

void FTestSession::TouchMove(double X, double Y, uint32 Handle)
{
	LastTouch = FVector2D(X, Y);
	Session.TouchEvent(Handle, ETouchType::Moved, LastTouch);
}

void FTestSession::TouchEnd(uint32 Handle)
{
	Session.TouchEvent(Handle, ETouchType::Ended, LastTouch);
}

void FTestSession::Tick(float DeltaSeconds, int32 Count)
{
	for (int32 I = 0; I < Count; ++I)
	{
		Session.Tick(DeltaSeconds);
	}
}

void FTestSession::Frame(float DeltaSeconds, int32 Count)
{
	for (int32 I = 0; I < Count; ++I)
	{
		Session.Tick(DeltaSeconds);
		// Each pass clears the recording, so after Count frames it holds only the last one.
		Draw();
	}
}

FRecordingCanvas& FTestSession::Draw()
{
	Recording.Clear();
	Session.Draw(Recording, CanvasWidth, CanvasHeight);
	return Recording;
}

void FTestSession::Draw(ICanvasSink& Sink)
{
	Session.Draw(Sink, CanvasWidth, CanvasHeight);
}

void FTestSession::Render(FHeadlessRenderer& Image)
{
	if (Image.GetWidth() != CanvasWidth || Image.GetHeight() != CanvasHeight)
	{
		Image.Resize(CanvasWidth, CanvasHeight);
	}
	const FVector2D Viewport = Session.GetViewport().ViewportSize;
	Image.Render(Session);
	// The image sets the viewport to its size; a viewport set apart stays.
	Session.GetViewport().ViewportSize = Viewport;
}

bool KeyForCharacter(TCHAR Character, FKey& OutKey)
{
	static constexpr FKey Letters[26] = {EKeys::A, EKeys::B, EKeys::C, EKeys::D, EKeys::E, EKeys::F, EKeys::G,
		EKeys::H, EKeys::I, EKeys::J, EKeys::K, EKeys::L, EKeys::M, EKeys::N, EKeys::O, EKeys::P, EKeys::Q, EKeys::R,
		EKeys::S, EKeys::T, EKeys::U, EKeys::V, EKeys::W, EKeys::X, EKeys::Y, EKeys::Z};
	static constexpr FKey Digits[10] = {EKeys::Zero, EKeys::One, EKeys::Two, EKeys::Three, EKeys::Four, EKeys::Five,
		EKeys::Six, EKeys::Seven, EKeys::Eight, EKeys::Nine};
	// Only the letter test uses the upper-cased character; digits and punctuation are matched as
	// given. OutKey is left untouched when the result is false.
	const TCHAR Upper = FString::ToUpperChar(Character);
	if (Upper >= u'A' && Upper <= u'Z')
	{
		// The offset from A is the index, so the table must stay in alphabetical order: "g"
		// becomes "G", 6 places after "A", and Letters[6] is EKeys::G.
		OutKey = Letters[Upper - u'A'];
		return true;
	}
	if (Character >= u'0' && Character <= u'9')
	{
		OutKey = Digits[Character - u'0'];
		return true;
	}
	switch (Character)
	{
	case u' ':
		OutKey = EKeys::SpaceBar;
		return true;
	case u'-':
		OutKey = EKeys::Hyphen;
		return true;
	case u'.':
		OutKey = EKeys::Period;
		return true;
	case u'\'':
		OutKey = EKeys::Apostrophe;
		return true;
	default:
		return false;
	}
}
