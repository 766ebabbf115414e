#include "engine/ImageWrapper.h"

#include "engine/FileHelper.h"

#include <spng.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{
constexpr int32 BytesPerPixel = 4;
// Deflate cannot expand a byte into more than 1032 (a 258-byte match in two bits), so a
// PNG can never hold more image data than this many times its own size.
constexpr int64 MaxDeflateRatio = 1032;
// Memory for the ancillary chunks libspng keeps (text, colour profiles); the game reads
// none of them, and a file that needs more is refused.
constexpr size_t PngAncillaryCacheBytes = size_t(4) << 20;
constexpr int32 DefaultJpegQuality = 90;
constexpr int FastDeflateLevel = 1; // zlib's fastest, also the fastest to inflate here
// From this quality on, colour is kept at full resolution (no chroma subsampling).
constexpr int32 FullChromaJpegQuality = 90;

bool FitsLimits(int64 Width, int64 Height)
{
	return Width > 0 && Height > 0 && Width <= FImageLimits::MaxSide && Height <= FImageLimits::MaxSide &&
		   Width * Height <= FImageLimits::MaxPixels;
}

int64 RawByteCount(int32 Width, int32 Height)
{
	return int64(Width) * int64(Height) * BytesPerPixel;
}

void SwapRedAndBlue(uint8* Pixels, int64 Bytes)
{
	// A pixel at a time as one word: a loop the compiler turns into vector code.
	for (int64 I = 0; I + 3 < Bytes; I += BytesPerPixel)
	{
		uint32 P = 0;
		std::memcpy(&P, Pixels + I, BytesPerPixel);
		P = (P & 0xff00ff00u) | ((P >> 16) & 0xffu) | ((P & 0xffu) << 16);
		std::memcpy(Pixels + I, &P, BytesPerPixel);
	}
}

// What both formats share: the compressed bytes being decoded, or the raw pixels being
// encoded, and the image size.
class FImageWrapperBase : public IImageWrapper
{
public:
	bool SetRaw(const void* Raw, int64 Size, int32 InWidth, int32 InHeight, ERGBFormat Format, int32 BitDepth,
		int32 BytesPerRow) override
	{
		Reset();
		const int64 PackedRow = int64(InWidth) * BytesPerPixel;
		const int64 Pitch = BytesPerRow > 0 ? BytesPerRow : PackedRow;
		// Pixels of our own making: only what the 32-bit arrays can hold bounds them.
		if (!Raw || BitDepth != 8 || Format == ERGBFormat::Invalid || InWidth <= 0 || InHeight <= 0 ||
			RawByteCount(InWidth, InHeight) > FImageLimits::MaxBufferBytes || Pitch < PackedRow ||
			Size < Pitch * (InHeight - 1) + PackedRow)
		{
			return false;
		}
		RawPixels.SetNum(int32(RawByteCount(InWidth, InHeight)));
		for (int32 Y = 0; Y < InHeight; ++Y)
		{
			std::memcpy(RawPixels.GetData() + int64(Y) * PackedRow, static_cast<const uint8*>(Raw) + int64(Y) * Pitch,
				size_t(PackedRow));
		}
		RawFormat = Format;
		Width = InWidth;
		Height = InHeight;
		return true;
	}

	int32 GetWidth() const override { return Width; }
	int32 GetHeight() const override { return Height; }

protected:
	void Reset()
	{
		Compressed.Empty();
		RawPixels.Empty();
		RawFormat = ERGBFormat::Invalid;
		Width = 0;
		Height = 0;
	}

	bool TakeCompressed(const void* Data, int64 Size)
	{
		Reset();
		if (!Data || Size <= 0 || Size > FImageLimits::MaxBufferBytes)
		{
			return false;
		}
		Compressed.SetNum(int32(Size));
		std::memcpy(Compressed.GetData(), Data, size_t(Size));
		return true;
	}

