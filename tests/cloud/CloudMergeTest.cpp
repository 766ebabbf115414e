// The merge of the local and the cloud save, through the HUD and the real client against
// the test service: the table of cases by timestamp and by who asked, the texts the game
// cannot read, a failed write, what a reload does during play and to an adoption, the
// upload at the end of play, and the colours of the cloud's messages.
#include "CloudTestSupport.h"

#include "game/FuzzleColors.h"

#include <optional>
#include <sys/stat.h>

namespace
{
// The tests compare these with the whole of HUD.StatusText, so a change of wording in the game has
// to be made here too. NewerLocalText is expected where the account already had a save that loses
// to the local one, LocalUploadedText where the account had none.
const char* const SyncedText = "CLOUD SAVE SYNCED!";
const char* const NewerLocalText = "NEWER LOCAL SAVE UPLOADED TO CLOUD!";
const char* const LocalUploadedText = "LOCAL SAVE UPLOADED TO CLOUD!";
const char* const ReadyText = "CLOUD ACCOUNT READY - ADOPT A PET!";
const char* const OfflineText = "CLOUD SYNC OFFLINE - USING LOCAL SAVE";

// Save texts of the game's own format.
std::string Header(int32 Silver, bool bHasGame = true)
{
	// The header has no leading semicolon, while the slot parts begin with one, so it must come
	// first when a save text is put together.
	return "v=3;game=" + std::string(bHasGame ? "1" : "0") + ";active=0;silver=" + std::to_string(Silver) +
		   ";gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=0";
}

// A filled slot; TsItem is the whole timestamp item ("" for none).
std::string Pet(int32 Slot, const std::string& Name, const std::string& TsItem, const std::string& Hunger = "78.00")
{
	// The prefix carries the separator: slot 1 gives ";s1.", so the pet item becomes
	// ";s1.pet=Cat".
	const std::string P = ";s" + std::to_string(Slot) + ".";
	std::string Text = P + "game=1" + P + "pet=Cat" + P + "room=0";
	// An empty Hunger leaves the whole item out instead of writing an empty value, which makes a
	// save that lacks a field the running game has.
	if (!Hunger.empty())
	{
		Text += P + "hunger=" + Hunger;
	}
	Text += P + "energy=85.00" + P + "toilet=82.00" + P + "fun=75.00" + P + "health=100.00" + P + "level=1" + P +
			"xp=0" + P + "messes=" + P + "name=" + Name;
	// The item goes in as it is, without the slot prefix, so that a malformed key such as "s0.ts
	// =3000" can be written. The caller must therefore name the right slot itself, as in
	// "s1.ts=2500" for slot 1.
	if (!TsItem.empty())
	{
		Text += ";" + TsItem;
	}
	return Text;
}

std::string EmptySlot(int32 Slot)
{
	return ";s" + std::to_string(Slot) + ".game=0";
}

std::string OnePet(int32 Silver, const std::string& TsItem)
{
	// Two calls with the same arguments give the same bytes. The tests use different coins for the
	// two sides, mostly 50 locally and 70 in the cloud, so HUD.Silver shows afterwards which save
	// was loaded.
	return Header(Silver) + Pet(0, "MOCHI", TsItem) + EmptySlot(1) + EmptySlot(2);
}

// A test first prepares the sign-in, the local file and the service's save, and then starts the
// HUD, because a signed-in start fetches and merges by itself. SettleHttp has to run before the
// outcome is checked.
class CloudMergeTest : public FCloudServiceTest
{
protected:
	void TearDown() override
	{
		// The HUD and its cloud client go before the base fixture takes down what they were
		// running on.
		Harness.reset();
		FCloudServiceTest::TearDown();
	}

	// The HUD starting up on the saved folder as it is.
	AFuzzleHUD& StartHud()
	{
		// The old HUD is destroyed and open requests are settled before a new one is made, so a
		// late answer cannot mix with the new HUD's traffic. A reference returned earlier dangles
		// from here on.
		Harness.reset();
		SettleHttp();
		Harness = std::make_unique<FHudHarness>();
		Harness->HUD.BeginPlay();
		return Harness->HUD;
	}

