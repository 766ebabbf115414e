// Every screen and overlay over a table of canvas sizes, from a small phone to 4K, in
// portrait and landscape, drawn with the game's own art into the recording canvas: every
// text, every button and every button shadow lies on the canvas, and the texts and
// controls of one panel or bar keep apart (no two controls overlap, no two texts touch, a
// text that meets a control lies inside it as its label, and nothing sticks out of its
// panel; on the play screen no panel or bar runs into another either). What the layout
// rules themselves still place wrongly at some size is listed in KnownFaults with its
// reason, so the table shows what is left to mend; a listed fault that no longer happens
// fails too, so the list cannot go stale.
#include "CloudClientProbe.h"
#include "HudTestSupport.h"
#include "PixelTextReadback.h"

#include "engine/FileHelper.h"
#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
struct FCanvasSize
{
	int32 W, H;
};

constexpr FCanvasSize CanvasSizes[] = {{320, 480}, {390, 844}, {667, 375}, {844, 390}, {1000, 1050}, {1280, 720},
	{1366, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

// A fault the layout rules give at some size, with the reason it stands.
struct FKnownFault
{
	const char* Screen; // a part of the screen names it holds for
	const char* Size;   // "WxH"
	const char* Fault;  // a part of the fault's description
	const char* Reason;
};

const FKnownFault KnownFaults[] = {
	{"play", "320x480", "controls StageBadgeRect and HelpButtonRect overlap",
		"the top bar's left group is as wide as its stage word and coin counts, HELP is placed from the panel's "
		"right edge, and nothing keeps the two apart: at 320 wide with 300 silver the group reaches 5 units into HELP"},
	{"play help", "320x480", "leaves the canvas",
		"the help lines are drawn at scale 1 from the panel's left edge and never fitted; the panel is W - 24 = 296 "
		"wide, narrower than its longest lines, which run on past the panel and the canvas"},
	{"play help", "320x480", "sticks out of the help", "as above: the help lines are not fitted to the panel"},
	{"slots", "320x480", "control ReleaseButtons[",
		"a RELEASE link is its text's width at scale T plus 8 T (98 at T = 2), centred on a card that is only 92 "
		"wide at 320"},
	{"dialog", "320x480", "control DialogC",
		"each dialog button is at least 160 wide, both with their gap 336, more than the 320 of the canvas"},
	{"dialog", "320x480", "a button shadow leaves the canvas", "as above: the dialog buttons are wider than the canvas"},
	{"dialog", "320x480", "AND ALL THEIR PROGRESS",
		"the dialog text is one line, never wrapped, shrunk no further than scale 1: the release text is 371 wide "
		"there and the new-game text for two pets 431"},
	{"dialog", "390x844", "AND ALL THEIR PROGRESS", "as above: the new-game text for two pets is 431 wide at scale 1"},
	{"title", "667x375", "\"MOCHI THE CAT  LV.4\" leaves the canvas",
		"the title pet stands at min(0.2 W, half the buttons' left edge) and at 0.95 H, its label centred on it 3 T "
		"under its feet: at 667 x 375 the 226-wide label starts 7 units left of the canvas, and 0.05 H is less than "
		"the label's 10 T, so its last row is 1 unit past the bottom edge"},
};

struct FControl
{
	std::string Name;
	FFuzzleRect Rect;
	// The hit area of the start of a line that goes on past it (the name tag: the name,
	// then the level): a text that meets it must begin inside it.
	bool bStartsText = false;
};

// One panel or bar: the texts drawn in [FirstCall, EndCall) whose middle lies in Frame
// belong to it, with its controls.
struct FGroup
{
	std::string Name;
	FFuzzleRect Frame;
	bool bFramed = true; // false: the whole canvas, nothing can stick out
	int32 FirstCall = 0;
	int32 EndCall = INT_MAX;
	std::vector<FControl> Controls;
};

struct FBox
{
	float X0, Y0, X1, Y1;
};

FBox BoxOf(const FFuzzleRect& R)
{
	return FBox{R.X, R.Y, R.X + R.W, R.Y + R.H};
}

// The glyphs of a text; WithAdvance adds the blank column after the last one, so two texts
// closer than a letter's spacing count as touching.
FBox BoxOf(const FReadText& T, bool bWithAdvance = false)
{
	const float N = float(T.Text.Len());
	return FBox{T.X, T.Y, T.X + (6.f * N - (bWithAdvance ? 0.f : 1.f)) * T.Scale, T.Y + 7.f * T.Scale};
}

constexpr float Slack = 0.01f; // canvas units of rounding that never shows

bool Overlap(const FBox& A, const FBox& B)
{
	return A.X0 < B.X1 - Slack && B.X0 < A.X1 - Slack && A.Y0 < B.Y1 - Slack && B.Y0 < A.Y1 - Slack;
}

bool Inside(const FBox& A, const FBox& Outer)
{
	return A.X0 >= Outer.X0 - Slack && A.Y0 >= Outer.Y0 - Slack && A.X1 <= Outer.X1 + Slack &&
		   A.Y1 <= Outer.Y1 + Slack;
}

std::string Quote(const FReadText& T)
{
	return "\"" + T.Text.ToUtf8() + "\"";
}

// The index of the last dimming of the whole canvas (an overlay or dialog starts there),
// or the number of calls when there is none.
int32 FindOverlayStart(const FTestRecordingCanvas& Sink, float W, float H)
{
	for (size_t I = Sink.Calls.size(); I-- > 0;)
	{
		const FTestRecordingCanvas::FCall& C = Sink.Calls[I];
		if (!C.bTexture && C.Rect.Color.Equals(UiDim) && C.Rect.X == 0.f && C.Rect.Y == 0.f && C.Rect.W == W &&
			C.Rect.H == H)
		{
			return int32(I);
		}
	}
	return int32(Sink.Calls.size());
}

FFuzzleRect Bounds(const std::vector<FControl>& Controls)
{
	FBox B{1e9f, 1e9f, -1e9f, -1e9f};
	for (const FControl& C : Controls)
	{
		const FBox R = BoxOf(C.Rect);
		B = FBox{std::min(B.X0, R.X0), std::min(B.Y0, R.Y0), std::max(B.X1, R.X1), std::max(B.Y1, R.Y1)};
	}
	return FFuzzleRect{B.X0, B.Y0, B.X1 - B.X0, B.Y1 - B.Y0};
}

std::vector<FControl> Numbered(const char* Name, const TArray<FFuzzleRect>& Rects)
{
	std::vector<FControl> Out;
	for (int32 I = 0; I < Rects.Num(); ++I)
	{
		Out.push_back({std::string(Name) + "[" + std::to_string(I) + "]", Rects[I]});
	}
	return Out;
}

FGroup Unframed(const std::string& Name, int32 First, int32 End, std::vector<FControl> Controls)
{
	FGroup G{Name, FFuzzleRect(), false, First, End, std::move(Controls)};
	return G;
}

// ---- The groups of each screen ------------------------------------------------------

// The play screen's chrome: stat panel, top bar, room arrows, action bar, hunt banner.
std::vector<FGroup> PlayGroups(const AFuzzleHUD& HUD, const FTestRecordingCanvas& Sink, int32 End)
{
	std::vector<FGroup> Out;
	Out.push_back(FGroup{"stat panel", FFuzzleRect{HUD.StatPanelX, 0.f, HUD.StatPanelWidth, HUD.StatPanelBottom}, true,
		0, End, {{"SettingsButtonRect", HUD.SettingsButtonRect}, {"NameTagRect", HUD.NameTagRect, true}}});
	Out.push_back(FGroup{"top bar",
		FFuzzleRect{HUD.StatPanelX, HUD.StatPanelBottom, HUD.StatPanelWidth, HUD.TopBarBottom - HUD.StatPanelBottom},
		true, 0, End,
		{{"StageBadgeRect", HUD.StageBadgeRect}, {"HelpButtonRect", HUD.HelpButtonRect},
			{"MenuButtonRect", HUD.MenuButtonRect}}});
	for (const auto& [Name, Rect] : {std::pair{"RoomLeftRect", HUD.RoomLeftRect}, {"RoomRightRect", HUD.RoomRightRect}})
	{
		if (!Rect.IsEmpty()) // no arrows during a hunt
		{
			Out.push_back(FGroup{Name, Rect, true, 0, End, {{Name, Rect}}});
		}
	}
	std::vector<FControl> Actions;
	for (int32 I = 0; I < HUD.ActionButtons.Num(); ++I)
	{
		Actions.push_back({"ActionButtons[" + std::to_string(I) + "]", HUD.ActionButtons[I].Rect});
	}
	Out.push_back(FGroup{"action bar", Bounds(Actions), true, 0, End, Actions});
	// And no panel or bar runs into another one.
	std::vector<FControl> Chrome;
	for (const FGroup& G : Out)
	{
		Chrome.insert(Chrome.end(), G.Controls.begin(), G.Controls.end());
	}
	Out.push_back(Unframed("play screen", 0, End, Chrome));
	if (HUD.bHuntActive)
	{
		// The banner is the last pink-bordered panel of the frame.
		for (int32 I = std::min(End, int32(Sink.Calls.size())); I-- > 0;)
		{
			const FTestRecordingCanvas::FCall& C = Sink.Calls[size_t(I)];
			if (!C.bTexture && C.Rect.Color.Equals(UiPink))
			{
				Out.push_back(FGroup{"hunt banner", FFuzzleRect{C.Rect.X, C.Rect.Y, C.Rect.W, C.Rect.H}, true, I, End, {}});
				break;
			}
		}
		Out.push_back(Unframed("hunt mice", 0, End, Numbered("HuntMouseRects", HUD.HuntMouseRects)));
	}
	return Out;
}

std::vector<FGroup> SettingsGroups(const AFuzzleHUD& HUD, int32 First)
{
	return {FGroup{"settings", HUD.SettingsPanelRect, true, First, INT_MAX,
		{{"SettingsCloseXRect", HUD.SettingsCloseXRect}, {"SfxSliderRect", HUD.SfxSliderRect},
			{"SfxMuteRect", HUD.SfxMuteRect}, {"MusicSliderRect", HUD.MusicSliderRect},
			{"MusicMuteRect", HUD.MusicMuteRect}, {"PortraitRect", HUD.PortraitRect},
			{"LandscapeRect", HUD.LandscapeRect}, {"CloudButtonRect", HUD.CloudButtonRect},
			{"CloudSecondButtonRect", HUD.CloudSecondButtonRect}, {"SettingsMainMenuRect", HUD.SettingsMainMenuRect},
			{"SettingsCloseRect", HUD.SettingsCloseRect}}}};
}

std::vector<FGroup> DialogGroups(const AFuzzleHUD& HUD, int32 First)
{
	return {Unframed("dialog", First, INT_MAX,
		{{"DialogConfirmRect", HUD.DialogConfirmRect}, {"DialogCancelRect", HUD.DialogCancelRect}})};
}

std::vector<FGroup> TitleGroups(const AFuzzleHUD& HUD, int32 End)
{
	return {Unframed("title", 0, End, Numbered("MainMenuButtons", HUD.MainMenuButtons))};
}

std::vector<FGroup> SlotsGroups(const AFuzzleHUD& HUD, int32 End)
{
	std::vector<FControl> Controls = Numbered("SlotCards", HUD.SlotCards);
	Controls.push_back({"BackButtonRect", HUD.BackButtonRect});
	std::vector<FGroup> Out = {Unframed("slots", 0, End, Controls)};
	for (int32 I = 0; I < HUD.SlotCards.Num(); ++I)
	{
		std::vector<FControl> Release;
		if (HUD.ReleaseButtons.IsValidIndex(I))
		{
			Release.push_back({"ReleaseButtons[" + std::to_string(I) + "]", HUD.ReleaseButtons[I]});
		}
		Out.push_back(FGroup{"slot card " + std::to_string(I), HUD.SlotCards[I], true, 0, End, Release});
	}
	return Out;
}

std::vector<FGroup> SelectGroups(const AFuzzleHUD& HUD)
{
	std::vector<FControl> Controls = Numbered("KindCards", HUD.KindCards);
	Controls.push_back({"AdoptButtonRect", HUD.AdoptButtonRect});
	Controls.push_back({"BackButtonRect", HUD.BackButtonRect});
	Controls.push_back({"NameFieldRect", HUD.NameFieldRect});
	return {Unframed("selection", 0, INT_MAX, Controls)};
}

std::vector<FGroup> HelpGroups(const AFuzzleHUD& HUD, int32 First)
{
	return {FGroup{"help", HUD.HelpPanelRect, true, First, INT_MAX,
		{{"HelpCloseXRect", HUD.HelpCloseXRect}, {"HelpGotItRect", HUD.HelpGotItRect}}}};
}

// ---- The screens ----------------------------------------------------------------------

using FGroupsOf = std::function<std::vector<FGroup>(const AFuzzleHUD&, const FTestRecordingCanvas&, int32 Overlay)>;

struct FScreenCase
{
	const char* Name;
	EFuzzleScreen Screen;
	std::function<void(FHudHarness&)> Enter;
	FGroupsOf Groups;
};

void EnterPlay(FHudHarness& Harness, EFuzzleRoom Room)
{
	AFuzzleHUD& HUD = Harness.HUD;
	HUD.SwitchToSlot(0);
	Harness.Tick(1.f / 60.f);
	HUD.Room = Room;
	HUD.TargetRoom = Room;
	HUD.RoomFadeTimer = 0.f;
}

FGroupsOf PlayOnly()
{
	return [](const AFuzzleHUD& HUD, const FTestRecordingCanvas& Sink, int32 Overlay) {
		return PlayGroups(HUD, Sink, Overlay);
	};
}

FGroupsOf PlayWith(std::vector<FGroup> (*Overlay)(const AFuzzleHUD&, int32))
{
	return [Overlay](const AFuzzleHUD& HUD, const FTestRecordingCanvas& Sink, int32 Start) {
		std::vector<FGroup> Out = PlayGroups(HUD, Sink, Start);
		for (FGroup& G : Overlay(HUD, Start))
		{
			Out.push_back(G);
		}
		return Out;
	};
}

std::vector<FScreenCase> ScreenCases()
{
	std::vector<FScreenCase> Out;
	Out.push_back({"title", EFuzzleScreen::MainMenu, [](FHudHarness&) {},
		[](const AFuzzleHUD& HUD, const FTestRecordingCanvas&, int32 Overlay) { return TitleGroups(HUD, Overlay); }});
	Out.push_back({"title new-game dialog", EFuzzleScreen::MainMenu, [](FHudHarness& H) { H.HUD.bConfirmNewGame = true; },
		[](const AFuzzleHUD& HUD, const FTestRecordingCanvas&, int32 Overlay) {
			std::vector<FGroup> G = TitleGroups(HUD, Overlay);
			G.push_back(DialogGroups(HUD, Overlay)[0]);
			return G;
		}});
	Out.push_back({"title settings", EFuzzleScreen::MainMenu, [](FHudHarness& H) { H.HUD.bSettingsOpen = true; },
		[](const AFuzzleHUD& HUD, const FTestRecordingCanvas&, int32 Overlay) {
			std::vector<FGroup> G = TitleGroups(HUD, Overlay);
			G.push_back(SettingsGroups(HUD, Overlay)[0]);
			return G;
		}});
	Out.push_back({"selection", EFuzzleScreen::FuzzleSelect,
		[](FHudHarness& H) {
			H.HUD.OpenFuzzleSelect(2, 100, false, EFuzzleScreen::FuzzleSlots);
			H.HUD.TypedName = FString(u"BEAN");
		},
		[](const AFuzzleHUD& HUD, const FTestRecordingCanvas&, int32) { return SelectGroups(HUD); }});
	Out.push_back({"slots", EFuzzleScreen::FuzzleSlots, [](FHudHarness& H) { H.HUD.Screen = EFuzzleScreen::FuzzleSlots; },
		[](const AFuzzleHUD& HUD, const FTestRecordingCanvas&, int32 Overlay) { return SlotsGroups(HUD, Overlay); }});
	Out.push_back({"slots release dialog", EFuzzleScreen::FuzzleSlots,
		[](FHudHarness& H) {
			H.HUD.Screen = EFuzzleScreen::FuzzleSlots;
			H.HUD.PendingReleaseSlot = 1;
		},
		[](const AFuzzleHUD& HUD, const FTestRecordingCanvas&, int32 Overlay) {
			std::vector<FGroup> G = SlotsGroups(HUD, Overlay);
			G.push_back(DialogGroups(HUD, Overlay)[0]);
			return G;
		}});
	const std::pair<const char*, EFuzzleRoom> Rooms[] = {{"play front room", EFuzzleRoom::FrontRoom},
		{"play kitchen", EFuzzleRoom::Kitchen}, {"play bedroom", EFuzzleRoom::Bedroom},
		{"play bathroom", EFuzzleRoom::Bathroom}, {"play garden", EFuzzleRoom::Garden}};
	for (const auto& [Name, Room] : Rooms)
	{
		const EFuzzleRoom R = Room;
		Out.push_back({Name, EFuzzleScreen::Playing, [R](FHudHarness& H) { EnterPlay(H, R); }, PlayOnly()});
	}
	Out.push_back({"play hunt", EFuzzleScreen::Playing,
		[](FHudHarness& H) {
			EnterPlay(H, EFuzzleRoom::FrontRoom);
			H.HUD.StartHunt();
			H.Tick(1.f / 30.f, 90); // past the countdown, mice out
		},
		PlayOnly()});
	Out.push_back({"play settings local", EFuzzleScreen::Playing,
		[](FHudHarness& H) {
			EnterPlay(H, EFuzzleRoom::FrontRoom);
			H.HUD.bSettingsOpen = true;
		},
		PlayWith(&SettingsGroups)});
	Out.push_back({"play settings linking", EFuzzleScreen::Playing,
		[](FHudHarness& H) {
			EnterPlay(H, EFuzzleRoom::FrontRoom);
			H.HUD.bSettingsOpen = true;
			FCloudClientProbe::SetShownState(H.HUD.CloudClient, FString(), FString(), true, FString(u"WXYZ-2345"));
		},
		PlayWith(&SettingsGroups)});
	Out.push_back({"play settings signed in", EFuzzleScreen::Playing,
		[](FHudHarness& H) {
			EnterPlay(H, EFuzzleRoom::FrontRoom);
			H.HUD.bSettingsOpen = true;
			FCloudClientProbe::SetShownState(
				H.HUD.CloudClient, FString(u"token"), FString(u"longdisplayname"), false, FString());
		},
		PlayWith(&SettingsGroups)});
	Out.push_back({"play help", EFuzzleScreen::Playing,
		[](FHudHarness& H) {
			EnterPlay(H, EFuzzleRoom::FrontRoom);
			H.HUD.bHelpOpen = true;
		},
		PlayWith(&HelpGroups)});
	return Out;
}

// ---- The checks -----------------------------------------------------------------------

constexpr FLinearColor MenuButtonShadow(0.f, 0.f, 0.f, 0.35f);

void CheckFrame(const AFuzzleHUD& HUD, const FTestRecordingCanvas& Sink, const std::vector<FGroup>& Groups, float W,
	float H, std::vector<std::string>& Faults)
{
	const FBox Canvas{0.f, 0.f, W, H};

	// The top bar is drawn twice at one place: one text there is one text.
	std::vector<FReadText> Texts;
	for (const FReadText& T : ReadPixelTexts(Sink, HUD.FontAtlas.get()))
	{
		const bool bAgain = std::any_of(Texts.begin(), Texts.end(), [&](const FReadText& U) {
			return U.Text.Equals(T.Text) && U.X == T.X && U.Y == T.Y && U.Scale == T.Scale;
		});
		if (!bAgain)
		{
			Texts.push_back(T);
		}
	}

	for (const FReadText& T : Texts)
	{
		if (!Inside(BoxOf(T), Canvas))
		{
			Faults.push_back("text " + Quote(T) + " leaves the canvas");
		}
	}
	for (const FTestRecordingCanvas::FCall& C : Sink.Calls)
	{
		if (!C.bTexture && C.Rect.Color.Equals(MenuButtonShadow) &&
			!Inside(FBox{C.Rect.X, C.Rect.Y, C.Rect.X + C.Rect.W, C.Rect.Y + C.Rect.H}, Canvas))
		{
			Faults.push_back("a button shadow leaves the canvas");
		}
	}

	for (const FGroup& G : Groups)
	{
		std::vector<const FControl*> Controls;
		for (const FControl& C : G.Controls)
		{
			if (C.Rect.W > 0.f && C.Rect.H > 0.f)
			{
				Controls.push_back(&C);
			}
		}
		std::vector<const FReadText*> Members;
		const FBox Frame = G.bFramed ? BoxOf(G.Frame) : Canvas;
		for (const FReadText& T : Texts)
		{
			const FBox B = BoxOf(T);
			const float MidX = (B.X0 + B.X1) / 2.f, MidY = (B.Y0 + B.Y1) / 2.f;
			if (T.Call >= G.FirstCall && T.Call < G.EndCall && MidX >= Frame.X0 && MidX <= Frame.X1 &&
				MidY >= Frame.Y0 && MidY <= Frame.Y1)
			{
				Members.push_back(&T);
			}
		}

		if (Members.empty() && Controls.empty())
		{
			Faults.push_back("the " + G.Name + " shows no text and no control");
		}
		for (const FControl* C : Controls)
		{
			if (!Inside(BoxOf(C->Rect), Canvas))
			{
				Faults.push_back("control " + C->Name + " leaves the canvas");
			}
			else if (G.bFramed && !Inside(BoxOf(C->Rect), Frame))
			{
				Faults.push_back("control " + C->Name + " sticks out of the " + G.Name);
			}
		}
		for (size_t I = 0; I < Controls.size(); ++I)
		{
			for (size_t J = I + 1; J < Controls.size(); ++J)
			{
				if (Overlap(BoxOf(Controls[I]->Rect), BoxOf(Controls[J]->Rect)))
				{
					Faults.push_back("controls " + Controls[I]->Name + " and " + Controls[J]->Name + " overlap in the " +
									 G.Name);
				}
			}
		}
		for (size_t I = 0; I < Members.size(); ++I)
		{
			const FReadText& T = *Members[I];
			if (G.bFramed && !Inside(BoxOf(T), Frame))
			{
				Faults.push_back("text " + Quote(T) + " sticks out of the " + G.Name);
			}
			for (size_t J = I + 1; J < Members.size(); ++J)
			{
				if (Overlap(BoxOf(T, true), BoxOf(*Members[J], true)))
				{
					Faults.push_back("texts " + Quote(T) + " and " + Quote(*Members[J]) + " touch in the " + G.Name);
				}
			}
			for (const FControl* C : Controls)
			{
				const FBox Glyphs = BoxOf(T);
				const FBox Lead = C->bStartsText ? FBox{Glyphs.X0, Glyphs.Y0, Glyphs.X0 + 5.f * T.Scale, Glyphs.Y1} : Glyphs;
				if (Overlap(Glyphs, BoxOf(C->Rect)) && !Inside(Lead, BoxOf(C->Rect)))
				{
					Faults.push_back("text " + Quote(T) + " runs into " + C->Name + " in the " + G.Name);
				}
			}
		}
	}
}

bool Matches(const FKnownFault& Known, const std::string& Screen, const std::string& Size, const std::string& Fault)
{
	return Screen.find(Known.Screen) != std::string::npos && Size == Known.Size &&
		   Fault.find(Known.Fault) != std::string::npos;
}

// Two pets, so the slots screen shows two filled cards and an empty one.
const char16_t* const TwoPetSave =
	u"v=3;game=1;active=0;silver=300;gold=7;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=4;"
	u"s0.game=1;s0.pet=Cat;s0.room=0;s0.hunger=70.00;s0.energy=90.00;s0.toilet=75.00;s0.fun=65.00;"
	u"s0.health=100.00;s0.level=4;s0.xp=20;s0.messes=0.300@0,0.700@4;s0.name=MOCHI;s0.ts=1704067200;"
	u"s1.game=1;s1.pet=Dragon;s1.room=2;s1.hunger=80.00;s1.energy=70.00;s1.toilet=80.00;s1.fun=80.00;"
	u"s1.health=90.00;s1.level=8;s1.xp=10;s1.messes=;s1.name=EMBER;s1.ts=1704067200;s2.game=0";
}

TEST(ScreenFitTest, EveryScreenFitsEveryCanvasSize)
{
	std::set<size_t> SeenKnown;
	for (const FScreenCase& Screen : ScreenCases())
	{
		FScopedSavedDir Saved;
		FScopedTestClock Clock(1704067200.0);
		FScopedCommandLine Content(FCommandLine::Get() + u" -ContentDir=" FUZZLE_TEST_CONTENT_DIR);
		ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TwoPetSave), AFuzzleHUD::GetSaveFilePath()));
		FHudHarness Harness;
		Harness.HUD.BeginPlay();
		ASSERT_TRUE(Harness.HUD.FontAtlas);
		Screen.Enter(Harness);
		ASSERT_EQ(Harness.HUD.Screen, Screen.Screen) << Screen.Name;
		// Nothing that comes and goes by chance: no speech bubble.
		Harness.HUD.BubbleTimer = 0.f;
		Harness.HUD.IdleBubbleTimer = 1e6f;

		for (const FCanvasSize& Size : CanvasSizes)
		{
			const std::string SizeName = std::to_string(Size.W) + "x" + std::to_string(Size.H);
			SCOPED_TRACE(std::string(Screen.Name) + " at " + SizeName);
			Harness.SetCanvasSize(Size.W, Size.H);
			Harness.Draw(); // the layout of this size in the rectangles the next frame reads
			FTestRecordingCanvas Sink;
			Harness.Draw(Sink);
			const std::vector<FGroup> Groups =
				Screen.Groups(Harness.HUD, Sink, FindOverlayStart(Sink, float(Size.W), float(Size.H)));
			std::vector<std::string> Faults;
			CheckFrame(Harness.HUD, Sink, Groups, float(Size.W), float(Size.H), Faults);
			for (const std::string& Fault : Faults)
			{
				bool bKnown = false;
				for (size_t K = 0; K < std::size(KnownFaults); ++K)
				{
					if (Matches(KnownFaults[K], Screen.Name, SizeName, Fault))
					{
						bKnown = true;
						SeenKnown.insert(K);
					}
				}
				EXPECT_TRUE(bKnown) << Screen.Name << " at " << SizeName << ": " << Fault;
			}
		}
	}
	for (size_t K = 0; K < std::size(KnownFaults); ++K)
	{
		EXPECT_TRUE(SeenKnown.count(K)) << "no longer happens, drop it from the list: " << KnownFaults[K].Screen
										<< " at " << KnownFaults[K].Size << ": " << KnownFaults[K].Fault;
	}
}
