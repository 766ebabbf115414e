#include "engine/sdl/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The per-pixel helpers are always inlined into the span loops (measurably fewer instructions).
// A texel in memory order: R, G, B, A for RGBA textures, B, G, R, A for BGRA ones (the
// swap happens once per pixel, after sampling).
struct FTexel
{
	float C0, C1, C2, A; // 0..255
};

// The texel index holding texture coordinate Value (in texels), clamped to the edge.
[[gnu::always_inline]] inline int32 ClampIndex(float Value, int32 Size)
{
	if (!(Value > 0.f))
	{
		return 0;
	}
	return Value < float(Size) ? int32(Value) : Size - 1; // Value > 0: truncation is floor
}

[[gnu::always_inline]] inline const uint8* TexelAt(const FQuadTexture& Texture, int32 X, int32 Y)
{
	return Texture.Pixels + (size_t(Y) * size_t(Texture.Width) + size_t(X)) * 4;
}

[[gnu::always_inline]] inline FTexel SampleNearest(const FQuadTexture& Texture, float U, float V)
{
	const uint8* P = TexelAt(
		Texture, ClampIndex(U * float(Texture.Width), Texture.Width), ClampIndex(V * float(Texture.Height), Texture.Height));
	return {float(P[0]), float(P[1]), float(P[2]), float(P[3])};
}

// The two texel indices around a coordinate (in texels, centres at half-integers), both
// clamped to the edge, and the weight of the second in 1/256 (as texture units filter).
[[gnu::always_inline]] inline void Neighbours(float Value, int32 Size, int32& OutFirst, int32& OutSecond, int32& OutWeight)
{
	// Beyond the outer texel centres the edge texel holds; clamping first also keeps the
	// conversion to an integer in range.
	const float F = std::min(std::max(Value - 0.5f, -1.f), float(Size));
	int32 I = int32(F);
	if (float(I) > F)
	{
		--I; // floor for negative values
	}
	// Rounded, so a texel centre hit within float error takes that texel whole.
	OutWeight = int32((F - float(I)) * 256.f + 0.5f);
	OutFirst = I < 0 ? 0 : (I >= Size ? Size - 1 : I);
	OutSecond = I + 1 < 0 ? 0 : (I + 1 >= Size ? Size - 1 : I + 1);
}

[[gnu::always_inline]] inline FTexel SampleBilinear(const FQuadTexture& Texture, float U, float V)
{
	int32 Xa, Xb, Ya, Yb, Wx, Wy;
	Neighbours(U * float(Texture.Width), Texture.Width, Xa, Xb, Wx);
	Neighbours(V * float(Texture.Height), Texture.Height, Ya, Yb, Wy);
	const uint8* T00 = TexelAt(Texture, Xa, Ya);
	const uint8* T10 = TexelAt(Texture, Xb, Ya);
	const uint8* T01 = TexelAt(Texture, Xa, Yb);
	const uint8* T11 = TexelAt(Texture, Xb, Yb);
	const int32 Wx0 = 256 - Wx;
	const int32 Wy0 = 256 - Wy;
	float Out[4];
	for (int C = 0; C < 4; ++C)
	{
		const int32 Top = T00[C] * Wx0 + T10[C] * Wx;
		const int32 Bottom = T01[C] * Wx0 + T11[C] * Wx;
		Out[C] = float(Top * Wy0 + Bottom * Wy) * (1.f / 65536.f); // exact for whole texels
	}
	return {Out[0], Out[1], Out[2], Out[3]};
}

// Every value blended is within 0..255 (a hair above at most), so rounding needs no clamp.
[[gnu::always_inline]] inline uint8 RoundByte(float Value)
{
	return uint8(int32(Value + 0.5f));
}

// round(X / 255) for X in 0..65535, exactly.
[[gnu::always_inline]] inline uint32 Div255(uint32 X)
{
	X += 128;
	return (X + (X >> 8)) >> 8;
}

// Straight-alpha blend of a source colour (0..255 floats, A > 0) over the pixel.
[[gnu::always_inline]] inline void Blend(uint8* Pixel, float R, float G, float B, float A)
{
	if (A >= 255.f)
	{
		// Opaque: the source bytes as they are (a white tint keeps texture bytes exact).
		Pixel[0] = RoundByte(R);
		Pixel[1] = RoundByte(G);
		Pixel[2] = RoundByte(B);
		Pixel[3] = 255;
		return;
	}
	const float Alpha = A * (1.f / 255.f);
	const float Keep = 1.f - Alpha;
	Pixel[0] = RoundByte(R * Alpha + float(Pixel[0]) * Keep);
	Pixel[1] = RoundByte(G * Alpha + float(Pixel[1]) * Keep);
	Pixel[2] = RoundByte(B * Alpha + float(Pixel[2]) * Keep);
	Pixel[3] = RoundByte(A + float(Pixel[3]) * Keep);
}

