// The rasterizer's fast path held to its general path: the same quads (turned, mirrored,
// tinted, cropped, at fractional places and sizes, and 1:1 on whole pixels), drawn over
// a busy background by each path. The SIMD and the scalar code of the fast path give the
// same bytes; the fast path differs from the general one by at most one level per channel,
// and not at all where a white tint meets opaque texels. Fills, which every path draws
// with the same kernel, are held to a plain per-pixel reference instead.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Each comparison starts from the same background, rasterizes one quad into it under a chosen path
// and looks at the finished bytes. For textured quads Draw does this: it makes a fresh image,
// turns the quad's numbers into four corners and passes them on with texels and tint. The first
// test sends every mix of texel kind, filter, byte order, tint and quad through it; the second
// fills quads without a texture and demands equal bytes. Seeds are fixed, so the input is the same
// on every run.
constexpr int32 TargetW = 61;
constexpr int32 TargetH = 47;

// Repeatable bytes (a small linear congruential generator).
struct FBytes
{
	uint32 State;
	uint8 Next()
	{
		State = State * 1664525u + 1013904223u;
		// The top byte is used because the low bits of a generator modulo 2^32 repeat after few
		// steps; the lowest bit here just alternates.
		return uint8(State >> 24);
	}
};

// Texels with every kind of alpha: opaque, clear, and in between.
std::vector<uint8> MakeTexels(int32 W, int32 H, bool bOpaque, uint32 Seed)
{
	FBytes Random{Seed};
	std::vector<uint8> Out(size_t(W) * size_t(H) * 4);
	for (size_t I = 0; I < Out.size(); I += 4)
	{
		Out[I] = Random.Next();
		Out[I + 1] = Random.Next();
		Out[I + 2] = Random.Next();
		const uint8 Kind = Random.Next();
		// Of the 256 values of Kind, 100 give opaque, 40 clear and 116 a random alpha, which takes
		// a fifth draw and so shifts the bytes of later texels. Clear texels keep their random
		// colour.
		Out[I + 3] = bOpaque || Kind < 100 ? 255 : (Kind < 140 ? 0 : Random.Next());
	}
	return Out;
}

// An opaque background that changes from pixel to pixel.
std::vector<uint8> MakeBackground()
{
	FBytes Random{77};
	std::vector<uint8> Out(size_t(TargetW) * size_t(TargetH) * 4);
	for (size_t I = 0; I < Out.size(); I += 4)
	{
		Out[I] = Random.Next();
		Out[I + 1] = Random.Next();
		Out[I + 2] = Random.Next();
		Out[I + 3] = 255;
	}
	return Out;
}

struct FQuadCase
{
	const char* Name;
	float X, Y, W, H;
	// A negative extent walks the texture backwards: U 0.84375 with UW -0.53125 runs from texel
	// 13.5 to texel 5 of 16. The defaults cover the whole texture.
	float U = 0.f, V = 0.f, UW = 1.f, VH = 1.f;
	float Rotation = 0.f;
};

// Texture of 16 x 12 texels throughout.
constexpr int32 TexW = 16;
constexpr int32 TexH = 12;

const FQuadCase QuadCases[] = {
	{"1:1 on whole pixels", 5, 7, TexW, TexH},
	{"1:1 at a fractional place", 5.3f, 7.6f, TexW, TexH},
	{"1:1 crop of whole texels", 9, 3, 8, 6, 4.f / TexW, 2.f / TexH, 8.f / TexW, 6.f / TexH},
	{"enlarged 2.5 times", -3.2f, 1.7f, 40, 30},
	{"crop enlarged 3 times on whole pixels, as text", 6, 4, 15, 12, 4.f / TexW, 2.f / TexH, 5.f / TexW, 4.f / TexH},
	{"reduced to 0.6", 20.4f, 11.1f, 9.6f, 7.2f},
	{"mirrored", 2, 4, 32, 24, 1.f, 0.f, -1.f, 1.f},
	{"mirrored crop of half texels", 13.5f, 2.25f, 21, 17, 0.84375f, 0.125f, -0.53125f, 0.75f},
	{"flipped upside down", 8, 5, 23, 19, 0.f, 1.f, 1.f, -1.f},
	{"wide and thin, past the right edge", 30.7f, 20.2f, 50, 3.4f},
	{"turned 30 degrees", 12, 8, 30, 22, 0, 0, 1, 1, 30.f},
	{"turned 90 degrees", 12, 8, 20, 20, 0, 0, 1, 1, 90.f},
};

