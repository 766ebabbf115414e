// FMatrix inverse, the engine's Fmod and Clamp rules, the sRGB bytes of palette
// colours, and FDateTime ticks.
#include "engine/DateTime.h"
#include "engine/LinearColor.h"
#include "engine/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Known inputs are run through the engine's matrix, number, colour and time helpers and compared
// with values that can be worked out by hand. Sample and ExpectIdentity serve the matrix tests,
// where a matrix times its inverse has to give the identity. Edge cases such as NaN, overflow and
// tiny divisors have fixed answers here, since callers get a value and no error. The clock
// override in the last test is state shared by the whole process and has to be cleared again.
FMatrix Sample()
{
	FMatrix M;
	const double Values[4][4] = {{2, 0, 0, 0}, {0.5, 3, 0, 0}, {0, 0, 1, 0}, {10, -20, 0, 1}};
	for (int R = 0; R < 4; ++R)
	{
		for (int C = 0; C < 4; ++C)
		{
			M.M[R][C] = Values[R][C];
		}
	}
	return M;
}

void ExpectIdentity(const FMatrix& M)
{
	for (int R = 0; R < 4; ++R)
	{
		for (int C = 0; C < 4; ++C)
		{
			EXPECT_NEAR(M.M[R][C], R == C ? 1.0 : 0.0, 1e-12) << R << "," << C;
		}
	}
}
}

TEST(FMatrixTest, InverseUndoesTheMatrix)
{
	const FMatrix M = Sample();
	// Nothing but zeros lies above the diagonal, so the determinant is the diagonal's product: 2 x
	// 3 x 1 x 1 = 6.
	EXPECT_DOUBLE_EQ(M.Determinant(), 6.0);
	ExpectIdentity(M * M.Inverse());
	ExpectIdentity(M.Inverse() * M);
	// Row vectors: the translation sits in the last row.
	const FMatrix Shift = FMatrix::Translation(5, -7).Inverse();
	EXPECT_DOUBLE_EQ(Shift.M[3][0], -5.0);
	EXPECT_DOUBLE_EQ(Shift.M[3][1], 7.0);
	EXPECT_DOUBLE_EQ(FMatrix::Scale(4).Inverse().M[1][1], 0.25);
}

TEST(FMatrixTest, SingularOrNonFiniteGivesTheIdentity)
{
	FMatrix Zero;
	// Each element is written, so the test does not depend on what a new FMatrix holds.
	for (auto& Row : Zero.M)
	{
		for (double& V : Row)
		{
			V = 0.0;
		}
	}
	ExpectIdentity(Zero.Inverse());
	FMatrix Flat = Sample();
	Flat.M[1][0] = 4; // row 1 = 2 x row 0
	Flat.M[1][1] = 0;
	ExpectIdentity(Flat.Inverse());
	FMatrix Nan = Sample();
	// NaN spreads into the determinant, and NaN == 0 is false, so a test for zero alone would let
	// it through.
	Nan.M[0][0] = std::numeric_limits<double>::quiet_NaN();
	ExpectIdentity(Nan.Inverse());
	FMatrix Huge = FMatrix::Scale(1e200);
	ExpectIdentity(Huge.Inverse()); // the determinant overflows to infinity
}

TEST(FMathTest, FmodIsZeroForATinyDivisorAndKeepsTheDividendsSign)
{
	EXPECT_FLOAT_EQ(FMath::Fmod(25.5f, 24.f), 1.5f);
	// The result is not wrapped into 0 to 24: a caller that wants 23 here has to add 24 itself.
	EXPECT_FLOAT_EQ(FMath::Fmod(-1.f, 24.f), -1.f);
	EXPECT_FLOAT_EQ(FMath::Fmod(5.f, 1e-8f), 0.f);
	EXPECT_FLOAT_EQ(FMath::Fmod(5.f, -1e-8f), 0.f);
	EXPECT_DOUBLE_EQ(FMath::Fmod(5.0, 1e-8), 0.0);
	// Just above the cut-off the true remainder is back, so only divisors of about 1e-8 or less,
	// of either sign, count as zero.
	EXPECT_DOUBLE_EQ(FMath::Fmod(5.0, 2e-8), std::fmod(5.0, 2e-8));
	EXPECT_DOUBLE_EQ(FMath::Fmod(7.0, 0.0), 0.0);
}

