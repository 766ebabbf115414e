// The UI palette and the named colours of messages and particles. The values are
// linear-light encodings of the palette's sRGB bytes (UiGold is bytes 245, 194, 66).
#pragma once

#include "engine/LinearColor.h"

inline constexpr FLinearColor UiPanelFill(0.042f, 0.019f, 0.016f, 0.92f);
inline constexpr FLinearColor UiPanelDark(0.033f, 0.015f, 0.012f, 0.98f);
inline constexpr FLinearColor UiBorder(0.254f, 0.112f, 0.058f, 1.f);
inline constexpr FLinearColor UiButtonFill(0.068f, 0.030f, 0.021f, 0.96f);
inline constexpr FLinearColor UiButtonHover(0.125f, 0.051f, 0.036f, 0.98f);
inline constexpr FLinearColor UiButtonActive(0.195f, 0.048f, 0.084f, 0.98f);
inline constexpr FLinearColor UiTrackEdge(0.016f, 0.007f, 0.006f, 1.f);
inline constexpr FLinearColor UiTrackFill(0.076f, 0.037f, 0.027f, 1.f);
inline constexpr FLinearColor UiPink(0.888f, 0.328f, 0.479f, 1.f);
inline constexpr FLinearColor UiGold(0.913f, 0.539f, 0.054f, 1.f);
inline constexpr FLinearColor UiGreen(0.202f, 0.578f, 0.156f, 1.f);
inline constexpr FLinearColor UiOrange(0.871f, 0.456f, 0.022f, 1.f);
inline constexpr FLinearColor UiRed(0.871f, 0.084f, 0.078f, 1.f);
inline constexpr FLinearColor UiCream(1.f, 0.905f, 0.791f, 1.f);
inline constexpr FLinearColor UiMuted(0.584f, 0.445f, 0.381f, 1.f);
inline constexpr FLinearColor UiInk(0.018f, 0.007f, 0.005f, 1.f);
inline constexpr FLinearColor UiDim(0.006f, 0.002f, 0.003f, 0.6f);
inline constexpr FLinearColor UiSky(0.262f, 0.716f, 1.f, 1.f);

// Colours of single elements, named here so their tests compare against the same names.
inline constexpr FLinearColor UiCloseHover(0.147f, 0.019f, 0.025f, 1.f); // a hovered X of an overlay
inline constexpr FLinearColor UiGrowth(0.150f, 0.687f, 0.565f, 1.f);     // the junior stage and growth
inline constexpr FLinearColor UiBabyPink(1.f, 0.381f, 0.533f, 1.f);      // the baby stage
inline constexpr FLinearColor UiSilver(0.687f, 0.761f, 0.855f, 1.f);     // silver coin texts
inline constexpr FLinearColor UiMutedRed(0.694f, 0.254f, 0.216f, 1.f);   // a RELEASE link at rest
inline constexpr FLinearColor UiNavFill = UiPanelFill.WithAlpha(0.74f);  // a room arrow at rest
inline constexpr FLinearColor UiPlaceholder = UiMuted.WithAlpha(0.55f);  // an empty name box's hint
// The settings overlay's warning buttons, mute toggles and volume sliders.
inline constexpr FLinearColor UiWarningFill(0.084f, 0.014f, 0.019f, 1.f);
inline constexpr FLinearColor UiWarningBorder(0.392f, 0.054f, 0.072f, 1.f);
inline constexpr FLinearColor UiWarningHover(0.209f, 0.025f, 0.033f, 1.f);
inline constexpr FLinearColor UiMutedButtonFill(0.102f, 0.016f, 0.021f, 1.f);
inline constexpr FLinearColor UiMutedTrackFill(0.076f, 0.093f, 0.144f, 1.f);
inline constexpr FLinearColor UiKnobFill(0.807f, 0.761f, 0.644f, 1.f);
inline constexpr FLinearColor UiMutedKnobFill(0.175f, 0.209f, 0.296f, 1.f);
inline constexpr FLinearColor UiKnobBorder(0.005f, 0.007f, 0.013f, 1.f);
inline constexpr FLinearColor UiSliderSheen(1.f, 1.f, 1.f, 0.22f);
inline constexpr FLinearColor UiMutedLabel(1.f, 0.479f, 0.479f, 1.f);

// Colours of status messages and particles, by the names the game's texts use.
namespace FuzzleColors
{
inline constexpr FLinearColor Cream(1.f, 0.905f, 0.791f, 1.f);
inline constexpr FLinearColor Gold(0.913f, 0.539f, 0.054f, 1.f);
inline constexpr FLinearColor Green(0.202f, 0.578f, 0.156f, 1.f);
inline constexpr FLinearColor LeafGreen(0.254f, 0.745f, 0.301f, 1.f);
inline constexpr FLinearColor Blue(0.181f, 0.680f, 0.913f, 1.f);
inline constexpr FLinearColor Orange(0.871f, 0.456f, 0.022f, 1.f);
inline constexpr FLinearColor Red(0.871f, 0.084f, 0.078f, 1.f);
inline constexpr FLinearColor Pink(0.888f, 0.328f, 0.479f, 1.f);
inline constexpr FLinearColor Lavender(0.392f, 0.565f, 1.f, 1.f);
inline constexpr FLinearColor Coral(1.f, 0.195f, 0.235f, 1.f);
inline constexpr FLinearColor Rose(1.f, 0.342f, 0.434f, 1.f);
inline constexpr FLinearColor White(1.f, 1.f, 1.f, 1.f);
// Particle tints of the pet's states.
inline constexpr FLinearColor Sky(0.571f, 0.716f, 1.f, 1.f);
inline constexpr FLinearColor Sand(0.687f, 0.515f, 0.296f, 1.f);
}
