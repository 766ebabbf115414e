/*
 * Writes and removes the small files a test plants in the Art folder. The three writers first
 * create the parent folders of their target, so a test may name a nested path without preparing
 * it. The image writers then go through the engine's encoder and return its result, while raw
 * bytes are written without a report.
 */
#include "ContentDirSupport.h"

#include "engine/ImageWrapper.h"

#include <filesystem>
#include <fstream>

FScopedContentDir::FScopedContentDir()
{
	std::error_code Ignored;
	std::filesystem::create_directories(Path + "/Art", Ignored);
}

bool FScopedContentDir::WritePng(const std::string& Relative, int W, int H, std::vector<unsigned char> Rgba) const
{
	// Without given pixels the image is a gradient; the casts wrap at 256, so column 300 gets red
	// 44.
	if (Rgba.empty())
	{
		for (int Y = 0; Y < H; ++Y)
		{
			for (int X = 0; X < W; ++X)
			{
				Rgba.insert(Rgba.end(), {static_cast<unsigned char>(X), static_cast<unsigned char>(Y), 200, 255});
			}
		}
	}
	MakeFolder(Relative);
	// The engine's own encoder, so the files are what the game's art files are.
	return EncodeImageFile(FString::FromUtf8(Art(Relative)), EImageFormat::PNG, Rgba.data(), int64(Rgba.size()), W, H);
}

bool FScopedContentDir::WriteJpg(const std::string& Relative, int W, int H) const
{
	std::vector<unsigned char> Grey(size_t(W * H * 4), 128);
	MakeFolder(Relative);
	return EncodeImageFile(FString::FromUtf8(Art(Relative)), EImageFormat::JPEG, Grey.data(), int64(Grey.size()), W, H);
}

void FScopedContentDir::WriteBytes(const std::string& Relative, const std::string& Bytes) const
{
	MakeFolder(Relative);
	std::ofstream(Art(Relative), std::ios::binary) << Bytes;
}

void FScopedContentDir::Remove(const std::string& Relative) const
{
	std::filesystem::remove(Art(Relative));
}

void FScopedContentDir::MakeFolder(const std::string& Relative) const
{
	std::filesystem::create_directories(std::filesystem::path(Art(Relative)).parent_path());
}
