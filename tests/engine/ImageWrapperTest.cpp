// The image codecs: PNG and JPEG both ways, and files made to hurt a decoder (the kept
// hostile files, sizes beyond the limits, files too small for what they declare, files
// cut short), which must be refused without a crash or a huge allocation.
#include "engine/FileHelper.h"
#include "engine/ImageWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Raw pixels go through Encode to become a file in memory, and Decode turns a file back into
// pixels by the order the wrapper needs: detect the format, SetCompressed, then GetRaw.
// FDecodeResult carries what came of it, so a test can tell a refusal at the header from one at
// the pixels. PngDeclaring and JpegDeclaring craft files whose header claims a size that the data
// does not back. Pixel patterns are computed from fixed rules, so each run sees the same input.
IImageWrapperModule& Images()
{
	return *FModuleManager::LoadImageWrapperModule("ImageWrapper");
}

// A refused SetRaw is recorded as a failure but does not end the test, so callers that go on to
// use the file assert that it is not empty. No pitch is passed: rows must lie tightly packed, W *
// 4 bytes apart.
std::vector<uint8> Encode(EImageFormat Format, int32 W, int32 H, const std::vector<uint8>& Pixels,
	ERGBFormat PixelFormat = ERGBFormat::RGBA, int32 Quality = 0)
{
	std::unique_ptr<IImageWrapper> Encoder = Images().CreateImageWrapper(Format);
	EXPECT_TRUE(Encoder->SetRaw(Pixels.data(), int64(Pixels.size()), W, H, PixelFormat, 8));
	const TArray<uint8> File = Encoder->GetCompressed(Quality);
	return std::vector<uint8>(File.begin(), File.end());
}

struct FDecodeResult
{
	bool bHeader = false; // SetCompressed accepted the file
	bool bPixels = false; // GetRaw decoded it whole
	int32 Width = 0;
	int32 Height = 0;
	std::vector<uint8> Pixels;
};

// The codec is chosen from the bytes alone, as no caller says which format it expects.
FDecodeResult Decode(const std::vector<uint8>& File, ERGBFormat PixelFormat = ERGBFormat::RGBA)
{
	FDecodeResult Out;
	std::unique_ptr<IImageWrapper> Decoder =
		Images().CreateImageWrapper(Images().DetectImageFormat(File.data(), int64(File.size())));
	// Bytes of no known format get no wrapper; the result then keeps its defaults, both flags
	// false and the size 0 x 0.
	if (!Decoder)
	{
		return Out;
	}
	Out.bHeader = Decoder->SetCompressed(File.data(), int64(File.size()));
	TArray<uint8> Raw;
	// GetRaw runs even when SetCompressed refused the file, which also checks that a refused file
	// yields no pixels later on.
	Out.bPixels = Decoder->GetRaw(PixelFormat, 8, Raw);
	EXPECT_TRUE(Out.bPixels || Raw.IsEmpty()) << "a failed decode hands out no pixels";
	Out.Width = Decoder->GetWidth();
	Out.Height = Decoder->GetHeight();
	Out.Pixels.assign(Raw.begin(), Raw.end());
	return Out;
}

// A fixture that cannot be loaded only records a failure here, so the caller must still check for
// an empty result before using it.
std::vector<uint8> ReadFixture(const char* Name)
{
	TArray<uint8> Bytes;
	EXPECT_TRUE(FFileHelper::LoadFileToArray(Bytes, FString::FromUtf8(std::string(FUZZLE_TEST_FIXTURE_DIR) + "/" + Name)))
		<< Name;
	return std::vector<uint8>(Bytes.begin(), Bytes.end());
}

// A PNG of just a header chunk and the end chunk, with correct checksums.
uint32 Crc32(const uint8* Data, size_t Count)
{
	// PNG checksums start from all ones and are inverted at the end; both steps are needed for a
	// decoder to accept the chunk.
	uint32 Crc = 0xFFFFFFFFu;
	for (size_t I = 0; I < Count; ++I)
	{
		Crc ^= Data[I];
		for (int32 Bit = 0; Bit < 8; ++Bit)
		{
			// 0u - (Crc & 1u) is all ones when the low bit is set and 0 otherwise, so the
			// polynomial is mixed in only for a set bit, without a branch.
			Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
		}
	}
	return ~Crc;
}

