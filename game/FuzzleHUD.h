// AFuzzleHUD: the whole game. It holds every piece of game state, runs the simulation
// once per frame in Tick and draws every screen in DrawHUD. The class spans one .cpp
// per area (HudLifecycle, HudNeeds, HudBehaviour, HudCare, HudInput, HudPointer,
// HudSaveFile, HudAssets, FuzzleSprites, HudPrimitives, HudScene, HudStatPanel,
// HudActionBar, HudHunt, HudSettings, HudHelp, HudScreenFlow, HudMenuInput, HudTitle,
// HudKindSelect, HudSlots, HudStatus and HudCloudMerge).
//
// Fields are declared in the game's block order; do not reorder them.
#pragma once

#include "cloud/FuzzleCloudClient.h"
#include "engine/Containers.h"
#include "engine/FString.h"
#include "engine/GameFramework.h"
#include "engine/InputCore.h"
#include "engine/LinearColor.h"
#include "engine/MathTypes.h"
#include "engine/Texture.h"
#include "game/FuzzleKinds.h"
#include "game/FuzzleRules.h"
#include "game/FuzzleTypes.h"

// ---------------------------------------------------------------------------------
// Free helpers of the game (no HUD state)
// ---------------------------------------------------------------------------------

// Current UTC time in Unix seconds, with fraction.
double GetUnixNow();
// Upper-cased, only A-Z 0-9 space ! ' - . ? kept (at most 12), trimmed.
FString SanitizeName(const FString& Text);
// The key's character for text entry, 0 when it has none.
TCHAR KeyToChar(const FKey& Key);
// Index of the kind whose id equals Id ignoring ASCII case, -1 when none.
int32 FindKindIndex(const FString& Id);
// "FRONT ROOM", "KITCHEN", "BEDROOM", "BATHROOM", "GARDEN"; empty for other values.
FString GetRoomName(EFuzzleRoom Room);
// The newest pet timestamp of a save text (items "ts" or "*.ts"), 0 when none.
double GetSaveTimestamp(const FString& SaveText);
// Whether ReadSave would read this text at all: it has a "v" of our format or older, and
// it is within the save's size bounds (in characters, so whatever is read is written back
// within them again).
bool IsReadableSaveText(const FString& SaveText);

// Image loading (files under the content directory's Art folder).
bool LoadImageFile(const FString& RelativePath, FFuzzleImage& OutImage);
TObjectPtr<UTexture2D> LoadImageTexture(const FString& RelativePath, bool bNearest);
TObjectPtr<UTexture2D> CreateImageTexture(const FFuzzleImage& Image, const FString& Name, bool bNearest);
// The same, the texture taking the image's pixels over (the image is left empty).
TObjectPtr<UTexture2D> CreateImageTexture(FFuzzleImage&& Image, const FString& Name, bool bNearest);

// Textures built in code.
TObjectPtr<UTexture2D> BuildArtSprite(const FString& Name, const TArray<const char*>& Rows);
TObjectPtr<UTexture2D> BuildPixelFont();
TObjectPtr<UTexture2D> BuildSoftShadow();

class AFuzzleHUD : public AHUD
{
	DECLARE_ACTOR_CLASS(AFuzzleHUD)

public:
	AFuzzleHUD();
	~AFuzzleHUD() override;

	void BeginPlay() override;
	void EndPlay(EEndPlayReason Reason) override;
	void Tick(float DeltaSeconds) override;
	void DrawHUD() override;

	// ===============================================================================
	// Fields
	// ===============================================================================

	// ---- Layout settings (editable) -------------------------------------------------
	float CatHeightFraction = 0.22f; // pet height as a fraction of the canvas height
	int32 FloorRows = 16;            // floor band height in pixel-scale rows (landscape)

