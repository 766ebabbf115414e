// Test support for the game: a HUD wired to a world and a controller without any
// window, a recording canvas, a private saved folder per test, and a pinned clock and
// scripted random source.
#pragma once

#include "engine/Canvas.h"
#include "engine/CommandLine.h"
#include "engine/DateTime.h"
#include "engine/GameFramework.h"
#include "engine/Random.h"
#include "engine/testkit/TestFixtures.h"
#include "game/FuzzleHUD.h"
#include "game/FuzzlePlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every DrawRect and DrawTexture with all its arguments, in order.
class FTestRecordingCanvas : public ICanvasSink
{
public:
	struct FCall
	{
		bool bTexture = false;
		FCanvasRectCall Rect;
		FCanvasTextureCall Texture;
		FString TextureName;
	};

	void DrawRect(const FCanvasRectCall& Call) override { Calls.push_back(FCall{false, Call, {}, {}}); }
	void DrawTexture(const FCanvasTextureCall& Call) override
	{
		Calls.push_back(FCall{true, {}, Call, Call.Texture ? Call.Texture->GetName() : FString()});
	}

	std::vector<const FCanvasTextureCall*> TextureCalls(const FString& Name) const
	{
		std::vector<const FCanvasTextureCall*> Out;
		for (const FCall& C : Calls)
		{
			if (C.bTexture && C.TextureName.Equals(Name))
			{
				Out.push_back(&C.Texture);
			}
		}
		return Out;
	}
	std::vector<const FCanvasRectCall*> RectCalls() const
	{
		std::vector<const FCanvasRectCall*> Out;
		for (const FCall& C : Calls)
		{
			if (!C.bTexture)
			{
				Out.push_back(&C.Rect);
			}
		}
		return Out;
	}
	void Clear() { Calls.clear(); }

	std::vector<FCall> Calls;
};

// A fresh saved folder while it lives (the test kit's), with paths as std::string.
class FScopedSavedDir
{
public:
	FScopedSavedDir()
		: Path(Folder.GetPath().LeftChop(1).ToUtf8())
	{
	}
	std::string File(const std::string& Name) const { return Path + "/" + Name; }

private:
	FScopedSavedFolder Folder;

public:
	const std::string Path; // without the final "/"
};

// Pins UtcNow and scripts the random source while it lives.
class FScopedTestClock
{
public:
	explicit FScopedTestClock(double UnixSeconds = 1.7e9) { Set(UnixSeconds); }
	~FScopedTestClock() { FDateTime::SetUtcNowOverride(std::nullopt); }
	void Set(double UnixSeconds)
	{
		FDateTime::SetUtcNowOverride(FDateTime::UnixEpochTicks + int64(UnixSeconds * double(FDateTime::TicksPerSecond)));
	}
	void Advance(double Seconds) { FDateTime::AdvanceUtcNowOverride(int64(Seconds * double(FDateTime::TicksPerSecond))); }
};

class FScopedRandomScript
{
public:
	explicit FScopedRandomScript(std::vector<int32> Values)
	{
		FRandomSource::Script(std::move(Values));
		FRandomSource::ResetCount();
	}
	~FScopedRandomScript() { FRandomSource::Unscript(); }
	int64 Draws() const { return FRandomSource::DrawCount(); }
};

// The built-in cloud address while a test runs: https on a loopback port where nothing
// listens, so a request that falls back to it is refused at once, on this machine.
inline const FString UnreachableDefaultUrl = FString(u"https://127.0.0.1:9");

class FScopedCloudDefault
{
public:
	FScopedCloudDefault()
		: Previous(FFuzzleCloudClient::GetDefaultBaseUrl())
	{
		FFuzzleCloudClient::SetDefaultBaseUrlForTesting(UnreachableDefaultUrl);
	}
	// Back to what it was: scopes nest (a harness inside a cloud test).
	~FScopedCloudDefault() { FFuzzleCloudClient::SetDefaultBaseUrlForTesting(Previous); }
	FScopedCloudDefault(const FScopedCloudDefault&) = delete;
	FScopedCloudDefault& operator=(const FScopedCloudDefault&) = delete;

private:
	FString Previous;
};

// A HUD with a world, a viewport and the game's controller, but no window. Its cloud
// client can never reach the real service.
class FHudHarness
{
	FScopedCloudDefault CloudDefault; // first: the HUD's client reads it when made

public:
	FHudHarness()
	{
		World.GameViewport = &Viewport;
		Controller.World = &World;
		HUD.World = &World;
		HUD.PlayerOwner = &Controller;
		Controller.MyHUD = &HUD;
		SetCanvasSize(1280, 720);
	}

	void SetCanvasSize(int32 W, int32 H)
	{
		SizeX = W;
		SizeY = H;
		Viewport.ViewportSize = FVector2D(W, H);
	}