// The length field counts the data only, while the checksum covers type and data but not the
// length. An empty IEND thus takes 12 bytes: length 0, four type letters, checksum.
void AppendChunk(std::vector<uint8>& Png, const char* Type, const std::vector<uint8>& Data)
{
	auto Be32 = [&Png](uint32 V) {
		Png.insert(Png.end(), {uint8(V >> 24), uint8(V >> 16), uint8(V >> 8), uint8(V)});
	};
	Be32(uint32(Data.size()));
	// Kept as an index, not a pointer, because the inserts below may move the buffer.
	const size_t TypeAt = Png.size();
	Png.insert(Png.end(), Type, Type + 4);
	Png.insert(Png.end(), Data.begin(), Data.end());
	Be32(Crc32(Png.data() + TypeAt, Png.size() - TypeAt));
}

std::vector<uint8> PngDeclaring(uint32 W, uint32 H)
{
	std::vector<uint8> Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	// After the two big-endian sizes come 8 bits a channel, colour type 6 (RGBA), and zeros for
	// compression, filter and no interlacing. The whole file is 45 bytes whatever size it
	// declares.
	AppendChunk(Png, "IHDR",
		{uint8(W >> 24), uint8(W >> 16), uint8(W >> 8), uint8(W), uint8(H >> 24), uint8(H >> 16), uint8(H >> 8), uint8(H),
			8, 6, 0, 0, 0});
	AppendChunk(Png, "IEND", {});
	return Png;
}

// A real JPEG whose frame header is changed to declare another size.
std::vector<uint8> JpegDeclaring(uint16 W, uint16 H)
{
	std::vector<uint8> Jpeg = Encode(EImageFormat::JPEG, 16, 16, std::vector<uint8>(16 * 16 * 4, 90));
	// The bound keeps I + 8, the last byte patched below, inside the file.
	for (size_t I = 0; I + 8 < Jpeg.size(); ++I)
	{
		// FF C0 opens a baseline frame header and FF C2 a progressive one. Two length bytes and
		// one precision byte follow, so the height starts at I + 5 and the width at I + 7.
		if (Jpeg[I] == 0xFF && (Jpeg[I + 1] == 0xC0 || Jpeg[I + 1] == 0xC2))
		{
			Jpeg[I + 5] = uint8(H >> 8);
			Jpeg[I + 6] = uint8(H);
			Jpeg[I + 7] = uint8(W >> 8);
			Jpeg[I + 8] = uint8(W);
			return Jpeg;
		}
	}
	ADD_FAILURE() << "no frame header";
	return Jpeg;
}

std::vector<uint8> TestPixels(int32 W, int32 H)
{
	std::vector<uint8> Out;
	for (int32 Y = 0; Y < H; ++Y)
	{
		for (int32 X = 0; X < W; ++X)
		{
			// Red and blue differ in each pixel of the 5 x 3 image, so a missed channel swap
			// shows, and alpha varies too: pixel (4, 2) is 160, 120, 196, 55.
			Out.insert(Out.end(), {uint8(X * 40), uint8(Y * 60), uint8(200 - X), uint8(255 - 50 * X)});
		}
	}
	return Out;
}

// Pixels that do not compress, so a file cut short loses most of them.
std::vector<uint8> NoisePixels(int32 W, int32 H)
{
	std::vector<uint8> Out(size_t(W) * size_t(H) * 4);
	uint32 State = 12345;
	for (uint8& Byte : Out)
	{
		// The multiplication wraps modulo 2^32 by design. The top byte is taken because the low
		// bits of such a generator repeat after short periods.
		State = State * 1103515245u + 12345u;
		Byte = uint8(State >> 24);
	}
	return Out;
}
}

