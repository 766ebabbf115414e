#include "engine/ImageWrapper.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace
{
class FStbImageWrapper final : public IImageWrapper
{
public:
	explicit FStbImageWrapper(EImageFormat InFormat)
		: Format(InFormat)
	{
	}

	bool SetCompressed(const void* Data, int64 Size) override
	{
		Compressed.SetNum(0);
		if (!Data || Size <= 0 || Size > (int64(1) << 31) - 1)
		{
			return false;
		}
		Compressed.SetNum(int32(Size));
		std::memcpy(Compressed.GetData(), Data, size_t(Size));
		int W = 0, H = 0, Comp = 0;
		if (!stbi_info_from_memory(Compressed.GetData(), int(Size), &W, &H, &Comp))
		{
			return false;
		}
		Width = W;
		Height = H;
		return true;
	}

	bool GetRaw(ERGBFormat RgbFormat, int32 BitDepth, TArray<uint8>& OutRaw) override
	{
		if (BitDepth != 8 || Compressed.IsEmpty() || RgbFormat == ERGBFormat::Invalid)
		{
			return false;
		}
		int W = 0, H = 0, Comp = 0;
		stbi_uc* Pixels = stbi_load_from_memory(Compressed.GetData(), Compressed.Num(), &W, &H, &Comp, 4);
		if (!Pixels)
		{
			return false;
		}
		const int64 Bytes = int64(W) * int64(H) * 4;
		OutRaw.SetNum(int32(Bytes));
		std::memcpy(OutRaw.GetData(), Pixels, size_t(Bytes));
		stbi_image_free(Pixels);
		if (RgbFormat == ERGBFormat::BGRA)
		{
			for (int64 I = 0; I < Bytes; I += 4)
			{
				std::swap(OutRaw[int32(I)], OutRaw[int32(I + 2)]);
			}
		}
		Width = W;
		Height = H;
		return true;
	}

	int32 GetWidth() const override { return Width; }
	int32 GetHeight() const override { return Height; }

private:
	EImageFormat Format;
	TArray<uint8> Compressed;
	int32 Width = 0;
	int32 Height = 0;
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
	if (Format == EImageFormat::Invalid)
	{
		return nullptr;
	}
	return std::make_unique<FStbImageWrapper>(Format);
}

IImageWrapperModule* FModuleManager::LoadImageWrapperModule(const char* ModuleName)
{
	static IImageWrapperModule Module;
	return std::strcmp(ModuleName, "ImageWrapper") == 0 ? &Module : nullptr;
}
