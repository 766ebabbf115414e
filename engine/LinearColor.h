// FLinearColor: a colour in linear light with straight alpha. The backends encode R, G, B
// with the exact sRGB curve to display bytes and alpha as a plain x 255.
#pragma once

#include "engine/CoreTypes.h"

struct FLinearColor
{
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 1.f;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f)
		: R(InR), G(InG), B(InB), A(InA)
	{
	}

	// The same colour with another alpha.
	constexpr FLinearColor WithAlpha(float InA) const { return FLinearColor(R, G, B, InA); }
	// R, G and B multiplied by K, alpha kept.
	constexpr FLinearColor ScaledRGB(float K) const { return FLinearColor(R * K, G * K, B * K, A); }
	constexpr bool Equals(const FLinearColor& O, float Tolerance = 1.e-4f) const
	{
		auto Near = [Tolerance](float X, float Y) { return (X > Y ? X - Y : Y - X) <= Tolerance; };
		return Near(R, O.R) && Near(G, O.G) && Near(B, O.B) && Near(A, O.A);
	}

	static const FLinearColor White;
	static const FLinearColor Black;
	static const FLinearColor Transparent;

	// Display bytes: exact sRGB encode of a linear channel, clamped, rounded.
	static uint8 EncodeSrgbChannel(float Linear);
	static uint8 EncodeAlpha(float Alpha);
};
