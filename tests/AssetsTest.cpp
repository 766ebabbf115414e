// Assets: the image loader and texture settings, LoadAssets, the item lookup and the lazy
// slots. Each test that needs files writes tiny images into its own content folder.
#include "ContentDirSupport.h"
#include "FileBytesSupport.h"
#include "HudTestSupport.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Counts how often a file is opened, from the kernel's file events, so a test sees the
// reads the game makes without any hook in the game. The kernel folds an event into the
// same one still unread, so Opens() must be called after each open to be counted.
class FOpenCounter
{
public:
	// The descriptor does not block, so Opens can empty the queue and return when nothing is
	// waiting. If either call fails, a member stays negative and IsValid tells the test.
	explicit FOpenCounter(const std::string& Path)
		: Fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
	{
		// The watch belongs to the file that exists now, not to its path: the file must be there
		// first, and a file later created under the same name is not counted. Opens by the test
		// itself count as well.
		Watch = Fd >= 0 ? inotify_add_watch(Fd, Path.c_str(), IN_OPEN) : -1;
	}
	~FOpenCounter()
	{
		// Closing the descriptor also ends its watch.
		if (Fd >= 0)
		{
			close(Fd);
		}
	}
	// A copy would close the same descriptor a second time.
	FOpenCounter(const FOpenCounter&) = delete;
	FOpenCounter& operator=(const FOpenCounter&) = delete;

	bool IsValid() const { return Fd >= 0 && Watch >= 0; }
	// Returns the total since construction, not since the last call.
	int32 Opens()
	{
		// The buffer is read as inotify_event records, so it needs their alignment.
		alignas(inotify_event) char Buffer[4096];
		ssize_t N = 0;
		// An empty queue makes the read return -1, which ends the loop.
		while ((N = read(Fd, Buffer, sizeof(Buffer))) > 0)
		{
			for (ssize_t At = 0; At < N;)
			{
				const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + At);
				Total += (Event->mask & IN_OPEN) ? 1 : 0;
				// Records vary in length: a header, then Len bytes of name. Stepping by the header
				// alone would land inside a name.
				At += ssize_t(sizeof(inotify_event) + Event->len);
			}
		}
		return Total;
	}

private:
	int Fd = -1;
	int Watch = -1;
	int32 Total = 0;
};

std::string HostileFixture(const char* Name)
{
	return ReadFileBytes(std::string(FUZZLE_TEST_FIXTURE_DIR) + "/hostile/" + Name);
}

// Pixels that do not compress, so half a file holds only half an image.
std::vector<unsigned char> NoiseRgba(int W, int H)
{
	// The seed is fixed, so each run gets the same pixels. The arithmetic wraps at 32 bits, and
	// the top byte is taken because the low bits of such a generator repeat after short cycles.
	std::vector<unsigned char> Out(size_t(W) * size_t(H) * 4);
	uint32 State = 7;
	for (unsigned char& Byte : Out)
	{
		State = State * 1103515245u + 12345u;
		Byte = static_cast<unsigned char>(State >> 24);
	}
	return Out;
}

void ExpectGameTexture(const UTexture2D* Texture, const char* Name, TextureFilter Filter)
{
	SCOPED_TRACE(Name);
	// A fatal check leaves only this helper, so the caller goes on with its next texture; the
	// trace names the one that failed.
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetName().ToUtf8(), Name);
	EXPECT_TRUE(Texture->SRGB);
	EXPECT_EQ(Texture->AddressX, TA_Clamp);
	EXPECT_EQ(Texture->AddressY, TA_Clamp);
	EXPECT_EQ(Texture->GetResourceFilter(), Filter);
}
}