TEST(FMathTest, ClampMinMaxAreTheEnginesTernaryForms)
{
	const float Nan = std::numeric_limits<float>::quiet_NaN();
	EXPECT_FLOAT_EQ(FMath::Clamp(Nan, 0.f, 1.f), 1.f); // NaN < Min and NaN < Max are both false
	EXPECT_FLOAT_EQ(FMath::Clamp(-2.f, 0.f, 1.f), 0.f);
	EXPECT_FLOAT_EQ(FMath::Clamp(0.25f, 0.f, 1.f), 0.25f);
	// When the comparison is false, as it is with NaN, the second argument is returned. The order
	// of the arguments therefore decides whether a NaN survives.
	EXPECT_FLOAT_EQ(FMath::Max(Nan, 3.f), 3.f);
	EXPECT_TRUE(std::isnan(FMath::Max(3.f, Nan)));
	EXPECT_FLOAT_EQ(FMath::Min(Nan, 3.f), 3.f);
	EXPECT_TRUE(std::isnan(FMath::Min(3.f, Nan)));
	EXPECT_EQ(FMath::RoundToInt(2.5f), 3);
	// Halves round up, towards positive infinity, where std::round would give -3.
	EXPECT_EQ(FMath::RoundToInt(-2.5f), -2);
}

TEST(FLinearColorTest, PaletteColoursEncodeToTheirSrgbBytes)
{
	// In the toe the curve is a plain factor of 12.92: 0.003 x 12.92 x 255 is 9.88, which rounds
	// to 10. NaN encodes to 0.
	struct FCase
	{
		const char* Name;
		FLinearColor Color;
		int R, G, B;
	} Cases[] = {
		{"UiGold", {0.913f, 0.539f, 0.054f}, 245, 194, 66},
		{"UiCream", {1.f, 0.905f, 0.791f}, 255, 244, 230},
		{"UiPanelFill", {0.042f, 0.019f, 0.016f}, 58, 38, 34},
		{"play background", {0.01033f, 0.006049f, 0.005182f}, 26, 18, 16},
		{"linear toe (below 0.0031308)", {0.003f, 0.001f, 0.f}, 10, 3, 0},
		{"out of range clamps", {-0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN()}, 0, 255, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(FLinearColor::EncodeSrgbChannel(Case.Color.R), Case.R);
		EXPECT_EQ(FLinearColor::EncodeSrgbChannel(Case.Color.G), Case.G);
		EXPECT_EQ(FLinearColor::EncodeSrgbChannel(Case.Color.B), Case.B);
	}
	// Alpha is linear: x 255, rounded.
	EXPECT_EQ(FLinearColor::EncodeAlpha(0.92f), 235);
	// 0.5 x 255 is 127.5, and the half rounds up.
	EXPECT_EQ(FLinearColor::EncodeAlpha(0.5f), 128);
	EXPECT_EQ(FLinearColor::EncodeAlpha(1.f), 255);
	EXPECT_EQ(FLinearColor::EncodeAlpha(-1.f), 0);
	// Every byte survives decode-then-encode (the sprite palette relies on it).
	for (int Byte = 0; Byte < 256; ++Byte)
	{
		const double S = Byte / 255.0;
		// The inverse sRGB curve, with its threshold on the encoded side: byte 10 (0.0392) takes
		// the linear part, byte 11 (0.0431) the power. Narrowing to float must not move any byte
		// by one.
		const double Linear = S <= 0.04045 ? S / 12.92 : std::pow((S + 0.055) / 1.055, 2.4);
		EXPECT_EQ(FLinearColor::EncodeSrgbChannel(float(Linear)), Byte);
	}
}

TEST(FDateTimeTest, TicksCountHundredNanosecondsFromYearOne)
{
	EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
	EXPECT_EQ(FDateTime(1970, 1, 1).GetTicks(), 621355968000000000);
	EXPECT_EQ(FDateTime(1970, 1, 1).GetTicks(), FDateTime::UnixEpochTicks);
	// 2000 is divisible by 400 and so a leap year: 29 February lies between the dates, making two
	// days.
	EXPECT_EQ(FDateTime(2000, 3, 1).GetTicks() - FDateTime(2000, 2, 28).GetTicks(), 2 * 864000000000); // leap day
	EXPECT_EQ(FDateTime(2024, 1, 1, 12, 30, 15).GetTicks() - FDateTime(2024, 1, 1).GetTicks(),
		(12 * 3600 + 30 * 60 + 15) * FDateTime::TicksPerSecond);

	FDateTime::SetUtcNowOverride(FDateTime(2024, 1, 1).GetTicks());
	// The step is in ticks, not seconds: 15 ticks are 1.5 microseconds.
	FDateTime::AdvanceUtcNowOverride(15);
	EXPECT_EQ(FDateTime::UtcNow().GetTicks(), FDateTime(2024, 1, 1).GetTicks() + 15);
	// Clearing the override brings the real clock back; left set, it would freeze the time for
	// later tests in the same process.
	FDateTime::SetUtcNowOverride(std::nullopt);
	// The real clock: some time after 2024.
	EXPECT_GT(FDateTime::UtcNow().GetTicks(), FDateTime(2024, 1, 1).GetTicks());
}
