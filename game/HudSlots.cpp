// The slots screen: the player's three pets, prices of new ones, release.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawFuzzleSlots(float W, float H) {}