	// Signed in at start with the same save on disk and in the cloud, merged.
	AFuzzleHUD& StartSyncedHud(const std::string& Text)
	{
		// The checks are EXPECT and not ASSERT because a fatal assertion needs a function that
		// returns void. A failure here is reported, but the calling test runs on.
		EXPECT_TRUE(StoreSignIn("acct", "Alice"));
		WriteLocal(Text);
		Server.SetSave("acct", Text);
		AFuzzleHUD& HUD = StartHud();
		SettleHttp();
		EXPECT_EQ(HUD.StatusText.ToUtf8(), SyncedText);
		return HUD;
	}

	void WriteLocal(const std::optional<std::string>& Text)
	{
		// The old file goes first, so nullopt leaves no save at all, which is not the same as an
		// empty one.
		std::filesystem::remove(SavePath());
		if (Text)
		{
			WriteFileBytes(SavePath(), *Text);
		}
	}

	std::optional<std::string> LocalBytes() const
	{
		if (!std::filesystem::exists(SavePath()))
		{
			return std::nullopt;
		}
		return ReadFileBytes(SavePath());
	}

	int32 Puts() const { return Server.GetPutCount("acct"); }

	// A save with Silver coins, 3 s of frames for its debounced upload, then the end of
	// play with its own last upload; every answer waited for.
	static void SaveThenQuit(AFuzzleHUD& HUD, int32 Silver)
	{
		// The changed coins make the new save differ from the one last synced, and let a test find
		// it again by an item such as ";silver=77;". Thirty steps of ClientStep make the 3 s, and
		// settling inside the loop lets each answer arrive before the next frame.
		HUD.Silver = Silver;
		HUD.WriteSave();
		for (int32 I = 0; I < 30; ++I)
		{
			HUD.Tick(ClientStep);
			SettleHttp();
		}
		HUD.EndPlay(EEndPlayReason::Quit);
		SettleHttp();
	}

