// UTexture2D: a transient 2D texture made from raw pixels. The pixels stay on the CPU;
// a drawing backend uploads them on first use and again after UpdateResource.
// Textures live as long as something holds them (TObjectPtr is a shared pointer).
// A texture's pixels never change once it is made; a backend may hold on to them past
// the texture's end (SharePixels), so a draw still waiting is never left without them.
#pragma once

#include "engine/Containers.h"
#include "engine/FString.h"

#include <memory>

template <typename T>
using TObjectPtr = std::shared_ptr<T>;

enum EPixelFormat : uint8
{
	PF_B8G8R8A8, // bytes B, G, R, A
	PF_R8G8B8A8, // bytes R, G, B, A
};

enum TextureFilter : uint8
{
	TF_Nearest,
	TF_Bilinear,
	TF_Default = TF_Bilinear,
};

enum TextureAddress : uint8
{
	TA_Wrap,
	TA_Clamp,
};

class UTexture2D
{
public:
	// A transient texture of the given size and format with the bytes as its initial
	// data (W x H x 4 bytes). Null when the size or the data does not fit. The object
	// name is BaseName, with a number added while that name is taken.
	static TObjectPtr<UTexture2D> CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat,
		const FString& BaseName, const uint8* InitialData);
	// The same, taking the bytes over without a copy; null (and the bytes dropped) unless
	// they are exactly W x H x 4.
	static TObjectPtr<UTexture2D> CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat,
		const FString& BaseName, TArray<uint8>&& InitialData);

	~UTexture2D();
	UTexture2D(const UTexture2D&) = delete;
	UTexture2D& operator=(const UTexture2D&) = delete;

	// Settings; a change reaches drawing at the next UpdateResource.
	bool SRGB = true;
	TextureFilter Filter = TF_Default;
	TextureAddress AddressX = TA_Wrap;
	TextureAddress AddressY = TA_Wrap;

	void UpdateResource();

	int32 Blueprint_GetSizeX() const { return SizeX; }
	int32 Blueprint_GetSizeY() const { return SizeY; }
	const FString& GetName() const { return Name; }
	EPixelFormat GetPixelFormat() const { return Format; }
	// The pixels (empty once released).
	const TArray<uint8>& GetPixels() const;
	// The pixels, kept alive for as long as the caller holds them; null once released.
	std::shared_ptr<const TArray<uint8>> SharePixels() const { return Pixels; }
	// Lets the CPU copy go (a renderer that holds the texture itself no longer needs it);
	// whoever shares the pixels keeps them. What the texture draws does not change (the
	// renderer holds the same pixels), hence const; its size and settings stay.
	void ReleasePixels() const { Pixels.reset(); }

	// What drawing uses: the settings as of the last UpdateResource.
	TextureFilter GetResourceFilter() const { return ResourceFilter; }
	// Grows with every UpdateResource; backends re-upload when it changed.
	uint32 GetResourceVersion() const { return ResourceVersion; }
	// A process-unique id; backends key their caches by it.
	uint64 GetUniqueId() const { return UniqueId; }

	// Test hook: while set, CreateTransient fails (returns null).
	static void SetCreationFailsForTesting(bool bFails);
	// Ids of textures destroyed since the last call (a backend frees their uploads).
	static TArray<uint64> TakeDestroyedIds();
	static int32 NumLiveTextures();

private:
	UTexture2D() = default;
	static TObjectPtr<UTexture2D> Make(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FString& BaseName,
		std::shared_ptr<const TArray<uint8>> InPixels);

	FString Name;
	int32 SizeX = 0;
	int32 SizeY = 0;
	EPixelFormat Format = PF_B8G8R8A8;
	mutable std::shared_ptr<const TArray<uint8>> Pixels;
	TextureFilter ResourceFilter = TF_Default;
	uint32 ResourceVersion = 0;
	uint64 UniqueId = 0;
};
