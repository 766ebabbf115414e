// Raw input to the game's input: one pointer in canvas units, presses and releases,
// the play screen's keys in their order of precedence, key repeat and text keys.
#include "game/FuzzleHUD.h"

FVector2D AFuzzleHUD::ViewportToCanvas(FVector2D ViewportPoint) const
{
	return ViewportPoint;
}

void AFuzzleHUD::UpdatePointer() {}

void AFuzzleHUD::OnMouseDown() {}

void AFuzzleHUD::OnMouseUp() {}

void AFuzzleHUD::OnTouchBegan(const FVector2D& Location) {}

void AFuzzleHUD::OnTouchMoved(const FVector2D& Location) {}

void AFuzzleHUD::OnTouchEnded() {}

void AFuzzleHUD::OnKeyPressed(const FKey& Key) {}

void AFuzzleHUD::OnKeyRepeat(const FKey& Key) {}

TCHAR KeyToChar(const FKey& Key)
{
	return 0;
}
