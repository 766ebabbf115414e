// The save file: the exact bytes written, the round trip, the version, legacy and slot
// rules of the reader, the loader's clamps, the text encodings, and what a failed or
// killed write leaves on disk.
#include "FileBytesSupport.h"
#include "HudTestSupport.h"

#include "engine/FileHelper.h"
#include "engine/Paths.h"
#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr double TestNow = 1700000000.0; // Unix seconds the clock is pinned to

// Key order, two decimals for needs and volumes, and the ts of TestNow are all part of the
// comparison. Change this text together with TestNow. Other tests also use it as a valid save to
// pad or to load.
const char* NewCatAtTestNow =
	"v=3;game=1;active=0;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=0;"
	"s0.game=1;s0.pet=Cat;s0.room=0;s0.hunger=78.00;s0.energy=85.00;s0.toilet=82.00;s0.fun=75.00;"
	"s0.health=100.00;s0.level=1;s0.xp=0;s0.messes=;s0.name=SNOWBALL;s0.ts=1700000000;s1.game=0;s2.game=0";

bool Exists(const std::string& Path)
{
	return std::filesystem::exists(Path);
}

// Every file in the folder but the save itself (temporary files, kept copies).
std::vector<std::string> OtherFiles(const std::string& Dir)
{
	// Holds bare file names in whatever order the folder gives them, so compare the list directly
	// only when at most one entry is expected, and otherwise compare its size.
	std::vector<std::string> Out;
	for (const auto& Entry : std::filesystem::directory_iterator(Dir))
	{
		if (Entry.path().filename() != "FuzzleSave.txt")
		{
			Out.push_back(Entry.path().filename().string());
		}
	}
	return Out;
}

std::string ToUtf8(const FString& S)
{
	return S.ToUtf8();
}

// WriteSave while no file may grow beyond Bytes, as on a full disk: a write gets that far
// and then fails.
bool WriteSaveWithFilesOfAtMost(AFuzzleHUD& HUD, rlim_t Bytes)
{
	bool bWritten = false;
	WithFilesOfAtMost(Bytes, [&] { bWritten = HUD.WriteSave(); });
	return bWritten;
}

// Dir gives each test its own save folder and Clock pins the time, both set up before the HUD in
// Harness is built. Tests often create further AFuzzleHUD objects; these read and write the same
// file, so a fresh one stands for the next start of the game.
class SaveFileTest : public testing::Test
{
protected:
	FScopedSavedDir Dir;
	FScopedTestClock Clock{TestNow};
	FHudHarness Harness;
	// An alias for the harness's HUD, so it must stay declared after Harness.
	AFuzzleHUD& HUD = Harness.HUD;

	std::string SavePath() const { return Dir.File("FuzzleSave.txt"); }
	std::string SaveBytes() const { return ReadFileBytes(SavePath()); }
	void GiveNewCat(int32 Slot)
	{
		// The record only marks the slot as taken. For the active slot WriteSave takes the pet's
		// values from the HUD's live fields, which is why one key is enough to get a full set in
		// the file.
		HUD.Slots[Slot].Add(u"pet", u"Cat");
		HUD.ActiveSlot = Slot;
	}
	// Reads Text as the save file into a fresh HUD.
	bool ReadText(AFuzzleHUD& Into, const std::string& Text)
	{
		WriteFileBytes(SavePath(), Text);
		return Into.ReadSave();
	}
};
}

// ---------------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------------

TEST_F(SaveFileTest, NewCatOnThePlayScreenWritesTheExactText)
{
	// A fraction of a second on the clock: ts holds whole seconds.
	Clock.Set(TestNow + 0.25);
	GiveNewCat(0);
	HUD.Screen = EFuzzleScreen::Playing;

	EXPECT_TRUE(HUD.WriteSave());

	EXPECT_EQ(SaveBytes(), NewCatAtTestNow);
	EXPECT_EQ(ToUtf8(HUD.BuildSaveText()), NewCatAtTestNow);
	EXPECT_TRUE(HUD.bHasGame);
	// The fraction stays in memory; only the text is rounded to whole seconds.
	EXPECT_DOUBLE_EQ(HUD.ActiveTimestamp, TestNow + 0.25);
	EXPECT_TRUE(OtherFiles(Dir.Path).empty());
}

// WriteSave works out bHasGame from the slots. Set to true by hand with no slot taken, it comes
// back false, and the file says game=0.
TEST_F(SaveFileTest, GameWithoutPetsWritesOnlyTheHeaderAndThreeEmptySlots)
{
	HUD.bHasGame = true;
	EXPECT_TRUE(HUD.WriteSave());
	EXPECT_EQ(SaveBytes(), "v=3;game=0;active=0;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;"
						   "huntbest=0;s0.game=0;s1.game=0;s2.game=0");
	EXPECT_FALSE(HUD.bHasGame);
}

// The live pet goes into the active slot only if that slot is already taken, so writing with an
// empty one creates no pet. Slot 0 has two keys and gets just those two, with its name left in
// lower case. The header keeps active=1 although that slot is empty.
TEST_F(SaveFileTest, EmptyActiveSlotIsNotFilledAndOtherSlotsAreWrittenAsTheyAre)
{
	HUD.Slots[0].Add(u"pet", u"Dog");
	HUD.Slots[0].Add(u"name", u"rex");
	HUD.ActiveSlot = 1;
	HUD.Screen = EFuzzleScreen::Playing;

	EXPECT_TRUE(HUD.WriteSave());

	EXPECT_TRUE(HUD.Slots[1].IsEmpty());
	EXPECT_EQ(SaveBytes(), "v=3;game=1;active=1;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;"
						   "huntbest=0;s0.game=1;s0.pet=Dog;s0.name=rex;s1.game=0;s2.game=0");
}

// On the play screen the stored time moves to now. Elsewhere a stored time is written back as it
// is, so saving from a menu does not wipe out the time spent away. With none stored, the file gets
// the current time while the field stays 0.
TEST_F(SaveFileTest, TimestampIsNowOnlyOnThePlayScreen)
{
	struct FCase
	{
		const char* Name;
		EFuzzleScreen Screen;
		double Stored;
		const char* ExpectedTs;
		double ExpectedStored;
	} Cases[] = {
		{"play screen", EFuzzleScreen::Playing, 1234.0, "s0.ts=1700000000", TestNow},
		{"title with a stored time", EFuzzleScreen::MainMenu, 1234.0, "s0.ts=1234", 1234.0},
		{"slots screen with none", EFuzzleScreen::FuzzleSlots, 0.0, "s0.ts=1700000000", 0.0},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		AFuzzleHUD Fresh;
		Fresh.Slots[0].Add(u"pet", u"Cat");
		Fresh.Screen = C.Screen;
		Fresh.ActiveTimestamp = C.Stored;
		ASSERT_TRUE(Fresh.WriteSave());
		EXPECT_NE(SaveBytes().find(C.ExpectedTs), std::string::npos) << SaveBytes();
		EXPECT_DOUBLE_EQ(Fresh.ActiveTimestamp, C.ExpectedStored);
	}
}