	// The clock stands at 1700000000, so stamps such as 1000 lie far in the past and 1800000000
	// lies ahead of it.
	FScopedTestClock Clock{1.7e9};
	std::unique_ptr<FHudHarness> Harness;
};

TEST_F(CloudMergeTest, MergeTable)
{
	// At start the save with the highest slot timestamp wins, and a tie goes to the cloud. In M10
	// the local slots hold 1500 and 2500, so 2500 beats the cloud's 2000 and the local save goes
	// up. A stamp that is missing, negative or unreadable loses to 1000. When the player asked,
	// the cloud wins even with 1000 against 2000.
	const std::string Local1000 = OnePet(50, "s0.ts=1000");
	enum class EFile
	{
		Local,
		Cloud,
		None,
	};
	struct FCase
	{
		const char* Name;
		bool bUserInitiated;
		std::optional<std::string> Local;
		std::optional<std::string> Cloud; // none: the account has no save
		EFile File;
		// In M9 there is no save on either side, so the 50 there is the HUD's own starting amount.
		int32 Silver;
		const char* Message;
		int32 Puts; // the local text, once
	} Cases[] = {
		{"M1 the same text", false, Local1000, Local1000, EFile::Local, 50, SyncedText, 0},
		{"M2 a tie goes to the cloud", false, Local1000, OnePet(70, "s0.ts=1000"), EFile::Cloud, 70, SyncedText, 0},
		{"M3 the local save is newer", false, OnePet(50, "s0.ts=2000"), OnePet(70, "s0.ts=1000"), EFile::Local, 50,
			NewerLocalText, 1},
		{"M4 asked for: the cloud wins", true, OnePet(50, "s0.ts=2000"), OnePet(70, "s0.ts=1000"), EFile::Cloud, 70,
			SyncedText, 0},
		{"M5 an empty game", false, Header(50, false) + EmptySlot(0) + EmptySlot(1) + EmptySlot(2),
			OnePet(70, "s0.ts=1000"), EFile::Cloud, 70, SyncedText, 0},
		{"M6 a cloud save without a timestamp", false, Local1000, OnePet(70, ""), EFile::Local, 50, NewerLocalText, 1},
		{"M7 no local file", false, std::nullopt, OnePet(70, "s0.ts=1000"), EFile::Cloud, 70, SyncedText, 0},
		{"M8 no cloud save", false, Local1000, std::nullopt, EFile::Local, 50, LocalUploadedText, 1},
		{"M9 neither", false, std::nullopt, std::nullopt, EFile::None, 50, ReadyText, 0},
		{"M10 the newest slot counts", false,
			Header(50) + Pet(0, "MOCHI", "s0.ts=1500") + Pet(1, "BEAN", "s1.ts=2500") + EmptySlot(2),
			OnePet(70, "s0.ts=2000"), EFile::Local, 50, NewerLocalText, 1},
		{"M11 equal but for letter case", false,
			Header(50) + Pet(0, "MOCHI", "s0.ts=1000") + Pet(1, "Bo", "s1.ts=900") + EmptySlot(2),
			Header(50) + Pet(0, "MOCHI", "s0.ts=1000") + Pet(1, "BO", "s1.ts=900") + EmptySlot(2), EFile::Local, 50,
			SyncedText, 0},
		{"M12 an upper-case slot key still has a timestamp", false, Local1000,
			OnePet(70, "s0.ts=900") + ";S1.game=1;S1.ts=3000", EFile::Cloud, 70, SyncedText, 0},
		{"M13 a blank before = hides the timestamp", false, Local1000, OnePet(70, "s0.ts =3000"), EFile::Local, 50,
			NewerLocalText, 1},
		{"M14 a negative timestamp", false, Local1000, OnePet(70, "s0.ts=-5"), EFile::Local, 50, NewerLocalText, 1},
		{"a timestamp that is no number", false, Local1000, OnePet(70, "s0.ts=inf"), EFile::Local, 50,
			NewerLocalText, 1},
		{"a key ending in ts without the point", false, Local1000, OnePet(70, "s0.ts=900") + ";s0.pets=3000",
			EFile::Local, 50, NewerLocalText, 1},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.Reset();
		// The previous case's HUD goes before the files are prepared, so it cannot touch the save
		// of this case.
		Harness.reset();
		if (!C.bUserInitiated)
		{
			ASSERT_TRUE(StoreSignIn("acct", "Alice"));
		}
		else
		{
			// Without a stored sign-in the HUD starts signed out and does not merge, which leaves
			// the fetch after Link as the first one.
			std::filesystem::remove(AuthPath());
		}
		WriteLocal(C.Local);
		Server.SetSave("acct", C.Cloud);
		// Counted before the HUD starts, because the start itself may already upload.
		const int32 PutsBefore = Puts();

		AFuzzleHUD& HUD = StartHud();
		if (C.bUserInitiated)
		{
			// The first fetch after a link is the player's own request.
			ASSERT_TRUE(Link(HUD.CloudClient, "acct", "Alice"));
		}
		SettleHttp();

		const std::optional<std::string> File = LocalBytes();
		switch (C.File)
		{
		case EFile::Local:
			EXPECT_EQ(File, C.Local);
			break;
		case EFile::Cloud:
			EXPECT_EQ(File, C.Cloud);
			break;
		case EFile::None:
			EXPECT_FALSE(File.has_value());
			break;
		}
		EXPECT_EQ(HUD.Silver, C.Silver);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), C.Message);
		ExpectColor(HUD.StatusColor, UiGreen);
		EXPECT_EQ(Puts() - PutsBefore, C.Puts);
		// The last synced text is the one the service holds, not necessarily the one on disk. In
		// M11 the file keeps the local "Bo" while the synced text is the cloud's, with "BO". M9
		// has no text on either side and checks nothing here.
		if (C.Puts == 1)
		{
			EXPECT_EQ(Server.GetSave("acct"), C.Local);
			EXPECT_EQ(FCloudClientProbe::LastSynced(HUD.CloudClient).ToUtf8(), *C.Local);
		}
		else if (C.Cloud)
		{
			EXPECT_EQ(FCloudClientProbe::LastSynced(HUD.CloudClient).ToUtf8(), *C.Cloud);
		}
	}
}