struct FTintCase
{
	const char* Name;
	FPixelRgba Bytes;
};

const FTintCase TintCases[] = {
	{"white", {255, 255, 255, 255}},
	{"alpha alone", {255, 255, 255, 102}},
	{"coloured", {188, 231, 124, 179}},
	{"coloured and opaque", {255, 128, 7, 255}},
};

std::vector<uint8> Draw(ERasterizerPath Path, bool bTargetBgra, const FQuadTexture& Texture, const FQuadCase& Quad,
	FPixelRgba Tint)
{
	FScopedRasterizerPath Scoped(Path);
	std::vector<uint8> Pixels = MakeBackground();
	const FRgbaImageView View{Pixels.data(), TargetW, TargetH, TargetW * 4, bTargetBgra};
	// The call serves only to compute the corners, so its texture is null and its tint white; the
	// real texels and tint go straight to RasterizeQuad.
	FCanvasTextureCall Call = TextureCall(nullptr, Quad.X, Quad.Y, Quad.W, Quad.H, Quad.U, Quad.V, Quad.UW, Quad.VH,
		FLinearColor::White, Quad.Rotation, FVector2D(0.5, 0.5));
	FQuadVertex Corners[4];
	ComputeTextureQuad(Call, Corners);
	RasterizeQuad(View, Corners, &Texture, Tint);
	return Pixels;
}

// Returns the largest gap between bytes at the same index, 0 when the images agree. B must be at
// least as long as A. OutWhere names the first byte with the largest gap and is left untouched
// when there is none. Byte 1000, for instance, belongs to pixel 250, which is 6,4, channel 0.
// Channels count in stored order, so 0 is blue in a BGRA target.
int32 LargestDifference(const std::vector<uint8>& A, const std::vector<uint8>& B, std::string& OutWhere)
{
	int32 Largest = 0;
	for (size_t I = 0; I < A.size(); ++I)
	{
		const int32 D = std::abs(int32(A[I]) - int32(B[I]));
		if (D > Largest)
		{
			Largest = D;
			const size_t Pixel = I / 4;
			OutWhere = "pixel " + std::to_string(Pixel % TargetW) + "," + std::to_string(Pixel / TargetW) + " channel " +
					   std::to_string(I % 4) + ": " + std::to_string(A[I]) + " against " + std::to_string(B[I]);
		}
	}
	return Largest;
}
}

TEST(RasterizerPathsTest, FastPathsStayWithinOneLevelOfTheGeneralPath)
{
	int32 Drawn = 0;
	for (const bool bOpaque : {true, false})
	{
		const std::vector<uint8> Texels = MakeTexels(TexW, TexH, bOpaque, bOpaque ? 5 : 9);
		for (const bool bBilinear : {false, true})
		{
			for (const bool bTextureBgra : {false, true})
			{
				for (const bool bTargetBgra : {false, true})
				{
					// Only a view of Texels, which must outlive it; the same bytes are read in
					// either channel order.
					const FQuadTexture Texture{Texels.data(), TexW, TexH, bTextureBgra, bBilinear};
					for (const FTintCase& Tint : TintCases)
					{
						for (const FQuadCase& Quad : QuadCases)
						{
							SCOPED_TRACE(std::string(Quad.Name) + ", " + Tint.Name + (bBilinear ? ", bilinear" : ", nearest") +
										 (bOpaque ? ", opaque texels" : ", translucent texels") +
										 (bTextureBgra ? ", BGRA texture" : ", RGBA texture") +
										 (bTargetBgra ? ", BGRA target" : ", RGBA target"));
							const std::vector<uint8> General = Draw(ERasterizerPath::General, bTargetBgra, Texture, Quad, Tint.Bytes);
							const std::vector<uint8> Fast = Draw(ERasterizerPath::Fast, bTargetBgra, Texture, Quad, Tint.Bytes);
							const std::vector<uint8> Scalar =
								Draw(ERasterizerPath::FastScalar, bTargetBgra, Texture, Quad, Tint.Bytes);
							// Without this, paths that all drew nothing would agree and pass. A
							// blank quad ends the whole test.
							ASSERT_NE(General, MakeBackground()) << "the quad drew nothing";
							std::string Where;
							EXPECT_EQ(LargestDifference(Fast, Scalar, Where), 0) << "SIMD against scalar at " << Where;
							const int32 Allowed = bOpaque && Tint.Bytes == FPixelRgba{255, 255, 255, 255} ? 0 : 1;
							// A failure here means a gap above zero, so this call has written
							// Where itself and no place left over from the SIMD check is printed.
							EXPECT_LE(LargestDifference(Fast, General, Where), Allowed) << "fast against general at " << Where;
							++Drawn;
						}
					}
				}
			}
		}
	}
	// 16 mixes times 4 tints times 11 quads make 704.
	EXPECT_EQ(Drawn, 2 * 2 * 2 * 2 * int32(std::size(TintCases)) * int32(std::size(QuadCases)));
}

