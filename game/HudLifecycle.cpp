// The HUD's life and main loop: start-up and shut-down, the per-frame order of Tick,
// the layout of a frame and the draw order of every screen, plus the small per-frame
// steps that belong to no other area (scale easing, room fade, idle bubble, press and
// hold). Everything else is called from here in its place.
//
// [SECTION] Construction, BeginPlay, EndPlay
// [SECTION] Tick
// [SECTION] DrawHUD and the layout of a frame
// [SECTION] Per-frame steps
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"
#include "game/FuzzleRandom.h"

#include <cmath>

IMPLEMENT_ACTOR_CLASS(AFuzzleHUD, AHUD, "/Script/Fuzzle", "FuzzleHUD")

namespace
{
constexpr float MaxTimeStep = 0.1f;        // seconds; a longer frame advances the game by this much
constexpr float AutosaveInterval = 3.f;    // seconds of play between saves
constexpr double AwayGapSeconds = 60.0;    // a wall-clock gap this long between ticks is time away
using FuzzleRules::RoomFadeMidpoint;
constexpr float PortraitFloorRowsAboveBar = 6.f;  // pixel-scale rows between the floor and the buttons
// Landscape keeps at least this many: the beds and the litter tray stand 3 rows below the
// floor line, so their feet stay on the buttons' top edge and nothing hides behind them.
constexpr float LandscapeFloorRowsAboveBar = 3.f;
constexpr float HoldDelay = 0.22f;         // seconds of pressing that turn a press into holding
constexpr FLinearColor RoomFadeColor(0.02f, 0.01f, 0.01f, 1.f);
}

// ---------------------------------------------------------------------------------
// [SECTION] Construction, BeginPlay, EndPlay
// ---------------------------------------------------------------------------------

AFuzzleHUD::AFuzzleHUD()
{
	PrimaryActorTick.bCanEverTick = true;
}

AFuzzleHUD::~AFuzzleHUD() = default;

void AFuzzleHUD::BeginPlay()
{
	AHUD::BeginPlay();
	LoadAssets();
	UpdateDayClock();
	DeleteStaleTemporaries();
	bHasGame = ReadSave();
	MenuIndex = 0;
	Screen = EFuzzleScreen::MainMenu;
	AutosaveTimer = AutosaveInterval;
	LastTickUnixTime = GetUnixNow();

	CloudClient.OnSaveData = [this](const FString& SaveText, bool bUserInitiated) {
		OnCloudSaveData(SaveText, bUserInitiated);
	};
	CloudClient.OnNoSave = [this]() { OnNoCloudSave(); };
	CloudClient.OnStatus = [this](const FString& Message, bool bIsError) { ShowCloudStatus(Message, bIsError); };
	CloudClient.Init();
}

void AFuzzleHUD::EndPlay(EEndPlayReason Reason)
{
	const bool bWritten = WriteSave();
	// The final upload sends what is on disk. When this last write failed the file is
	// stale, so the game as it is now goes up instead: it may be the only copy left. The
	// client still refuses it before the sign-in's merge, and while a newer cloud save
	// that could not be written is held against an older game.
	if (CloudClient.IsSignedIn())
	{
		FString SaveText;
		if (!bWritten)
		{
			SaveText = BuildSaveText();
		}
		else if (!LoadSaveFileText(SaveText))
		{
			SaveText = FString();
		}
		if (!SaveText.IsEmpty())
		{
			CloudClient.UploadSave(SaveText);
		}
	}
	AHUD::EndPlay(Reason);
}

// ---------------------------------------------------------------------------------
// [SECTION] Tick
// ---------------------------------------------------------------------------------