TEST_F(CloudMergeTest, AnEqualTextIsNotWrittenAgain)
{
	const std::string Text = OnePet(50, "s0.ts=1000");
	ASSERT_TRUE(StoreSignIn("acct", "Alice"));
	WriteLocal(Text);
	Server.SetSave("acct", Text);
	// A rewrite would leave the same bytes, so comparing the content could not reveal it; the
	// inode number can.
	struct stat Before;
	ASSERT_EQ(stat(SavePath().c_str(), &Before), 0);
	StartHud();
	SettleHttp();
	struct stat After;
	ASSERT_EQ(stat(SavePath().c_str(), &After), 0);
	// Every write replaces the file with a new one.
	EXPECT_EQ(After.st_ino, Before.st_ino) << "the save was written again";
}

TEST_F(CloudMergeTest, NoCloudSaveInAnyForm)
{
	const std::string Local = OnePet(50, "s0.ts=1000");
	for (const FCloudTestServer::ENoSaveForm Form :
		{FCloudTestServer::ENoSaveForm::Null, FCloudTestServer::ENoSaveForm::Omitted, FCloudTestServer::ENoSaveForm::Empty})
	{
		SCOPED_TRACE(int(Form));
		Server.Reset();
		// The form is set after Reset, so that the reset cannot undo it.
		Server.SetNoSaveForm(Form);
		ASSERT_TRUE(StoreSignIn("acct", "Alice"));
		WriteLocal(Local);
		AFuzzleHUD& HUD = StartHud();
		SettleHttp();
		EXPECT_EQ(HUD.StatusText.ToUtf8(), LocalUploadedText);
		EXPECT_EQ(Server.GetSave("acct"), Local);
	}
}

TEST_F(CloudMergeTest, UploadMessagesWaitForTheAnswer)
{
	ASSERT_TRUE(StoreSignIn("acct", "Alice"));
	WriteLocal(OnePet(50, "s0.ts=1000"));
	Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	AFuzzleHUD& HUD = StartHud();
	// This returns once the service has counted the upload while its answer is still held back,
	// which is the moment at which a message shown too early would be visible.
	ASSERT_TRUE(PumpHttpUntil([this] { return Count(ECloudEndpoint::PutSave) == 1; }));
	EXPECT_NE(HUD.StatusText.ToUtf8(), LocalUploadedText) << "shown before the service stored it";
	SettleHttp();
	EXPECT_EQ(HUD.StatusText.ToUtf8(), LocalUploadedText);

	// A refused upload of the merge says so, and nothing counts as synced.
	struct FCase
	{
		const char* Name;
		FCloudFault Fault;
	} Cases[] = {
		{"500", FCloudFault::Answer(500, "oops")},
		{"dropped", FCloudFault::Act(FCloudFault::EAction::Drop)},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.Reset();
		ASSERT_TRUE(StoreSignIn("acct", "Alice"));
		// The local 2000 beats the cloud's 1000, so the merge has to upload and runs into the
		// fault.
		WriteLocal(OnePet(50, "s0.ts=2000"));
		Server.SetSave("acct", OnePet(70, "s0.ts=1000"));
		Server.AddFault(ECloudEndpoint::PutSave, C.Fault);
		AFuzzleHUD& Again = StartHud();
		SettleHttp();
		EXPECT_EQ(Again.StatusText.ToUtf8(), OfflineText);
		ExpectColor(Again.StatusColor, UiOrange);
		EXPECT_TRUE(FCloudClientProbe::LastSynced(Again.CloudClient).IsEmpty());
	}
}