TEST(AssetsTest, FindItemIndexIsExactAndCaseSensitive)
{
	// Besides letter case, the rows cover a trailing space, a mere beginning of a name and the
	// empty string: no partial match may count.
	const struct
	{
		const TCHAR* Name;
		int32 Index;
	} Cases[] = {
		{u"BowlFull", 0}, {u"bowlfull", -1}, {u"BOWLFULL", -1}, {u"Mouse", 19}, {u"IconMouse", 29},
		{u"", -1}, {u"BowlFull ", -1}, {u"Bowl", -1}, {u"Brush", 22},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(FString(C.Name).ToUtf8());
		EXPECT_EQ(AFuzzleHUD::FindItemIndex(C.Name), C.Index);
	}
	for (int32 I = 0; I < ItemSpriteCount; ++I)
	{
		// Two equal names can give only one index, so one of the two would fail here.
		EXPECT_EQ(AFuzzleHUD::FindItemIndex(ItemSprites[I].Name), I) << "names must be unique";
	}
	// The bed and the toy of a pet kind are found by name, so a misspelt name in the kind table
	// shows up here as -1.
	for (int32 K = 0; K < FuzzleKindCount; ++K)
	{
		SCOPED_TRACE(FString(FuzzleKinds[K].Id).ToUtf8());
		EXPECT_GE(AFuzzleHUD::FindItemIndex(FuzzleKinds[K].BedItem), 0);
		EXPECT_GE(AFuzzleHUD::FindItemIndex(FuzzleKinds[K].ToyItem), 0);
	}
}

TEST(AssetsTest, LoadAssetsFillsEveryStartUpTextureAndIndex)
{
	FScopedContentDir Content;
	// Only the item sheet and the logo are written. The font, props and icons checked below must
	// therefore load without any file in the content folder.
	ASSERT_TRUE(Content.WritePng("Items.png", 8, 4));
	// Logo pixels: one opaque red, one half-transparent green.
	ASSERT_TRUE(Content.WritePng("Menu/Logo.png", 2, 1, {255, 0, 0, 255, 0, 255, 0, 128}));

	AFuzzleHUD HUD;
	HUD.LoadAssets();

	ExpectGameTexture(HUD.FontAtlas.get(), "FuzzlePixelFontAtlas", TF_Nearest);
	ExpectGameTexture(HUD.TexPoop.get(), "PropPoop", TF_Nearest);
	ExpectGameTexture(HUD.TexHeart.get(), "PartHeart", TF_Nearest);
	ExpectGameTexture(HUD.TexSparkle.get(), "PartSparkle", TF_Nearest);
	ExpectGameTexture(HUD.TexBubble.get(), "PartBubble", TF_Nearest);
	ExpectGameTexture(HUD.TexGear.get(), "IconGear", TF_Nearest);
	ExpectGameTexture(HUD.TexSpeakerOn.get(), "IconSpeakerOn", TF_Nearest);
	ExpectGameTexture(HUD.TexSpeakerOff.get(), "IconSpeakerOff", TF_Nearest);
	ExpectGameTexture(HUD.TexSilverCoin.get(), "IconSilverCoin", TF_Nearest);
	ExpectGameTexture(HUD.TexGoldCoin.get(), "IconGoldCoin", TF_Nearest);
	ExpectGameTexture(HUD.TexHelpIcon.get(), "IconHelp", TF_Nearest);
	ExpectGameTexture(HUD.TexCrown.get(), "Crown", TF_Nearest);
	ExpectGameTexture(HUD.TexShadow.get(), "FuzzleShadow", TF_Bilinear);
	ExpectGameTexture(HUD.TexItems.get(), "Items", TF_Bilinear);
	ExpectGameTexture(HUD.TexLogo.get(), "TitleLogo", TF_Bilinear);
	ExpectGameTexture(HUD.TexLogoShine.get(), "TitleLogoShine", TF_Bilinear);
	// Textures decoded from files hold B, G, R, A; the font atlas holds R, G, B, A.
	EXPECT_EQ(HUD.FontAtlas->GetPixelFormat(), PF_R8G8B8A8);
	EXPECT_EQ(HUD.TexItems->GetPixelFormat(), PF_B8G8R8A8);
	EXPECT_EQ(HUD.TexItems->Blueprint_GetSizeX(), 8);
	EXPECT_EQ(HUD.TexItems->Blueprint_GetSizeY(), 4);

	// The logo as decoded (B, G, R, A) and its shine: white with the logo's alpha.
	const std::vector<uint8> Logo(HUD.TexLogo->GetPixels().begin(), HUD.TexLogo->GetPixels().end());
	const std::vector<uint8> Shine(HUD.TexLogoShine->GetPixels().begin(), HUD.TexLogoShine->GetPixels().end());
	// Red 255, 0, 0, 255 becomes 0, 0, 255, 255. The green pixel keeps 255 at alpha 128, so
	// colours are not multiplied by alpha.
	EXPECT_EQ(Logo, (std::vector<uint8>{0, 0, 255, 255, 0, 255, 0, 128}));
	EXPECT_EQ(Shine, (std::vector<uint8>{255, 255, 255, 255, 255, 255, 255, 128}));

	// LoadAssets only sizes these arrays; a getter such as GetRoomTexture fills a slot at its
	// first use.
	EXPECT_EQ(HUD.FuzzleAtlases.Num(), 7);
	EXPECT_EQ(HUD.RoomTextures.Num(), 4);
	EXPECT_EQ(HUD.GardenFrames.Num(), 30);
	EXPECT_EQ(HUD.MenuFrames.Num(), 17);
	for (const auto* Slots : {&HUD.FuzzleAtlases, &HUD.RoomTextures, &HUD.GardenFrames, &HUD.MenuFrames})
	{
		for (const TObjectPtr<UTexture2D>& Slot : *Slots)
		{
			EXPECT_EQ(Slot, nullptr) << "lazy slots start empty";
		}
	}

	EXPECT_EQ(HUD.ItemBowlFull, 0);
	EXPECT_EQ(HUD.ItemBowlEmpty, 1);
	EXPECT_EQ(HUD.ItemFoodBag, 11);
	EXPECT_EQ(HUD.ItemLitterTray, 10);
	EXPECT_EQ(HUD.ItemFuzzleTub, 12);
	EXPECT_EQ(HUD.ItemMouse, 19);
	ASSERT_EQ(HUD.ActionIconItems.Num(), 7);
	for (int32 I = 0; I < 7; ++I)
	{
		// The icons are items 23 to 29 in button order; the last, 29, is IconMouse for HUNT.
		EXPECT_EQ(HUD.ActionIconItems[I], 23 + I);
	}
}