	// The decoded size once the header has been checked; false beyond the limits.
	bool AcceptSize(int64 InWidth, int64 InHeight)
	{
		if (!FitsLimits(InWidth, InHeight))
		{
			Compressed.Empty();
			return false;
		}
		Width = int32(InWidth);
		Height = int32(InHeight);
		return true;
	}

	bool CanDecode(ERGBFormat Format, int32 BitDepth) const
	{
		return BitDepth == 8 && Format != ERGBFormat::Invalid && !Compressed.IsEmpty() && Width > 0 && Height > 0;
	}

	TArray<uint8> Compressed;
	TArray<uint8> RawPixels; // packed rows of the image to encode
	ERGBFormat RawFormat = ERGBFormat::Invalid;
	int32 Width = 0;
	int32 Height = 0;
};

// ---------------------------------------------------------------------------------
// PNG
// ---------------------------------------------------------------------------------

struct FSpngContextDeleter
{
	void operator()(spng_ctx* Context) const { spng_ctx_free(Context); }
};
using FSpngContext = std::unique_ptr<spng_ctx, FSpngContextDeleter>;

int32 PngBitsPerPixel(const spng_ihdr& Header)
{
	int32 Channels = 1; // grey and indexed
	switch (Header.color_type)
	{
	case SPNG_COLOR_TYPE_TRUECOLOR: Channels = 3; break;
	case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: Channels = 2; break;
	case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: Channels = 4; break;
	default: break;
	}
	return Channels * int32(Header.bit_depth);
}

class FPngImageWrapper final : public FImageWrapperBase
{
public:
	bool SetCompressed(const void* Data, int64 Size) override
	{
		if (!TakeCompressed(Data, Size))
		{
			return false;
		}
		FSpngContext Context = OpenDecoder();
		spng_ihdr Header{};
		if (!Context || spng_get_ihdr(Context.get(), &Header) != 0)
		{
			Compressed.Empty();
			return false;
		}
		// The pixel data alone, before any filter byte: a file too small to inflate to it
		// is cut short or lying, and is refused before its pixel memory is taken.
		const int64 PixelDataBytes = (int64(Header.width) * int64(Header.height) * PngBitsPerPixel(Header) + 7) / 8;
		if (FitsLimits(Header.width, Header.height) && PixelDataBytes > int64(Compressed.Num()) * MaxDeflateRatio)
		{
			Compressed.Empty();
			return false;
		}
		return AcceptSize(Header.width, Header.height);
	}