	// ---- Textures and item-table indices --------------------------------------------
	TArray<TObjectPtr<UTexture2D>> FuzzleAtlases; // 7, by kind, loaded on first use
	TArray<TObjectPtr<UTexture2D>> RoomTextures;  // 4, by room 0..3
	TArray<TObjectPtr<UTexture2D>> GardenFrames;  // 30
	TArray<TObjectPtr<UTexture2D>> MenuFrames;    // 17
	TObjectPtr<UTexture2D> TexItems;
	TObjectPtr<UTexture2D> TexLogo;
	TObjectPtr<UTexture2D> TexLogoShine;
	TObjectPtr<UTexture2D> TexShadow;
	TObjectPtr<UTexture2D> FontAtlas;
	TObjectPtr<UTexture2D> TexPoop;
	TObjectPtr<UTexture2D> TexHeart;
	TObjectPtr<UTexture2D> TexSparkle;
	TObjectPtr<UTexture2D> TexBubble;
	TObjectPtr<UTexture2D> TexGear;
	TObjectPtr<UTexture2D> TexSpeakerOn;
	TObjectPtr<UTexture2D> TexSpeakerOff;
	TObjectPtr<UTexture2D> TexSilverCoin;
	TObjectPtr<UTexture2D> TexGoldCoin;
	TObjectPtr<UTexture2D> TexHelpIcon;
	TObjectPtr<UTexture2D> TexCrown;
	TArray<int32> ActionIconItems; // item indices of the seven action icons
	int32 ItemBowlFull = -1;
	int32 ItemBowlEmpty = -1;
	int32 ItemFoodBag = -1;
	int32 ItemLitterTray = -1;
	int32 ItemFuzzleTub = -1;
	int32 ItemMouse = -1;
	int32 ItemBed = -1;
	int32 ItemToy = -1;
	// Art files of the lazy slots that were there but did not decode, as they were then
	// (not saved): such a file is read again only once its size or modification time
	// changes. A missing file is not listed; it is looked for at every use.
	TArray<FFuzzleFailedArt> FailedArt;

	// ---- Screens, menus and pet slots ------------------------------------------------
	EFuzzleScreen Screen = EFuzzleScreen::MainMenu;
	bool bHasGame = false;
	double ActiveTimestamp = 0.0; // Unix seconds of the active pet, as last loaded or saved
	// Seconds on the menu screens (title animation clock). Double: a float stops
	// advancing by a 1/60 s step after some days of running.
	double MenuTime = 0.0;
	int32 MenuIndex = 0;
	FVector2D LastMenuPointer = FVector2D(0, 0);
	TArray<FFuzzleRect> MainMenuButtons;
	bool bConfirmNewGame = false;
	int32 DialogChoice = 1; // 0 confirm (left), 1 cancel (right)
	FFuzzleRect DialogConfirmRect;
	FFuzzleRect DialogCancelRect;
	int32 SelectKind = 0;
	TArray<FFuzzleRect> KindCards;
	FFuzzleRect AdoptButtonRect;
	FFuzzleRect BackButtonRect;
	FFuzzleRect NameFieldRect;
	FString TypedName;
	int32 TargetSlot = 0;
	int32 AdoptCost = 0;
	bool bNewGame = false;
	EFuzzleScreen ReturnScreen = EFuzzleScreen::MainMenu;
	FFuzzleRect SettingsMainMenuRect;
	FFuzzleRecord Slots[FuzzleRules::SlotCount];
	int32 ActiveSlot = 0;
	int32 SelectedSlot = 0;
	int32 PendingReleaseSlot = -1;
	TArray<FFuzzleRect> SlotCards;
	TArray<FFuzzleRect> ReleaseButtons;

