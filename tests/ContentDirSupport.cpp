#include "ContentDirSupport.h"

#include "engine/CommandLine.h"
#include "engine/ImageWrapper.h"
#include "engine/testkit/TestFixtures.h"

#include <filesystem>
#include <fstream>

namespace
{
// The engine's own encoder, so the files are what the game's art files are.
bool WriteImage(const std::string& Path, EImageFormat Format, int W, int H, const std::vector<unsigned char>& Rgba)
{
	std::unique_ptr<IImageWrapper> Encoder =
		FModuleManager::LoadImageWrapperModule("ImageWrapper")->CreateImageWrapper(Format);
	if (!Encoder->SetRaw(Rgba.data(), int64(Rgba.size()), W, H, ERGBFormat::RGBA, 8))
	{
		return false;
	}
	const TArray<uint8> File = Encoder->GetCompressed();
	std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
	Out.write(reinterpret_cast<const char*>(File.GetData()), File.Num());
	return !File.IsEmpty() && Out.good();
}
}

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
	return WriteImage(Art(Relative), EImageFormat::PNG, W, H, Rgba);
}

bool FScopedContentDir::WriteJpg(const std::string& Relative, int W, int H) const
{
	std::vector<unsigned char> Grey(size_t(W * H * 4), 128);
	MakeFolder(Relative);
	return WriteImage(Art(Relative), EImageFormat::JPEG, W, H, Grey);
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
