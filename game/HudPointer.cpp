// What a pointer press means: the one dispatcher for every press of the game (rename,
// menu screens, the chrome's buttons, the settings and help overlays, and on the play
// screen the hunt, room arrows, name tag, action buttons, messes, pet, props and floor),
// and what becomes of a press on the pet: a tap that pets it, or holding, dragging,
// setting down and throwing. Also the volume sliders' drag.
// Reads the hit rectangles that the drawing areas stored in the last frame; a rectangle
// that was not drawn is zero and cannot be hit.
//
// [SECTION] Press dispatch
// [SECTION] Overlays
// [SECTION] Play screen
// [SECTION] Holding, dragging and throwing
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRandom.h"

#include <limits>

namespace
{
// Volume sliders are easier to catch than they are drawn.
constexpr float SliderReachX = 8.f;  // canvas units left and right of the track
constexpr float SliderReachY = 10.f; // canvas units above and below it

// Floor presses.
constexpr float FloorPressTopFraction = 0.14f; // of the canvas height: presses above do nothing
constexpr float FloorPressRows = 4.f;          // pixel-scale rows below the floor line still count
constexpr float FloorWalkMinX = 0.1f;          // width fractions a press can send the pet to
constexpr float FloorWalkMaxX = 0.9f;
constexpr float ToyTossGain = 1.4f;            // toy speed per width fraction of distance
constexpr float ToyTossMaxSpeed = 0.55f;       // width fractions per second
constexpr float ToyTossLift = 28.f;            // rows per second, plus up to ToyTossLiftRandom
constexpr float ToyTossLiftRandom = 12.f;
constexpr float ToyTossPlaySeconds = 6.f;      // a toss keeps the play going at least this long
constexpr float WalkBubbleSeconds = 1.6f;

// Cleaning a mess.
constexpr int32 MessSilverReward = 6;
constexpr float MessToiletGain = 16.f;
constexpr float MessFunGain = 5.f;
constexpr int32 MessXpReward = 10;
constexpr float MessBubbleSeconds = 1.6f;

// Holding and throwing.
constexpr float HoldLiftRows = 3.f;          // a picked-up pet rises this far
constexpr float HoldBubbleSeconds = 1.4f;
constexpr float HeldMinX = 0.08f;            // width fractions a held pet stays within
constexpr float HeldMaxX = 0.92f;
constexpr float HeldMinHeightRows = 16.f;    // pet height assumed when its hit rectangle is smaller
constexpr float FacingDeadZone = 1.5f;       // canvas units of sideways drag before the pet turns
constexpr float DragSmoothing = 0.45f;       // share of the new velocity taken each step
constexpr float MinDragStep = 0.001f;        // seconds; shorter steps leave the velocity alone
constexpr float ThrowMinLiftRows = 0.5f;     // let go higher than this and the pet is thrown
constexpr float ThrowGainX = 0.35f;
constexpr float ThrowMaxSpeedX = 0.45f;      // width fractions per second
constexpr float ThrowGainY = 0.25f;
constexpr float ThrowMaxUp = 24.f;           // rows per second
constexpr float ThrowMaxDown = -25.f;
constexpr float SetDownIdleSeconds = 2.8f;   // plus up to SetDownIdleRandom
constexpr float SetDownIdleRandom = 2.7f;

// A slider's track grown by the reach on every side.
bool SliderHit(const FFuzzleRect& R, float X, float Y)
{
	if (!(R.W + 2.f * SliderReachX > 0.f) || !(R.H + 2.f * SliderReachY > 0.f))
	{
		return false;
	}
	return R.X - SliderReachX <= X && X <= R.X + R.W + SliderReachX && R.Y - SliderReachY <= Y &&
		   Y <= R.Y + R.H + SliderReachY;
}

// Position of X along a slider track, 0..1.
float SliderValue(const FFuzzleRect& R, float X)
{
	return FMath::Clamp((X - R.X) / R.W, 0.f, 1.f);
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Press dispatch
// ---------------------------------------------------------------------------------

void AFuzzleHUD::OnPointerDown(float X, float Y)
{
	// A running rename takes the press: on the tag typing goes on, anywhere else the
	// press only ends the rename.
	if (bRenaming)
	{
		if (NameTagRect.Contains(X, Y))
		{
			return;
		}
		bRenaming = false;
		const FString Typed = RenameBuffer; // CommitRename may clear the buffer
		CommitRename(Typed);
		return;
	}

	if (Screen != EFuzzleScreen::Playing)
	{
		if (!bSettingsOpen)
		{
			OnMenuClick(X, Y);
			return;
		}
	}
	else
	{
		// The gear and HELP work with an overlay open; MENU only without one.
		if (SettingsButtonRect.Contains(X, Y))
		{
			bSettingsOpen = !bSettingsOpen;
			if (bSettingsOpen)
			{
				bHelpOpen = false;
			}
			SliderDrag = 0;
			return;
		}
		if (HelpButtonRect.Contains(X, Y))
		{
			bHelpOpen = !bHelpOpen;
			if (bHelpOpen)
			{
				bSettingsOpen = false;
				SliderDrag = 0;
			}
			return;
		}
		if (!bSettingsOpen && !bHelpOpen)
		{
			if (MenuButtonRect.Contains(X, Y))
			{
				GoToMainMenu();
				return;
			}
			OnPlayScreenPress(X, Y);
			return;
		}
	}

	// An open overlay takes every press that reaches here.
	if (bHelpOpen)
	{
		OnHelpOverlayPress(X, Y);
	}
	else if (bSettingsOpen)
	{
		OnSettingsOverlayPress(X, Y);
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Overlays
// ---------------------------------------------------------------------------------

void AFuzzleHUD::OnHelpOverlayPress(float X, float Y)
{
	// Inside the panel only its two buttons close it.
	if (HelpCloseXRect.Contains(X, Y) || HelpGotItRect.Contains(X, Y) || !HelpPanelRect.Contains(X, Y))
	{
		bHelpOpen = false;
	}
}

void AFuzzleHUD::OnSettingsOverlayPress(float X, float Y)
{
	if (SettingsCloseXRect.Contains(X, Y) || SettingsCloseRect.Contains(X, Y))
	{
		bSettingsOpen = false;
		SliderDrag = 0;
		return;
	}
	if (Screen == EFuzzleScreen::Playing && SettingsMainMenuRect.Contains(X, Y))
	{
		GoToMainMenu();
		return;
	}
	// A mute is saved with the next autosave, without a message.
	if (SfxMuteRect.Contains(X, Y))
	{
		bSfxMuted = !bSfxMuted;
		AutosaveTimer = 0.f;
		return;
	}
	if (MusicMuteRect.Contains(X, Y))
	{
		bMusicMuted = !bMusicMuted;
		AutosaveTimer = 0.f;
		return;
	}
	// The preference is saved and shown; the layout follows the window's shape.
	if (PortraitRect.Contains(X, Y))
	{
		bLandscape = false;
		WriteSave();
		SetStatus(u"ORIENTATION SET TO PORTRAIT", FuzzleColors::Gold);
		return;
	}
	if (LandscapeRect.Contains(X, Y))
	{
		bLandscape = true;
		WriteSave();
		SetStatus(u"ORIENTATION SET TO LANDSCAPE", FuzzleColors::Gold);
		return;
	}
	if (CloudButtonRect.W > 0.f && CloudButtonRect.Contains(X, Y))
	{
		if (CloudClient.IsSignedIn())
		{
			SetStatus(u"SYNCING WITH CLOUD...", FuzzleColors::Gold);
			CloudClient.FetchSave(true);
		}
		else if (CloudClient.IsLinking())
		{
			CloudClient.OpenVerifyUrl();
			SetStatus(
				FString::Printf(u"APPROVE CODE %s IN YOUR BROWSER", CloudClient.GetUserCode()), FuzzleColors::Gold);
		}
		else
		{
			CloudClient.StartLink();
		}
		return;
	}
	if (CloudSecondButtonRect.W > 0.f && CloudSecondButtonRect.Contains(X, Y))
	{
		if (CloudClient.IsSignedIn())
		{
			CloudClient.SignOut();
		}
		else if (CloudClient.IsLinking())
		{
			CloudClient.ResetLink();
			SetStatus(u"CLOUD LINK CANCELLED", FuzzleColors::Cream);
		}
		return;
	}
	// A press on a slider sets it at once and unmutes its channel; moves then drag it.
	if (SliderHit(SfxSliderRect, X, Y))
	{
		SliderDrag = 1;
		if (SfxSliderRect.W > 1.f)
		{
			SfxVolume = SliderValue(SfxSliderRect, X);
			bSfxMuted = false;
		}
		return;
	}
	if (SliderHit(MusicSliderRect, X, Y))
	{
		SliderDrag = 2;
		if (MusicSliderRect.W > 1.f)
		{
			MusicVolume = SliderValue(MusicSliderRect, X);
			bMusicMuted = false;
		}
		return;
	}
	if (!SettingsPanelRect.Contains(X, Y))
	{
		bSettingsOpen = false;
		SliderDrag = 0;
	}
}

void AFuzzleHUD::DragVolumeSlider(float X)
{
	if (SliderDrag == 1 && SfxSliderRect.W > 1.f)
	{
		SfxVolume = SliderValue(SfxSliderRect, X);
		bSfxMuted = false;
	}
	else if (SliderDrag == 2 && MusicSliderRect.W > 1.f)
	{
		MusicVolume = SliderValue(MusicSliderRect, X);
		bMusicMuted = false;
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Play screen
// ---------------------------------------------------------------------------------

void AFuzzleHUD::OnPlayScreenPress(float X, float Y)
{
	// While the hunt runs it takes every press.
	if (OnHuntClick(X, Y))
	{
		return;
	}
	if (RoomLeftRect.Contains(X, Y))
	{
		ChangeRoom(-1);
		return;
	}
	if (RoomRightRect.Contains(X, Y))
	{
		ChangeRoom(+1);
		return;
	}
	if (NameTagRect.Contains(X, Y))
	{
		BeginRename();
		return;
	}
	for (const FFuzzleActionButton& Button : ActionButtons)
	{
		if (Button.Rect.ContainsAnySize(X, Y))
		{
			DoAction(Button.Action);
			return;
		}
	}
	// Last drawn on top, so tested first. A rectangle whose mess has gone since the
	// frame was drawn is passed over.
	for (int32 I = MessRects.Num() - 1; I >= 0; --I)
	{
		if (MessRects[I].Contains(X, Y) && MessRectIndices.IsValidIndex(I) && Messes.IsValidIndex(MessRectIndices[I]))
		{
			CleanMess(MessRectIndices[I]);
			return;
		}
	}
	if (FuzzleHitRect.Contains(X, Y))
	{
		if (!bPressing && !(RoomFadeTimer > 0.f) && !bHuntActive)
		{
			StartPress(X, Y);
		}
		return;
	}
	if (BowlRect.Contains(X, Y))
	{
		DoAction(EFuzzleAction::Feed);
		return;
	}
	if (BedRect.Contains(X, Y))
	{
		DoAction(EFuzzleAction::Sleep);
		return;
	}
	if (LitterRect.Contains(X, Y))
	{
		DoAction(EFuzzleAction::Toilet);
		return;
	}
	OnFloorPress(X, Y);
}

void AFuzzleHUD::CleanMess(int32 MessIndex)
{
	const float MessX = Messes[MessIndex].X;
	Messes.RemoveAt(MessIndex);
	// The indices no longer match; the next frame's drawing refills both.
	MessRects.Empty();
	MessRectIndices.Empty();

	Silver = AddSaturating(Silver, MessSilverReward);
	Toilet = FMath::Clamp(Toilet + MessToiletGain, 0.f, 100.f);
	Fun = FMath::Clamp(Fun + MessFunGain, 0.f, 100.f);
	SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 1, FuzzleColors::White);
	AddXp(MessXpReward);
	BubbleText = GetFuzzleKind(Kind).Calls[1];
	BubbleTimer = MessBubbleSeconds;
	SpawnParticles(ParticleSparkle, MessX, 6.f, 8, FuzzleColors::LeafGreen);
	SetStatus(u"CLEANED UP THE MESS! +16 TOILET, +6 SILVER", FuzzleColors::LeafGreen);
}

void AFuzzleHUD::OnFloorPress(float X, float Y)
{
	const float Ps = float(FMath::Max(PixelScale, 1));
	const float W1 = float(FMath::Max(ScreenW, 1.0));
	const float M = FMath::Clamp(X / W1, FloorWalkMinX, FloorWalkMaxX);
	if (!(Y > FloorPressTopFraction * float(ScreenH) && Y < FloorTop + FloorPressRows * Ps))
	{
		return;
	}
	if (bToyActive && State == EFuzzleState::Playing)
	{
		ToyVelocityX = FMath::Clamp((M - ToyX) * ToyTossGain, -ToyTossMaxSpeed, ToyTossMaxSpeed);
		ToyVelocityZ = ToyTossLift + ToyTossLiftRandom * RandomFraction();
		PlayTimer = FMath::Max(PlayTimer, ToyTossPlaySeconds);
		SpawnParticles(ParticleSparkle, ToyX, ToyHeight + 5.f, 4, FuzzleColors::Gold);
		SetStatus(u"TOSSED THE TOY!", FuzzleColors::Coral);
		return;
	}
	if (State == EFuzzleState::Idle || State == EFuzzleState::Wander)
	{
		TargetX = M;
		State = EFuzzleState::Wander;
		AnimFrame = 0;
		AnimTime = 0.f;
		const float U = RandomFraction();
		BubbleText = int32(2.f * U) >= 1 ? FString(u"?") : MakeQuestionPhrase();
		BubbleTimer = WalkBubbleSeconds;
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Holding, dragging and throwing
// ---------------------------------------------------------------------------------

void AFuzzleHUD::StartPress(float X, float Y)
{
	const float Ps = float(FMath::Max(PixelScale, 1));
	const float FloorY = FloorTop + Ps;
	bPressing = true;
	PressTime = 0.f;
	PressStart = FVector2D(X, Y);
	LastDragPos = PressStart;
	DragVelocityX = 0.f;
	DragVelocityY = 0.f;
	// The anchor is the middle of the pet's foot line, so a held pet does not jump to
	// the pointer.
	const float AnchorX =
		FuzzleHitRect.W > 1.f ? FuzzleHitRect.X + FuzzleHitRect.W / 2.f : FuzzleX * float(ScreenW);
	const float AnchorY =
		FuzzleHitRect.H > 1.f ? FuzzleHitRect.Y + FuzzleHitRect.H : FloorY - (LiftHeight + JumpOffset) * Ps;
	GrabOffset = FVector2D(AnchorX - X, AnchorY - Y);
	// Tick decides later whether this is a tap or a hold.
}

void AFuzzleHUD::OnPointerUp()
{
	if (!bPressing && State != EFuzzleState::Held)
	{
		return;
	}
	bPressing = false;
	PressTime = 0.f;
	if (State != EFuzzleState::Held)
	{
		// Released before it became a hold: a tap.
		CuddleFuzzle();
		return;
	}

	TargetX = FuzzleX;
	State = EFuzzleState::Idle;
	AnimFrame = 0;
	AnimTime = 0.f;
	IdleTimer = SetDownIdleSeconds + SetDownIdleRandom * RandomFraction();
	if (LiftHeight > ThrowMinLiftRows)
	{
		bFlying = true;
		ThrowVelocityX = FMath::Clamp(ThrowGainX * DragVelocityX, -ThrowMaxSpeedX, ThrowMaxSpeedX);
		FallVelocity = FMath::Clamp(ThrowGainY * DragVelocityY, ThrowMaxDown, ThrowMaxUp);
	}
	else
	{
		LiftHeight = 0.f;
		FallVelocity = 0.f;
		ThrowVelocityX = 0.f;
		bFlying = false;
	}
}

void AFuzzleHUD::BeginHold()
{
	if (State == EFuzzleState::Held)
	{
		return;
	}
	const float Ps = float(FMath::Max(PixelScale, 1));
	const float FloorY = FloorTop + Ps;
	const float FootY =
		FuzzleHitRect.H > 1.f ? FuzzleHitRect.Y + FuzzleHitRect.H : FloorY - (JumpOffset + LiftHeight) * Ps;

	// Whatever the pet was doing is interrupted.
	bJumping = false;
	JumpOffset = 0.f;
	bFlying = false;
	FallVelocity = 0.f;
	ThrowVelocityX = 0.f;
	bToyActive = false;
	bLightsDimmed = false;
	State = EFuzzleState::Held;
	AnimFrame = 0;
	AnimTime = 0.f;

	LiftHeight = FMath::Max((FloorY - FootY) / Ps, 0.f) + HoldLiftRows;
	GrabOffset.Y -= HoldLiftRows * Ps;
	if (!(BubbleTimer > 0.f))
	{
		BubbleText = GetFuzzleKind(Kind).Calls[0];
		BubbleTimer = HoldBubbleSeconds;
	}
	SpawnParticles(ParticleSparkle, FuzzleX, LiftHeight + 14.f, 4, FuzzleColors::Rose);
}

void AFuzzleHUD::DragHeldFuzzle(FVector2D P, float Dt)
{
	if (State != EFuzzleState::Held)
	{
		return;
	}
	const float Ps = float(FMath::Max(PixelScale, 1));
	const float W1 = float(FMath::Max(ScreenW, 1.0));
	const float FloorY = FloorTop + Ps;
	const float PX = float(P.X);
	const float PY = float(P.Y);

	const float X = FMath::Clamp((PX + float(GrabOffset.X)) / W1, HeldMinX, HeldMaxX);
	const float Moved = (X - FuzzleX) * W1;
	FuzzleX = X;
	TargetX = X;

	// The feet stay between a line about a pet's height under the top bar and the
	// stat panel, and the floor.
	const float PetH = FMath::Max(HeldMinHeightRows * Ps, FuzzleHitRect.H);
	const float TopLine = FMath::Min(FMath::Max(TopBarBottom + 0.85f * PetH, StatPanelBottom + PetH), FloorY);
	const float FootY = FMath::Max(TopLine, FMath::Min(FloorY, PY + float(GrabOffset.Y)));
	LiftHeight = FMath::Max((FloorY - FootY) / Ps, 0.f);

	if (Moved > FacingDeadZone)
	{
		bFacingRight = true;
	}
	else if (Moved < -FacingDeadZone)
	{
		bFacingRight = false;
	}

	// A touch move comes with no time step; the next tick measures the velocity.
	if (Dt > MinDragStep)
	{
		const float StepVX = (PX - float(LastDragPos.X)) / (W1 * Dt);
		const float StepVY = (float(LastDragPos.Y) - PY) / (Ps * Dt);
		DragVelocityX += (StepVX - DragVelocityX) * DragSmoothing;
		DragVelocityY += (StepVY - DragVelocityY) * DragSmoothing;
		LastDragPos = P;
	}
}