// A run of pixels in one flat colour: integer blending, exact rounding.
void FillSpan(uint8* Pixel, int32 Count, FPixelRgba Color)
{
	if (Color.A == 255)
	{
		const uint8 Bytes[4] = {Color.R, Color.G, Color.B, 255};
		for (int32 I = 0; I < Count; ++I, Pixel += 4)
		{
			std::memcpy(Pixel, Bytes, 4);
		}
		return;
	}
	const uint32 A = Color.A;
	const uint32 Keep = 255 - A;
	const uint32 R = Color.R * A;
	const uint32 G = Color.G * A;
	const uint32 B = Color.B * A;
	const uint32 Alpha = A * 255;
	for (int32 I = 0; I < Count; ++I, Pixel += 4)
	{
		Pixel[0] = uint8(Div255(R + Pixel[0] * Keep));
		Pixel[1] = uint8(Div255(G + Pixel[1] * Keep));
		Pixel[2] = uint8(Div255(B + Pixel[2] * Keep));
		Pixel[3] = uint8(Div255(Alpha + Pixel[3] * Keep));
	}
}

// A run of nearest-sampled pixels on one texture row under a white tint (backgrounds and
// sprites drawn unrotated): the texel bytes themselves, blended in integers.
void WhiteNearestRowSpan(uint8* Pixel, int32 Count, const FQuadTexture& Texture, double U, double Du, float V)
{
	const uint8* Row = TexelAt(Texture, 0, ClampIndex(V * float(Texture.Height), Texture.Height));
	const int32 R = Texture.bBgra ? 2 : 0;
	const int32 B = 2 - R;
	for (int32 I = 0; I < Count; ++I, Pixel += 4, U += Du)
	{
		const uint8* T = Row + size_t(ClampIndex(float(U) * float(Texture.Width), Texture.Width)) * 4;
		const uint32 A = T[3];
		if (A == 255)
		{
			Pixel[0] = T[R];
			Pixel[1] = T[1];
			Pixel[2] = T[B];
			Pixel[3] = 255;
		}
		else if (A != 0)
		{
			const uint32 Keep = 255 - A;
			Pixel[0] = uint8(Div255(T[R] * A + Pixel[0] * Keep));
			Pixel[1] = uint8(Div255(T[1] * A + Pixel[1] * Keep));
			Pixel[2] = uint8(Div255(T[B] * A + Pixel[2] * Keep));
			Pixel[3] = uint8(Div255(A * 255 + Pixel[3] * Keep));
		}
	}
}

// A run of textured pixels; U, V at the first pixel's centre, moving by Du, Dv a pixel.
template <bool bBilinear>
void TextureSpan(uint8* Pixel, int32 Count, const FQuadTexture& Texture, double U, double V, double Du, double Dv,
	const float Tint[4])
{
	if (!bBilinear && Dv == 0.0 && Tint[0] == 1.f && Tint[1] == 1.f && Tint[2] == 1.f && Tint[3] == 1.f)
	{
		WhiteNearestRowSpan(Pixel, Count, Texture, U, Du, float(V));
		return;
	}
	// Tint channels in the texture's memory order.
	const float K0 = Texture.bBgra ? Tint[2] : Tint[0];
	const float K2 = Texture.bBgra ? Tint[0] : Tint[2];
	for (int32 I = 0; I < Count; ++I, Pixel += 4, U += Du, V += Dv)
	{
		const FTexel T = bBilinear ? SampleBilinear(Texture, float(U), float(V)) : SampleNearest(Texture, float(U), float(V));
		const float A = T.A * Tint[3];
		if (!(A > 0.f))
		{
			continue;
		}
		const float C0 = T.C0 * K0;
		const float C2 = T.C2 * K2;
		if (Texture.bBgra)
		{
			Blend(Pixel, C2, T.C1 * Tint[1], C0, A);
		}
		else
		{
			Blend(Pixel, C0, T.C1 * Tint[1], C2, A);
		}
	}
}
}

