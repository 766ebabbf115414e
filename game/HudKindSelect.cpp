// The kind selection screen: seven cards, the name box, ADOPT! and BACK.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DrawFuzzleSelect(float W, float H) {}

void AFuzzleHUD::DrawLimitedBadge(const FFuzzleRect& Card, float TopLimit) {}