// The first write rounds the live values and the second must change nothing more. The active pet
// sits in slot 1, between two plain records, so mixing up live fields and records would show in
// the text.
TEST_F(SaveFileTest, WriteReadWriteGivesTheSameText)
{
	HUD.Screen = EFuzzleScreen::Playing;
	HUD.Silver = 1234;
	HUD.Gold = 17;
	HUD.bLandscape = true;
	HUD.SfxVolume = 0.333f;
	HUD.MusicVolume = 0.f;
	HUD.bSfxMuted = true;
	HUD.HuntBest = 21;
	HUD.Slots[0].Add(u"pet", u"Slime");
	HUD.Slots[0].Add(u"name", u"GLOOP");
	HUD.Slots[0].Add(u"level", u"6");
	GiveNewCat(1);
	HUD.Slots[2].Add(u"pet", u"Spider");
	// The live kind replaces the "Cat" that GiveNewCat put in the record; the loaded HUD must
	// report 3.
	HUD.Kind = 3; // Dragon
	HUD.FuzzleName = u"EMBER";
	// Rounding to two decimals: 12.344 is saved as 12.34, 0.004 as 0.00 and 99.999 as 100.00. A
	// mess position keeps three, so 0.2346 becomes 0.235.
	HUD.Hunger = 12.344f;
	HUD.Energy = 0.004f;
	HUD.Toilet = 47.5f;
	HUD.Fun = 99.999f;
	HUD.Health = 63.f;
	HUD.Level = 4;
	HUD.Xp = 71;
	HUD.Room = EFuzzleRoom::Bathroom;
	HUD.Messes.Add(FFuzzleMess{0.2346f, 3.f, EFuzzleRoom::Kitchen});
	HUD.Messes.Add(FFuzzleMess{0.7f, 0.f, EFuzzleRoom::Garden});
	ASSERT_TRUE(HUD.WriteSave());
	const std::string First = SaveBytes();

	AFuzzleHUD Loaded;
	ASSERT_TRUE(Loaded.ReadSave());
	EXPECT_EQ(Loaded.ActiveSlot, 1);
	EXPECT_EQ(Loaded.Kind, 3);
	EXPECT_EQ(ToUtf8(Loaded.FuzzleName), "EMBER");
	EXPECT_FLOAT_EQ(Loaded.Hunger, 12.34f);
	EXPECT_FLOAT_EQ(Loaded.Toilet, 47.5f);
	// The dirty litter flag has no key of its own in the file. Loading derives it from the toilet
	// need, here 47.5, which is below 48.
	EXPECT_TRUE(Loaded.bLitterDirty);
	EXPECT_EQ(Loaded.Level, 4);
	EXPECT_EQ(Loaded.Xp, 71);
	EXPECT_EQ(Loaded.Room, EFuzzleRoom::Bathroom);
	// Both rooms come from the one saved room, so a loaded pet is already where it is heading.
	EXPECT_EQ(Loaded.TargetRoom, EFuzzleRoom::Bathroom);
	ASSERT_EQ(Loaded.Messes.Num(), 2);
	EXPECT_FLOAT_EQ(Loaded.Messes[0].X, 0.235f);
	EXPECT_EQ(Loaded.Messes[0].Room, EFuzzleRoom::Kitchen);
	EXPECT_DOUBLE_EQ(Loaded.ActiveTimestamp, TestNow);
	EXPECT_EQ(Loaded.Silver, 1234);
	EXPECT_TRUE(Loaded.bLandscape);
	EXPECT_TRUE(Loaded.bSfxMuted);
	EXPECT_FALSE(Loaded.bMusicMuted);
	EXPECT_EQ(Loaded.HuntBest, 21);

	// Off the play screen the loaded time is written back, so nothing may move.
	ASSERT_TRUE(Loaded.WriteSave());
	EXPECT_EQ(SaveBytes(), First);
}

// ---------------------------------------------------------------------------------
// The reader: version, legacy form and slot keys
// ---------------------------------------------------------------------------------

TEST_F(SaveFileTest, VersionAndLegacyForms)
{
	// Two outcomes return false. A refused text (newer version or no version) leaves the HUD as it
	// was. An accepted text that holds no pet still clears the earlier slots. bUntouched tells
	// them apart. "v=abc" reads as version 0 and so takes the legacy path, where keys have no slot
	// prefix, the pet goes to slot 0 and a missing game key counts as a game. From version 3 on, a
	// bare hunger key is ignored.
	struct FCase
	{
		const char* Text;
		bool bResult;
		bool bUntouched; // the earlier settings and slots survive
		int32 Slot0Kind; // -1: slot 0 stays empty
		float Hunger;
	} Cases[] = {
		{"v=4;silver=1;s0.game=1;s0.hunger=50", false, true, -1, 11.f},
		{"silver=1;s0.game=1;game=1;hunger=50", false, true, -1, 11.f},
		{"", false, true, -1, 11.f},
		{"v=abc;hunger=50", true, false, 1, 50.f},
		{"v=2;hunger=50;pet=dog", true, false, 2, 50.f},
		{"v=2;game=0;hunger=50", false, false, -1, 11.f},
		{"v=2;game=1", true, false, 1, 11.f},
		{"v=3;hunger=50", false, false, -1, 11.f},
		{"v=-1;game=7;s0.game=1;s0.pet=Dog", true, false, 1, 11.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Text);
		AFuzzleHUD Fresh;
		// Values that no case text contains, so it shows whether ReadSave replaced the earlier
		// state or left it alone.
		Fresh.Silver = 777;
		Fresh.Hunger = 11.f;
		Fresh.Slots[1].Add(u"pet", u"Dog");
		Fresh.ActiveSlot = 2;

		EXPECT_EQ(ReadText(Fresh, C.Text), C.bResult);

		// For an accepted text it is enough that one of the three changed. "v=2;game=1" names no
		// silver, for example, so Silver stays 777 while slot 1 is cleared.
		EXPECT_EQ(Fresh.Silver == 777 && Fresh.Slots[1].Num() == 1 && Fresh.ActiveSlot == 2, C.bUntouched);
		if (C.Slot0Kind < 0)
		{
			EXPECT_TRUE(Fresh.Slots[0].IsEmpty());
		}
		else
		{
			EXPECT_FALSE(Fresh.Slots[0].IsEmpty());
			EXPECT_EQ(Fresh.Kind, C.Slot0Kind);
			EXPECT_EQ(Fresh.ActiveSlot, 0);
		}
		EXPECT_FLOAT_EQ(Fresh.Hunger, C.Hunger);
	}
}

// The single old pet moves into slot 0 under the prefixed keys: the name becomes capitals, sfxmute
// becomes sfxm, and a missing pet key means Cat. Values the old text lacks come from the HUD's
// defaults, such as energy 85. ts stays 99 because this HUD is not on the play screen.
TEST_F(SaveFileTest, LegacyPetIsRewrittenInTheCurrentForm)
{
	AFuzzleHUD Fresh;
	ASSERT_TRUE(ReadText(Fresh, "v=2;game=1;name=Old Tom;hunger=40;level=2;ts=99;sfxmute=1;silver=8"));
	ASSERT_TRUE(Fresh.WriteSave());
	EXPECT_EQ(SaveBytes(), "v=3;game=1;active=0;silver=8;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=1;musicm=0;"
						   "huntbest=0;s0.game=1;s0.pet=Cat;s0.room=0;s0.hunger=40.00;s0.energy=85.00;"
						   "s0.toilet=82.00;s0.fun=75.00;s0.health=100.00;s0.level=2;s0.xp=0;s0.messes=;"
						   "s0.name=OLD TOM;s0.ts=99;s1.game=0;s2.game=0");
}

