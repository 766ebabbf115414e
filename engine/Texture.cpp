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

TObjectPtr<UTexture2D> UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat,
	const FString& BaseName, const uint8* InitialData)
{
	FTextureRegistry& R = Registry();
	if (R.bFailCreation || InSizeX <= 0 || InSizeY <= 0 || !InitialData)
	{
		return nullptr;
	}
	const int64 Bytes = int64(InSizeX) * int64(InSizeY) * 4;
	if (Bytes > (int64(1) << 30))
	{
		return nullptr;
	}
	TObjectPtr<UTexture2D> Texture(new UTexture2D());
	Texture->SizeX = InSizeX;
	Texture->SizeY = InSizeY;
	Texture->Format = InFormat;
	Texture->Pixels.SetNum(int32(Bytes));
	std::memcpy(Texture->Pixels.GetData(), InitialData, size_t(Bytes));

	const FString Base = BaseName.IsEmpty() ? FString(u"Texture2D") : BaseName;
	FString Name = Base;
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

void UTexture2D::UpdateResource()
{
	ResourceFilter = Filter;
	++ResourceVersion;
}

void UTexture2D::SetCreationFailsForTesting(bool bFails)
{
	Registry().bFailCreation = bFails;
}

TArray<uint64> UTexture2D::TakeDestroyedIds()
{
	TArray<uint64> Out;
	std::swap(Out, Registry().Destroyed);
	return Out;
}

int32 UTexture2D::NumLiveTextures()
{
	return Registry().Live;
}
