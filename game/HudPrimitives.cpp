// Drawing primitives on top of DrawRect and DrawTexture: pixel text, panels, items,
// cover images and pet frames. They draw and change no game state.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawPixelText(const FString& Text, float X, float Y, float Scale, const FLinearColor& Color, bool bShadow,
	bool bCentre)
{
}

float AFuzzleHUD::GetPixelTextWidth(const FString& Text, float Scale)
{
	return 0.f;
}

void AFuzzleHUD::DrawPanel(float X, float Y, float W, float H, const FLinearColor& Fill, const FLinearColor& Border,
	float BorderWidth)
{
}

FFuzzleRect AFuzzleHUD::DrawItem(int32 ItemIndex, float X, float Y, float Size, const FLinearColor& Color, float Angle)
{
	return FFuzzleRect();
}

void AFuzzleHUD::DrawItemIcon(int32 ItemIndex, float X, float Y, float Size, const FLinearColor& Color) {}

void AFuzzleHUD::DrawCoverImage(UTexture2D* Texture, float AreaW, float AreaH, const FLinearColor& Tint) {}

FFuzzleRect AFuzzleHUD::DrawFuzzleFrame(int32 KindIndex, int32 FrameIndex, float X, float Y, float Size, bool bFlip,
	const FLinearColor& Color)
{
	return FFuzzleRect();
}