TEST_F(CloudMergeTest, ASaveOfANewerGameIsNeitherTakenNorOverwritten)
{
	const std::string Local = OnePet(50, "s0.ts=1000");
	// With 5000 against 1000 this save would win by its timestamp, and it would win when asked for
	// as well, so it can be refused only for its v=4.
	const std::string Newer = "v=4;game=1;silver=900;s0.game=1;s0.pet=Cat;s0.ts=5000";
	for (const bool bUserInitiated : {true, false})
	{
		SCOPED_TRACE(bUserInitiated ? "asked for" : "at start");
		Server.Reset();
		std::filesystem::remove(AuthPath());
		if (!bUserInitiated)
		{
			ASSERT_TRUE(StoreSignIn("acct", "Alice"));
		}
		WriteLocal(Local);
		Server.SetSave("acct", Newer);
		AFuzzleHUD& HUD = StartHud();
		if (bUserInitiated)
		{
			ASSERT_TRUE(Link(HUD.CloudClient, "acct", "Alice"));
		}
		SettleHttp();

		EXPECT_EQ(LocalBytes(), Local);
		EXPECT_TRUE(HUD.bHasGame);
		EXPECT_EQ(HUD.Silver, 50);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "CLOUD SAVE NEEDS A NEWER GAME - SYNC PAUSED");
		ExpectColor(HUD.StatusColor, UiOrange);

		// Saves go on on disk, but none goes up to replace the newer game's.
		SaveThenQuit(HUD, 77);
		EXPECT_EQ(Server.GetSave("acct"), Newer);
		EXPECT_NE(LocalBytes()->find(";silver=77;"), std::string::npos);
	}
}

TEST_F(CloudMergeTest, ACloudSaveThatCannotBeWrittenIsNotTaken)
{
	ASSERT_TRUE(StoreSignIn("acct", "Alice"));
	// The save file's place is taken by a folder: nothing can be written there.
	std::filesystem::remove(SavePath());
	std::filesystem::create_directory(SavePath());
	Server.SetSave("acct", OnePet(70, "s0.ts=1000"));
	AFuzzleHUD& HUD = StartHud();
	SettleHttp();
	EXPECT_NE(HUD.StatusText.ToUtf8(), SyncedText);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "COULD NOT SAVE THE GAME - CHECK THE DISK");
	// Nothing could be loaded from a folder, so 50 is the starting amount; 70 would mean that the
	// cloud's text was taken all the same.
	EXPECT_EQ(HUD.Silver, 50) << "reloaded from a save that is not on disk";
	EXPECT_TRUE(FCloudClientProbe::LastSynced(HUD.CloudClient).IsEmpty());
	std::filesystem::remove_all(SavePath());
}