TEST(ImageWrapperTest, PngRoundTripIsExactInBothByteOrders)
{
	const std::vector<uint8> Rgba = TestPixels(5, 3);
	const std::vector<uint8> File = Encode(EImageFormat::PNG, 5, 3, Rgba);
	ASSERT_FALSE(File.empty());
	EXPECT_EQ(Images().DetectImageFormat(File.data(), int64(File.size())), EImageFormat::PNG);

	const FDecodeResult AsRgba = Decode(File);
	ASSERT_TRUE(AsRgba.bPixels);
	EXPECT_EQ(AsRgba.Width, 5);
	EXPECT_EQ(AsRgba.Height, 3);
	EXPECT_EQ(AsRgba.Pixels, Rgba);

	std::vector<uint8> Bgra = Rgba;
	for (size_t I = 0; I < Bgra.size(); I += 4)
	{
		std::swap(Bgra[I], Bgra[I + 2]);
	}
	EXPECT_EQ(Decode(File, ERGBFormat::BGRA).Pixels, Bgra);
	// Pixels handed over as BGRA are written as the same image.
	EXPECT_EQ(Decode(Encode(EImageFormat::PNG, 5, 3, Bgra, ERGBFormat::BGRA)).Pixels, Rgba);
}

TEST(ImageWrapperTest, EncoderTakesRowsWithPaddingAndRefusesWhatItCannotEncode)
{
	// Two pixels a row, rows 12 bytes apart.
	const std::vector<uint8> Padded = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16};
	std::unique_ptr<IImageWrapper> Encoder = Images().CreateImageWrapper(EImageFormat::PNG);
	// The 20 bytes are one full 12-byte row plus 8 bytes of pixels: the last row needs no padding
	// after it.
	ASSERT_TRUE(Encoder->SetRaw(Padded.data(), int64(Padded.size()), 2, 2, ERGBFormat::RGBA, 8, 12));
	const TArray<uint8> File = Encoder->GetCompressed();
	EXPECT_EQ(Decode(std::vector<uint8>(File.begin(), File.end())).Pixels,
		(std::vector<uint8>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));

	// Four pixels need 16 bytes, so 15 is one too few, and a pitch of 4 is less than the 8 bytes
	// of a two-pixel row.
	const struct
	{
		const char* Name;
		int64 Size;
		int32 W, H, BitDepth, Pitch;
	} Cases[] = {
		{"too few bytes", 15, 2, 2, 8, 0},
		{"rows shorter than a row of pixels", 20, 2, 2, 8, 4},
		{"16-bit depth", 16, 2, 2, 16, 0},
		{"no width", 16, 0, 2, 8, 0},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		EXPECT_FALSE(Encoder->SetRaw(Padded.data(), C.Size, C.W, C.H, ERGBFormat::RGBA, C.BitDepth, C.Pitch));
		// The encoder still held the accepted image from above, so a refusal has to drop it;
		// otherwise the old file would come out here.
		EXPECT_TRUE(Encoder->GetCompressed().IsEmpty()) << "a refused image is not encoded";
	}
}

TEST(ImageWrapperTest, JpegRoundTripKeepsTheColoursCloseAndIsOpaque)
{
	std::vector<uint8> Rgba;
	for (int32 I = 0; I < 32 * 16; ++I)
	{
		// One flat colour leaves no edges for JPEG to blur, which is what allows a tolerance as
		// small as 4.
		Rgba.insert(Rgba.end(), {200, 120, 40, 255});
	}
	const std::vector<uint8> File = Encode(EImageFormat::JPEG, 32, 16, Rgba);
	ASSERT_FALSE(File.empty());
	EXPECT_EQ(Images().DetectImageFormat(File.data(), int64(File.size())), EImageFormat::JPEG);
	const FDecodeResult Decoded = Decode(File, ERGBFormat::BGRA);
	ASSERT_TRUE(Decoded.bPixels);
	EXPECT_EQ(Decoded.Width, 32);
	EXPECT_EQ(Decoded.Height, 16);
	ASSERT_EQ(Decoded.Pixels.size(), size_t(32 * 16 * 4));
	// Decoded as BGRA, so blue (40) comes first and red (200) third. JPEG stores no alpha, hence
	// exactly 255 below.
	EXPECT_NEAR(Decoded.Pixels[0], 40, 4);
	EXPECT_NEAR(Decoded.Pixels[1], 120, 4);
	EXPECT_NEAR(Decoded.Pixels[2], 200, 4);
	EXPECT_EQ(Decoded.Pixels[3], 255);
}