void RasterizeQuad(const FRgbaImageView& Target, const FQuadVertex Corners[4], const FQuadTexture* Texture,
	FPixelRgba Color)
{
	if (!Target.Pixels || Target.Width <= 0 || Target.Height <= 0)
	{
		return;
	}
	if (Texture && (!Texture->Pixels || Texture->Width <= 0 || Texture->Height <= 0))
	{
		return;
	}
	if (Color.A == 0)
	{
		return; // fully transparent
	}
	double MinY = 0.0;
	double MaxY = 0.0;
	for (int I = 0; I < 4; ++I)
	{
		if (!std::isfinite(Corners[I].X) || !std::isfinite(Corners[I].Y) || !std::isfinite(Corners[I].U) ||
			!std::isfinite(Corners[I].V))
		{
			return;
		}
		MinY = I == 0 ? Corners[I].Y : std::min(MinY, double(Corners[I].Y));
		MaxY = I == 0 ? Corners[I].Y : std::max(MaxY, double(Corners[I].Y));
	}

	// Texture coordinates are affine in the screen position: solved from corners 0, 1, 3.
	// (Every quad drawn is a parallelogram, on which the GPU's two triangles agree.)
	const double E1x = double(Corners[1].X) - Corners[0].X;
	const double E1y = double(Corners[1].Y) - Corners[0].Y;
	const double E2x = double(Corners[3].X) - Corners[0].X;
	const double E2y = double(Corners[3].Y) - Corners[0].Y;
	const double Det = E1x * E2y - E1y * E2x;
	if (!(std::fabs(Det) > 1e-12))
	{
		return;
	}
	const double DuS = double(Corners[1].U) - Corners[0].U;
	const double DuT = double(Corners[3].U) - Corners[0].U;
	const double DvS = double(Corners[1].V) - Corners[0].V;
	const double DvT = double(Corners[3].V) - Corners[0].V;
	// Derivatives of s and t (the position along edges 0-1 and 0-3) per screen pixel.
	const double SdX = E2y / Det;
	const double SdY = -E2x / Det;
	const double TdX = -E1y / Det;
	const double TdY = E1x / Det;
	const double UdX = SdX * DuS + TdX * DuT;
	const double VdX = SdX * DvS + TdX * DvT;

	// Divisions, not products with 1/255: a white tint must give exactly 1.
	const float Tint[4] = {float(Color.R) / 255.f, float(Color.G) / 255.f, float(Color.B) / 255.f,
		float(Color.A) / 255.f};

	const int32 FirstRow = std::max(0, int32(std::max(-1.0, std::ceil(MinY - 0.5))));
	const int32 EndRow = int32(std::min(double(Target.Height), std::ceil(MaxY - 0.5)));
	for (int32 Row = FirstRow; Row < EndRow; ++Row)
	{
		const double Cy = Row + 0.5;
		double Left = 0.0;
		double Right = 0.0;
		int Crossings = 0;
		for (int I = 0; I < 4; ++I)
		{
			const FQuadVertex& A = Corners[I];
			const FQuadVertex& B = Corners[(I + 1) % 4];
			// Half-open in y, so a corner on this row's centre counts once.
			const bool bCrosses = (A.Y <= Cy && Cy < B.Y) || (B.Y <= Cy && Cy < A.Y);
			if (!bCrosses)
			{
				continue;
			}
			const double X = A.X + (Cy - A.Y) * (double(B.X) - A.X) / (double(B.Y) - A.Y);
			Left = Crossings == 0 ? X : std::min(Left, X);
			Right = Crossings == 0 ? X : std::max(Right, X);
			++Crossings;
		}
		if (Crossings < 2)
		{
			continue;
		}
		const int32 FirstCol = int32(std::max(0.0, std::ceil(Left - 0.5)));
		const int32 EndCol = int32(std::min(double(Target.Width), std::ceil(Right - 0.5)));
		if (FirstCol >= EndCol)
		{
			continue;
		}
		uint8* Pixel = Target.Pixels + size_t(Row) * size_t(Target.Pitch) + size_t(FirstCol) * 4;
		if (!Texture)
		{
			FillSpan(Pixel, EndCol - FirstCol, Color);
			continue;
		}
		const double Dx = FirstCol + 0.5 - Corners[0].X;
		const double Dy = Cy - Corners[0].Y;
		const double S = Dx * SdX + Dy * SdY;
		const double T = Dx * TdX + Dy * TdY;
		const double U = Corners[0].U + S * DuS + T * DuT;
		const double V = Corners[0].V + S * DvS + T * DvT;
		if (Texture->bBilinear)
		{
			TextureSpan<true>(Pixel, EndCol - FirstCol, *Texture, U, V, UdX, VdX, Tint);
		}
		else
		{
			TextureSpan<false>(Pixel, EndCol - FirstCol, *Texture, U, V, UdX, VdX, Tint);
		}
	}
}