	// ---- Active pet ------------------------------------------------------------------
	float Hunger = FuzzleRules::NewPetHunger;
	float Energy = FuzzleRules::NewPetEnergy;
	float Toilet = FuzzleRules::NewPetToilet;
	float Fun = FuzzleRules::NewPetFun;
	float Health = FuzzleRules::NewPetHealth;
	int32 Level = 1;
	int32 Xp = 0;
	int32 Silver = 50;
	int32 Gold = 5;
	int32 Kind = DefaultFuzzleKind;
	FString FuzzleName = FString(u"SNOWBALL");
	FString BubbleText;
	float BubbleTimer = 0.f;
	float IdleBubbleTimer = 5.5f;
	float AutosaveTimer = 0.f; // 3 from BeginPlay on; 0 saves at the next autosave step
	bool bRenaming = false;
	FString RenameBuffer;
	bool bTouchInput = false;
	FFuzzleRect NameTagRect;
	EFuzzleState State = EFuzzleState::Idle;
	float FuzzleScale = 0.f;
	float FuzzleX = 0.5f;
	float TargetX = 0.5f;
	bool bFacingRight = true;
	uint8 AnimIndex = 0;
	int32 AnimFrame = 0;
	float AnimTime = 0.f;
	float ActionTimer = 0.f;
	float IdleTimer = 3.5f;
	float EmitTimer = 0.f;
	float CuddleCooldown = 0.f;
	float AccidentTimer = 0.f;
	// Energy when the pet last fell asleep: waking pays its reward only when this sleep
	// rested the pet (not saved; the pet never loads asleep).
	float SleepStartEnergy = 0.f;
	bool bJumping = false;
	float JumpTime = 0.f;
	float JumpDuration = 0.55f;
	float JumpHeight = 14.f;
	float JumpOffset = 0.f; // pixel-scale rows
	bool bPressing = false;
	float PressTime = 0.f;
	FVector2D PressStart = FVector2D(0, 0);
	FVector2D LastDragPos = FVector2D(0, 0);
	FVector2D GrabOffset = FVector2D(0, 0);
	float DragVelocityX = 0.f; // canvas widths per second
	float DragVelocityY = 0.f; // pixel-scale rows per second, up positive
	float LiftHeight = 0.f;    // pixel-scale rows
	float FallVelocity = 0.f;
	float ThrowVelocityX = 0.f;
	bool bFlying = false;
	EFuzzleRoom Room = EFuzzleRoom::FrontRoom;
	EFuzzleRoom TargetRoom = EFuzzleRoom::FrontRoom;
	float RoomFadeTimer = 0.f;
	FFuzzleRect RoomLeftRect;
	FFuzzleRect RoomRightRect;
	bool bBowlFull = false;
	bool bLitterDirty = false;
	bool bLightsDimmed = false;
	float Darkness = 0.f;
	// Seconds since start, on every screen; drives the animations and the game day.
	// Double for the same reason as MenuTime.
	double Clock = 0.0;
	bool bToyActive = false;
	float ToyX = 0.65f;
	float ToyHeight = 0.f;
	float ToyVelocityX = 0.f;
	float ToyVelocityZ = 0.f;
	float ToySpin = 0.f;
	float PlayTimer = 0.f;
	float PounceCooldown = 0.f;
	TArray<FFuzzleMess> Messes;
	TArray<FFuzzleParticle> Particles;
	TArray<FFuzzleActionButton> ActionButtons;
	int32 HoveredButton = -1;
	int32 FlashAction = -1;
	float FlashTimer = 0.f;

	// ---- Layout of the last frame ----------------------------------------------------
	double ScreenW = 1280.0;
	double ScreenH = 720.0;
	FMatrix CanvasTransform;
	float CanvasDpiScale = 1.f;
	FVector2D RenderTargetSize = FVector2D(0, 0);
	int32 PixelScale = 6;
	float FloorTop = 620.f;
	float StatPanelBottom = 72.f;
	float StatPanelX = 90.f;
	float StatPanelWidth = 1100.f;
	float TopBarBottom = 106.f;
	FVector2D Pointer = FVector2D(-1000, -1000);

	// ---- Scene hit rectangles --------------------------------------------------------
	FFuzzleRect FuzzleHitRect;
	FFuzzleRect BedRect;
	FFuzzleRect BowlRect;
	FFuzzleRect LitterRect;
	TArray<FFuzzleRect> MessRects;
	TArray<int32> MessRectIndices;

	// ---- Status message --------------------------------------------------------------
	FString StatusText;
	FLinearColor StatusColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
	float StatusTimer = 0.f;
	// The message was set by HoldStatus during this frame: other messages of the same
	// frame leave it alone. Released at the end of Tick.
	bool bHoldStatus = false;

	// ---- Settings, cloud client and help ---------------------------------------------
	bool bSettingsOpen = false;
	bool bLandscape = false;
	float SfxVolume = 0.8f;
	float MusicVolume = 0.65f;
	bool bSfxMuted = false;
	bool bMusicMuted = false;
	uint8 SliderDrag = 0; // 0 none, 1 effects, 2 music
	FFuzzleRect SettingsButtonRect;
	FFuzzleRect SettingsPanelRect;
	FFuzzleRect SettingsCloseXRect;
	FFuzzleRect SettingsCloseRect;
	FFuzzleRect SfxSliderRect;
	FFuzzleRect SfxMuteRect;
	FFuzzleRect MusicSliderRect;
	FFuzzleRect MusicMuteRect;
	FFuzzleRect PortraitRect;
	FFuzzleRect LandscapeRect;
	FFuzzleRect CloudButtonRect;
	FFuzzleRect CloudSecondButtonRect;
	FFuzzleCloudClient CloudClient;
	bool bHelpOpen = false;
	FFuzzleRect StageBadgeRect;
	FFuzzleRect HelpButtonRect;
	FFuzzleRect MenuButtonRect;
	FFuzzleRect HelpPanelRect;
	FFuzzleRect HelpCloseXRect;
	FFuzzleRect HelpGotItRect;