TEST(AssetsTest, WithoutLogoBothLogoTexturesStayNullAndTheRestLoads)
{
	FScopedContentDir Content;
	ASSERT_TRUE(Content.WritePng("Items.png", 4, 4));
	AFuzzleHUD HUD;
	HUD.ActionIconItems = {1, 2, 3}; // replaced whole, not appended to
	HUD.LoadAssets();

	// The shine is made from the logo's pixels, so without a logo there is neither, while the
	// other textures are not affected.
	EXPECT_EQ(HUD.TexLogo, nullptr);
	EXPECT_EQ(HUD.TexLogoShine, nullptr);
	for (const TObjectPtr<UTexture2D>* Texture : {&HUD.FontAtlas, &HUD.TexPoop, &HUD.TexHeart, &HUD.TexSparkle,
			 &HUD.TexBubble, &HUD.TexGear, &HUD.TexSpeakerOn, &HUD.TexSpeakerOff, &HUD.TexSilverCoin,
			 &HUD.TexGoldCoin, &HUD.TexHelpIcon, &HUD.TexCrown, &HUD.TexShadow, &HUD.TexItems})
	{
		EXPECT_NE(*Texture, nullptr);
	}
	EXPECT_EQ(HUD.ActionIconItems.Num(), 7);
}

TEST(AssetsTest, StartUpSurvivesAnEmptyArtFolderAndFailedTextures)
{
	FScopedContentDir Content;
	{
		// An empty folder costs only the textures read from files: the font is still there and the
		// lazy slots are still sized.
		AFuzzleHUD HUD;
		HUD.LoadAssets();
		EXPECT_EQ(HUD.TexItems, nullptr);
		EXPECT_NE(HUD.FontAtlas, nullptr);
		EXPECT_EQ(HUD.GardenFrames.Num(), 30);
	}
	ASSERT_TRUE(Content.WritePng("Items.png", 4, 4));
	ASSERT_TRUE(Content.WritePng("Menu/Logo.png", 4, 4));
	UTexture2D::SetCreationFailsForTesting(true);
	AFuzzleHUD HUD;
	HUD.LoadAssets();
	// The switch is static, so it is turned off before the first check; left on, it would make
	// textures fail in later tests too.
	UTexture2D::SetCreationFailsForTesting(false);
	EXPECT_EQ(HUD.FontAtlas, nullptr);
	EXPECT_EQ(HUD.TexShadow, nullptr);
	EXPECT_EQ(HUD.TexCrown, nullptr);
	EXPECT_EQ(HUD.TexItems, nullptr);
	EXPECT_EQ(HUD.TexLogo, nullptr);
	EXPECT_EQ(HUD.ItemMouse, 19) << "indices do not depend on textures";
}

