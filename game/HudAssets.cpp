// Images: the loader and the texture settings every game texture shares, the start-up
// textures (LoadAssets), the item lookup, and the lazy slots of the kind atlases, rooms
// and garden frames. The textures built in code come from FuzzleSprites.cpp.
//
// Every file lives under the content directory's "Art" folder. A file that is missing
// or does not decode leaves its texture null; nothing here reports or logs it, and the
// drawing code skips null textures. A lazy slot whose file is there but does not decode
// remembers that (FailedArt), so a damaged file is not read and decoded again every
// frame; replacing or touching the file brings it back.
#include "game/FuzzleHUD.h"

#include "game/FuzzleRules.h"

#include "engine/FileHelper.h"
#include "engine/ImageWrapper.h"
#include "engine/Paths.h"

namespace
{
using FuzzleRules::BytesPerPixel;
constexpr int32 AtlasSlotCount = FuzzleKindCount;
constexpr int32 RoomSlotCount = 4;    // front room, kitchen, bedroom, bathroom; the garden has frames
constexpr int32 GardenSlotCount = 30;
constexpr int32 MenuSlotCount = 17;
// The largest art file is under half a MiB and a 1920 x 1080 picture stored without any
// compression is about 8 MiB: a file beyond this is refused unread.
constexpr int64 MaxArtFileBytes = int64(32) << 20;

// File names of rooms 0..3 (EFuzzleRoom order).
constexpr const TCHAR* RoomFileNames[RoomSlotCount] = {u"FrontRoom", u"Kitchen", u"Bedroom", u"Bathroom"};

// The seven action icons, in EFuzzleAction order Feed..Game.
constexpr const TCHAR* ActionIconNames[int32(EFuzzleAction::Count)] = {u"IconBowlFull", u"IconPinkBed",
	u"IconLitterTray", u"IconRedYarn", u"IconShampoo", u"IconTreatJar", u"IconMouse"};

// Width x height x 4 in 64 bits, so a huge decoded size cannot wrap into a match.
int64 ExpectedByteCount(int32 Width, int32 Height)
{
	return int64(Width) * int64(Height) * BytesPerPixel;
}

FString AtlasPath(int32 KindIndex)
{
	return FString::Printf(u"Fuzzles/%s.png", GetFuzzleKind(KindIndex).Id);
}

FString RoomPath(int32 RoomIndex)
{
	return FString::Printf(u"Rooms/%s.jpg", RoomFileNames[RoomIndex]);
}

FString GardenPath(int32 Frame)
{
	return FString::Printf(u"Garden/Garden_%02d.png", Frame);
}

FString ArtFilePath(const FString& RelativePath)
{
	return FPaths::Combine(FPaths::ProjectContentDir(), u"Art", RelativePath);
}

enum class EArtRead : uint8
{
	Unread,      // missing, unreadable or too large: nothing was decoded
	Undecodable, // read whole, but no image came out of it
	Decoded,
};

// LoadImageFile, telling a file that could not be read from one that did not decode.
EArtRead ReadArtImage(const FString& RelativePath, FFuzzleImage& OutImage)
{
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, ArtFilePath(RelativePath), MaxArtFileBytes))
	{
		return EArtRead::Unread;
	}

	IImageWrapperModule* Module = FModuleManager::LoadImageWrapperModule("ImageWrapper");
	if (!Module)
	{
		return EArtRead::Undecodable;
	}
	const EImageFormat Format = Module->DetectImageFormat(Bytes.GetData(), Bytes.Num());
	if (Format == EImageFormat::Invalid)
	{
		return EArtRead::Undecodable;
	}
	std::unique_ptr<IImageWrapper> Decoder = Module->CreateImageWrapper(Format);
	if (!Decoder || !Decoder->SetCompressed(Bytes.GetData(), Bytes.Num()))
	{
		return EArtRead::Undecodable;
	}
	TArray<uint8> Raw;
	if (!Decoder->GetRaw(ERGBFormat::BGRA, 8, Raw))
	{
		return EArtRead::Undecodable;
	}

	const int32 Width = Decoder->GetWidth();
	const int32 Height = Decoder->GetHeight();
	if (Width <= 0 || Height <= 0 || int64(Raw.Num()) != ExpectedByteCount(Width, Height))
	{
		return EArtRead::Undecodable;
	}
	OutImage.Width = Width;
	OutImage.Height = Height;
	OutImage.Pixels = std::move(Raw);
	return EArtRead::Decoded;
}
}