// The slot prefix is matched by case, the rest of the key is not: "S0.game" is ignored and
// "s0.GAME" counts. A slot is taken only if its game value is a number other than 0, so "game=abc"
// leaves it empty even with other keys. An active index out of range is clamped first, 7 to 2 and
// -4 to 0; if that slot is empty, the first taken one is used. Spaces around keys and values are
// dropped, and items without '=' are skipped.
TEST_F(SaveFileTest, SlotKeys)
{
	struct FCase
	{
		const char* Text;
		bool bFilled[3];
		int32 Active;
	} Cases[] = {
		{"v=3;S0.game=1;S0.pet=Dog", {false, false, false}, 0},
		{"v=3;s0.GAME=1;s0.PET=Dog", {true, false, false}, 0},
		{"v=3;s3.game=1;s0.=1;s1.game=1", {false, true, false}, 1},
		{"v=3;s0.pet=Dog;s0.game=0;s1.pet=Cat;s2.game=abc", {false, false, false}, 0},
		{"v=3;active=0;s1.game=1", {false, true, false}, 1},
		{"v=3;active=7;s0.game=1;s2.game=1", {true, false, true}, 2},
		{"v=3;active=-4;s1.game=1;s2.game=1", {false, true, true}, 1},
		{" v = 3 ; active = 2 ;;s2.game = 1 ;junk; s0.game=1", {true, false, true}, 2},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Text);
		AFuzzleHUD Fresh;
		// ReadSave reports whether at least one slot holds a pet, not whether the text was well
		// formed.
		const bool bAny = C.bFilled[0] || C.bFilled[1] || C.bFilled[2];
		EXPECT_EQ(ReadText(Fresh, C.Text), bAny);
		for (int32 I = 0; I < 3; ++I)
		{
			EXPECT_EQ(!Fresh.Slots[I].IsEmpty(), C.bFilled[I]) << "slot " << I;
		}
		EXPECT_EQ(Fresh.ActiveSlot, C.Active);
	}
}

// A record that is not active passes through with its unknown keys, key spelling and out-of-range
// values intact, such as level=-9. Its game item is written first. Slot 1 has no pet, so pet=Cat
// is put where game stood; slot 2 has "PET", which is found regardless of case and keeps its own
// place.
TEST_F(SaveFileTest, InactiveSlotIsWrittenBackAsReadWithPetInThePlaceOfGame)
{
	AFuzzleHUD Fresh;
	ASSERT_TRUE(ReadText(Fresh, "v=3;active=0;s0.game=1;s0.pet=Cat;s0.ts=5;"
								"s1.GAME=1;s1.Name=bob;s1.zzz=7;"
								"s2.name=lowercase !!;s2.level=-9;s2.game=1;s2.PET=unicorn"));
	// Loading the active pet touches neither inactive record.
	EXPECT_EQ(ToUtf8(Fresh.FuzzleName), "SNOWBALL");
	ASSERT_TRUE(Fresh.WriteSave());
	const std::string Text = SaveBytes();
	EXPECT_NE(Text.find(";s0.ts=5;s1.game=1;s1.pet=Cat;s1.Name=bob;s1.zzz=7;"
						"s2.game=1;s2.name=lowercase !!;s2.level=-9;s2.PET=unicorn"),
		std::string::npos)
		<< Text;
	// The text must also end here, so a second pet key added after the last record would be
	// caught.
	const std::string Tail = "s2.PET=unicorn";
	EXPECT_EQ(Text.substr(Text.size() - Tail.size()), Tail) << Text;
}

// With nothing on disk there is nothing to keep a copy of, so the flag that makes the next write
// keep one stays off.
TEST_F(SaveFileTest, UnreadOrMissingFileChangesNothing)
{
	HUD.Silver = 321;
	HUD.Slots[2].Add(u"pet", u"Dog");
	EXPECT_FALSE(HUD.ReadSave());
	EXPECT_EQ(HUD.Silver, 321);
	EXPECT_EQ(HUD.Slots[2].Num(), 1);
	EXPECT_FALSE(HUD.bKeepUnreadableSave);
}

// ---------------------------------------------------------------------------------
// The loader's clamps and malformed numbers
// ---------------------------------------------------------------------------------

TEST_F(SaveFileTest, ValuesAreClampedAndMalformedNumbersReadAsZero)
{
	using FCheck = std::function<void(const AFuzzleHUD&)>;
	struct FCase
	{
		const char* Items; // after "v=3;s0.game=1;"
		FCheck Check;
	} Cases[] = {
		{"s0.messes=0.9@7,word,0.2@2,0.5@1",
			[](const AFuzzleHUD& H) {
				// Four entries give three messes, because the fourth is dropped. Positions are
				// clamped to 0.14 to 0.74, so 0.9 becomes 0.74, and room 7 becomes the last room.
				// "word" reads as position 0 in room 0 and is then raised to 0.14.
				ASSERT_EQ(H.Messes.Num(), 3);
				EXPECT_FLOAT_EQ(H.Messes[0].X, 0.74f);
				EXPECT_EQ(H.Messes[0].Room, EFuzzleRoom::Garden);
				EXPECT_FLOAT_EQ(H.Messes[1].X, 0.14f);
				EXPECT_EQ(H.Messes[1].Room, EFuzzleRoom::FrontRoom);
				EXPECT_FLOAT_EQ(H.Messes[2].X, 0.2f);
				EXPECT_EQ(H.Messes[2].Room, EFuzzleRoom::Bedroom);
			}},
		{"s0.messes=,,", [](const AFuzzleHUD& H) { EXPECT_EQ(H.Messes.Num(), 0); }},
		{"s0.level=0", [](const AFuzzleHUD& H) { EXPECT_EQ(H.Level, 1); }},
		{"s0.level=3;s0.xp=500", [](const AFuzzleHUD& H) { EXPECT_EQ(H.Xp, 99); }},
		{"s0.xp=-3", [](const AFuzzleHUD& H) { EXPECT_EQ(H.Xp, 0); }},
		{"s0.level=99999999999;s0.xp=99999999999",
			[](const AFuzzleHUD& H) {
				// A number too large for int32 stops at the maximum instead of wrapping to a
				// negative level. The xp limit depends on the level: 99 at level 3, and 199 here.
				EXPECT_EQ(H.Level, std::numeric_limits<int32>::max());
				EXPECT_EQ(H.Xp, 199);
			}},
		{"sfx=1.7;music=-2", [](const AFuzzleHUD& H) {
			 EXPECT_FLOAT_EQ(H.SfxVolume, 1.f);
			 EXPECT_FLOAT_EQ(H.MusicVolume, 0.f);
		 }},
		{"silver=-5;gold=12abc;huntbest=x", [](const AFuzzleHUD& H) {
			 // Reading stops at the first character that is not part of the number, so "12abc" is
			 // 12 and "x" is 0. Negative money is raised to 0.
			 EXPECT_EQ(H.Silver, 0);
			 EXPECT_EQ(H.Gold, 12);
			 EXPECT_EQ(H.HuntBest, 0);
		 }},
		{"sfxm=0;sfxmute=1;musicmute=0;musicm=1", [](const AFuzzleHUD& H) {
			 // The older key sfxmute or musicmute wins over the newer one whichever comes first;
			 // the two pairs here are in opposite orders.
			 EXPECT_TRUE(H.bSfxMuted);
			 EXPECT_FALSE(H.bMusicMuted);
		 }},
		{"s0.hunger=10;silver=4;s0.HUNGER=20;silver=9", [](const AFuzzleHUD& H) {
			 // For a repeated key the last value counts, and spellings that differ only in case
			 // are the same key.
			 EXPECT_FLOAT_EQ(H.Hunger, 20.f);
			 EXPECT_EQ(H.Silver, 9);
		 }},
		{"s0.hunger=nan;s0.energy=inf;s0.toilet=-inf;s0.fun=1e999;s0.health=NAN(1)", [](const AFuzzleHUD& H) {
			 // Values that are not finite become 0 before any clamping, so inf gives an empty
			 // need, not a full one. 1e999 overflows to infinity and is treated the same way.
			 EXPECT_EQ(H.Hunger, 0.f);
			 EXPECT_EQ(H.Energy, 0.f);
			 EXPECT_EQ(H.Toilet, 0.f);
			 EXPECT_EQ(H.Fun, 0.f);
			 EXPECT_EQ(H.Health, 0.f);
		 }},
		{"s0.hunger=1e300;s0.fun=55.5x", [](const AFuzzleHUD& H) {
			 // 1e300 is finite as a double, so it is clamped to 100. Narrowed to float first it
			 // would be infinite and read as 0.
			 EXPECT_EQ(H.Hunger, 100.f);
			 EXPECT_FLOAT_EQ(H.Fun, 55.5f);
		 }},
		{"sfx=nan;music=infinity;s0.messes=nan@1,inf@2", [](const AFuzzleHUD& H) {
			 EXPECT_EQ(H.SfxVolume, 0.f);
			 EXPECT_EQ(H.MusicVolume, 0.f);
			 ASSERT_EQ(H.Messes.Num(), 2);
			 // The bad position becomes 0 and then the lower limit 0.14, so the mess itself is not
			 // lost.
			 EXPECT_FLOAT_EQ(H.Messes[0].X, 0.14f);
			 EXPECT_FLOAT_EQ(H.Messes[1].X, 0.14f);
		 }},
		{"s0.ts=inf", [](const AFuzzleHUD& H) { EXPECT_EQ(H.ActiveTimestamp, 0.0); }},
		{"s0.ts=-5", [](const AFuzzleHUD& H) { EXPECT_EQ(H.ActiveTimestamp, 0.0); }},
		// Whole seconds, as the writer gives them back.
		{"s0.ts=1699999999.75xyz", [](const AFuzzleHUD& H) { EXPECT_DOUBLE_EQ(H.ActiveTimestamp, 1700000000.0); }},
		{"s0.pet=dRaGoN", [](const AFuzzleHUD& H) { EXPECT_EQ(H.Kind, 3); }},
		{"s0.pet=Unicorn;s0.name= !?", [](const AFuzzleHUD& H) {
			 // An unknown kind falls back to Cat. The name loses its leading space but keeps
			 // characters the pixel font can draw.
			 EXPECT_EQ(H.Kind, 1);
			 EXPECT_EQ(ToUtf8(H.FuzzleName), "!?");
		 }},
		{"s0.pet=Dog;s0.name=~~~", [](const AFuzzleHUD& H) {
			 // '~' has no glyph, so nothing of this name is left and the kind's default name is
			 // used.
			 EXPECT_EQ(ToUtf8(H.FuzzleName), ToUtf8(FString(FuzzleKinds[2].DefaultName)));
		 }},
		{"s0.name=mister whiskers the third", [](const AFuzzleHUD& H) {
			 // Names are put in capitals and cut to 12 characters, including the space.
			 EXPECT_EQ(ToUtf8(H.FuzzleName), "MISTER WHISK");
		 }},
		{"s0.room=9", [](const AFuzzleHUD& H) {
			 EXPECT_EQ(H.Room, EFuzzleRoom::Garden);
			 EXPECT_EQ(H.TargetRoom, EFuzzleRoom::Garden);
		 }},
		{"s0.room=-1", [](const AFuzzleHUD& H) { EXPECT_EQ(H.Room, EFuzzleRoom::FrontRoom); }},
		{"s0.toilet=47.99", [](const AFuzzleHUD& H) { EXPECT_TRUE(H.bLitterDirty); }},
		{"s0.toilet=48", [](const AFuzzleHUD& H) { EXPECT_FALSE(H.bLitterDirty); }},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Items);
		AFuzzleHUD Fresh;
		// The dirty flag and the old time are set on purpose, so a loader that merely leaves these
		// fields alone fails the cases that expect false or 0.
		Fresh.bLitterDirty = true;
		Fresh.ActiveTimestamp = 42.0;
		ASSERT_TRUE(ReadText(Fresh, std::string("v=3;s0.game=1;") + C.Items));
		C.Check(Fresh);
	}
}