	// ---- Time of day and mouse hunt --------------------------------------------------
	double LastTickUnixTime = 0.0;
	double Hour = 8.0;
	float Night = 0.f;
	float Twilight = 0.f;
	bool bHuntActive = false;
	float HuntCountdown = 0.f;
	float HuntTimeLeft = 0.f;
	float HuntSpawnTimer = 0.f;
	int32 HuntScore = 0;
	int32 HuntBest = 0;
	TArray<FFuzzleHuntMouse> HuntMice;
	TArray<FFuzzleRect> HuntMouseRects;

	// ---- Save-file bookkeeping (not saved) --------------------------------------------
	// A save file was present at start but could not be read or was refused; it is kept
	// once as FuzzleSave.txt.bak (or the next free .bak2, .bak3 ... when something else
	// stands there) before the first write replaces it.
	bool bKeepUnreadableSave = false;
	// That file could not be kept (tried once a run): it stays, and this run writes no save.
	bool bRefusedSaveUnkept = false;
	// The player was told so on the play screen (once a run).
	bool bRefusedSaveUnkeptShown = false;
	// Clock of the last reported write failure (reported at most once every 30 s).
	double LastSaveErrorClock = -1.0e9;
	bool bSaveFailureReported = false; // the first failed write is told on standard error

	// ===============================================================================
	// Operations, by area
	// ===============================================================================

	// ---- Lifecycle and main loop (HudLifecycle.cpp) -----------------------------------
	// Pixel scale and floor line of a canvas, as DrawHUD computes them.
	static void ComputeLayout(float W, float H, float CatHeightFraction, int32 FloorRows, int32& OutPixelScale,
		float& OutFloorTop);
	// The orientation of the last drawn frame, by the one portrait test the drawing uses.
	bool IsPortraitLayout() const { return FuzzleRules::IsPortraitCanvas(float(ScreenW), float(ScreenH)); }
	// The pet's sprite scale at a level's growth stage: 0.7, 0.9, 1.12, 1.35.
	static float GetStageScale(int32 ForLevel);
	void StepScaleEasing(float Dt);
	void StepRoomFade(float Dt);
	void StepIdleBubble(float Dt);
	void StepPressAndHold(float Dt);

	// ---- Status messages and particles (HudStatus.cpp) --------------------------------
	// Shows a message for 3.2 s, unless a held message was set earlier in this frame.
	void SetStatus(const FString& Text, const FLinearColor& Color);
	// Shows a message that no later message of this frame replaces, so the player sees
	// it at least once (a failed write, whatever its caller says next).
	void HoldStatus(const FString& Text, const FLinearColor& Color);
	void SpawnParticles(uint8 Type, float X, float Y, int32 Count, const FLinearColor& Tint);
	void AddParticle(uint8 Type, float X, float Y, float VX, float VY, float Life, const FLinearColor& Tint, float Size);
	void UpdateParticles(float Dt);

	// ---- Needs, health, growth and time (HudNeeds.cpp) -------------------------------
	void UpdateStats(float Dt);
	void ApplyAwayTime(double Seconds);
	void AddXp(int32 Amount);
	void UpdateDayClock();
	static EFuzzleGrowthStage GetGrowthStage(int32 ForLevel);
	// Experience from ForLevel to the next: min(20 L + 40, 200), without overflow.
	static int32 GetXpNeed(int32 ForLevel);
	// A + B held to the int32 range, so coins, levels and experience never wrap.
	static int32 AddSaturating(int32 A, int32 B);
	// A need or the health limited to 0..100.
	static float ClampNeed(float Value) { return FMath::Clamp(Value, 0.f, 100.f); }
	// A jump: sets every jump field together (height in pixel-scale units, seconds).
	void StartJump(float Height, float Duration);
	// The speech bubble: text and timer are always set together.
	void ShowBubble(const FString& Text, float Seconds);
	// Call 0, 1 or 2 of the active pet's kind.
	FString GetKindCall(int32 Index) const;
	// The two events of the needs step.
	void WakeFullyRested();
	void HaveAccident();

