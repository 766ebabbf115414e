// Assets: the image loader and texture settings, LoadAssets, the item lookup and the lazy
// slots. Each test that needs files writes tiny images into its own content folder.
#include "ContentDirSupport.h"
#include "HudTestSupport.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
void ExpectGameTexture(const UTexture2D* Texture, const char* Name, TextureFilter Filter)
{
	SCOPED_TRACE(Name);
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
		EXPECT_EQ(AFuzzleHUD::FindItemIndex(ItemSprites[I].Name), I) << "names must be unique";
	}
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
	EXPECT_EQ(HUD.FontAtlas->GetPixelFormat(), PF_R8G8B8A8);
	EXPECT_EQ(HUD.TexItems->GetPixelFormat(), PF_B8G8R8A8);
	EXPECT_EQ(HUD.TexItems->Blueprint_GetSizeX(), 8);
	EXPECT_EQ(HUD.TexItems->Blueprint_GetSizeY(), 4);

	// The logo as decoded (B, G, R, A) and its shine: white with the logo's alpha.
	const std::vector<uint8> Logo(HUD.TexLogo->GetPixels().begin(), HUD.TexLogo->GetPixels().end());
	const std::vector<uint8> Shine(HUD.TexLogoShine->GetPixels().begin(), HUD.TexLogoShine->GetPixels().end());
	EXPECT_EQ(Logo, (std::vector<uint8>{0, 0, 255, 255, 0, 255, 0, 128}));
	EXPECT_EQ(Shine, (std::vector<uint8>{255, 255, 255, 255, 255, 255, 255, 128}));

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
	EXPECT_EQ(std::vector<uint8>(Image.Pixels.begin(), Image.Pixels.end()), (std::vector<uint8>{30, 20, 10, 40}));

	Content.WriteBytes("Text.png", "not an image at all");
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
	Image.Pixels.SetNum(4 * 4 * 4 - 1);
	EXPECT_EQ(CreateImageTexture(Image, u"Short", false), nullptr);
	// A size whose 32-bit byte count would wrap to the buffer's length.
	Image.Width = 65536;
	Image.Height = 16384;
	Image.Pixels.SetNum(0);
	EXPECT_EQ(CreateImageTexture(Image, u"Wrapped", false), nullptr);

	Image.Width = 2;
	Image.Height = 1;
	Image.Pixels = {1, 2, 3, 4, 5, 6, 7, 8};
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
	ASSERT_TRUE(Content.WritePng("Garden/Garden_30.png", 2, 2));
	ASSERT_TRUE(Content.WritePng("Garden/Garden_-1.png", 2, 2));
	AFuzzleHUD HUD;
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
		Content.Remove(C.File);
		EXPECT_EQ(C.Get(), Loaded) << "a loaded slot is not read again";
	}
}