// Checks the whole path from bad text through the loader to the writer. A single nan reaching the
// file would otherwise come back at each later start.
TEST_F(SaveFileTest, NonFiniteNeedIsNeverWrittenBack)
{
	AFuzzleHUD Fresh;
	ASSERT_TRUE(ReadText(Fresh, "v=3;s0.game=1;s0.hunger=nan;s0.health=inf;sfx=nan"));
	ASSERT_TRUE(Fresh.WriteSave());
	const std::string Text = SaveBytes();
	EXPECT_EQ(Text.find("nan"), std::string::npos) << Text;
	EXPECT_EQ(Text.find("inf"), std::string::npos) << Text;
	EXPECT_NE(Text.find("s0.hunger=0.00"), std::string::npos) << Text;
	EXPECT_NE(Text.find("sfx=0.00"), std::string::npos) << Text;
}

// Hunger, level and xp keep their present values when the record lacks them, while kind, name,
// room, time and messes are set afresh. Code that loads a sparse record over a played pet
// therefore has to reset the stats itself if it wants defaults.
TEST_F(SaveFileTest, LoadingARecordWithoutKeysKeepsStatsButResetsTheRest)
{
	HUD.Hunger = 3.f;
	HUD.Level = 9;
	HUD.Xp = 150;
	HUD.Kind = 4;
	HUD.FuzzleName = u"OLDNAME";
	HUD.Room = EFuzzleRoom::Kitchen;
	HUD.ActiveTimestamp = 55.0;
	HUD.Messes.Add(FFuzzleMess{0.5f, 0.f, EFuzzleRoom::Kitchen});
	FFuzzleRecord Record;
	Record.Add(u"pet", u"Dog");
	HUD.LoadFuzzleFromRecord(Record);
	EXPECT_FLOAT_EQ(HUD.Hunger, 3.f);
	EXPECT_EQ(HUD.Level, 9);
	EXPECT_EQ(HUD.Xp, 150);
	EXPECT_EQ(HUD.Kind, 2);
	EXPECT_EQ(ToUtf8(HUD.FuzzleName), ToUtf8(FString(FuzzleKinds[2].DefaultName)));
	EXPECT_EQ(HUD.Room, EFuzzleRoom::FrontRoom);
	EXPECT_EQ(HUD.ActiveTimestamp, 0.0);
	EXPECT_TRUE(HUD.Messes.IsEmpty());
}

TEST_F(SaveFileTest, FindKindIndexIgnoresCase)
{
	EXPECT_EQ(FindKindIndex(u"vimbo"), 0);
	EXPECT_EQ(FindKindIndex(u"SNOWMAN"), 5);
	EXPECT_EQ(FindKindIndex(u"Spider"), 6);
	// The name is not trimmed here, so a trailing space makes it unknown. The caller has to trim.
	EXPECT_EQ(FindKindIndex(u"Spider "), -1);
	EXPECT_EQ(FindKindIndex(u""), -1);
}

// ---------------------------------------------------------------------------------
// Encodings
// ---------------------------------------------------------------------------------

TEST_F(SaveFileTest, NonAsciiTextIsWrittenAsUtf16WithAMarkAndReadsBackTheSame)
{
	GiveNewCat(0);
	const FString Name = FString::FromUtf8("Zo\xc3\xab \xe2\x98\x85");
	// The name goes into an inactive slot because such records are written back unchanged. As the
	// active pet's name it would be put in capitals and lose characters that have no glyph.
	HUD.Slots[1].Add(u"pet", u"Dog");
	HUD.Slots[1].Add(u"name", Name);
	ASSERT_TRUE(HUD.WriteSave());

	const std::string Bytes = SaveBytes();
	const FString Text = HUD.BuildSaveText();
	// Two bytes for the mark, then two for each character. This holds because both special
	// characters fit in one UTF-16 unit.
	ASSERT_EQ(Bytes.size(), size_t(2 + 2 * Text.Len()));
	EXPECT_EQ(uint8(Bytes[0]), 0xFF);
	EXPECT_EQ(uint8(Bytes[1]), 0xFE);
	// The length is given explicitly because the expected bytes contain zeros, at which a plain C
	// string would end. They also show the order: low byte first.
	EXPECT_EQ(Bytes.substr(2, 4), std::string("v\0=\0", 4));

	AFuzzleHUD Loaded;
	ASSERT_TRUE(Loaded.ReadSave());
	ASSERT_NE(Loaded.Slots[1].Find(u"name"), nullptr);
	EXPECT_TRUE(Loaded.Slots[1].Find(u"name")->Equals(Name));
	ASSERT_TRUE(Loaded.WriteSave());
	EXPECT_EQ(SaveBytes(), Bytes);
}