	// ---- Behaviour, movement and animation (HudBehaviour.cpp) ------------------------
	void UpdateFuzzleState(float Dt);
	bool MoveToward(float Target, float Speed, float Dt);
	// Where the props stand for the orientation of the last drawn frame, width fractions;
	// the scene draws them there and the pet walks to them.
	float GetBedX() const;
	float GetBowlX() const;
	float GetLitterX() const;
	void UpdateAnimation(float Dt);
	void UpdateToy(float Dt);
	FString MakeQuestionPhrase() const;
	void ResetFuzzleState();
	// A state change made by the pet's own behaviour: the animation frame restarts.
	void EnterState(EFuzzleState NewState);
	void StepThrownFlight(float Dt);
	void DecideIdle();
	void StepPlay(float Dt);
	void Pounce();
	void FinishFeed();
	void FinishToilet();
	void FinishWash();
	void FinishHeal();

	// ---- Care actions, petting, rooms, renaming (HudCare.cpp) ------------------------
	void DoAction(EFuzzleAction Action);
	void CuddleFuzzle();
	void ChangeRoom(int32 Direction);
	void RequestRoom(EFuzzleRoom NewRoom);
	void BeginRename();
	bool HandleRenameKey(const FKey& Key);
	void CommitRename(const FString& Text);
	// Ends a press, drag or throw and sets a held pet down where it is (Idle).
	void DropHeldPet();
	// Puts the toy away; a pet playing with it stops playing (Idle).
	void PutToyAway();
	void StartFeed();
	void StartSleepOrWake();
	void StartToilet();
	void StartPlay();
	void StartWash();
	void StartHeal();

	// ---- Input routing and pointer mapping (HudInput.cpp) ----------------------------
	FVector2D ViewportToCanvas(FVector2D ViewportPoint) const;
	void UpdatePointer();
	void OnMouseDown();
	void OnMouseUp();
	void OnTouchBegan(const FVector2D& Location);
	void OnTouchMoved(const FVector2D& Location);
	void OnTouchEnded();
	void OnKeyPressed(const FKey& Key);
	void OnKeyRepeat(const FKey& Key);

	// ---- Play-screen pointer actions (HudPointer.cpp) ---------------------------------
	void OnPointerDown(float X, float Y);
	void OnPointerUp();
	void BeginHold();
	void DragHeldFuzzle(FVector2D P, float Dt);
	void DragVolumeSlider(float X);
	// The steps of OnPointerDown: an open overlay's press, a play-screen press with no
	// overlay open, and what those lead to.
	void OnHelpOverlayPress(float X, float Y);
	void OnSettingsOverlayPress(float X, float Y);
	void OnPlayScreenPress(float X, float Y);
	void OnFloorPress(float X, float Y);
	// MessIndex must be a valid index of Messes.
	void CleanMess(int32 MessIndex);
	// A press on the pet begins; Tick turns it into a hold or OnPointerUp into a tap.
	void StartPress(float X, float Y);

	// ---- Save file (HudSaveFile.cpp) ---------------------------------------------------
	// Both return whether the file was written.
	bool WriteSave();
	bool WriteSaveText(const FString& SaveText);
	// The first steps of WriteSave without the disk: the timestamp, the active pet into
	// its slot, bHasGame; returns the text WriteSave writes.
	FString PrepareSave();
	bool ReadSave();
	// ReadSave's work on a text already read: true when a slot is filled afterwards;
	// bOutRefused when the text is not a save this game may read (nothing is changed).
	bool ReadSaveText(const FString& Text, bool& bOutRefused);
	FFuzzleRecord SerializeFuzzle(double Timestamp) const;
	void LoadFuzzleFromRecord(const FFuzzleRecord& Record);
	// The whole save text of the current game (slots as they are).
	FString BuildSaveText() const;
	static FString GetSaveFilePath();
	// Deletes the temporary files that killed writes of the game's files left in the
	// saved folder and in the config folder (called at start).
	static void DeleteStaleTemporaries();
	// The save file's text, read as ReadSave reads it (a file over the size cap, or not
	// a regular file, is unreadable). False when unreadable.
	static bool LoadSaveFileText(FString& OutText);