// The fill as a plain per-pixel reference draws it, independent of the rasterizer's own
// kernels: a pixel is covered when its centre lies in the rect (left and top edges in),
// and blends straight alpha, each channel rounded to the nearest level.
// The rect runs from (X0, Y0) to (X1, Y1).
std::vector<uint8> ReferenceFill(float X0, float Y0, float X1, float Y1, FPixelRgba Color, bool bTargetBgra)
{
	std::vector<uint8> Out = MakeBackground();
	const double Source[4] = {double(bTargetBgra ? Color.B : Color.R), double(Color.G),
		double(bTargetBgra ? Color.R : Color.B), 255.0};
	const double A = Color.A;
	for (int32 Py = 0; Py < TargetH; ++Py)
	{
		for (int32 Px = 0; Px < TargetW; ++Px)
		{
			const double Cx = Px + 0.5;
			const double Cy = Py + 0.5;
			if (!(Cx >= X0 && Cx < X1 && Cy >= Y0 && Cy < Y1))
			{
				continue;
			}
			uint8* Pixel = &Out[(size_t(Py) * TargetW + size_t(Px)) * 4];
			for (int C = 0; C < 4; ++C)
			{
				Pixel[C] = uint8(std::lround((Source[C] * A + double(Pixel[C]) * (255.0 - A)) / 255.0));
			}
		}
	}
	return Out;
}

TEST(RasterizerPathsTest, FillsMatchAPerPixelReferenceOnEveryPath)
{
	struct FCase
	{
		const char* Name;
		float X, Y, W, H;
		FPixelRgba Color;
	} Cases[] = {
		{"opaque, whole pixels", 3, 2, 40, 30, {58, 38, 34, 255}},
		{"opaque, fractional", 2.6f, 1.4f, 37.7f, 29.1f, {200, 17, 90, 255}},
		{"translucent, fractional", 2.6f, 1.4f, 37.7f, 29.1f, {58, 38, 34, 235}},
		{"half, edges on pixel centres", 4.5f, 3.5f, 21.f, 9.f, {10, 250, 128, 128}},
		{"faint, past the edges", -5.f, -3.f, 90.f, 70.f, {255, 255, 255, 6}},
		{"one pixel wide, odd length", 7.2f, 0.1f, 1.f, 45.3f, {90, 0, 255, 77}},
		{"narrower than a pixel, between centres", 11.6f, 5.f, 0.3f, 12.f, {255, 0, 0, 255}},
	};
	const ERasterizerPath Paths[] = {ERasterizerPath::General, ERasterizerPath::Fast, ERasterizerPath::FastScalar};
	const char* PathNames[] = {"general", "fast", "fast scalar"};
	for (const FCase& Case : Cases)
	{
		for (const bool bTargetBgra : {false, true})
		{
			const float X1 = Case.X + Case.W;
			const float Y1 = Case.Y + Case.H;
			const std::vector<uint8> Expected = ReferenceFill(Case.X, Case.Y, X1, Y1, Case.Color, bTargetBgra);
			const FQuadVertex Corners[4] = {{Case.X, Case.Y, 0, 0}, {X1, Case.Y, 0, 0}, {X1, Y1, 0, 0}, {Case.X, Y1, 0, 0}};
			for (int P = 0; P < 3; ++P)
			{
				SCOPED_TRACE(std::string(Case.Name) + (bTargetBgra ? ", BGRA target, " : ", RGBA target, ") + PathNames[P]);
				FScopedRasterizerPath Scoped(Paths[P]);
				std::vector<uint8> Drawn = MakeBackground();
				RasterizeQuad(
					FRgbaImageView{Drawn.data(), TargetW, TargetH, TargetW * 4, bTargetBgra}, Corners, nullptr, Case.Color);
				std::string Where;
				EXPECT_EQ(LargestDifference(Drawn, Expected, Where), 0) << "against the reference at " << Where;
			}
		}
	}
}