TEST_F(SaveFileTest, ByteOrderMarksAreHonouredOnRead)
{
	struct FCase
	{
		const char* Name;
		// A std::string and not a char pointer, since the UTF-16 forms have a zero byte beside
		// each ASCII letter.
		std::string Bytes;
	} Cases[] = {
		{"UTF-8 with mark", "\xEF\xBB\xBFv=3;silver=42;s0.game=1;s0.pet=Dog;s1.game=1;s1.name=Zo\xc3\xab"},
		{"UTF-8 without mark", "v=3;silver=42;s0.game=1;s0.pet=Dog;s1.game=1;s1.name=Zo\xc3\xab"},
		{"UTF-16BE", std::string("\xFE\xFF", 2)},
		{"UTF-16LE", std::string("\xFF\xFE", 2)},
	};
	const std::u16string Plain = u"v=3;silver=42;s0.game=1;s0.pet=Dog;s1.game=1;s1.name=Zo\u00eb";
	for (const char16_t C : Plain)
	{
		// Case 2 gets the high byte first and case 3 the low byte first, after the marks already
		// in place. Both come from the same text as the UTF-8 cases, so all four must load alike.
		// The indices rely on the order of the table.
		Cases[2].Bytes.push_back(char(C >> 8));
		Cases[2].Bytes.push_back(char(C & 0xFF));
		Cases[3].Bytes.push_back(char(C & 0xFF));
		Cases[3].Bytes.push_back(char(C >> 8));
	}
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		AFuzzleHUD Fresh;
		ASSERT_TRUE(ReadText(Fresh, C.Bytes));
		EXPECT_EQ(Fresh.Silver, 42);
		EXPECT_EQ(Fresh.Kind, 2);
		EXPECT_EQ(ToUtf8(Fresh.Slots[1].FindRef(u"name")), "Zo\xc3\xab");
	}
}

// ---------------------------------------------------------------------------------
// Failed, killed and refused writes
// ---------------------------------------------------------------------------------

TEST_F(SaveFileTest, KilledWriteLeavesEitherTheOldOrTheNewFileWhole)
{
	// Two saves large enough that a kill lands in the middle of writing one.
	const FString Big(200000, u'x');
	AFuzzleHUD A;
	A.Slots[1].Add(u"pad", Big);
	AFuzzleHUD B;
	// The one character outside ASCII switches the whole file to UTF-16. The two saves then differ
	// in length and content, so a torn or mixed file equals neither.
	B.Slots[1].Add(u"pad", Big + u"\u00e9"); // UTF-16: twice the bytes
	// The expected bytes are built before any write. They stay right because the clock is pinned
	// and both HUDs are left alone afterwards.
	const std::string BytesA = [&] {
		const TArray<uint8> E = FFileHelper::EncodeAutomatic(A.BuildSaveText());
		return std::string(reinterpret_cast<const char*>(E.GetData()), size_t(E.Num()));
	}();
	const std::string BytesB = [&] {
		const TArray<uint8> E = FFileHelper::EncodeAutomatic(B.BuildSaveText());
		return std::string(reinterpret_cast<const char*>(E.GetData()), size_t(E.Num()));
	}();
	// Puts a whole save in place before the first fork, so even a child killed before it writes
	// anything leaves a valid file.
	ASSERT_TRUE(A.WriteSave());

	for (int32 Round = 0; Round < 12; ++Round)
	{
		SCOPED_TRACE(Round);
		const pid_t Child = fork();
		ASSERT_GE(Child, 0);
		if (Child == 0)
		{
			// The child loops until it is killed and so never returns into the test framework. It
			// starts with B because the first round finds A on disk.
			for (int32 I = 0;; ++I)
			{
				(I % 2 == 0 ? B : A).WriteSave();
			}
		}
		// The waits run from 1 ms in round 0 to 26.3 ms in round 11, which spreads the kills over
		// different points of a write.
		usleep(useconds_t(1000 + 2300 * Round));
		// SIGKILL cannot be caught, so no cleanup code runs in the child, much as in a crash.
		kill(Child, SIGKILL);
		int Status = 0;
		// Reaping the child first makes certain that nobody is still writing when the file is
		// read.
		waitpid(Child, &Status, 0);

		const std::string OnDisk = SaveBytes();
		EXPECT_TRUE(OnDisk == BytesA || OnDisk == BytesB) << "a save of " << OnDisk.size() << " bytes";
		AFuzzleHUD Next;
		EXPECT_TRUE(Next.ReadSave());
		EXPECT_GE(Next.Slots[1].FindRef(u"pad").Len(), Big.Len());
	}
	// A temporary file left behind by a kill does not stop the next write.
	EXPECT_TRUE(A.WriteSave());
	EXPECT_EQ(SaveBytes(), BytesA);
}

TEST_F(SaveFileTest, WriteFailingMidwayLeavesTheOldFileAndTellsThePlayer)
{
	GiveNewCat(0);
	HUD.Screen = EFuzzleScreen::Playing;
	ASSERT_TRUE(HUD.WriteSave());
	// The bytes that must survive: a write may touch the old file only once the new one is
	// complete.
	const std::string Old = SaveBytes();

	// Files may hold only 64 bytes: the new save gets that far and then fails.
	HUD.Slots[2].Add(u"pad", FString(4000, u'y'));
	const bool bWritten = WriteSaveWithFilesOfAtMost(HUD, 64);

	EXPECT_FALSE(bWritten);
	EXPECT_EQ(SaveBytes(), Old);
	// The half-written temporary file has to be removed on failure, not just left out of use.
	EXPECT_TRUE(OtherFiles(Dir.Path).empty());
	EXPECT_EQ(ToUtf8(HUD.StatusText), "COULD NOT SAVE THE GAME - CHECK THE DISK");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Orange));
	EXPECT_GT(HUD.StatusTimer, 0.f);
}

TEST_F(SaveFileTest, WriteFailureIsReportedAtMostOnceEveryThirtySeconds)
{
	GiveNewCat(0);
	{
		// A saved folder that cannot exist: its parent is a plain file.
		WriteFileBytes(Dir.File("plain"), "x");
		// The new folder holds only inside this block. At the closing brace the earlier command
		// line returns, and saves go to the test's own folder again.
		const FScopedCommandLine Broken(FString::FromUtf8("-SavedDir=" + Dir.File("plain") + "/Saved/"));
		// This is the HUD's own running clock, which the message limit counts by. It is separate
		// from the pinned Unix time.
		HUD.Clock = 100.0;

		EXPECT_FALSE(HUD.WriteSave());
		EXPECT_EQ(ToUtf8(HUD.StatusText), "COULD NOT SAVE THE GAME - CHECK THE DISK");

		HUD.Tick(0.f); // the next frame's messages replace it again
		HUD.SetStatus(u"SOMETHING ELSE", FuzzleColors::Gold);
		HUD.Clock = 129.9;
		// 29.9 seconds after the report at 100 the failure is still returned but not shown.
		// WriteSaveText shares the limit with WriteSave, so going through the other method does
		// not report it again.
		EXPECT_FALSE(HUD.WriteSaveText(u"v=3"));
		EXPECT_EQ(ToUtf8(HUD.StatusText), "SOMETHING ELSE");

		// Exactly 30 seconds later counts as long enough.
		HUD.Clock = 130.0;
		EXPECT_FALSE(HUD.WriteSave());
		EXPECT_EQ(ToUtf8(HUD.StatusText), "COULD NOT SAVE THE GAME - CHECK THE DISK");
	}

	// Back in the test's own folder a good write says nothing.
	HUD.Tick(0.f);
	HUD.SetStatus(u"SOMETHING ELSE", FuzzleColors::Gold);
	// Far beyond the 30 seconds, so a message shown by mistake after a good write could not be
	// hidden by the limit.
	HUD.Clock = 500.0;
	EXPECT_TRUE(HUD.WriteSave());
	EXPECT_EQ(ToUtf8(HUD.StatusText), "SOMETHING ELSE");
}