TEST(AssetsTest, LoadImageFileDecodesToBgraAndRejectsBadFiles)
{
	FScopedContentDir Content;
	ASSERT_TRUE(Content.WritePng("One.png", 1, 1, {10, 20, 30, 40}));
	FFuzzleImage Image;
	ASSERT_TRUE(LoadImageFile(u"One.png", Image));
	EXPECT_EQ(Image.Width, 1);
	EXPECT_EQ(Image.Height, 1);
	// The file holds R, G, B, A = 10, 20, 30, 40; red and blue change places and alpha stays.
	EXPECT_EQ(std::vector<uint8>(Image.Pixels.begin(), Image.Pixels.end()), (std::vector<uint8>{30, 20, 10, 40}));

	Content.WriteBytes("Text.png", "not an image at all");
	// These 16 bytes are the 8-byte PNG signature, a chunk length of 13 and the name IHDR, with
	// none of the 13 bytes following. The length is passed because the text contains zero bytes,
	// at which a plain C string would end.
	Content.WriteBytes("Cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
	Content.WriteBytes("Empty.png", "");
	for (const TCHAR* Path : {u"Missing.png", u"Text.png", u"Cut.png", u"Empty.png", u"Rooms"})
	{
		SCOPED_TRACE(FString(Path).ToUtf8());
		FFuzzleImage Out;
		EXPECT_FALSE(LoadImageFile(Path, Out));
		EXPECT_EQ(LoadImageTexture(Path, false), nullptr);
	}
}

TEST(AssetsTest, CreateImageTextureRefusesAPixelBufferOfTheWrongSize)
{
	FFuzzleImage Image;
	Image.Width = 4;
	Image.Height = 4;
	// 63 bytes where 4 x 4 pixels of 4 bytes need 64.
	Image.Pixels.SetNum(4 * 4 * 4 - 1);
	EXPECT_EQ(CreateImageTexture(Image, u"Short", false), nullptr);
	// A size whose 32-bit byte count would wrap to the buffer's length.
	Image.Width = 65536;
	// 65536 x 16384 x 4 is 2 to the power 32, which is 0 in 32 bits and would match the empty
	// buffer. The size must be worked out in a wider type.
	Image.Height = 16384;
	Image.Pixels.SetNum(0);
	EXPECT_EQ(CreateImageTexture(Image, u"Wrapped", false), nullptr);

	Image.Width = 2;
	Image.Height = 1;
	Image.Pixels = {1, 2, 3, 4, 5, 6, 7, 8};
	// The last argument selects nearest filtering; the buffer of 8 bytes is exactly 2 x 1 x 4.
	TObjectPtr<UTexture2D> Texture = CreateImageTexture(Image, u"Pair", true);
	ExpectGameTexture(Texture.get(), "Pair", TF_Nearest);
	EXPECT_EQ(Texture->GetPixelFormat(), PF_B8G8R8A8);
}

TEST(AssetsTest, DecodedTexturesAreNamedAfterTheirFileAndNamesStayUnique)
{
	FScopedContentDir Content;
	ASSERT_TRUE(Content.WriteJpg("Rooms/Kitchen.jpg", 16, 9));
	ASSERT_TRUE(Content.WritePng("Garden/Garden_07.png", 16, 9));
	AFuzzleHUD HUD;
	HUD.LoadAssets();

	ExpectGameTexture(HUD.GetRoomTexture(1), "Kitchen", TF_Bilinear);
	ExpectGameTexture(HUD.GetGardenTexture(7), "Garden_07", TF_Nearest);
	// The room slot still holds "Kitchen", so another texture of that file is numbered.
	TObjectPtr<UTexture2D> Second = LoadImageTexture(u"Rooms/Kitchen.jpg", false);
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->GetName().ToUtf8(), "Kitchen_1");
}

