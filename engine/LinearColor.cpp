/*
 * Turns linear colour channels and alpha into display bytes, settling out-of-range input before
 * any curve or rounding is applied.
 */
#include "engine/LinearColor.h"

#include <cmath>

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);

uint8 FLinearColor::EncodeSrgbChannel(float Linear)
{
	// Written as a negation so that NaN also gives 0 and never reaches the integer cast.
	if (!(Linear > 0.f))
	{
		return 0;
	}
	if (Linear >= 1.f)
	{
		return 255;
	}
	const double L = Linear;
	const double Encoded = L <= 0.0031308 ? L * 12.92 : 1.055 * std::pow(L, 1.0 / 2.4) - 0.055;
	return uint8(std::floor(Encoded * 255.0 + 0.5));
}

uint8 FLinearColor::EncodeAlpha(float Alpha)
{
	if (!(Alpha > 0.f))
	{
		return 0;
	}
	if (Alpha >= 1.f)
	{
		return 255;
	}
	return uint8(std::floor(double(Alpha) * 255.0 + 0.5));
}
