// The title screen and the widgets every menu screen shares: the animated background,
// the menu button and the confirmation dialog.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawTitleScreen(float W, float H) {}

void AFuzzleHUD::DrawMenuBackground(float W, float H) {}

void AFuzzleHUD::DrawTitleLogo(float W, float H, float& OutLogoBottom)
{
	OutLogoBottom = 0.f;
}

UTexture2D* AFuzzleHUD::GetMenuTexture(int32 Frame)
{
	return nullptr;
}

bool AFuzzleHUD::DrawMenuButton(const FFuzzleRect& Rect, const FString& Label, bool bSelected, bool bEnabled, float Scale)
{
	return false;
}

void AFuzzleHUD::DrawConfirmDialog(float W, float H, const FString& Title, const FString& Text, const FString& ConfirmLabel,
	const FString& CancelLabel)
{
}