TEST(AssetsTest, LazySlotsOutsideTheArrayAreNullEvenWhenAFileOfThatNameExists)
{
	FScopedContentDir Content;
	// With files named for 30 and -1 in place, a null result can only come from the range check,
	// not from a missing file.
	ASSERT_TRUE(Content.WritePng("Garden/Garden_30.png", 2, 2));
	ASSERT_TRUE(Content.WritePng("Garden/Garden_-1.png", 2, 2));
	AFuzzleHUD HUD;
	// The array is still empty here, so even index 0 is out of range.
	EXPECT_EQ(HUD.GetGardenTexture(0), nullptr) << "no slots before LoadAssets";
	HUD.LoadAssets();

	EXPECT_EQ(HUD.GetGardenTexture(30), nullptr);
	EXPECT_EQ(HUD.GetGardenTexture(-1), nullptr);
	EXPECT_EQ(HUD.GetRoomTexture(4), nullptr);
	EXPECT_EQ(HUD.GetRoomTexture(-1), nullptr);
	EXPECT_EQ(HUD.GetFuzzleAtlas(7), nullptr);
	EXPECT_EQ(HUD.GetFuzzleAtlas(-1), nullptr);
	EXPECT_EQ(HUD.GardenFrames.Num(), 30);
}

TEST(AssetsTest, LazySlotRetriesAMissingFileAndKeepsALoadedOne)
{
	FScopedContentDir Content;
	AFuzzleHUD HUD;
	HUD.LoadAssets();

	struct FCase
	{
		const char* File;
		std::function<UTexture2D*()> Get;
		const char* Name;
	} Cases[] = {
		{"Garden/Garden_12.png", [&] { return HUD.GetGardenTexture(12); }, "Garden_12"},
		{"Rooms/Bathroom.jpg", [&] { return HUD.GetRoomTexture(3); }, "Bathroom"},
		{"Fuzzles/Snowman.png", [&] { return HUD.GetFuzzleAtlas(5); }, "Snowman"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.File);
		// Asked twice while the file is missing: the first failure must not be stored as final.
		EXPECT_EQ(C.Get(), nullptr);
		EXPECT_EQ(C.Get(), nullptr);
		if (std::string(C.File).ends_with(".jpg"))
		{
			ASSERT_TRUE(Content.WriteJpg(C.File, 4, 4));
		}
		else
		{
			ASSERT_TRUE(Content.WritePng(C.File, 4, 4));
		}
		UTexture2D* Loaded = C.Get();
		ASSERT_NE(Loaded, nullptr) << "a failed load is tried again";
		EXPECT_EQ(Loaded->GetName().ToUtf8(), C.Name);
		// With the file gone, the same pointer can only come from the slot.
		Content.Remove(C.File);
		EXPECT_EQ(C.Get(), Loaded) << "a loaded slot is not read again";
	}
}

TEST(AssetsTest, HostileAndOversizedArtFilesAreRefusedWithoutHarm)
{
	FScopedContentDir Content;
	const struct
	{
		const char* Fixture;
		const char* Art;
		std::function<UTexture2D*(AFuzzleHUD&)> Get;
	} Cases[] = {
		{"jpeg-huffman-index-257.jpg", "Rooms/Kitchen.jpg", [](AFuzzleHUD& H) { return H.GetRoomTexture(1); }},
		{"png-large-alloc.png", "Fuzzles/Cat.png", [](AFuzzleHUD& H) { return H.GetFuzzleAtlas(1); }},
		{"png-idat-zero-length-ubsan.png", "Garden/Garden_03.png", [](AFuzzleHUD& H) { return H.GetGardenTexture(3); }},
	};
	AFuzzleHUD HUD;
	HUD.LoadAssets();
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Fixture);
		const std::string Bytes = HostileFixture(C.Fixture);
		ASSERT_FALSE(Bytes.empty());
		Content.WriteBytes(C.Art, Bytes);
		FFuzzleImage Image;
		// Both ways in must refuse the file: the loader called directly, and the lazy slot that a
		// frame would use.
		EXPECT_FALSE(LoadImageFile(FString::FromUtf8(C.Art), Image));
		EXPECT_EQ(C.Get(HUD), nullptr);
	}

	// An art file of 2.2 GB (sparse, so the test writes almost nothing) is refused by its
	// size: the lazy slot does not even open it.
	Content.WriteBytes("Fuzzles/Dog.png", std::string("\x89PNG\r\n\x1a\n", 8));
	// Extends the file with a hole. The product is worked out in off_t because 2,200,000,000 is
	// more than a 32-bit int can hold.
	ASSERT_EQ(truncate(Content.Art("Fuzzles/Dog.png").c_str(), off_t(2200) * 1000 * 1000), 0);
	// Created after the file is written, so the test's own opens are not counted.
	FOpenCounter DogOpens(Content.Art("Fuzzles/Dog.png"));
	ASSERT_TRUE(DogOpens.IsValid());
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		EXPECT_EQ(HUD.GetFuzzleAtlas(2), nullptr);
	}
	EXPECT_EQ(DogOpens.Opens(), 0);
	FFuzzleImage Image;
	// The direct load must refuse the size too and leave the image empty.
	EXPECT_FALSE(LoadImageFile(u"Fuzzles/Dog.png", Image));
	EXPECT_EQ(Image.Pixels.Num(), 0);
}

