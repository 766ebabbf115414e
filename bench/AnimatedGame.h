// The animated sequences every frame benchmark draws, so that each row measures the same
// frames: the game ticked 1/60 s at a time with the player's input between frames.
// - Title: the menu background cross-fading, the logo bobbing and shining, the pointer
//   moving over the buttons;
// - Play: the pet walking about, an action every half second (food, the toy, the bath,
//   medicine, a cuddle), their particles and the status line;
// - Hunt: the mouse hunt under way, mice popping from their holes and clicked;
// - RoomChanges: the next room every half second, so most frames are in a fade.
#pragma once

#include "BenchSupport.h"

#include <iterator>

// Frames the game runs before a sequence starts (recorded, not drawn): past the hunt's
// countdown, and on the title up to half a second before the logo's first shine.
constexpr int32 TitleLeadIn = 150;
constexpr int32 PlayLeadIn = 30;
constexpr int32 HuntLeadIn = 130;
constexpr int32 ActionEvery = 30;     // frames between the player's actions in play
constexpr int32 RoomChangeEvery = 30; // frames between room changes (a fade is 0.36 s)
constexpr int32 HuntClickEvery = 6;   // frames between clicks on a risen mouse

enum class EScenario : uint8
{
	Title,
	Play,
	Hunt,
	RoomChanges,
};

inline FVector2D Centre(const FFuzzleRect& Rect)
{
	return FVector2D(Rect.X + Rect.W * 0.5f, Rect.Y + Rect.H * 0.5f);
}

// A game playing one scenario: every Advance applies this frame's input, ticks 1/60 s and
// records the frame's draw list.
class FAnimatedGame
{
public:
	FAnimatedGame(EScenario InScenario, int32 W, int32 H)
		: Scenario(InScenario)
		, Game(W, H, InScenario != EScenario::Title)
		, HUD(Game.Session.GetHUDAs<AFuzzleHUD>())
	{
		if (HUD && Scenario == EScenario::Hunt)
		{
			HUD->StartHunt();
		}
		const int32 LeadIn =
			Scenario == EScenario::Title ? TitleLeadIn : (Scenario == EScenario::Hunt ? HuntLeadIn : PlayLeadIn);
		for (int32 I = 0; I < LeadIn; ++I)
		{
			Advance();
		}
	}

	bool IsValid() const { return HUD != nullptr; }

	FTestSession& GetSession() { return Game.Session; }

	// This frame's input, for a caller that ticks and draws the session itself.
	void ApplyInput()
	{
		if (HUD)
		{
			Input();
		}
		++Frame;
	}

	// The next frame; its calls stay valid until the next Advance.
	const TArray<FCanvasDrawCall>& Advance()
	{
		ApplyInput();
		Game.Session.Tick(BenchFrameTime);
		return Game.Session.Draw().GetCalls();
	}

private:
	void Click(const FVector2D& At) { Game.Session.Click(At.X, At.Y); }

	void Input()
	{
		const int32 W = Game.Session.GetCanvasWidth();
		const int32 H = Game.Session.GetCanvasHeight();
		switch (Scenario)
		{
		case EScenario::Title:
			// The pointer sweeps down over the menu and back.
			if (!HUD->MainMenuButtons.IsEmpty())
			{
				const int32 Sweep = Frame % 120;
				const float Y = float(H) * (0.3f + 0.6f * float(Sweep < 60 ? Sweep : 120 - Sweep) / 60.f);
				Game.Session.MoveMouse(W * 0.5, Y);
			}
			break;
		case EScenario::Play:
			if (Frame % ActionEvery == 0)
			{
				static const EFuzzleAction Actions[] = {
					EFuzzleAction::Feed, EFuzzleAction::Play, EFuzzleAction::Wash, EFuzzleAction::Heal};
				const EFuzzleAction Wanted = Actions[(Frame / ActionEvery) % std::size(Actions)];
				for (const FFuzzleActionButton& Button : HUD->ActionButtons)
				{
					if (Button.Action == Wanted)
					{
						Click(Centre(Button.Rect));
					}
				}
			}
			else if (Frame % ActionEvery == ActionEvery / 2)
			{
				Click(Centre(HUD->FuzzleHitRect)); // a cuddle
			}
			else
			{
				Game.Session.MoveMouse(W * (0.2 + 0.6 * double(Frame % 90) / 90.0), H * 0.45);
			}
			break;
		case EScenario::Hunt:
			if (!HUD->bHuntActive)
			{
				HUD->StartHunt(); // the next round when one ends
			}
			else if (Frame % HuntClickEvery == 0)
			{
				for (int32 I = 0; I < HUD->HuntMouseRects.Num(); ++I)
				{
					if (!HUD->HuntMouseRects[I].IsEmpty())
					{
						Click(Centre(HUD->HuntMouseRects[I]));
						break;
					}
				}
			}
			break;
		case EScenario::RoomChanges:
			if (Frame % RoomChangeEvery == 0)
			{
				Click(Centre(HUD->RoomRightRect));
			}
			break;
		}
	}

	const EScenario Scenario;
	FBenchGame Game;
	AFuzzleHUD* HUD = nullptr;
	int32 Frame = 0;
};