	// ---- Assets (HudAssets.cpp, FuzzleSprites.cpp) ------------------------------------
	// Fills every start-up texture and item index; called once by BeginPlay.
	void LoadAssets();
	// Index in ItemSprites of the exact (case-sensitive) name, -1 when none.
	static int32 FindItemIndex(const FString& Name);
	// Lazy slots: null outside the slots; an empty slot is loaded now and keeps whatever
	// came back, so a missing file is looked for again at the next call. A file that is
	// there but does not decode is listed in FailedArt and left alone while it stays as
	// it was.
	UTexture2D* GetGardenTexture(int32 Frame);
	UTexture2D* GetRoomTexture(int32 RoomIndex);
	UTexture2D* GetFuzzleAtlas(int32 KindIndex);
	// The lazy-slot rule itself, for any slot array (title frames too): MakePath gives the
	// file of a slot under the Art folder.
	UTexture2D* GetLazySlotTexture(TArray<TObjectPtr<UTexture2D>>& Textures, int32 Index, FString (*MakePath)(int32),
		bool bNearest);
	// A transient texture with the settings every game texture shares (SRGB, clamped,
	// nearest or bilinear, resource built); null when the engine makes none.
	static TObjectPtr<UTexture2D> CreateGameTexture(int32 Width, int32 Height, EPixelFormat Format,
		const FString& Name, const uint8* Pixels, bool bNearest);
	// The eleven built-in sprites into TexPoop .. TexCrown, in the start-up order.
	void BuildArtSprites();

	// ---- Pixel text and drawing primitives (HudPrimitives.cpp) -----------------------
	void DrawPixelText(const FString& Text, float X, float Y, float Scale, const FLinearColor& Color, bool bShadow,
		bool bCentre);
	static float GetPixelTextWidth(const FString& Text, float Scale);
	// Text broken into lines no wider than Room at Scale: at the spaces, and inside a word
	// only when the word alone is wider; a line keeps at least one character.
	static TArray<FString> WrapPixelText(const FString& Text, float Scale, float Room);
	void DrawPanel(float X, float Y, float W, float H, const FLinearColor& Fill, const FLinearColor& Border,
		float BorderWidth);
	FFuzzleRect DrawItem(int32 ItemIndex, float X, float Y, float Size, const FLinearColor& Color, float Angle);
	void DrawItemIcon(int32 ItemIndex, float X, float Y, float Size, const FLinearColor& Color);
	void DrawCoverImage(UTexture2D* Texture, float AreaW, float AreaH, const FLinearColor& Tint);
	FFuzzleRect DrawFuzzleFrame(int32 KindIndex, int32 FrameIndex, float X, float Y, float Size, bool bFlip,
		const FLinearColor& Color);

	// ---- Play scene (HudScene.cpp) -----------------------------------------------------
	void DrawRoomBackground(float W, float H, int32 S, float F);
	void GetGardenFrame(int32& OutA, int32& OutB, float& OutBlend) const;
	void DrawRoomProps(float W, float H, int32 S, float F);
	void DrawFuzzleScene(float W, float H, int32 S, float F);
	void DrawParticles(float W, float H, int32 S, float F);

	// ---- Stat panel, top bar, status line, bubbles (HudStatPanel.cpp) ----------------
	void DrawStatBars(float W, float H, int32 S);
	void GetMoodLabel(FString& OutText, FLinearColor& OutColor) const;
	FString GetStageLabel() const;
	void DrawTopBar(float W, float H, int32 S);
	void DrawStatusLine(float W, float H, int32 S);
	void DrawSpeechBubble(float X, float TopY, int32 S);
	void DrawNeedIcon(float X, float TopY, int32 S);
	// The action whose icon the need balloon shows; false when no need calls for one.
	bool GetNeedIconAction(EFuzzleAction& OutAction) const;