// ---------------------------------------------------------------------------------
// Loader and texture settings
// ---------------------------------------------------------------------------------

namespace
{
TObjectPtr<UTexture2D> WithGameSettings(TObjectPtr<UTexture2D> Texture, bool bNearest)
{
	if (Texture)
	{
		Texture->SRGB = true;
		Texture->Filter = bNearest ? TF_Nearest : TF_Bilinear;
		Texture->AddressX = TA_Clamp;
		Texture->AddressY = TA_Clamp;
		Texture->UpdateResource();
	}
	return Texture;
}

bool HoldsWholeImage(const FFuzzleImage& Image)
{
	return Image.Width > 0 && Image.Height > 0 && int64(Image.Pixels.Num()) == ExpectedByteCount(Image.Width, Image.Height);
}
}

TObjectPtr<UTexture2D> AFuzzleHUD::CreateGameTexture(int32 Width, int32 Height, EPixelFormat Format,
	const FString& Name, const uint8* Pixels, bool bNearest)
{
	return WithGameSettings(UTexture2D::CreateTransient(Width, Height, Format, Name, Pixels), bNearest);
}

bool LoadImageFile(const FString& RelativePath, FFuzzleImage& OutImage)
{
	return ReadArtImage(RelativePath, OutImage) == EArtRead::Decoded;
}

TObjectPtr<UTexture2D> CreateImageTexture(const FFuzzleImage& Image, const FString& Name, bool bNearest)
{
	// The texture copies Width x Height x 4 bytes: refuse an image whose buffer is shorter.
	if (!HoldsWholeImage(Image))
	{
		return nullptr;
	}
	return AFuzzleHUD::CreateGameTexture(Image.Width, Image.Height, PF_B8G8R8A8, Name, Image.Pixels.GetData(),
		bNearest);
}

TObjectPtr<UTexture2D> CreateImageTexture(FFuzzleImage&& Image, const FString& Name, bool bNearest)
{
	if (!HoldsWholeImage(Image))
	{
		return nullptr;
	}
	// The decoded pixels become the texture's own: a large picture is not held twice.
	return WithGameSettings(
		UTexture2D::CreateTransient(Image.Width, Image.Height, PF_B8G8R8A8, Name, std::move(Image.Pixels)), bNearest);
}

TObjectPtr<UTexture2D> LoadImageTexture(const FString& RelativePath, bool bNearest)
{
	FFuzzleImage Image;
	if (!LoadImageFile(RelativePath, Image))
	{
		return nullptr;
	}
	return CreateImageTexture(std::move(Image), FPaths::GetBaseFilename(RelativePath), bNearest);
}

// ---------------------------------------------------------------------------------
// Start-up textures and item lookup
// ---------------------------------------------------------------------------------