TEST_F(SaveFileTest, RefusedSaveSurvivesStartThenQuitAsAKeptCopy)
{
	struct FCase
	{
		const char* Name;
		// Held with its length, since the junk case begins with a zero byte and is 11 bytes long.
		std::string Bytes;
		bool bKept;
	} Cases[] = {
		{"newer version", "v=4;game=1;s0.game=1;s0.pet=Unicorn;s0.wings=2", true},
		{"no version", "game=1;hunger=50", true},
		{"binary junk", std::string("\x00\x01\xFE\xFD" " junk \xFF", 11), true},
		{"empty file", "", false},
		{"readable save", "v=3;s0.game=1;s0.pet=Dog", false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// All cases share one folder. A copy left by an earlier case would make a later one pass
		// or fail wrongly.
		std::filesystem::remove(Dir.File("FuzzleSave.txt.bak"));
		WriteFileBytes(SavePath(), C.Bytes);

		// Start, then quit at once.
		FHudHarness Session;
		// Mirrors a start: the read fails and leaves its mark on the HUD, and the write on
		// quitting must make the copy before it replaces the file.
		Session.HUD.bHasGame = Session.HUD.ReadSave();
		Session.HUD.EndPlay(EEndPlayReason::Quit);

		EXPECT_EQ(Exists(Dir.File("FuzzleSave.txt.bak")), C.bKept);
		if (C.bKept)
		{
			EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak")), C.Bytes);
		}
		// Kept copy or not, after quitting the save itself is a current one; rfind with position 0
		// tests only the beginning.
		EXPECT_EQ(SaveBytes().rfind("v=3;", 0), 0u) << SaveBytes();
	}
}

// Copies are numbered .bak, .bak2, .bak3. Before taking a new number the writer compares the
// refused text with the copies already there, so starting an older game again and again does not
// fill the folder.
TEST_F(SaveFileTest, KeptCopiesAreNeverReplacedAndEachRefusedTextIsKeptOnce)
{
	WriteFileBytes(SavePath(), "v=9;first");
	AFuzzleHUD First;
	EXPECT_FALSE(First.ReadSave());
	EXPECT_TRUE(First.WriteSave());
	EXPECT_TRUE(First.WriteSave()); // the second write has nothing left to keep
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak")), "v=9;first");

	// The next start reads its own save, so the kept copy stays.
	AFuzzleHUD Second;
	// The result is not checked because it is false here: the first HUD saved no pet. That is
	// different from a refused text, so no new copy is made.
	Second.ReadSave();
	EXPECT_TRUE(Second.WriteSave());
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak")), "v=9;first");

	// A second refused text goes beside the first, which stays as it was.
	WriteFileBytes(SavePath(), "v=10;second");
	AFuzzleHUD Third;
	EXPECT_FALSE(Third.ReadSave());
	EXPECT_TRUE(Third.WriteSave());
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak")), "v=9;first");
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak2")), "v=10;second");

	// A refused text that is kept already is not kept again; a new one takes the next number.
	for (const char* Refused : {"v=10;second", "v=9;first", "v=11;third"})
	{
		// The first two texts are kept already, one under the latest number and one under an
		// earlier, so comparing with the newest copy alone would not be enough. Only "v=11;third"
		// adds a file.
		WriteFileBytes(SavePath(), Refused);
		AFuzzleHUD Next;
		EXPECT_FALSE(Next.ReadSave());
		EXPECT_TRUE(Next.WriteSave());
	}
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak")), "v=9;first");
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak2")), "v=10;second");
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak3")), "v=11;third");
	EXPECT_EQ(OtherFiles(Dir.Path).size(), 3u);
}

TEST_F(SaveFileTest, RefusedSaveThatCannotBeKeptIsNotReplaced)
{
	const std::string Precious = "v=4;" + std::string(4000, 'p');
	WriteFileBytes(SavePath(), Precious);
	// Something that is no file at the first kept name: the copy takes the next one.
	std::filesystem::create_directories(Dir.File("FuzzleSave.txt.bak/inside"));
	{
		AFuzzleHUD Start;
		EXPECT_FALSE(Start.ReadSave());
		EXPECT_TRUE(Start.WriteSave());
		EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak2")), Precious);
	}

}

TEST_F(SaveFileTest, RefusedSaveThatCannotBeKeptIsNotReplacedAndThatIsSaidOnce)
{
	// The refused save is a link to a file on another device, so only a copy can keep it,
	// and files may hold only 64 bytes: no copy can be made, so the refused file stays.
	const FScopedTemporaryFolder Elsewhere("fuzzle-other-device-", OtherDeviceFolder(FString::FromUtf8(Dir.Path)));
	if (Elsewhere.GetPath().IsEmpty())
	{
		GTEST_SKIP() << "no writable folder on another device";
	}
	const std::string Precious = "v=4;" + std::string(4000, 'p');
	const std::string Behind = Elsewhere.GetPath().ToUtf8() + "FuzzleSave.txt";
	WriteFileBytes(Behind, Precious);
	ASSERT_EQ(symlink(Behind.c_str(), SavePath().c_str()), 0);
	EXPECT_FALSE(HUD.ReadSave());
	HUD.Slots[0].Add(u"pet", u"Dog");
	HUD.Screen = EFuzzleScreen::Playing;
	HUD.Clock = 100.0;

	testing::internal::CaptureStderr();
	EXPECT_FALSE(WriteSaveWithFilesOfAtMost(HUD, 64));
	const std::string FirstWords = testing::internal::GetCapturedStderr();
	EXPECT_NE(FirstWords.find(SavePath()), std::string::npos) << FirstWords;
	EXPECT_EQ(ToUtf8(HUD.StatusText), "COULD NOT KEEP THE OLD SAVE - NOT SAVING");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Orange));
	EXPECT_TRUE(OtherFiles(Dir.Path).empty()) << "no copy, whole or torn";

	// Tried once a run: later writes neither try again nor replace it, even once a copy
	// could be made, and say nothing more on standard error.
	testing::internal::CaptureStderr();
	for (const double At : {103.0, 106.0, 109.0})
	{
		HUD.Clock = At;
		HUD.Tick(0.f);
		HUD.SetStatus(u"SOMETHING ELSE", FuzzleColors::Gold);
		EXPECT_FALSE(HUD.WriteSave());
		EXPECT_EQ(ToUtf8(HUD.StatusText), "SOMETHING ELSE");
	}
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_TRUE(OtherFiles(Dir.Path).empty());
	EXPECT_EQ(ReadFileBytes(SavePath()), Precious);
	// The disk's own message comes back as usual.
	HUD.Clock = 130.0;
	EXPECT_FALSE(HUD.WriteSave());
	EXPECT_EQ(ToUtf8(HUD.StatusText), "COULD NOT SAVE THE GAME - CHECK THE DISK");

	// The next run keeps it (a copy, the file being on another device) and saves again.
	AFuzzleHUD Next;
	EXPECT_FALSE(Next.ReadSave());
	EXPECT_TRUE(Next.WriteSave());
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak")), Precious);
	EXPECT_EQ(ReadFileBytes(Behind), Precious);
	EXPECT_EQ(SaveBytes().rfind("v=3;", 0), 0u);
}

