// Small helpers for the drawing tests: textures from a list of pixels, and calls.
#pragma once

#include "engine/Canvas.h"
#include "engine/sdl/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

inline std::ostream& operator<<(std::ostream& Out, const FPixelRgba& P)
{
	return Out << "(" << int(P.R) << ", " << int(P.G) << ", " << int(P.B) << ", " << int(P.A) << ")";
}

// A texture whose texels are given as R, G, B, A bytes, row by row; stored in Format
// (bytes swapped for BGRA), with the filter applied by UpdateResource.
inline TObjectPtr<UTexture2D> MakeTexture(int32 W, int32 H, std::initializer_list<FPixelRgba> Texels,
	TextureFilter Filter = TF_Nearest, EPixelFormat Format = PF_R8G8B8A8)
{
	std::vector<uint8> Bytes;
	for (const FPixelRgba& T : Texels)
	{
		if (Format == PF_B8G8R8A8)
		{
			Bytes.insert(Bytes.end(), {T.B, T.G, T.R, T.A});
		}
		else
		{
			Bytes.insert(Bytes.end(), {T.R, T.G, T.B, T.A});
		}
	}
	EXPECT_EQ(Bytes.size(), size_t(W) * size_t(H) * 4);
	TObjectPtr<UTexture2D> Texture = UTexture2D::CreateTransient(W, H, Format, u"TestTexture", Bytes.data());
	Texture->Filter = Filter;
	Texture->SRGB = true;
	Texture->AddressX = TA_Clamp;
	Texture->AddressY = TA_Clamp;
	Texture->UpdateResource();
	return Texture;
}

inline FCanvasTextureCall TextureCall(const UTexture2D* Texture, float X, float Y, float W, float H, float U = 0.f,
	float V = 0.f, float UW = 1.f, float VH = 1.f, FLinearColor Tint = FLinearColor::White, float Rotation = 0.f,
	FVector2D Pivot = FVector2D(0, 0))
{
	FCanvasTextureCall Call;
	Call.Texture = Texture;
	Call.X = X;
	Call.Y = Y;
	Call.W = W;
	Call.H = H;
	Call.U = U;
	Call.V = V;
	Call.UW = UW;
	Call.VH = VH;
	Call.Tint = Tint;
	Call.Rotation = Rotation;
	Call.RotPivot = Pivot;
	return Call;
}

inline FCanvasRectCall RectCall(FLinearColor Color, float X, float Y, float W, float H)
{
	return FCanvasRectCall{Color, X, Y, W, H};
}

inline constexpr FPixelRgba Red{255, 0, 0, 255};
inline constexpr FPixelRgba Green{0, 255, 0, 255};
inline constexpr FPixelRgba Blue{0, 0, 255, 255};
inline constexpr FPixelRgba White{255, 255, 255, 255};
inline constexpr FPixelRgba Black{0, 0, 0, 255};
