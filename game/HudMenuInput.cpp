// Presses and keys on the menu screens, and the name typed on the selection screen.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::OnMenuClick(float X, float Y) {}

void AFuzzleHUD::OnMenuKey(const FKey& Key) {}

bool AFuzzleHUD::HandleNameEntryKey(const FKey& Key)
{
	return false;
}