TEST_F(SaveFileTest, RefusedSaveIsKeptAsASecondNameOfTheSameFile)
{
	// A 3 GiB sparse file: keeping it costs neither a copy's space nor its time.
	const int Fd = open(SavePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	ASSERT_GE(Fd, 0);
	ASSERT_EQ(write(Fd, "v=9;", 4), 4);
	ASSERT_EQ(ftruncate(Fd, off_t(3) << 30), 0);
	close(Fd);
	struct stat Refused{};
	ASSERT_EQ(stat(SavePath().c_str(), &Refused), 0);

	EXPECT_FALSE(HUD.ReadSave());
	EXPECT_TRUE(HUD.WriteSave());

	struct stat Kept{};
	ASSERT_EQ(lstat(Dir.File("FuzzleSave.txt.bak").c_str(), &Kept), 0);
	EXPECT_TRUE(S_ISREG(Kept.st_mode));
	EXPECT_EQ(Kept.st_ino, Refused.st_ino) << "copied instead of kept";
	EXPECT_EQ(Kept.st_size, off_t(3) << 30);
	EXPECT_EQ(SaveBytes().rfind("v=3;", 0), 0u);
	EXPECT_EQ(OtherFiles(Dir.Path), std::vector<std::string>{"FuzzleSave.txt.bak"});
}

TEST_F(SaveFileTest, ALinkAtAKeptNameIsNeverTakenAsTheKeptSave)
{
	const std::string Refused = "v=9;the only copy";
	struct FCase
	{
		const char* Name;
		std::string Target; // of the link at FuzzleSave.txt.bak
	} Cases[] = {
		{"a link to the save", "FuzzleSave.txt"},
		{"a link to a file with the same bytes", "same.txt"},
		{"a dangling link", "/nonexistent/fuzzle"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		for (const char* Name : {"FuzzleSave.txt.bak", "FuzzleSave.txt.bak2", "same.txt"})
		{
			std::filesystem::remove(Dir.File(Name));
		}
		WriteFileBytes(SavePath(), Refused);
		WriteFileBytes(Dir.File("same.txt"), Refused);
		ASSERT_EQ(symlink(C.Target.c_str(), Dir.File("FuzzleSave.txt.bak").c_str()), 0);

		AFuzzleHUD Start;
		EXPECT_FALSE(Start.ReadSave());
		EXPECT_TRUE(Start.WriteSave());

		EXPECT_TRUE(std::filesystem::is_symlink(Dir.File("FuzzleSave.txt.bak")));
		EXPECT_EQ(std::filesystem::read_symlink(Dir.File("FuzzleSave.txt.bak")).string(), C.Target);
		EXPECT_FALSE(std::filesystem::is_symlink(Dir.File("FuzzleSave.txt.bak2")));
		EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak2")), Refused);
		EXPECT_EQ(SaveBytes().rfind("v=3;", 0), 0u);
	}
}

// ---------------------------------------------------------------------------------
// What else may stand at the save's name
// ---------------------------------------------------------------------------------

TEST_F(SaveFileTest, FifoOrFolderAtTheSaveNameNeitherHangsNorLosesAnything)
{
	// A FIFO: an ordinary open waits for a writer forever. In a child with an alarm, so
	// a reader that waits fails the test instead of hanging it.
	ASSERT_EQ(mkfifo(SavePath().c_str(), 0600), 0);
	const pid_t Child = fork();
	ASSERT_GE(Child, 0);
	if (Child == 0)
	{
		// If the start blocks, the alarm's default action kills the child by signal, and WIFEXITED
		// in the parent is then false.
		alarm(10);
		FHudHarness Start;
		Start.HUD.BeginPlay();
		// _exit leaves at once, without running the parent's exit handlers or flushing its
		// buffered output a second time. Code 1 means the FIFO was taken for a game or marked for
		// keeping.
		_exit(Start.HUD.bHasGame || Start.HUD.bKeepUnreadableSave ? 1 : 0);
	}
	int Status = 0;
	ASSERT_EQ(waitpid(Child, &Status, 0), Child);
	// This has to be an ASSERT: the next step reads the FIFO in the test process itself, which
	// would hang if the child did.
	ASSERT_TRUE(WIFEXITED(Status)) << "the start waited on the FIFO until the alarm";
	EXPECT_EQ(WEXITSTATUS(Status), 0) << "a FIFO read as a save, or kept as one";
	// Treated as unreadable; it holds no game, so the first write replaces it.
	EXPECT_FALSE(HUD.ReadSave());
	GiveNewCat(0);
	EXPECT_TRUE(HUD.WriteSave());
	// The write puts a new regular file in place of the FIFO instead of opening the FIFO and
	// writing into it.
	EXPECT_TRUE(std::filesystem::is_regular_file(SavePath()));
	EXPECT_TRUE(OtherFiles(Dir.Path).empty());

	// A folder: unreadable too, and never replaced or emptied; writes fail and say so.
	std::filesystem::remove(SavePath());
	// The folder is not empty, so removing or replacing it would lose a file that can be checked.
	std::filesystem::create_directories(Dir.File("FuzzleSave.txt/inside"));
	WriteFileBytes(Dir.File("FuzzleSave.txt/inside/keep.txt"), "mine");
	AFuzzleHUD Other;
	EXPECT_FALSE(Other.ReadSave());
	Other.Slots[0].Add(u"pet", u"Dog");
	EXPECT_FALSE(Other.WriteSave());
	EXPECT_EQ(ToUtf8(Other.StatusText), "COULD NOT SAVE THE GAME - CHECK THE DISK");
	EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt/inside/keep.txt")), "mine");
	// The list leaves out the save's own name, so zero means that neither a temporary file nor a
	// copy was left beside the folder.
	EXPECT_EQ(OtherFiles(Dir.Path).size(), 0u);
}

namespace
{
// The longest padding for which Make(padding) is still a text the reader takes (the
// padding of the shortest text it refuses is one more).
size_t LongestReadablePadding(const std::function<std::string(size_t)>& Make)
{
	size_t Readable = 0;
	size_t Refused = size_t(4) << 20;
	EXPECT_TRUE(IsReadableSaveText(FString::FromUtf8(Make(Readable))));
	EXPECT_FALSE(IsReadableSaveText(FString::FromUtf8(Make(Refused))));
	while (Refused - Readable > 1)
	{
		const size_t Mid = Readable + (Refused - Readable) / 2;
		(IsReadableSaveText(FString::FromUtf8(Make(Mid))) ? Readable : Refused) = Mid;
	}
	return Readable;
}
}

TEST_F(SaveFileTest, EverySaveTheGameWritesAtTheBoundReadsBack)
{
	// Texts the reader only just takes, with what the writer adds itself missing (the
	// header, the active pet's record, an empty slot) and with one character above 127
	// in a kept slot, so the writer turns them into UTF-16LE at two bytes a character:
	// read, written back, read again and written again, with nothing lost on the way.
	const std::string E = "\xC3\xA9"; // U+00E9 in UTF-8
	const std::string KeptE = ";s2.game=1;s2.pet=Dog;s2.note=" + E;
	struct FCase
	{
		const char* Name;
		std::function<std::string(size_t)> Make;
		size_t MinWrittenBytes;
	} Cases[] = {
		// Over half a mebibyte of UTF-8 with one such character comes back as well over a
		// mebibyte of UTF-16LE.
		{"two kept slots at their bound",
			[&](size_t N) {
				const std::string Pad = E + std::string(N, 'x');
				return "v=3;active=2;s0.game=1;s0.note=" + Pad + ";s1.game=1;s1.note=" + Pad + ";s2.game=1";
			},
			size_t(1) << 20},
		{"a kept slot at its bound",
			[&](size_t N) { return "v=3;s0.game=1;s1.game=1;s1.pet=Dog;s1.note=" + E + std::string(N, 'x'); }, 0},
		{"the active slot at its bound",
			[&](size_t N) { return "v=3;s0.game=1;s0.note=" + std::string(N, 'x') + KeptE; }, 0},
		{"the whole text at its bound",
			[&](size_t N) { return "v=3;s0.game=1" + KeptE + ";junk=" + std::string(N, 'x'); }, 0},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		const std::string AtBound = C.Make(LongestReadablePadding(C.Make));
		AFuzzleHUD First;
		ASSERT_TRUE(ReadText(First, AtBound));
		ASSERT_TRUE(First.WriteSave());
		const std::string Written = SaveBytes();
		ASSERT_EQ(Written.substr(0, 2), "\xFF\xFE");
		EXPECT_GE(Written.size(), C.MinWrittenBytes);

		AFuzzleHUD Second;
		ASSERT_TRUE(Second.ReadSave()) << "wrote " << Written.size() << " bytes that the next start refuses";
		EXPECT_FALSE(Second.bKeepUnreadableSave);
		EXPECT_EQ(Second.ActiveSlot, First.ActiveSlot);
		for (int32 I = 0; I < FuzzleRules::SlotCount; ++I)
		{
			EXPECT_EQ(Second.Slots[I].Num(), First.Slots[I].Num()) << "slot " << I;
		}
		ASSERT_TRUE(Second.WriteSave());
		EXPECT_EQ(SaveBytes(), Written);
	}
}

TEST_F(SaveFileTest, SaveBeyondTheBoundIsNotReadButKeptWhole)
{
	// A real save padded past a bound: not read at all (nothing changes), then kept once,
	// byte for byte, before the first write.
	const std::string KeptSlot = ";s1.game=1;s1.pad=";
	struct FCase
	{
		const char* Name;
		std::function<std::string(size_t)> Make;
		int32 BeyondBy;
	} Cases[] = {
		{"a slot one character past its bound",
			[&](size_t N) { return std::string(NewCatAtTestNow) + KeptSlot + std::string(N, 'x'); }, 1},
		{"the whole text one character past its bound",
			[&](size_t N) { return std::string(NewCatAtTestNow) + ";junk=" + std::string(N, 'x'); }, 1},
		{"a file far beyond anything the bound allows",
			[&](size_t N) { return std::string(NewCatAtTestNow) + ";junk=" + std::string(N, 'x'); }, 3 << 20},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		std::filesystem::remove(Dir.File("FuzzleSave.txt.bak"));
		const std::string Beyond = C.Make(LongestReadablePadding(C.Make) + size_t(C.BeyondBy));
		WriteFileBytes(SavePath(), Beyond);
		AFuzzleHUD Start;
		Start.Silver = 7;
		EXPECT_FALSE(Start.ReadSave());
		EXPECT_EQ(Start.Silver, 7);
		EXPECT_TRUE(Start.Slots[0].IsEmpty());
		EXPECT_TRUE(Start.WriteSave());
		EXPECT_EQ(ReadFileBytes(Dir.File("FuzzleSave.txt.bak")), Beyond);
		EXPECT_EQ(SaveBytes().rfind("v=3;", 0), 0u);
	}
}

TEST_F(SaveFileTest, TimestampsReadAsTheWriterWritesThem)
{
	// The kept file of a save whose time is 0.4: written back as 0 it would read as no
	// time at all, so it reads as no time from the start.
	const std::string BelowHalf =
		ReadFileBytes(std::string(FUZZLE_TEST_FIXTURE_DIR) + "/hostile/save-ts-below-half.txt");
	ASSERT_EQ(BelowHalf.rfind("v=3;", 0), 0u);

	// Times are rounded on reading just as they are on writing, so a time cannot shift with each
	// save. 2.5 goes to 2 and 1699999999.5 to 1700000000, both even, while 0.6 goes to 1.
	struct FCase
	{
		std::string Save;
		double Read;
	} Cases[] = {
		{BelowHalf, 0.0},
		{"v=3;s0.game=1;s0.ts=0.5", 0.0}, // ties go to even, as "%.0f" rounds
		{"v=3;s0.game=1;s0.ts=0.6", 1.0},
		{"v=3;s0.game=1;s0.ts=2.5", 2.0},
		{"v=3;s0.game=1;s0.ts=1699999999.5", 1700000000.0},
		{"v=3;s0.game=1;s0.ts=1234", 1234.0},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Save);
		AFuzzleHUD First;
		ASSERT_TRUE(ReadText(First, C.Save));
		EXPECT_EQ(First.ActiveTimestamp, C.Read);
		// Written on the title screen, read again, written again: the same text both times.
		ASSERT_TRUE(First.WriteSave());
		const std::string Written = SaveBytes();
		AFuzzleHUD Second;
		ASSERT_TRUE(Second.ReadSave());
		// For a time of 0 the first write puts the present time in the file, so the second HUD
		// reads TestNow. From then on the text is stable.
		EXPECT_EQ(Second.ActiveTimestamp, C.Read > 0.0 ? C.Read : TestNow) << "no time is the time of the write";
		ASSERT_TRUE(Second.WriteSave());
		EXPECT_EQ(SaveBytes(), Written);
	}
}

TEST_F(SaveFileTest, StartRemovesTheTemporaryFilesKilledWritesLeftBehind)
{
	WriteFileBytes(SavePath(), NewCatAtTestNow);
	const std::string Config = FPaths::UserConfigDir().ToUtf8();
	struct FCase
	{
		std::string Path;
		bool bRemoved;
	} Cases[] = {
		{Dir.File("FuzzleSave.txt.tmpKq8Zr2Mx0pLa"), true},
		{Dir.File("CloudAuth.txt.tmp99AbCdEfGhIj"), true},
		{Dir.File("FuzzleSave.txt.bak2.tmpAAAABBBBCCCC"), true}, // a kept copy's
		{Config + "DataProtection.key.tmpKq8Zr2Mx0pLa", true},
		// The folders may hold the player's own files: these are not ours.
		{Dir.File("report.tmpl"), false},
		{Dir.File("photo.tmp1"), false},
		{Dir.File("build.tmpABC"), false},
		{Dir.File("FuzzleSave.txt.tmp4242"), false},
		{Dir.File("Notes.txt.tmpKq8Zr2Mx0pLa"), false},
		{Dir.File("DataProtection.key.tmpKq8Zr2Mx0pLa"), false}, // not a file of the saved folder
		{Dir.File("FuzzleSave.txt.bak"), false},
		{Config + "FuzzleSave.txt.tmpKq8Zr2Mx0pLa", false},       // nor of the config folder
		{Config + "photo.tmp1", false},
	};
	const time_t Long = time(nullptr) - 3600;
	for (const FCase& C : Cases)
	{
		WriteFileBytes(C.Path, "v=3;torn");
		const timespec Times[2] = {{Long, 0}, {Long, 0}};
		ASSERT_EQ(utimensat(AT_FDCWD, C.Path.c_str(), Times, 0), 0) << C.Path;
	}
	HUD.BeginPlay();
	EXPECT_TRUE(HUD.bHasGame);
	EXPECT_EQ(SaveBytes(), NewCatAtTestNow);
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Path);
		EXPECT_EQ(Exists(C.Path), !C.bRemoved);
	}
}