TEST_F(CloudMergeTest, ANewerCloudSaveThatCannotBeWrittenIsNeverOverwrittenByAnOlderGame)
{
	// The local game's newest ts is 1.7e9 (and the clock stands there).
	const std::string Local = OnePet(50, "s0.ts=1700000000");
	struct FCase
	{
		const char* Name;
		bool bUserInitiated; // SYNC NOW takes the cloud's whatever its age
		std::string Cloud;
		// Once the cloud's save could not be written, the local game may go up only if it is the
		// newer one: 1700000000 may replace 1600000000 but not 1800000000.
		bool bLocalGoesUp;
	} Cases[] = {
		{"the cloud's is newer", false, OnePet(70, "s0.ts=1800000000"), false},
		{"the cloud's is older, asked for", true, OnePet(70, "s0.ts=1600000000"), true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.Reset();
		ASSERT_TRUE(StoreSignIn("acct", "Alice"));
		WriteLocal(Local);
		Server.SetSave("acct", C.Cloud);
		if (C.bUserInitiated)
		{
			// At start the local save goes up; the cloud's comes back before SYNC NOW.
			AFuzzleHUD& First = StartHud();
			SettleHttp();
			ASSERT_EQ(First.StatusText.ToUtf8(), NewerLocalText);
			Server.SetSave("acct", C.Cloud);
		}
		else
		{
			// The delay leaves time for the HUD to load the local file and for the folder to take
			// its place before the cloud's answer arrives.
			Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
		}
		// The asked-for case goes on with the HUD that has already synced; a second StartHud would
		// merge again and destroy it.
		AFuzzleHUD& HUD = C.bUserInitiated ? Harness->HUD : StartHud();
		// The saved folder stops taking writes before the cloud's save arrives.
		std::filesystem::remove(SavePath());
		std::filesystem::create_directory(SavePath());
		if (C.bUserInitiated)
		{
			HUD.CloudClient.FetchSave(true);
		}
		SettleHttp();
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "COULD NOT SAVE THE GAME - CHECK THE DISK");
		EXPECT_EQ(HUD.Silver, 50);
		const int32 PutsBefore = Puts();

		SaveThenQuit(HUD, 51);
		if (C.bLocalGoesUp)
		{
			EXPECT_GT(Puts(), PutsBefore);
			EXPECT_NE(Server.GetSave("acct").value_or("").find(";silver=51;"), std::string::npos);
		}
		else
		{
			EXPECT_EQ(Puts(), PutsBefore) << "the older game went up over the newer one";
			EXPECT_EQ(Server.GetSave("acct"), C.Cloud);
		}
		// The HUD goes first, then the folder, so that the next case can put a plain file at the
		// same path.
		Harness.reset();
		std::filesystem::remove_all(SavePath());
	}
}

TEST_F(CloudMergeTest, AWaitingUploadIsDroppedWhenTheCloudIsTaken)
{
	AFuzzleHUD& HUD = StartSyncedHud(OnePet(50, "s0.ts=1000"));
	const int32 PutsBefore = Puts();

	HUD.Silver = 99;
	HUD.WriteSave();
	ASSERT_TRUE(FCloudClientProbe::IsUploadPending(HUD.CloudClient));
	Server.SetSave("acct", OnePet(70, "s0.ts=5000"));
	// Asked for by the player, the fetch takes the cloud's save whatever the timestamps say. The
	// waiting upload with 99 coins must go with it, or it would replace the save just taken.
	HUD.CloudClient.FetchSave(true);
	SettleHttp();
	EXPECT_FALSE(FCloudClientProbe::IsUploadPending(HUD.CloudClient));
	// Three seconds of frames pass the debounce, so an upload that was still waiting would show up
	// in the count.
	for (int32 I = 0; I < 30; ++I)
	{
		HUD.Tick(ClientStep);
		SettleHttp();
	}
	EXPECT_EQ(Puts(), PutsBefore);
	EXPECT_EQ(HUD.Silver, 70);
}

TEST_F(CloudMergeTest, AReloadDuringPlayKeepsWhatTheCloudLacks)
{
	WriteLocal(OnePet(50, "s0.ts=1000"));
	// The cloud's pet has no hunger item, so the reload has to keep the 42.5 of the running game
	// while it takes the 70 coins. Its older stamp, 900 against 1000, does not matter because
	// linking counts as the player's request.
	Server.SetSave("acct", Header(70) + Pet(0, "MOCHI", "s0.ts=900", "") + EmptySlot(1) + EmptySlot(2));
	AFuzzleHUD& HUD = StartHud();
	HUD.SwitchToSlot(0);
	ASSERT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	HUD.Hunger = 42.5f;
	ASSERT_TRUE(Link(HUD.CloudClient, "acct", "Alice"));
	SettleHttp();
	EXPECT_EQ(HUD.StatusText.ToUtf8(), SyncedText);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	EXPECT_EQ(HUD.Silver, 70);
	EXPECT_FLOAT_EQ(HUD.Hunger, 42.5f);
}

