// The play screen as pixels, once per layout: the game's own art drawn headless at
// 1280 x 720, 1920 x 1080, 720 x 1280 and 390 x 844, reduced to a small thumbnail of
// average colours and compared with the kept one within a tolerance. This catches what
// recorded calls cannot: blending, mirroring, cover cropping and the sRGB conversion.
//
// After an intended change of the look, run the tests with FUZZLE_UPDATE_THUMBNAILS=1 to
// write new thumbnails into tests/thumbnails/ (the full frames go to the temp folder), and
// look at the frames before keeping them.
#include "HudTestSupport.h"

#include "engine/FileHelper.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/testkit/TestSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int32 ThumbnailColumns = 16;
constexpr double MaxMeanDifference = 3.0; // per channel, of 255
constexpr int32 CellTolerance = 24;       // a cell differs when a channel is further off than this
constexpr double MaxDifferingCells = 0.04; // of all cells

struct FThumbnail
{
	int32 Columns = 0;
	int32 Rows = 0;
	std::vector<int32> Rgb; // row by row, three values a cell
};

FThumbnail Reduce(const FHeadlessRenderer& Image)
{
	FThumbnail Out;
	const int32 W = Image.GetWidth();
	const int32 H = Image.GetHeight();
	Out.Columns = ThumbnailColumns;
	Out.Rows = FMath::Max(1, (ThumbnailColumns * H + W / 2) / W);
	for (int32 Row = 0; Row < Out.Rows; ++Row)
	{
		for (int32 Column = 0; Column < Out.Columns; ++Column)
		{
			const int32 X0 = Column * W / Out.Columns, X1 = (Column + 1) * W / Out.Columns;
			const int32 Y0 = Row * H / Out.Rows, Y1 = (Row + 1) * H / Out.Rows;
			int64 Sum[3] = {0, 0, 0};
			for (int32 Y = Y0; Y < Y1; ++Y)
			{
				for (int32 X = X0; X < X1; ++X)
				{
					const FPixelRgba P = Image.GetPixel(X, Y);
					Sum[0] += P.R;
					Sum[1] += P.G;
					Sum[2] += P.B;
				}
			}
			const int64 Count = FMath::Max<int64>(int64(X1 - X0) * int64(Y1 - Y0), 1);
			for (const int64 S : Sum)
			{
				Out.Rgb.push_back(int32((S + Count / 2) / Count));
			}
		}
	}
	return Out;
}

std::string ThumbnailPath(const std::string& Name)
{
	return std::string(FUZZLE_TEST_SOURCE_DIR) + "/tests/thumbnails/" + Name + ".txt";
}

bool ReadThumbnail(const std::string& Path, FThumbnail& Out)
{
	std::ifstream In(Path);
	if (!(In >> Out.Columns >> Out.Rows))
	{
		return false;
	}
	Out.Rgb.resize(size_t(Out.Columns * Out.Rows * 3));
	for (int32& V : Out.Rgb)
	{
		if (!(In >> V))
		{
			return false;
		}
	}
	return true;
}

void WriteThumbnail(const std::string& Path, const FThumbnail& T)
{
	std::ostringstream Text;
	Text << T.Columns << ' ' << T.Rows << '\n';
	for (int32 Row = 0; Row < T.Rows; ++Row)
	{
		for (int32 I = 0; I < T.Columns * 3; ++I)
		{
			Text << (I ? " " : "") << T.Rgb[size_t((Row * T.Columns) * 3 + I)];
		}
		Text << '\n';
	}
	std::ofstream(Path) << Text.str();
}

// A Cat in the front room with one mess, seen a second into play at 08:00.
void RenderPlayScreen(int32 W, int32 H, FHeadlessRenderer& Image)
{
	FScopedSavedDir Saved;
	FScopedTestClock Clock(1704067200.0);
	FScopedRandomScript Random({16384});
	FScopedCommandLine Content(FCommandLine::Get() + u" -ContentDir=" FUZZLE_TEST_CONTENT_DIR);
	FFileHelper::SaveStringToFile(
		u"v=3;game=1;active=0;silver=120;gold=9;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=3;"
		u"s0.game=1;s0.pet=Cat;s0.room=0;s0.hunger=30.00;s0.energy=85.00;s0.toilet=82.00;s0.fun=75.00;"
		u"s0.health=100.00;s0.level=4;s0.xp=20;s0.messes=0.300@0;s0.name=MOCHI;s0.ts=1704067200;s1.game=0;s2.game=0",
		AFuzzleHUD::GetSaveFilePath());

	FTestSession Session;
	Session.SetCanvasSize(W, H);
	ASSERT_TRUE(Session.Start(u"/Script/Fuzzle.FuzzleGameMode"));
	AFuzzleHUD* HUD = Session.GetHUDAs<AFuzzleHUD>();
	ASSERT_NE(HUD, nullptr);
	HUD->SwitchToSlot(0);
	Session.Frame(1.f / 60.f, 60);
	Session.Tick(1.f / 60.f);
	Session.Render(Image);
	Session.Stop();
}
}

class RenderedLayoutTest : public testing::TestWithParam<std::pair<int32, int32>>
{
};

TEST_P(RenderedLayoutTest, PlayScreenLooksAsKept)
{
	const auto [W, H] = GetParam();
	FHeadlessRenderer Image(W, H);
	RenderPlayScreen(W, H, Image);
	ASSERT_TRUE(Image.IsValid());
	const FThumbnail Got = Reduce(Image);
	const std::string Name = "play-" + std::to_string(W) + "x" + std::to_string(H);

	if (std::getenv("FUZZLE_UPDATE_THUMBNAILS"))
	{
		// The full frame goes beside, to be looked at before the thumbnail is kept.
		const std::string Frame = (std::filesystem::temp_directory_path() / (Name + ".png")).string();
		WriteThumbnail(ThumbnailPath(Name), Got);
		Image.SavePng(FString::FromUtf8(Frame));
		GTEST_SKIP() << "wrote " << ThumbnailPath(Name) << " from " << Frame;
	}

	FThumbnail Kept;
	ASSERT_TRUE(ReadThumbnail(ThumbnailPath(Name), Kept)) << "no kept thumbnail " << ThumbnailPath(Name);
	ASSERT_EQ(Kept.Columns, Got.Columns);
	ASSERT_EQ(Kept.Rows, Got.Rows);
	double TotalDifference = 0.0;
	int32 DifferingCells = 0;
	for (size_t Cell = 0; Cell < Got.Rgb.size() / 3; ++Cell)
	{
		int32 Worst = 0;
		for (size_t C = 0; C < 3; ++C)
		{
			const int32 D = std::abs(Got.Rgb[Cell * 3 + C] - Kept.Rgb[Cell * 3 + C]);
			TotalDifference += D;
			Worst = FMath::Max(Worst, D);
		}
		DifferingCells += Worst > CellTolerance ? 1 : 0;
	}
	const double Cells = double(Got.Rgb.size() / 3);
	EXPECT_LE(TotalDifference / (Cells * 3.0), MaxMeanDifference);
	EXPECT_LE(double(DifferingCells) / Cells, MaxDifferingCells);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RenderedLayoutTest,
	testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080), std::make_pair(720, 1280),
		std::make_pair(390, 844)),
	[](const testing::TestParamInfo<std::pair<int32, int32>>& Info) {
		return std::to_string(Info.param.first) + "x" + std::to_string(Info.param.second);
	});