	bool GetRaw(ERGBFormat Format, int32 BitDepth, TArray<uint8>& OutRaw) override
	{
		OutRaw.Empty();
		if (!CanDecode(Format, BitDepth))
		{
			return false;
		}
		FSpngContext Context = OpenDecoder();
		size_t Bytes = 0;
		if (!Context || spng_decoded_image_size(Context.get(), SPNG_FMT_RGBA8, &Bytes) != 0 ||
			int64(Bytes) != RawByteCount(Width, Height))
		{
			return false;
		}
		OutRaw.SetNum(int32(Bytes));
		if (spng_decode_image(Context.get(), OutRaw.GetData(), Bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
		{
			OutRaw.Empty();
			return false;
		}
		if (Format == ERGBFormat::BGRA)
		{
			SwapRedAndBlue(OutRaw.GetData(), OutRaw.Num());
		}
		return true;
	}

	TArray<uint8> GetCompressed(int32 Quality) override
	{
		TArray<uint8> Out;
		if (RawPixels.IsEmpty())
		{
			return Out;
		}
		// The encoder takes RGBA: only BGRA pixels need a swapped copy.
		TArray<uint8> Swapped;
		if (RawFormat == ERGBFormat::BGRA)
		{
			Swapped = RawPixels;
			SwapRedAndBlue(Swapped.GetData(), Swapped.Num());
		}
		const TArray<uint8>& Rgba = RawFormat == ERGBFormat::BGRA ? Swapped : RawPixels;
		FSpngContext Context(spng_ctx_new(SPNG_CTX_ENCODER));
		// Written to be read fast, as the game reads its art at run time: rows unfiltered
		// (the game's own flat-coloured pictures compress as well or better that way) and
		// the quickest deflate level. The art decodes three to four times faster than with
		// adaptive filters and the default level, and takes no more room as a whole; a frame
		// holding a photograph comes out about half as large again.
		if (!Context || spng_set_option(Context.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0 ||
			spng_set_option(Context.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING) != 0 ||
			spng_set_option(Context.get(), SPNG_IMG_COMPRESSION_LEVEL, FastDeflateLevel) != 0)
		{
			return Out;
		}
		spng_ihdr Header{};
		Header.width = uint32(Width);
		Header.height = uint32(Height);
		Header.bit_depth = 8;
		Header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
		if (spng_set_ihdr(Context.get(), &Header) != 0 ||
			spng_encode_image(Context.get(), Rgba.GetData(), size_t(Rgba.Num()), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
		{
			return Out;
		}
		size_t Length = 0;
		int Error = 0;
		void* Buffer = spng_get_png_buffer(Context.get(), &Length, &Error);
		if (Buffer && Error == 0 && Length > 0 && Length <= size_t(FImageLimits::MaxBufferBytes))
		{
			Out.SetNum(int32(Length));
			std::memcpy(Out.GetData(), Buffer, Length);
		}
		// The buffer is the caller's, from libspng's default allocator.
		std::free(Buffer);
		return Out;
	}

private:
	// A decoder over the kept bytes with every limit set.
	FSpngContext OpenDecoder() const
	{
		FSpngContext Context(spng_ctx_new(0));
		if (!Context)
		{
			return nullptr;
		}
		// No chunk can be longer than the file that holds it.
		if (spng_set_image_limits(Context.get(), FImageLimits::MaxSide, FImageLimits::MaxSide) != 0 ||
			spng_set_chunk_limits(Context.get(), size_t(Compressed.Num()), PngAncillaryCacheBytes) != 0 ||
			spng_set_png_buffer(Context.get(), Compressed.GetData(), size_t(Compressed.Num())) != 0)
		{
			return nullptr;
		}
		return Context;
	}
};

// ---------------------------------------------------------------------------------
// JPEG
// ---------------------------------------------------------------------------------

struct FTurboJpegDeleter
{
	void operator()(void* Handle) const { tjDestroy(Handle); }
};
using FTurboJpeg = std::unique_ptr<void, FTurboJpegDeleter>;

int PixelFormatOf(ERGBFormat Format)
{
	return Format == ERGBFormat::BGRA ? TJPF_BGRA : TJPF_RGBA;
}

class FJpegImageWrapper final : public FImageWrapperBase
{
public:
	bool SetCompressed(const void* Data, int64 Size) override
	{
		if (!TakeCompressed(Data, Size))
		{
			return false;
		}
		FTurboJpeg Decoder(tjInitDecompress());
		int W = 0, H = 0, Subsampling = 0, Colorspace = 0;
		if (!Decoder || tjDecompressHeader3(Decoder.get(), Compressed.GetData(), static_cast<unsigned long>(Compressed.Num()),
							&W, &H, &Subsampling, &Colorspace) != 0)
		{
			Compressed.Empty();
			return false;
		}
		return AcceptSize(W, H);
	}

	bool GetRaw(ERGBFormat Format, int32 BitDepth, TArray<uint8>& OutRaw) override
	{
		OutRaw.Empty();
		if (!CanDecode(Format, BitDepth))
		{
			return false;
		}
		FTurboJpeg Decoder(tjInitDecompress());
		if (!Decoder)
		{
			return false;
		}
		OutRaw.SetNum(int32(RawByteCount(Width, Height)));
		// A warning means damaged data (a file cut short decodes as grey): such an image
		// is not shown. A progressive file may not spend its time in endless scans.
		constexpr int Flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
		if (tjDecompress2(Decoder.get(), Compressed.GetData(), static_cast<unsigned long>(Compressed.Num()),
				OutRaw.GetData(), Width, 0, Height, PixelFormatOf(Format), Flags) != 0)
		{
			OutRaw.Empty();
			return false;
		}
		return true;
	}

	TArray<uint8> GetCompressed(int32 Quality) override
	{
		TArray<uint8> Out;
		if (RawPixels.IsEmpty())
		{
			return Out;
		}
		const int32 UsedQuality = Quality > 0 ? (Quality > 100 ? 100 : Quality) : DefaultJpegQuality;
		FTurboJpeg Encoder(tjInitCompress());
		if (!Encoder)
		{
			return Out;
		}
		unsigned char* Buffer = nullptr;
		unsigned long Length = 0;
		const int Subsampling = UsedQuality >= FullChromaJpegQuality ? TJSAMP_444 : TJSAMP_420;
		if (tjCompress2(Encoder.get(), RawPixels.GetData(), Width, 0, Height, PixelFormatOf(RawFormat), &Buffer,
				&Length, Subsampling, UsedQuality, 0) == 0 &&
			Buffer && Length > 0 && int64(Length) <= FImageLimits::MaxBufferBytes)
		{
			Out.SetNum(int32(Length));
			std::memcpy(Out.GetData(), Buffer, Length);
		}
		tjFree(Buffer);
		return Out;
	}
};
}

EImageFormat IImageWrapperModule::DetectImageFormat(const void* Data, int64 Size) const
{
	const auto* Bytes = static_cast<const uint8*>(Data);
	if (Bytes && Size >= 8 && Bytes[0] == 0x89 && Bytes[1] == 'P' && Bytes[2] == 'N' && Bytes[3] == 'G')
	{
		return EImageFormat::PNG;
	}
	if (Bytes && Size >= 3 && Bytes[0] == 0xFF && Bytes[1] == 0xD8 && Bytes[2] == 0xFF)
	{
		return EImageFormat::JPEG;
	}
	return EImageFormat::Invalid;
}

std::unique_ptr<IImageWrapper> IImageWrapperModule::CreateImageWrapper(EImageFormat Format) const
{
	switch (Format)
	{
	case EImageFormat::PNG: return std::make_unique<FPngImageWrapper>();
	case EImageFormat::JPEG: return std::make_unique<FJpegImageWrapper>();
	default: return nullptr;
	}
}

IImageWrapperModule* FModuleManager::LoadImageWrapperModule(const char* ModuleName)
{
	static IImageWrapperModule Module;
	return ModuleName && std::strcmp(ModuleName, "ImageWrapper") == 0 ? &Module : nullptr;
}

bool DecodeImageFile(const FString& Path, ERGBFormat Format, TArray<uint8>& OutPixels, int32& OutWidth,
	int32& OutHeight)
{
	OutPixels.Empty();
	OutWidth = 0;
	OutHeight = 0;
	TArray<uint8> File;
	if (!FFileHelper::LoadFileToArray(File, Path))
	{
		return false;
	}
	IImageWrapperModule* Module = FModuleManager::LoadImageWrapperModule("ImageWrapper");
	std::unique_ptr<IImageWrapper> Decoder =
		Module->CreateImageWrapper(Module->DetectImageFormat(File.GetData(), File.Num()));
	if (!Decoder || !Decoder->SetCompressed(File.GetData(), File.Num()) || !Decoder->GetRaw(Format, 8, OutPixels))
	{
		return false;
	}
	OutWidth = Decoder->GetWidth();
	OutHeight = Decoder->GetHeight();
	return true;
}

bool EncodeImageFile(const FString& Path, EImageFormat Format, const void* Rgba, int64 Size, int32 Width,
	int32 Height, int32 Quality, int32 BytesPerRow)
{
	std::unique_ptr<IImageWrapper> Encoder =
		FModuleManager::LoadImageWrapperModule("ImageWrapper")->CreateImageWrapper(Format);
	if (!Encoder || !Encoder->SetRaw(Rgba, Size, Width, Height, ERGBFormat::RGBA, 8, BytesPerRow))
	{
		return false;
	}
	const TArray<uint8> File = Encoder->GetCompressed(Quality);
	return !File.IsEmpty() && FFileHelper::SaveArrayToFile(File, Path);
}