TEST_F(CloudMergeTest, AReloadThatLeavesNoPetEndsPlay)
{
	WriteLocal(OnePet(50, "s0.ts=1000"));
	// This save has neither a game nor a pet, yet it replaces the local one because the player
	// asked, so the slot being played becomes empty.
	const std::string NoPets = Header(70, false) + EmptySlot(0) + EmptySlot(1) + EmptySlot(2);
	Server.SetSave("acct", NoPets);
	AFuzzleHUD& HUD = StartHud();
	HUD.SwitchToSlot(0);
	ASSERT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	ASSERT_TRUE(Link(HUD.CloudClient, "acct", "Alice"));
	SettleHttp();
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	EXPECT_FALSE(HUD.bHasGame);
	EXPECT_EQ(HUD.Silver, 70);
	EXPECT_TRUE(HUD.CloudClient.IsSignedIn());
}

TEST_F(CloudMergeTest, AnAdoptionNeverReplacesAPetFromTheCloud)
{
	struct FCase
	{
		const char* Name;
		std::string Cloud;
		// The selection was opened for slot 0 while it was free, and the merge then puts MOCHI
		// there. The adoption has to look for a free slot again: slot 1 in the first case, none in
		// the second.
		int32 ExpectSlot; // -1: refused
	} Cases[] = {
		{"the next slot", Header(300) + Pet(0, "MOCHI", "s0.ts=1000") + EmptySlot(1) + EmptySlot(2), 1},
		{"every slot filled",
			Header(300) + Pet(0, "MOCHI", "s0.ts=1000") + Pet(1, "BEAN", "s1.ts=1000") + Pet(2, "PIP", "s2.ts=1000"),
			-1},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.Reset();
		std::filesystem::remove(AuthPath());
		WriteLocal(std::nullopt);
		Server.SetSave("acct", C.Cloud);
		AFuzzleHUD& HUD = StartHud();
		// PLAY without a game opens the selection for slot 0.
		HUD.OnMainMenuItem(0);
		ASSERT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
		ASSERT_TRUE(Link(HUD.CloudClient, "acct", "Alice"));
		SettleHttp();
		ASSERT_EQ(HUD.StatusText.ToUtf8(), SyncedText);

		HUD.Adopt(2);
		FString Kept;
		int32 Kind = 0;
		int32 Level = 0;
		ASSERT_TRUE(HUD.GetSlotSummary(0, Kind, Kept, Level));
		EXPECT_TRUE(Kept.Equals(FString(u"MOCHI"))) << Kept.ToUtf8();
		if (C.ExpectSlot >= 0)
		{
			EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
			EXPECT_EQ(HUD.ActiveSlot, C.ExpectSlot);
			EXPECT_EQ(HUD.Kind, 2);
			// The cloud brought 300 coins and the adoption takes 250, which leaves 50.
			EXPECT_EQ(HUD.Silver, 50) << "the price of a second pet";
		}
		else
		{
			EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
			EXPECT_EQ(HUD.StatusText.ToUtf8(), "NO FREE SLOT LEFT - RELEASE A PET TO ADOPT");
			EXPECT_EQ(HUD.Silver, 300);
			// A refused adoption costs nothing and writes nothing, so the file still holds the
			// cloud's text byte for byte.
			EXPECT_EQ(LocalBytes(), C.Cloud);
		}
	}
}

TEST_F(CloudMergeTest, TheEndOfPlayUploadsAtOnce)
{
	AFuzzleHUD& HUD = StartSyncedHud(OnePet(50, "s0.ts=1000"));
	// WriteSave is not called after this change, so the 61 coins reach the disk and the cloud only
	// if EndPlay saves by itself.
	HUD.Silver = 61;
	const int32 PutsBefore = Puts();

	HUD.EndPlay(EEndPlayReason::Quit);
	EXPECT_FALSE(FCloudClientProbe::IsUploadPending(HUD.CloudClient)) << "the final upload waits for the debounce";
	SettleHttp();
	EXPECT_EQ(Puts(), PutsBefore + 1);
	EXPECT_EQ(Server.GetSave("acct"), LocalBytes());
	EXPECT_NE(LocalBytes()->find(";silver=61;"), std::string::npos);
	// The client is ticked directly because the HUD's play has ended; three more seconds must not
	// bring a second upload.
	for (int32 I = 0; I < 30; ++I)
	{
		HUD.CloudClient.Tick(ClientStep);
		SettleHttp();
	}
	EXPECT_EQ(Puts(), PutsBefore + 1);
}

