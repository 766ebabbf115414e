#include "ContentDirSupport.h"

#include "engine/CommandLine.h"
#include "engine/testkit/TestFixtures.h"

#include <filesystem>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

FScopedContentDir::FScopedContentDir()
	: Path(MakeTemporaryFolder("fuzzle-content-").LeftChop(1).ToUtf8()), PreviousLine(FCommandLine::Get())
{
	std::error_code Ignored;
	std::filesystem::create_directories(Path + "/Art", Ignored);
	// First on the line, so it wins over any -ContentDir= there; a -SavedDir= stays.
	FCommandLine::Set(u"-ContentDir=\"" + FString::FromUtf8(Path) + u"/\" " + PreviousLine);
}

FScopedContentDir::~FScopedContentDir()
{
	FCommandLine::Set(PreviousLine);
	DeleteFolderTree(FString::FromUtf8(Path + "/"));
}

bool FScopedContentDir::WritePng(const std::string& Relative, int W, int H, std::vector<unsigned char> Rgba) const
{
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
	return stbi_write_png(Art(Relative).c_str(), W, H, 4, Rgba.data(), W * 4) != 0;
}

bool FScopedContentDir::WriteJpg(const std::string& Relative, int W, int H) const
{
	std::vector<unsigned char> Rgb(size_t(W * H * 3), 128);
	MakeFolder(Relative);
	return stbi_write_jpg(Art(Relative).c_str(), W, H, 3, Rgb.data(), 90) != 0;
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
