// Art decode per file: reading and decoding one art file the way the game loads it
// (LoadImageFile: the whole file read, the format told from its bytes, decoded to BGRA),
// and making the texture from it (LoadImageTexture), for every file of the build's art.
#include "engine/testkit/TestFixtures.h"
#include "game/FuzzleHUD.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
void DecodeArtFile(benchmark::State& State, const std::string& RelativePath)
{
	const FScopedCommandLine Art(FString::FromUtf8("-ContentDir=" FUZZLE_BENCH_CONTENT_DIR));
	const FString Path = FString::FromUtf8(RelativePath);
	FFuzzleImage Image;
	for (auto _ : State)
	{
		Image = FFuzzleImage();
		benchmark::DoNotOptimize(LoadImageFile(Path, Image));
	}
	State.counters["pixels"] = double(Image.Width) * Image.Height;
	State.SetBytesProcessed(int64_t(State.iterations()) * Image.Pixels.Num());
}

void LoadArtTexture(benchmark::State& State, const std::string& RelativePath)
{
	const FScopedCommandLine Art(FString::FromUtf8("-ContentDir=" FUZZLE_BENCH_CONTENT_DIR));
	const FString Path = FString::FromUtf8(RelativePath);
	for (auto _ : State)
	{
		TObjectPtr<UTexture2D> Texture = LoadImageTexture(Path, false);
		benchmark::DoNotOptimize(Texture.get());
	}
}

// One decode and one texture benchmark for each file (one of a numbered series is enough:
// the frames of a series are alike).
const bool bRegistered = [] {
	const std::filesystem::path Art = std::filesystem::path(FUZZLE_BENCH_CONTENT_DIR) / "Art";
	std::vector<std::string> Files;
	std::error_code Error;
	for (auto It = std::filesystem::recursive_directory_iterator(Art, Error);
		 !Error && It != std::filesystem::recursive_directory_iterator(); It.increment(Error))
	{
		if (It->is_regular_file())
		{
			const std::string Relative = std::filesystem::relative(It->path(), Art).generic_string();
			const bool bLaterOfSeries = Relative.find("_") != std::string::npos &&
				Relative.find("_00.") == std::string::npos && Relative.find("_07.") == std::string::npos;
			if (!bLaterOfSeries)
			{
				Files.push_back(Relative);
			}
		}
	}
	std::sort(Files.begin(), Files.end());
	for (const std::string& File : Files)
	{
		benchmark::RegisterBenchmark(("ArtDecode/" + File).c_str(), DecodeArtFile, File)->Unit(benchmark::kMillisecond);
	}
	for (const std::string& File : Files)
	{
		benchmark::RegisterBenchmark(("ArtTexture/" + File).c_str(), LoadArtTexture, File)->Unit(benchmark::kMillisecond);
	}
	return true;
}();
}
