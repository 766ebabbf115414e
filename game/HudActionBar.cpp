// The action bar with the seven care buttons and the two room arrows. Drawing only;
// it stores the buttons' rectangles.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawActionBar(float W, float H, int32 S) {}

void AFuzzleHUD::DrawRoomNav(float W, float H, int32 S) {}

FString GetRoomName(EFuzzleRoom Room)
{
	return FString();
}
