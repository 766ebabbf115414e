// Image decoding on any bytes, through both decoders whatever the bytes look like: no
// crash, no allocation beyond the limits, and a decoded image is exactly its size.
#include "FuzzCheck.h"
#include "engine/ImageWrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	IImageWrapperModule* Module = FModuleManager::LoadImageWrapperModule("ImageWrapper");
	Module->DetectImageFormat(Data, int64(Size));
	for (const EImageFormat Format : {EImageFormat::PNG, EImageFormat::JPEG})
	{
		std::unique_ptr<IImageWrapper> Decoder = Module->CreateImageWrapper(Format);
		if (!Decoder->SetCompressed(Data, int64(Size)))
		{
			continue;
		}
		TArray<uint8> Raw;
		const bool bDecoded = Decoder->GetRaw(ERGBFormat::BGRA, 8, Raw);
		const int64 W = Decoder->GetWidth();
		const int64 H = Decoder->GetHeight();
		const bool bSized = W > 0 && H > 0 && W <= FImageLimits::MaxSide && H <= FImageLimits::MaxSide &&
							W * H <= FImageLimits::MaxPixels;
		FuzzRequire(bSized && (bDecoded ? int64(Raw.Num()) == W * H * 4 : Raw.IsEmpty()),
			"a header outside the limits, or pixels not of the image's size",
			std::to_string(W) + " x " + std::to_string(H) + ", " + std::to_string(Raw.Num()) + " bytes");
	}
	return 0;
}
