#include "engine/sdl/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

namespace
{
struct FTexel
{
	float R, G, B, A; // 0..255
};

FTexel Fetch(const FQuadTexture& Texture, int32 X, int32 Y)
{
	const uint8* P = Texture.Pixels + (size_t(Y) * size_t(Texture.Width) + size_t(X)) * 4;
	if (Texture.bBgra)
	{
		return {float(P[2]), float(P[1]), float(P[0]), float(P[3])};
	}
	return {float(P[0]), float(P[1]), float(P[2]), float(P[3])};
}

int32 ClampIndex(double Value, int32 Size)
{
	if (!(Value > 0.0))
	{
		return 0;
	}
	return Value >= double(Size - 1) ? Size - 1 : int32(Value);
}

// Samples at texture coordinates (U, V) in 0..1, clamped to the edge.
FTexel Sample(const FQuadTexture& Texture, double U, double V)
{
	const double Tx = U * Texture.Width;
	const double Ty = V * Texture.Height;
	if (!Texture.bBilinear)
	{
		return Fetch(Texture, ClampIndex(std::floor(Tx), Texture.Width), ClampIndex(std::floor(Ty), Texture.Height));
	}
	// Texel centres sit at half-integer coordinates.
	const double Fx = Tx - 0.5;
	const double Fy = Ty - 0.5;
	const double X0 = std::floor(Fx);
	const double Y0 = std::floor(Fy);
	const float Ax = float(Fx - X0);
	const float Ay = float(Fy - Y0);
	const int32 Xa = ClampIndex(X0, Texture.Width);
	const int32 Xb = ClampIndex(X0 + 1.0, Texture.Width);
	const int32 Ya = ClampIndex(Y0, Texture.Height);
	const int32 Yb = ClampIndex(Y0 + 1.0, Texture.Height);
	const FTexel T00 = Fetch(Texture, Xa, Ya);
	const FTexel T10 = Fetch(Texture, Xb, Ya);
	const FTexel T01 = Fetch(Texture, Xa, Yb);
	const FTexel T11 = Fetch(Texture, Xb, Yb);
	auto Mix = [Ax, Ay](float C00, float C10, float C01, float C11) {
		const float Top = C00 + (C10 - C00) * Ax;
		const float Bottom = C01 + (C11 - C01) * Ax;
		return Top + (Bottom - Top) * Ay;
	};
	return {Mix(T00.R, T10.R, T01.R, T11.R), Mix(T00.G, T10.G, T01.G, T11.G), Mix(T00.B, T10.B, T01.B, T11.B),
		Mix(T00.A, T10.A, T01.A, T11.A)};
}

uint8 ToByte(float Value)
{
	if (!(Value > 0.f))
	{
		return 0;
	}
	return Value >= 255.f ? uint8(255) : uint8(Value + 0.5f);
}

// Straight-alpha blend of a source colour (0..255 floats) over the pixel.
void Blend(uint8* Pixel, float R, float G, float B, float A)
{
	if (!(A > 0.f))
	{
		return;
	}
	const float Alpha = A / 255.f; // exactly 1 for an opaque source
	const float Keep = 1.f - Alpha;
	Pixel[0] = ToByte(R * Alpha + float(Pixel[0]) * Keep);
	Pixel[1] = ToByte(G * Alpha + float(Pixel[1]) * Keep);
	Pixel[2] = ToByte(B * Alpha + float(Pixel[2]) * Keep);
	Pixel[3] = ToByte(A + float(Pixel[3]) * Keep);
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
	const float Kr = float(Color.R) / 255.f;
	const float Kg = float(Color.G) / 255.f;
	const float Kb = float(Color.B) / 255.f;
	const float Ka = float(Color.A) / 255.f;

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
			for (int32 Col = FirstCol; Col < EndCol; ++Col, Pixel += 4)
			{
				Blend(Pixel, Color.R, Color.G, Color.B, Color.A);
			}
			continue;
		}
		const double Dx = FirstCol + 0.5 - Corners[0].X;
		const double Dy = Cy - Corners[0].Y;
		const double S = Dx * SdX + Dy * SdY;
		const double T = Dx * TdX + Dy * TdY;
		double U = Corners[0].U + S * DuS + T * DuT;
		double V = Corners[0].V + S * DvS + T * DvT;
		for (int32 Col = FirstCol; Col < EndCol; ++Col, Pixel += 4, U += UdX, V += VdX)
		{
			const FTexel Texel = Sample(*Texture, U, V);
			Blend(Pixel, Texel.R * Kr, Texel.G * Kg, Texel.B * Kb, Texel.A * Ka);
		}
	}
}
