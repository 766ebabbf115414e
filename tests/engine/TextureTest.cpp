// Transient textures: unique names, creation failures, and the destroyed ids backends
// free their uploads by.
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The caller must keep the returned pointer: the texture's name stays taken only while the texture
// lives. The buffer is sized for four bytes per pixel, 16 bytes for the default 2 x 2.
TObjectPtr<UTexture2D> Make(const FString& Name, int32 W = 2, int32 H = 2)
{
	const std::vector<uint8> Pixels(size_t(W) * size_t(H) * 4, 0x80);
	return UTexture2D::CreateTransient(W, H, PF_R8G8B8A8, Name, Pixels.data());
}
}

TEST(UTexture2DTest, ATakenNameGetsANumberAndAFreedNameIsUsedAgain)
{
	TObjectPtr<UTexture2D> First = Make(u"Items");
	TObjectPtr<UTexture2D> Second = Make(u"Items");
	TObjectPtr<UTexture2D> Third = Make(u"Items");
	ASSERT_TRUE(First && Second && Third);
	EXPECT_EQ(First->GetName().ToUtf8(), "Items");
	EXPECT_EQ(Second->GetName().ToUtf8(), "Items_1");
	EXPECT_EQ(Third->GetName().ToUtf8(), "Items_2");
	// Frees the middle name, to show that the lowest free number is used and not the next one in a
	// running count.
	Second.reset();
	// This texture is a temporary that dies at the end of the statement, so Items_1 is free again
	// afterwards.
	EXPECT_EQ(Make(u"Items")->GetName().ToUtf8(), "Items_1");
	First.reset();
	TObjectPtr<UTexture2D> Again = Make(u"Items");
	EXPECT_EQ(Again->GetName().ToUtf8(), "Items");

	// An empty name falls back to "Texture2D" and is numbered by the same rule.
	TObjectPtr<UTexture2D> Unnamed = Make(FString());
	TObjectPtr<UTexture2D> Unnamed2 = Make(FString());
	EXPECT_EQ(Unnamed->GetName().ToUtf8(), "Texture2D");
	EXPECT_EQ(Unnamed2->GetName().ToUtf8(), "Texture2D_1");
	EXPECT_NE(Unnamed->GetUniqueId(), Unnamed2->GetUniqueId());
}

TEST(UTexture2DTest, CreationFailsForBadSizesAndWhenTestsSaySo)
{
	const uint8 Pixel[4] = {1, 2, 3, 4};
	EXPECT_EQ(UTexture2D::CreateTransient(0, 1, PF_R8G8B8A8, u"T", Pixel), nullptr);
	EXPECT_EQ(UTexture2D::CreateTransient(1, -1, PF_R8G8B8A8, u"T", Pixel), nullptr);
	EXPECT_EQ(UTexture2D::CreateTransient(1, 1, PF_R8G8B8A8, u"T", nullptr), nullptr);
	// This switch is shared by the whole process and has to be off again before other tests create
	// textures. The EXPECT between the two calls does not return early, so the reset is reached.
	UTexture2D::SetCreationFailsForTesting(true);
	EXPECT_EQ(UTexture2D::CreateTransient(1, 1, PF_R8G8B8A8, u"T", Pixel), nullptr);
	UTexture2D::SetCreationFailsForTesting(false);
	TObjectPtr<UTexture2D> Made = UTexture2D::CreateTransient(1, 1, PF_B8G8R8A8, u"T", Pixel);
	ASSERT_NE(Made, nullptr);
	EXPECT_EQ(Made->GetPixelFormat(), PF_B8G8R8A8);
	// The bytes keep the order they were given in, although the format is BGRA: nothing is swapped
	// on creation.
	EXPECT_EQ(std::vector<uint8>(Made->GetPixels().begin(), Made->GetPixels().end()),
		(std::vector<uint8>{1, 2, 3, 4}));
}

TEST(UTexture2DTest, FilterReachesDrawingAtUpdateResourceAndDestructionIsReported)
{
	// Empties the list of ids left by earlier tests, as it is shared by all textures.
	UTexture2D::TakeDestroyedIds();
	TObjectPtr<UTexture2D> Shadow = Make(u"Shadow");
	Shadow->Filter = TF_Nearest;
	const uint32 Before = Shadow->GetResourceVersion();
	// Setting Filter alone does nothing for drawing yet; UpdateResource carries it over.
	EXPECT_EQ(Shadow->GetResourceFilter(), TF_Bilinear);
	Shadow->UpdateResource();
	EXPECT_EQ(Shadow->GetResourceFilter(), TF_Nearest);
	Shadow->Filter = TF_Bilinear;
	EXPECT_EQ(Shadow->GetResourceFilter(), TF_Nearest);
	Shadow->UpdateResource();
	EXPECT_EQ(Shadow->GetResourceFilter(), TF_Bilinear);
	// Each UpdateResource raises the version by one, and changing Filter does not.
	EXPECT_EQ(Shadow->GetResourceVersion(), Before + 2);

	// Read before the reset, as the texture cannot be asked afterwards.
	const uint64 Id = Shadow->GetUniqueId();
	const int32 Live = UTexture2D::NumLiveTextures();
	Shadow.reset();
	EXPECT_EQ(UTexture2D::NumLiveTextures(), Live - 1);
	const TArray<uint64> Destroyed = UTexture2D::TakeDestroyedIds();
	EXPECT_TRUE(Destroyed.Contains(Id));
	// Taking the ids also clears them, so each destruction is reported once.
	EXPECT_TRUE(UTexture2D::TakeDestroyedIds().IsEmpty());
}
