// The upper chrome of the play screen: stat panel, name tag, top bar, status line, and
// the speech bubble and need icon over the pet. Drawing only; it stores hit rectangles.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawStatBars(float W, float H, int32 S) {}

void AFuzzleHUD::GetMoodLabel(FString& OutText, FLinearColor& OutColor) const {}

FString AFuzzleHUD::GetStageLabel() const
{
	return FString();
}

void AFuzzleHUD::DrawTopBar(float W, float H, int32 S) {}

void AFuzzleHUD::DrawStatusLine(float W, float H, int32 S) {}

void AFuzzleHUD::DrawSpeechBubble(float X, float TopY, int32 S) {}

void AFuzzleHUD::DrawNeedIcon(float X, float TopY, int32 S) {}
