// The settings overlay: volumes, mutes, orientation, cloud account, close and main menu.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawSettings(float W, float H, int32 S) {}
