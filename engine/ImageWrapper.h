// Image decoding and encoding: format detection from the bytes, PNG (libspng) and JPEG
// (libjpeg-turbo) decoded to 8-bit BGRA or RGBA, and 8-bit pixels encoded back to either.
//
// Image files may come from anywhere a user can write, so decoding is bounded: the
// size an image declares is checked against the limits below before any pixel memory
// is taken, and a file that cannot hold the image it declares is refused unread.
#pragma once

#include "engine/Containers.h"
#include "engine/FString.h"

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

// The largest image the decoders accept; anything larger is refused as undecodable.
struct FImageLimits
{
	static constexpr int32 MaxSide = 8192;                 // pixels, either side
	static constexpr int64 MaxPixels = int64(4096) * 4096; // width x height
	// The most bytes one buffer holds, compressed or raw (the arrays are 32-bit).
	static constexpr int64 MaxBufferBytes = (int64(1) << 31) - 1;
};

class IImageWrapper
{
public:
	virtual ~IImageWrapper() = default;

	// Decoding. Takes a copy of the file's bytes and reads the header: false when the
	// bytes are not an image of this format or declare one beyond the limits.
	virtual bool SetCompressed(const void* Data, int64 Size) = 0;
	// Decoded pixels, rows top to bottom, 4 bytes a pixel; only 8-bit depth. False (and
	// OutRaw empty) when the file does not decode whole.
	virtual bool GetRaw(ERGBFormat Format, int32 BitDepth, TArray<uint8>& OutRaw) = 0;

	// Encoding. Takes a copy of Width x Height pixels of 4 bytes in Format, rows
	// BytesPerRow apart (0: packed). False when the size or format is not supported.
	virtual bool SetRaw(const void* Raw, int64 Size, int32 Width, int32 Height, ERGBFormat Format, int32 BitDepth,
		int32 BytesPerRow = 0) = 0;
	// The file's bytes; Quality 1..100 for JPEG (0: the encoder's default), ignored for
	// PNG, which keeps alpha. Empty when nothing was set or encoding failed.
	virtual TArray<uint8> GetCompressed(int32 Quality = 0) = 0;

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

// A whole image file through the codecs, read and written with FFileHelper.
// Reads the file and decodes it (the format from its bytes) to 8-bit pixels in Format;
// false (OutPixels empty, the size 0) when it is missing or does not decode whole.
bool DecodeImageFile(const FString& Path, ERGBFormat Format, TArray<uint8>& OutPixels, int32& OutWidth,
	int32& OutHeight);
// Encodes Width x Height 8-bit RGBA pixels (rows BytesPerRow apart, 0: packed) and writes
// the file whole (atomically, creating the folder); Quality as for GetCompressed. False
// when the encoding or the write fails.
bool EncodeImageFile(const FString& Path, EImageFormat Format, const void* Rgba, int64 Size, int32 Width,
	int32 Height, int32 Quality = 0, int32 BytesPerRow = 0);