	// Text scale of the play-screen chrome and the overlays: clamp(floor(W / 270), 1, 3)
	// in portrait, clamp(floor(0.34 S), 1, 3) in landscape.
	static int32 GetChromeTextScale(float W, float H, int32 S);
	// The landscape rule alone; the status line and the speech bubble use it always.
	static int32 GetLandscapeTextScale(int32 S);
	// The two border widths of the game's panels. They are different rules, not one
	// rounded two ways: at S = 9 the chrome gets 2 and the overlays 3.
	static constexpr float ChromeBorderPerScale = 0.33f;  // chrome panels, buttons, bubble
	static constexpr float OverlayBorderPerScale = 0.35f; // settings and help overlays
	static constexpr float MinBorderWidth = 2.f;          // canvas units
	static float GetChromeBorderWidth(int32 S)
	{
		return FMath::Max(FMath::Floor(ChromeBorderPerScale * float(S)), MinBorderWidth);
	}
	static float GetOverlayBorderWidth(int32 S)
	{
		return FMath::Max(FMath::Floor(OverlayBorderPerScale * float(S)), MinBorderWidth);
	}

	// How one chrome element answers the pointer. Each element states its own rule:
	// some light up under a held touch like under the mouse, some never do, and some go
	// dark while an overlay is open.
	struct FHoverRule
	{
		bool bIgnoresTouch = false;    // a touch pointer never lights it
		bool bOffUnderOverlay = false; // an open settings or help overlay switches it off
	};
	// Whether the element's rule keeps it dark now, wherever the pointer is.
	bool IsHoverBlocked(const FHoverRule& Rule) const;
	bool IsHovered(const FFuzzleRect& Rect, const FHoverRule& Rule) const
	{
		return !IsHoverBlocked(Rule) && Rect.Contains(Pointer);
	}

	// ---- Action bar and room arrows (HudActionBar.cpp) -------------------------------
	// The action bar's geometry on a canvas: one row of seven buttons in landscape, rows of
	// four and three in portrait. The layout of a frame places the floor above it.
	struct FActionBarLayout
	{
		bool bPortrait = false;
		float BarW = 0.f;    // canvas units
		float ButtonH = 0.f;
		float Gap = 0.f;
		float Top = 0.f;     // top of the first row, whole units
		float ButtonW = 0.f; // whole units
	};
	static FActionBarLayout GetActionBarLayout(float W, float H, int32 S);
	void DrawActionBar(float W, float H, int32 S);
	void DrawRoomNav(float W, float H, int32 S);

	// ---- Mouse hunt (HudHunt.cpp) ------------------------------------------------------
	void StartHunt();
	void UpdateHunt(float Dt);
	bool OnHuntClick(float X, float Y);
	void EndHunt();
	void DrawHuntMice(float W, float H, int32 S, float F);
	void DrawHuntBanner(float W, float H, int32 S);
	// The banner's first line: the countdown title, or the time left (whole seconds,
	// rounded up), the score and the best.
	FString GetHuntBannerTitle() const;

	// ---- Settings overlay (HudSettings.cpp) ---------------------------------------------
	void DrawSettings(float W, float H, int32 S);

	// ---- Help overlay and tooltips (HudHelp.cpp) -------------------------------------
	void DrawHelp(float W, float H, int32 S);
	void DrawTooltips(float W, float H, int32 S);

	// ---- Screen flow and pet slots (HudScreenFlow.cpp) -------------------------------
	int32 CountFilledSlots() const;
	// What the slots screen shows of a filled slot (kind 0..6, a name, level >= 1); false,
	// writing nothing, for an empty slot or one outside 0..2.
	bool GetSlotSummary(int32 Slot, int32& OutKind, FString& OutName, int32& OutLevel) const;
	// Performs title button 0..3 (PLAY, NEW GAME, OPTIONS, EXIT); other values do nothing.
	void OnMainMenuItem(int32 Index);
	// The new-game dialog's START OVER: opens the selection; the old game stays until ADOPT!.
	void StartOver();
	// Prepares the adoption the selection screen performs and shows that screen.
	void OpenFuzzleSelect(int32 Slot, int32 Cost, bool bStartsNewGame, EFuzzleScreen BackTo);
	// A slot card chosen: play a filled slot, adopt into an empty one when the silver suffices.
	void OnSlotChosen(int32 Slot);
	// Makes a filled slot active (storing the live pet first) and enters play.
	void SwitchToSlot(int32 Slot);
	// Empties a filled slot and saves; releasing the active pet loads the lowest filled slot.
	void ReleaseSlot(int32 Slot);
	// Performs the prepared adoption with this kind, saves and enters play.
	void Adopt(int32 KindIndex);
	// Keeps TargetSlot on a free slot, moving it on when the slot filled since the
	// selection opened; with none free it shows the slots screen and returns false.
	bool FindFreeAdoptionSlot();
	// The play screen with the active pet: greets it, or catches it up after 60 s away.
	void EnterPlay();
	// Leaves play for the title: ends a hunt or rename, saves, clears the play rectangles.
	void GoToMainMenu();
	// The live pet back into its slot (when that slot is filled), with its own timestamp.
	void StoreLivePet();
	// Drops every kind atlas but the active kind's; they load again on their next use.
	void ReleaseOtherAtlases();