TEST_F(CloudMergeTest, TheEndOfPlayUploadsTheGameWhenItCouldNotBeWritten)
{
	ASSERT_TRUE(StoreSignIn("acct", "Alice"));
	std::filesystem::remove(SavePath());
	std::filesystem::create_directory(SavePath());
	AFuzzleHUD& HUD = StartHud();
	SettleHttp();
	HUD.Silver = 62;
	HUD.EndPlay(EEndPlayReason::Quit);
	SettleHttp();
	// The disk holds no text to compare with, so the upload is checked against what the HUD builds
	// from memory. The standing clock keeps the time the same for both.
	EXPECT_EQ(Server.GetSave("acct"), HUD.BuildSaveText().ToUtf8());
	std::filesystem::remove_all(SavePath());
}

TEST_F(CloudMergeTest, ASignInThatCannotBeStoredIsTheLastWordAfterTheMerge)
{
	// The config folder would have to be made inside a plain file: no key can be kept.
	const FString Blocker = Saved.GetConfig().File(u"not-a-folder");
	WriteFileBytes(Blocker.ToUtf8(), "x");
	FScopedCommandLine NoKey(FString(u"-ConfigDir=") + Blocker + u"/config/ " + FCommandLine::Get());
	std::filesystem::remove(AuthPath());
	Server.SetSave("acct", OnePet(70, "s0.ts=1000"));
	AFuzzleHUD& HUD = StartHud();
	ASSERT_TRUE(Link(HUD.CloudClient, "acct", "Alice"));
	SettleHttp();
	// The 70 coins prove that the merge ran. Its own message would be the synced text, so the
	// warning has to come after it or it would be lost.
	EXPECT_EQ(HUD.Silver, 70) << "the merge did not run";
	EXPECT_EQ(HUD.StatusText.ToUtf8(), FString(FFuzzleCloudClient::SignInNotStoredText).ToUtf8());
	ExpectColor(HUD.StatusColor, UiOrange);
	EXPECT_FALSE(AuthFileExists());
}

TEST_F(CloudMergeTest, TheClientsMessagesShowInTheirColours)
{
	// An error of the client: the stored session has expired at the service.
	ASSERT_TRUE(StoreSignIn("acct", "Alice"));
	Server.ExpireSession("acct");
	AFuzzleHUD& HUD = StartHud();
	SettleHttp();
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "CLOUD SESSION EXPIRED - RE-LINK IN SETTINGS");
	ExpectColor(HUD.StatusColor, UiOrange);
	// No frame has run since the message appeared, so the timer still has its full length.
	EXPECT_FLOAT_EQ(HUD.StatusTimer, 3.2f);

	// A message that is no error, looked at while the fetch after the link is held back.
	HUD.CloudClient.StartLink();
	SettleHttp();
	ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Alice"));
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	// Each step waits for the poll alone. SettleHttp would also wait for the delayed fetch, and
	// the merge's message would then replace the one looked for here.
	for (int32 I = 0; I < 30 && !HUD.CloudClient.IsSignedIn(); ++I)
	{
		HUD.Tick(ClientStep);
		PumpHttpUntil([&HUD] { return !FCloudClientProbe::IsPollInFlight(HUD.CloudClient); });
	}
	ASSERT_TRUE(HUD.CloudClient.IsSignedIn());
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "CLOUD LINKED: ALICE");
	ExpectColor(HUD.StatusColor, UiGreen);
	SettleHttp();
}
}