void AFuzzleHUD::LoadAssets()
{
	FontAtlas = BuildPixelFont();
	BuildArtSprites();
	TexShadow = BuildSoftShadow();
	TexItems = LoadImageTexture(u"Items.png", false);

	TexLogo = nullptr;
	TexLogoShine = nullptr;
	FFuzzleImage Logo;
	if (LoadImageFile(u"Menu/Logo.png", Logo))
	{
		TexLogo = CreateImageTexture(Logo, u"TitleLogo", false);
		// The shine is the logo's shape in white: blue, green and red to 255, alpha kept.
		const int32 WholePixelBytes = Logo.Pixels.Num() / BytesPerPixel * BytesPerPixel;
		for (int32 I = 0; I < WholePixelBytes; I += BytesPerPixel)
		{
			Logo.Pixels[I + 0] = 255;
			Logo.Pixels[I + 1] = 255;
			Logo.Pixels[I + 2] = 255;
		}
		TexLogoShine = CreateImageTexture(std::move(Logo), u"TitleLogoShine", false);
	}

	FuzzleAtlases.SetNum(AtlasSlotCount);
	RoomTextures.SetNum(RoomSlotCount);
	GardenFrames.SetNum(GardenSlotCount);
	MenuFrames.SetNum(MenuSlotCount);

	ItemBowlFull = FindItemIndex(u"BowlFull");
	ItemBowlEmpty = FindItemIndex(u"BowlEmpty");
	ItemFoodBag = FindItemIndex(u"FoodBag");
	ItemLitterTray = FindItemIndex(u"LitterTray");
	ItemFuzzleTub = FindItemIndex(u"FuzzleTub");
	ItemMouse = FindItemIndex(u"Mouse");
	ActionIconItems.Empty();
	for (const TCHAR* IconName : ActionIconNames)
	{
		ActionIconItems.Add(FindItemIndex(IconName));
	}
}

int32 AFuzzleHUD::FindItemIndex(const FString& Name)
{
	for (int32 I = 0; I < ItemSpriteCount; ++I)
	{
		if (Name.GetStd() == ItemSprites[I].Name)
		{
			return I;
		}
	}
	return -1;
}

// ---------------------------------------------------------------------------------
// Lazy slots
// ---------------------------------------------------------------------------------

UTexture2D* AFuzzleHUD::GetLazySlotTexture(TArray<TObjectPtr<UTexture2D>>& Textures, int32 Index,
	FString (*MakePath)(int32), bool bNearest)
{
	if (!Textures.IsValidIndex(Index))
	{
		return nullptr;
	}
	if (Textures[Index])
	{
		return Textures[Index].get();
	}

	const FString RelativePath = MakePath(Index);
	const FFileStatData Stat = IFileManager::Get().GetStatData(ArtFilePath(RelativePath));
	if (!Stat.bIsValid || Stat.bIsDirectory)
	{
		return nullptr; // missing: looked for again at the next use
	}
	const int64 ModifiedTicks = Stat.ModificationTime.GetTicks();
	FFuzzleFailedArt* Failed = nullptr;
	for (FFuzzleFailedArt& Entry : FailedArt)
	{
		if (Entry.Path.Equals(RelativePath))
		{
			Failed = &Entry;
			break;
		}
	}
	if (Failed && Failed->Size == Stat.FileSize && Failed->ModifiedTicks == ModifiedTicks)
	{
		return nullptr; // the same file that did not decode before
	}

	FFuzzleImage Image;
	const EArtRead Read = Stat.FileSize > MaxArtFileBytes ? EArtRead::Undecodable : ReadArtImage(RelativePath, Image);
	if (Read == EArtRead::Decoded)
	{
		Textures[Index] = CreateImageTexture(std::move(Image), FPaths::GetBaseFilename(RelativePath), bNearest);
	}
	else if (Read == EArtRead::Undecodable && Failed)
	{
		Failed->Size = Stat.FileSize;
		Failed->ModifiedTicks = ModifiedTicks;
	}
	else if (Read == EArtRead::Undecodable)
	{
		FailedArt.Add(FFuzzleFailedArt{RelativePath, Stat.FileSize, ModifiedTicks});
	}
	return Textures[Index].get();
}

UTexture2D* AFuzzleHUD::GetGardenTexture(int32 Frame)
{
	return GetLazySlotTexture(GardenFrames, Frame, &GardenPath, true);
}

UTexture2D* AFuzzleHUD::GetRoomTexture(int32 RoomIndex)
{
	// Only rooms 0..3 have a file, whatever size the slot array was given.
	if (RoomIndex < 0 || RoomIndex >= RoomSlotCount)
	{
		return nullptr;
	}
	return GetLazySlotTexture(RoomTextures, RoomIndex, &RoomPath, false);
}

UTexture2D* AFuzzleHUD::GetFuzzleAtlas(int32 KindIndex)
{
	return GetLazySlotTexture(FuzzleAtlases, KindIndex, &AtlasPath, false);
}
