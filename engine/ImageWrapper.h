// Image decoding: format detection from the bytes, PNG and JPEG decoded to 8-bit BGRA.
#pragma once

#include "engine/Containers.h"

#include <memory>

enum class EImageFormat : int8
{
	Invalid = -1,
	PNG,
	JPEG,
};

enum class ERGBFormat : int8
{
	Invalid = -1,
	RGBA,
	BGRA,
};

class IImageWrapper
{
public:
	virtual ~IImageWrapper() = default;
	virtual bool SetCompressed(const void* Data, int64 Size) = 0;
	// Decoded pixels, rows top to bottom, 4 bytes a pixel; only 8-bit depth.
	virtual bool GetRaw(ERGBFormat Format, int32 BitDepth, TArray<uint8>& OutRaw) = 0;
	virtual int32 GetWidth() const = 0;
	virtual int32 GetHeight() const = 0;
};

class IImageWrapperModule
{
public:
	EImageFormat DetectImageFormat(const void* Data, int64 Size) const;
	std::unique_ptr<IImageWrapper> CreateImageWrapper(EImageFormat Format) const;
};

struct FModuleManager
{
	// The image module by its name "ImageWrapper", loaded on first use; null for others.
	static IImageWrapperModule* LoadImageWrapperModule(const char* ModuleName);
};