TEST(ImageWrapperTest, HostileFilesAreRefusedWithoutHarm)
{
	for (const char* Name : {"hostile/jpeg-huffman-index-257.jpg", "hostile/png-large-alloc.png",
			 "hostile/png-idat-zero-length-ubsan.png"})
	{
		SCOPED_TRACE(Name);
		const std::vector<uint8> File = ReadFixture(Name);
		ASSERT_FALSE(File.empty());
		// Without this, an unrecognised file would make Decode return early and pass the checks
		// below with no decoder ever run.
		ASSERT_NE(Images().DetectImageFormat(File.data(), int64(File.size())), EImageFormat::Invalid);
		const FDecodeResult Result = Decode(File, ERGBFormat::BGRA);
		EXPECT_FALSE(Result.bPixels);
		EXPECT_TRUE(Result.Pixels.empty());
	}
}

TEST(ImageWrapperTest, DeclaredSizesAreCheckedBeforeDecoding)
{
	// With both sides exactly at MaxSide, the side check passes and the pixel total has to refuse.
	// At 0x7FFFFFFF a side, four bytes a pixel come to nearly 2^64, too much for a signed 64-bit
	// size, so the check must not wrap. The 4096 x 4096 case claims 64 MiB of pixels from a
	// 45-byte file.
	const struct
	{
		const char* Name;
		std::vector<uint8> File;
	} Refused[] = {
		{"PNG wider than the largest side", PngDeclaring(FImageLimits::MaxSide + 1, 1)},
		{"PNG taller than the largest side", PngDeclaring(1, FImageLimits::MaxSide + 1)},
		{"PNG of more pixels than allowed", PngDeclaring(FImageLimits::MaxSide, FImageLimits::MaxSide)},
		{"PNG of 2^31 x 2^31", PngDeclaring(0x7FFFFFFFu, 0x7FFFFFFFu)},
		{"PNG far too small to hold its pixels", PngDeclaring(4096, 4096)},
		{"JPEG wider than the largest side", JpegDeclaring(FImageLimits::MaxSide + 1, 8)},
		{"JPEG of more pixels than allowed", JpegDeclaring(FImageLimits::MaxSide, FImageLimits::MaxSide)},
		{"JPEG of 65535 x 65535", JpegDeclaring(65535, 65535)},
	};
	for (const auto& C : Refused)
	{
		SCOPED_TRACE(C.Name);
		const FDecodeResult Result = Decode(C.File);
		EXPECT_FALSE(Result.bHeader) << "refused at the header";
		EXPECT_FALSE(Result.bPixels);
		EXPECT_EQ(Result.Width, 0);
	}

	// The size check is never stricter than the format: an image of nothing but zeros,
	// which deflate packs as tightly as it can, still decodes.
	const std::vector<uint8> Zeros = Encode(EImageFormat::PNG, 2048, 2048, std::vector<uint8>(2048 * 2048 * 4, 0));
	// The raw pixels are 16 MiB, and deflate can shrink data about 1032 times, to roughly 16 KB. A
	// size check that assumed a lower ratio would refuse this file.
	const FDecodeResult Packed = Decode(Zeros);
	EXPECT_TRUE(Packed.bPixels) << Zeros.size() << " bytes";
	EXPECT_EQ(Packed.Width, 2048);
}

TEST(ImageWrapperTest, FilesCutShortDoNotDecode)
{
	for (const EImageFormat Format : {EImageFormat::PNG, EImageFormat::JPEG})
	{
		SCOPED_TRACE(int(Format));
		std::vector<uint8> File = Encode(Format, 64, 48, NoisePixels(64, 48), ERGBFormat::RGBA, 95);
		ASSERT_GT(File.size(), 200u);
		// The cut takes the last third, so the header at the front stays whole and only pixel data
		// is lost. A partly decoded image must count as failed.
		File.resize(File.size() * 2 / 3);
		const FDecodeResult Result = Decode(File);
		EXPECT_TRUE(Result.bHeader) << "the header is whole";
		EXPECT_FALSE(Result.bPixels);
	}
	std::unique_ptr<IImageWrapper> Decoder = Images().CreateImageWrapper(EImageFormat::PNG);
	TArray<uint8> Raw;
	// A null pointer is refused even though the size given with it is not zero.
	EXPECT_FALSE(Decoder->SetCompressed(nullptr, 10));
	EXPECT_FALSE(Decoder->GetRaw(ERGBFormat::RGBA, 8, Raw)) << "nothing set, nothing decoded";
	EXPECT_EQ(Images().CreateImageWrapper(EImageFormat::Invalid), nullptr);
}