	// One DrawHUD of the current screen into the canvas.
	void Draw(FTestRecordingCanvas& Sink)
	{
		RenderTarget.SizeXY = FVector2D(SizeX, SizeY);
		Context.RenderTarget = &RenderTarget;
		Canvas.SizeX = SizeX;
		Canvas.SizeY = SizeY;
		Canvas.Canvas = &Context;
		Canvas.Sink = &Sink;
		HUD.Canvas = &Canvas;
		HUD.DrawHUD();
		HUD.Canvas = nullptr;
	}
	void Draw()
	{
		FTestRecordingCanvas Ignored;
		Draw(Ignored);
	}

	// The mouse as the backend reports it (viewport points).
	void MoveMouse(double X, double Y)
	{
		World.Input.bMouseInViewport = true;
		World.Input.MousePosition = FVector2D(X, Y);
	}
	void PressMouse()
	{
		World.Input.bLeftButtonDown = true;
		Controller.InputKey(EKeys::LeftMouseButton, IE_Pressed, 1.f, false);
	}
	void ReleaseMouse()
	{
		World.Input.bLeftButtonDown = false;
		Controller.InputKey(EKeys::LeftMouseButton, IE_Released, 0.f, false);
	}
	void Click(double X, double Y)
	{
		MoveMouse(X, Y);
		PressMouse();
		ReleaseMouse();
	}
	void PressKey(const FKey& Key)
	{
		Controller.InputKey(Key, IE_Pressed, 1.f, false);
		Controller.InputKey(Key, IE_Released, 0.f, false);
	}
	void RepeatKey(const FKey& Key) { Controller.InputKey(Key, IE_Repeat, 1.f, false); }
	void Touch(ETouchType::Type Type, double X, double Y)
	{
		Controller.InputTouch(0, Type, FVector2D(X, Y), 1.f, FDateTime::UtcNow(), 0);
	}

	void Tick(float Dt, int32 Count = 1)
	{
		for (int32 I = 0; I < Count; ++I)
		{
			HUD.Tick(Dt);
		}
	}

	UWorld World;
	UGameViewportClient Viewport;
	AFuzzlePlayerController Controller;
	AFuzzleHUD HUD;

private:
	int32 SizeX = 1280;
	int32 SizeY = 720;
	FRenderTarget RenderTarget;
	FCanvas Context;
	UCanvas Canvas;
};

// How many live particles are of this type.
inline int32 CountParticles(const AFuzzleHUD& HUD, uint8 Type)
{
	int32 Count = 0;
	for (const FFuzzleParticle& P : HUD.Particles)
	{
		Count += P.Type == Type ? 1 : 0;
	}
	return Count;
}

inline void AddMess(AFuzzleHUD& HUD, EFuzzleRoom Room, float X = 0.4f)
{
	FFuzzleMess Mess;
	Mess.X = X;
	Mess.Room = Room;
	HUD.Messes.Add(Mess);
}

// The five needs and a number of messes (in the given room), for tables of cases.
inline void SetNeeds(AFuzzleHUD& HUD, float Hunger, float Energy, float Toilet, float Fun, float Health, int32 Messes = 0,
	EFuzzleRoom MessRoom = EFuzzleRoom::Garden)
{
	HUD.Hunger = Hunger;
	HUD.Energy = Energy;
	HUD.Toilet = Toilet;
	HUD.Fun = Fun;
	HUD.Health = Health;
	HUD.Messes.Empty();
	for (int32 I = 0; I < Messes; ++I)
	{
		AddMess(HUD, MessRoom, 0.3f);
	}
}

// The pet's tests: a HUD of its own with a private saved folder and a pinned clock.
class FPetTest : public testing::Test
{
protected:
	FScopedSavedDir SavedDir;
	FScopedTestClock TestClock;
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
};

// A rectangle, rect call or quad with exactly these X, Y, W and H.
template <typename TRect>
void ExpectRect(const TRect& R, float X, float Y, float W, float H)
{
	EXPECT_FLOAT_EQ(R.X, X);
	EXPECT_FLOAT_EQ(R.Y, Y);
	EXPECT_FLOAT_EQ(R.W, W);
	EXPECT_FLOAT_EQ(R.H, H);
}

inline void ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected)
{
	EXPECT_NEAR(Actual.R, Expected.R, 1e-5f);
	EXPECT_NEAR(Actual.G, Expected.G, 1e-5f);
	EXPECT_NEAR(Actual.B, Expected.B, 1e-5f);
	EXPECT_NEAR(Actual.A, Expected.A, 1e-5f);
}

// An all-white texture of a given name (the name a recorded call shows).
inline TObjectPtr<UTexture2D> MakeTestTexture(const FString& Name, int32 W = 4, int32 H = 4)
{
	std::vector<uint8> Pixels(size_t(W) * size_t(H) * 4, 255);
	return UTexture2D::CreateTransient(W, H, PF_B8G8R8A8, Name, Pixels.data());
}
inline TObjectPtr<UTexture2D> MakeTestTexture(const char* Name, int32 W = 4, int32 H = 4)
{
	return MakeTestTexture(FString::FromUtf8(Name), W, H);
}
