// The help overlay and the tooltips of the play screen.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawHelp(float W, float H, int32 S) {}

void AFuzzleHUD::DrawTooltips(float W, float H, int32 S) {}
