// The settings overlay's cloud line driven by the pointer through real frames against the
// test service: local only, requesting, linking (OPEN WEB, CANCEL), signed in (SYNC NOW,
// SIGN OUT), with the texts the player reads and the requests that go out.
#include "CloudTestSupport.h"
#include "PixelTextReadback.h"

#include "game/FuzzleColors.h"

namespace
{
class CloudSettingsTest : public FCloudServiceTest
{
protected:
	void SetUp() override
	{
		FCloudServiceTest::SetUp();
		HUD.BeginPlay();
		HUD.OnMainMenuItem(2); // OPTIONS
		Frame();
	}

	void TearDown() override
	{
		HUD.CloudClient.ResetLink();
		FCloudServiceTest::TearDown();
	}

	// One frame at 10 frames per second, its answers run, then drawn and read back.
	void Frame()
	{
		Harness.Tick(ClientStep);
		SettleHttp();
		DrawOnly();
	}

	// A draw without a tick, while an answer is held back.
	void DrawOnly()
	{
		Sink.Clear();
		Harness.Draw(Sink);
		Texts = ReadPixelTexts(Sink, HUD.FontAtlas.get());
	}

	void Press(const FFuzzleRect& Rect)
	{
		ASSERT_GT(Rect.W, 0.f);
		Harness.Click(Rect.X + Rect.W / 2.f, Rect.Y + Rect.H / 2.f);
	}

	// The text at the right end of the CLOUD SYNC line ("" when none).
	std::string CloudState(FLinearColor* OutColor = nullptr) const
	{
		const FReadText* Label = FindReadText(Texts, FString(u"CLOUD SYNC"));
		if (!Label)
		{
			return "<no cloud line>";
		}
		for (const FReadText& T : Texts)
		{
			if (&T != Label && T.Y == Label->Y)
			{
				if (OutColor)
				{
					*OutColor = T.Color;
				}
				return T.Text.ToUtf8();
			}
		}
		return std::string();
	}

	bool Shows(const char16_t* Text) const { return FindReadText(Texts, FString(Text)) != nullptr; }

	void ExpectStatus(const std::string& Text, const FLinearColor& Color) const
	{
		EXPECT_EQ(HUD.StatusText.ToUtf8(), Text);
		ExpectColor(HUD.StatusColor, Color);
	}

	FScopedTestClock Clock{1.7e9};
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	FTestRecordingCanvas Sink;
	std::vector<FReadText> Texts;
};

TEST_F(CloudSettingsTest, LinkCancelLinkAgainSyncAndSignOut)
{
	FLinearColor Color;
	EXPECT_EQ(CloudState(&Color), "LOCAL ONLY");
	ExpectColor(Color, UiMuted);
	ASSERT_TRUE(Shows(u"LINK CLOUD ACCOUNT"));

	// LINK: while the code is on its way the line stays local, and a second press sends nothing.
	Server.AddFault(ECloudEndpoint::Start, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	Press(HUD.CloudButtonRect);
	ExpectStatus("REQUESTING CLOUD LINK CODE...", UiGreen);
	DrawOnly();
	EXPECT_EQ(CloudState(), "LOCAL ONLY");
	Press(HUD.CloudButtonRect);
	Frame();
	EXPECT_EQ(Count(ECloudEndpoint::Start), 1u);
	const std::string FirstCode = LastCode();
	EXPECT_EQ(CloudState(&Color), "CODE " + FirstCode);
	ExpectColor(Color, UiGold);
	EXPECT_TRUE(Shows(u"OPEN WEB"));
	EXPECT_TRUE(Shows(u"CANCEL"));
	ASSERT_EQ(Launched().size(), 1u);
	EXPECT_EQ(Launched()[0], Server.GetBaseUrl() + "/verify?code=" + FirstCode);

	// OPEN WEB opens the page again and shows the code.
	Press(HUD.CloudButtonRect);
	EXPECT_EQ(Launched().size(), 2u);
	ExpectStatus("APPROVE CODE " + FirstCode + " IN YOUR BROWSER", UiGold);

	// CANCEL drops the code.
	Press(HUD.CloudSecondButtonRect);
	ExpectStatus("CLOUD LINK CANCELLED", UiCream);
	Frame();
	EXPECT_EQ(CloudState(), "LOCAL ONLY");
	const size_t Polls = Count(ECloudEndpoint::Poll);
	for (int32 I = 0; I < 30; ++I)
	{
		Frame();
	}
	EXPECT_EQ(Count(ECloudEndpoint::Poll), Polls) << "polled for a cancelled code";

	// LINK again, approved in the browser with a long name.
	Press(HUD.CloudButtonRect);
	Frame();
	ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Maximilian Fuzzleton"));
	for (int32 I = 0; I < 30 && !HUD.CloudClient.IsSignedIn(); ++I)
	{
		Frame();
	}
	ASSERT_TRUE(HUD.CloudClient.IsSignedIn());
	Frame();
	EXPECT_EQ(CloudState(&Color), "MAXIMILIAN FUZ");
	ExpectColor(Color, UiGreen);
	EXPECT_TRUE(Shows(u"SYNC NOW"));
	EXPECT_TRUE(Shows(u"SIGN OUT"));
	ExpectStatus("CLOUD ACCOUNT READY - ADOPT A PET!", UiGreen);

	// SYNC NOW fetches as the player's own request.
	const size_t Fetches = Count(ECloudEndpoint::GetSave);
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 200));
	Press(HUD.CloudButtonRect);
	ExpectStatus("SYNCING WITH CLOUD...", UiGold);
	// Pressed again while that fetch is out: the message, and no second fetch.
	Press(HUD.CloudButtonRect);
	ExpectStatus("SYNCING WITH CLOUD...", UiGold);
	Frame();
	EXPECT_EQ(Count(ECloudEndpoint::GetSave), Fetches + 1);
	ExpectStatus("CLOUD ACCOUNT READY - ADOPT A PET!", UiGreen);

	// SIGN OUT.
	Press(HUD.CloudSecondButtonRect);
	ExpectStatus("SIGNED OUT OF CLOUD SYNC", UiGreen);
	EXPECT_FALSE(AuthFileExists());
	Frame();
	EXPECT_EQ(CloudState(), "LOCAL ONLY");
	EXPECT_EQ(Count(ECloudEndpoint::Logout), 1u);
	EXPECT_TRUE(HUD.bSettingsOpen);
}

TEST_F(CloudSettingsTest, ACodeThatExpiresGoesBackToLocalOnly)
{
	FStartOptions Options;
	Options.ExpiresIn = 1.0;
	Server.SetStartOptions(Options);
	Press(HUD.CloudButtonRect);
	Frame();
	ASSERT_EQ(CloudState(), "CODE " + LastCode());
	for (int32 I = 0; I < 12; ++I)
	{
		Frame();
	}
	EXPECT_EQ(CloudState(), "LOCAL ONLY");
	ExpectStatus("LINK CODE EXPIRED - TRY AGAIN", UiOrange);
}
}