void AFuzzleHUD::Tick(float DeltaSeconds)
{
	AHUD::Tick(DeltaSeconds);
	const float Dt = FMath::Min(DeltaSeconds, MaxTimeStep);

	Clock += Dt;
	StatusTimer = FMath::Max(StatusTimer - Dt, 0.f);
	UpdateDayClock();
	CloudClient.Tick(Dt);

	if (Screen != EFuzzleScreen::Playing)
	{
		// Menus: no simulation and no autosave.
		MenuTime += Dt;
		UpdatePointer();
		bHoldStatus = false;
		return;
	}

	CuddleCooldown = FMath::Max(CuddleCooldown - Dt, 0.f);
	FlashTimer = FMath::Max(FlashTimer - Dt, 0.f);
	BubbleTimer = FMath::Max(BubbleTimer - Dt, 0.f);
	StepScaleEasing(Dt);
	StepRoomFade(Dt);
	StepIdleBubble(Dt);

	const double Now = GetUnixNow();
	if (LastTickUnixTime > 0.0 && Now - LastTickUnixTime >= AwayGapSeconds)
	{
		ApplyAwayTime(Now - LastTickUnixTime);
	}
	LastTickUnixTime = Now;

	UpdatePointer();
	StepPressAndHold(Dt);
	UpdateStats(Dt);
	UpdateFuzzleState(Dt);
	if (bToyActive)
	{
		UpdateToy(Dt);
	}
	// Only the hunt stands still under an overlay; the pet lives on.
	if (!bSettingsOpen && !bHelpOpen)
	{
		UpdateHunt(Dt);
	}
	UpdateParticles(Dt);
	UpdateAnimation(Dt);

	// Keep the rename prompt up for the whole rename.
	if (bRenaming && StatusTimer < 0.3f)
	{
		SetStatus(u"TYPE A NEW NAME - ENTER TO SAVE, ESC TO CANCEL", FuzzleColors::Cream);
	}

	AutosaveTimer -= Dt;
	if (!(AutosaveTimer > 0.f))
	{
		AutosaveTimer = AutosaveInterval;
		WriteSave();
	}
	// The frame is over: a held message (drawn next) gives way to later ones again.
	bHoldStatus = false;
}

// ---------------------------------------------------------------------------------
// [SECTION] DrawHUD and the layout of a frame
// ---------------------------------------------------------------------------------

void AFuzzleHUD::ComputeLayout(float W, float H, float InCatHeightFraction, int32 InFloorRows, int32& OutPixelScale,
	float& OutFloorTop)
{
	// Rounding is to nearest with ties to even; the shift halves toward minus infinity.
	const int32 A = int32(std::nearbyint(H * InCatHeightFraction * (1.f / 13.f) - 0.5f)) >> 1;
	const int32 B = int32(std::nearbyint(W / 61.f - 0.5f)) >> 1;
	if (FuzzleRules::IsPortraitCanvas(W, H))
	{
		const int32 S = FMath::Max(1, FMath::Min(A, B));
		OutPixelScale = S;
		// Six rows above the two rows of action buttons (the bar's top is already whole).
		OutFloorTop = GetActionBarLayout(W, H, S).Top - PortraitFloorRowsAboveBar * float(S);
	}
	else
	{
		const int32 S = FMath::Max(1, A);
		OutPixelScale = S;
		// FloorRows above the bottom, but never so low that the pet's feet and the props
		// stand behind the action bar, as they would on low canvases.
		const float BarTop = GetActionBarLayout(W, H, S).Top;
		OutFloorTop = FMath::Min(H - float(S) * float(InFloorRows), BarTop - LandscapeFloorRowsAboveBar * float(S));
	}
}