TEST(AssetsTest, ArtFileThatDoesNotDecodeIsReadOnceUntilItChanges)
{
	FScopedContentDir Content;
	FScopedSavedDir Saved;
	FScopedTestClock Clock;
	const std::string AtlasFile = Content.Art("Fuzzles/Cat.png");
	// The noise keeps the compressed file long, so cutting it in half really loses pixels.
	ASSERT_TRUE(Content.WritePng("Fuzzles/Cat.png", 64, 64, NoiseRgba(64, 64)));
	const std::string Whole = ReadFileBytes(AtlasFile);
	// Written in place, so the counter keeps watching the same file.
	Content.WriteBytes("Fuzzles/Cat.png", Whole.substr(0, Whole.size() / 2));
	FOpenCounter Opens(AtlasFile);
	ASSERT_TRUE(Opens.IsValid());

	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	HUD.LoadAssets();
	// A pet of kind 1 on the playing screen makes the frames ask for the Cat atlas, slot 1.
	HUD.Slots[0].Add(u"pet", u"Cat");
	HUD.Kind = 1;
	HUD.Screen = EFuzzleScreen::Playing;
	auto PlayFrames = [&](int32 Count) {
		for (int32 I = 0; I < Count; ++I)
		{
			Harness.Tick(1.f / 60.f);
			Harness.Draw();
			Opens.Opens(); // after every frame: the kernel merges repeated events left unread
		}
	};

	PlayFrames(120);
	EXPECT_EQ(HUD.FuzzleAtlases[1], nullptr);
	EXPECT_EQ(Opens.Opens(), 1) << "read once, not every frame";

	// A new modification time alone is a new file: read once more.
	struct stat St{};
	ASSERT_EQ(stat(AtlasFile.c_str(), &St), 0);
	// The time goes back by a minute while size and contents stay the same. Any difference in time
	// must count, not only a newer one.
	const timespec Times[2] = {St.st_atim, timespec{St.st_mtim.tv_sec - 60, St.st_mtim.tv_nsec}};
	ASSERT_EQ(utimensat(AT_FDCWD, AtlasFile.c_str(), Times, 0), 0);
	PlayFrames(60);
	EXPECT_EQ(HUD.FuzzleAtlases[1], nullptr);
	EXPECT_EQ(Opens.Opens(), 2);

	// The whole file again: it loads at the next frame and stays loaded.
	Content.WriteBytes("Fuzzles/Cat.png", Whole);
	PlayFrames(60);
	ASSERT_NE(HUD.FuzzleAtlases[1], nullptr);
	EXPECT_EQ(HUD.FuzzleAtlases[1]->Blueprint_GetSizeX(), 64);
	// Writing the file opened it as well. That open was still unread when the game opened the file
	// in the next frame, and the kernel folds the two into one event, so the total rises by one.
	EXPECT_EQ(Opens.Opens(), 3);

	// A missing file is still looked for at every use.
	HUD.FuzzleAtlases[1] = nullptr;
	Content.Remove("Fuzzles/Cat.png");
	PlayFrames(5);
	EXPECT_EQ(HUD.FuzzleAtlases[1], nullptr);
	// The atlas must be there after a single frame: a missing file, unlike a broken one, is not
	// remembered as a failure.
	ASSERT_TRUE(Content.WritePng("Fuzzles/Cat.png", 8, 8));
	PlayFrames(1);
	EXPECT_NE(HUD.FuzzleAtlases[1], nullptr);
}