	// ---- Menu input (HudMenuInput.cpp) -------------------------------------------------
	// A press on a menu screen, tested against the rectangles of the last drawn frame.
	void OnMenuClick(float X, float Y);
	// A key on a menu screen (clears bTouchInput first).
	void OnMenuKey(const FKey& Key);
	// Typing on the selection screen; true when the key was taken as typing.
	bool HandleNameEntryKey(const FKey& Key);

	// ---- Title screen and menu widgets (HudTitle.cpp) ---------------------------------
	void DrawTitleScreen(float W, float H);
	void DrawMenuBackground(float W, float H);
	// Draws the logo; writes the y under it even when there is no logo texture.
	void DrawTitleLogo(float W, float H, float& OutLogoBottom);
	// Title frame 0..16, loaded on first use; null outside the slots or when it fails to load.
	UTexture2D* GetMenuTexture(int32 Frame);
	// Returns whether the pointer hovers it (never for a disabled button).
	bool DrawMenuButton(const FFuzzleRect& Rect, const FString& Label, bool bSelected, bool bEnabled, float Scale);
	// Dims the screen, draws the dialog, stores its two buttons, lets the pointer choose.
	void DrawConfirmDialog(float W, float H, const FString& Title, const FString& Text, const FString& ConfirmLabel,
		const FString& CancelLabel);
	// Unit scale of the menu screens and the dialog: floor(min(W / 220, H / 260)) taken
	// by multiplying with the single-precision factors, clamped to 2..6.
	static float GetMenuUnitScale(float W, float H);
	// Text scale of the menu screens: max(S - 1, 2).
	static float GetMenuTextScale(float S) { return FMath::Max(S - 1.f, 2.f); }
	// The scale, from Start down by 1 to no less than 1, at which Text is no wider than Room.
	static float FitTextScale(const FString& Text, float Start, float Room);
	// Frame index of a kind's animation row at a menu time (seconds).
	static int32 GetMenuAnimFrame(const FFuzzleAnim& Anim, float Time);
	// The menu clock for the animations, in single precision as they compute: wrapped once
	// a day, so that after long runs a frame step still moves every animation.
	float GetMenuAnimTime() const;
	// A pet on a card of the selection or slots screen, standing on (CentreX, FootY) with its
	// soft shadow: the held row when selected, else idle, each card a little out of step.
	void DrawMenuCardPet(int32 KindIndex, int32 CardIndex, bool bSelected, float CentreX, float FootY, float Size);
	// Whether the pointer moved more than half a unit since the last menu frame looked;
	// remembers this position in LastMenuPointer.
	bool TakeMenuPointerMove();
	// Size of a pet on a menu card of width CardW with PetRoom of height for it: at most
	// PerCardWidth of the card's width and a thirtieth of the room, never below 0.5.
	static float GetMenuCardPetSize(float CardW, float PetRoom, float PerCardWidth);
	// The menu screens' hover test: never under touch.
	bool IsMenuHovered(const FFuzzleRect& Rect) const { return !bTouchInput && Rect.Contains(Pointer); }

	// ---- Kind selection screen (HudKindSelect.cpp) -----------------------------------
	void DrawFuzzleSelect(float W, float H);
	// The Snowman's badge at the top of its card, above TopLimit, at the scales of the
	// frame being drawn (ScreenW x ScreenH).
	void DrawLimitedBadge(const FFuzzleRect& Card, float TopLimit);
	// Columns of the kind grid: 3 in portrait, else 7 from a width of 1100 on, else 4.
	static int32 GetSelectColumns(float W, float H);

	// ---- Slots screen (HudSlots.cpp) ---------------------------------------------------
	void DrawFuzzleSlots(float W, float H);

	// ---- Cloud save merge (HudCloudMerge.cpp) ---------------------------------------
	void OnCloudSaveData(const FString& CloudText, bool bUserInitiated);
	void OnNoCloudSave();
	void ShowCloudStatus(const FString& Message, bool bIsError);
};