void AFuzzleHUD::DrawHUD()
{
	AHUD::DrawHUD();
	if (!Canvas)
	{
		return;
	}

	const float W = float(Canvas->SizeX);
	const float H = float(Canvas->SizeY);
	ScreenW = W;
	ScreenH = H;
	if (const FCanvas* Context = Canvas->Canvas)
	{
		const TArray<FMatrix>& Stack = Context->GetTransformStack();
		if (Stack.Num() > 0)
		{
			CanvasTransform = Stack.Last() * Stack[0].Inverse();
		}
		CanvasDpiScale = Context->GetDPIScale();
		if (const FRenderTarget* Target = Context->GetRenderTarget())
		{
			RenderTargetSize = Target->GetSizeXY();
		}
	}
	ComputeLayout(W, H, CatHeightFraction, FloorRows, PixelScale, FloorTop);

	const int32 S = PixelScale;
	const float F = FloorTop;
	switch (Screen)
	{
	case EFuzzleScreen::MainMenu:
		DrawTitleScreen(W, H);
		DrawSettings(W, H, S);
		break;
	case EFuzzleScreen::FuzzleSelect:
		DrawFuzzleSelect(W, H);
		break;
	case EFuzzleScreen::FuzzleSlots:
		DrawFuzzleSlots(W, H);
		break;
	case EFuzzleScreen::Playing:
		DrawRoomBackground(W, H, S, F);
		DrawRoomProps(W, H, S, F);
		DrawHuntMice(W, H, S, F);
		DrawFuzzleScene(W, H, S, F);
		DrawParticles(W, H, S, F);
		if (RoomFadeTimer > 0.f)
		{
			// Clear at both ends of the fade, opaque at its middle when the room switches.
			const float A = FMath::Clamp(1.f - FMath::Abs(RoomFadeTimer - RoomFadeMidpoint) * 5.5555553f, 0.f, 1.f);
			DrawRect(RoomFadeColor.WithAlpha(A), 0.f, 0.f, W, H);
		}
		DrawStatBars(W, H, S);
		DrawTopBar(W, H, S);
		DrawRoomNav(W, H, S);
		// Again, so the top bar lies over the room arrows.
		DrawTopBar(W, H, S);
		DrawActionBar(W, H, S);
		DrawTooltips(W, H, S);
		if (bHuntActive)
		{
			DrawHuntBanner(W, H, S);
		}
		else
		{
			DrawStatusLine(W, H, S);
		}
		DrawSettings(W, H, S);
		DrawHelp(W, H, S);
		break;
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Per-frame steps
// ---------------------------------------------------------------------------------

float AFuzzleHUD::GetStageScale(int32 ForLevel)
{
	switch (GetGrowthStage(ForLevel))
	{
	case EFuzzleGrowthStage::Kitten:
		return 0.7f;
	case EFuzzleGrowthStage::Junior:
		return 0.9f;
	case EFuzzleGrowthStage::Adult:
		return 1.12f;
	case EFuzzleGrowthStage::Royal:
	default:
		return 1.35f;
	}
}

void AFuzzleHUD::StepScaleEasing(float Dt)
{
	const float Target = GetStageScale(Level);
	if (FuzzleScale > 0.f && FMath::Square(Target - FuzzleScale) >= 1.e-8f)
	{
		FuzzleScale += (Target - FuzzleScale) * FMath::Clamp(2.5f * Dt, 0.f, 1.f);
	}
	else
	{
		FuzzleScale = Target;
	}
}

void AFuzzleHUD::StepRoomFade(float Dt)
{
	if (!(RoomFadeTimer > 0.f))
	{
		return;
	}
	const float Before = RoomFadeTimer;
	RoomFadeTimer = FMath::Max(Before - Dt, 0.f);
	const bool bCrossedMiddle = Before > RoomFadeMidpoint && RoomFadeTimer <= RoomFadeMidpoint;
	if (!bCrossedMiddle || TargetRoom == Room)
	{
		return;
	}

	Room = TargetRoom;
	if (State == EFuzzleState::Washing)
	{
		FuzzleX = IsPortraitLayout() ? 0.36f : 0.46f;
	}
	else
	{
		FuzzleX = 0.5f;
		if (State == EFuzzleState::Idle || State == EFuzzleState::Wander || State == EFuzzleState::HappyJump)
		{
			TargetX = 0.5f;
			State = EFuzzleState::Idle;
			IdleTimer = 2.f + 2.f * RandomFraction();
		}
	}
	bLightsDimmed = bLightsDimmed && (State == EFuzzleState::WalkToBed || State == EFuzzleState::Sleeping);
	WriteSave();
}

void AFuzzleHUD::StepIdleBubble(float Dt)
{
	if (!(State == EFuzzleState::Idle || State == EFuzzleState::Wander) || BubbleTimer > 0.f)
	{
		return;
	}
	IdleBubbleTimer -= Dt;
	if (IdleBubbleTimer > 0.f)
	{
		return;
	}
	IdleBubbleTimer = 8.f + 6.f * RandomFraction();
	const FFuzzleKind& KindRow = GetFuzzleKind(Kind);
	const FString Candidates[4] = {KindRow.Calls[0], FString(u"?"), KindRow.Calls[1], MakeQuestionPhrase()};
	const int32 Pick = FMath::Min(int32(4.f * RandomFraction()), 3);
	BubbleText = Candidates[Pick];
	BubbleTimer = 2.1f;
}

void AFuzzleHUD::StepPressAndHold(float Dt)
{
	if (!bPressing)
	{
		return;
	}
	if (bSettingsOpen || bHelpOpen || bRenaming || bHuntActive || RoomFadeTimer > 0.f)
	{
		DropHeldPet();
		return;
	}
	PressTime += Dt;
	if (State != EFuzzleState::Held)
	{
		const double Threshold = FMath::Max(1.8 * double(PixelScale), 10.0);
		if (FVector2D::DistSquared(PressStart, Pointer) >= Threshold * Threshold || PressTime >= HoldDelay)
		{
			BeginHold();
		}
	}
	if (State == EFuzzleState::Held)
	{
		DragHeldFuzzle(Pointer, Dt);
	}
}
