/*
 * Creates textures that hold their pixels in memory and tracks the live ones in a shared registry.
 * Both creation paths check the size, then meet in Make, which assigns a unique name and id. The
 * destructor frees the name and queues the id, which stays queued until TakeDestroyedIds collects
 * it.
 */
#include "engine/Texture.h"

#include <cstring>
#include <set>
#include <string>

namespace
{
struct FTextureRegistry
{
	std::set<std::u16string> LiveNames;
	TArray<uint64> Destroyed;
	// Ids only grow, so a new texture that reuses a freed name still has a different id.
	uint64 NextId = 1;
	int32 Live = 0;
	bool bFailCreation = false;
};

FTextureRegistry& Registry()
{
	static FTextureRegistry Instance;
	return Instance;
}
}

namespace
{
// The largest texture made: 1 GiB of pixels.
constexpr int64 MaxTextureBytes = int64(1) << 30;

bool IsCreatable(int32 InSizeX, int32 InSizeY)
{
	// Widened to 64 bits before multiplying so a huge size can't wrap past the limit. 16384 x
	// 16384 at 4 bytes a pixel is exactly the limit and passes; it also keeps the 32-bit byte
	// count in CreateTransient from overflowing.
	return !Registry().bFailCreation && InSizeX > 0 && InSizeY > 0 &&
		   int64(InSizeX) * int64(InSizeY) * 4 <= MaxTextureBytes;
}
}

TObjectPtr<UTexture2D> UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat,
	const FString& BaseName, const uint8* InitialData)
{
	if (!IsCreatable(InSizeX, InSizeY) || !InitialData)
	{
		return nullptr;
	}
	auto Pixels = std::make_shared<TArray<uint8>>();
	Pixels->SetNum(InSizeX * InSizeY * 4);
	std::memcpy(Pixels->GetData(), InitialData, size_t(Pixels->Num()));
	return Make(InSizeX, InSizeY, InFormat, BaseName, std::move(Pixels));
}

TObjectPtr<UTexture2D> UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat,
	const FString& BaseName, TArray<uint8>&& InitialData)
{
	// Moved out before the checks, so the caller gives up its buffer even when creation fails.
	TArray<uint8> Taken = std::move(InitialData);
	if (!IsCreatable(InSizeX, InSizeY) || int64(Taken.Num()) != int64(InSizeX) * int64(InSizeY) * 4)
	{
		return nullptr;
	}
	return Make(InSizeX, InSizeY, InFormat, BaseName, std::make_shared<const TArray<uint8>>(std::move(Taken)));
}

TObjectPtr<UTexture2D> UTexture2D::Make(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FString& BaseName,
	std::shared_ptr<const TArray<uint8>> InPixels)
{
	FTextureRegistry& R = Registry();
	TObjectPtr<UTexture2D> Texture(new UTexture2D());
	Texture->SizeX = InSizeX;
	Texture->SizeY = InSizeY;
	Texture->Format = InFormat;
	Texture->Pixels = std::move(InPixels);

	const FString Base = BaseName.IsEmpty() ? FString(u"Texture2D") : BaseName;
	FString Name = Base;
	// With "Icon" and "Icon_1" alive, the next "Icon" becomes "Icon_2"; a name freed by
	// destruction can be taken again.
	for (int32 Suffix = 1; R.LiveNames.count(Name.GetStd()) != 0; ++Suffix)
	{
		Name = Base + u"_" + FString::FromInt(Suffix);
	}
	R.LiveNames.insert(Name.GetStd());
	Texture->Name = Name;
	Texture->UniqueId = R.NextId++;
	++R.Live;
	return Texture;
}

UTexture2D::~UTexture2D()
{
	FTextureRegistry& R = Registry();
	R.LiveNames.erase(Name.GetStd());
	R.Destroyed.Add(UniqueId);
	--R.Live;
}

const TArray<uint8>& UTexture2D::GetPixels() const
{
	static const TArray<uint8> None;
	return Pixels ? *Pixels : None;
}

void UTexture2D::UpdateResource()
{
	// A change to Filter reaches ResourceFilter only here, and the new version number marks that
	// the resource changed.
	ResourceFilter = Filter;
	++ResourceVersion;
}

void UTexture2D::SetCreationFailsForTesting(bool bFails)
{
	Registry().bFailCreation = bFails;
}

TArray<uint64> UTexture2D::TakeDestroyedIds()
{
	// Swapping with an empty list hands over the ids and clears the queue, so each is reported
	// once.
	TArray<uint64> Out;
	std::swap(Out, Registry().Destroyed);
	return Out;
}

int32 UTexture2D::NumLiveTextures()
{
	return Registry().Live;
}
