// What a pointer press means on the play screen and its overlays: buttons, props,
// messes, the floor, and pressing, holding, dragging and throwing the pet.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::OnPointerDown(float X, float Y) {}

void AFuzzleHUD::OnPointerUp() {}

void AFuzzleHUD::BeginHold() {}

void AFuzzleHUD::DragHeldFuzzle(FVector2D P, float Dt) {}

void AFuzzleHUD::DragVolumeSlider(float X) {}
