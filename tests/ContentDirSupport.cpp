#include "ContentDirSupport.h"

#include "engine/CommandLine.h"
#include "engine/ImageWrapper.h"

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
{
	std::string Pattern = (std::filesystem::temp_directory_path() / "fuzzle-content-XXXXXX").string();
	std::vector<char> Buffer(Pattern.begin(), Pattern.end());
	Buffer.push_back(0);
	Path = mkdtemp(Buffer.data());
	std::filesystem::create_directories(Path + "/Art");
	PreviousLine = FCommandLine::Get();
	FCommandLine::Set(FString::FromUtf8("-ContentDir=" + Path + "/"));
}

FScopedContentDir::~FScopedContentDir()
{
	FCommandLine::Set(PreviousLine);
	std::error_code Ignored;
	std::filesystem::remove_all(Path, Ignored);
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
