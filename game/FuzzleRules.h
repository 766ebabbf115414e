// The game's rules that more than one area reads, each named once with its unit. A rule
// that only one area reads stays at the top of that area's file.
#pragma once

#include "engine/CoreTypes.h"
#include "game/FuzzleTypes.h"

namespace FuzzleRules
{
// ---- Pets and slots ---------------------------------------------------------------
inline constexpr int32 SlotCount = 3;
inline constexpr int32 NewPetPrice = 250; // silver, once at least one slot is filled
inline constexpr int32 MaxNameLength = 12; // characters

// A new pet's needs and health (0..100).
inline constexpr float NewPetHunger = 78.f;
inline constexpr float NewPetEnergy = 85.f;
inline constexpr float NewPetToilet = 82.f;
inline constexpr float NewPetFun = 75.f;
inline constexpr float NewPetHealth = 100.f;

// The litter tray shows as dirty once the toilet need falls below this.
inline constexpr float LitterDirtyBelow = 48.f; // Toilet

// ---- Rooms ------------------------------------------------------------------------
inline constexpr int32 RoomCount = int32(EFuzzleRoom::Count);
inline constexpr float RoomFadeSeconds = 0.36f;
// Seconds left of the fade when the room switches; a fade with more left than this is
// still darkening and is only retargeted by a new request.
inline constexpr float RoomFadeMidpoint = 0.18f;

// ---- Orientation ------------------------------------------------------------------
// Portrait when the height exceeds this times the width.
inline constexpr float PortraitAspect = 1.05f;
// The one portrait test, in single precision as the layout computes it: every screen and
// the pet's walk targets use it, so what is drawn and where the pet goes always agree.
inline bool IsPortraitCanvas(float W, float H)
{
	return H > PortraitAspect * W;
}

// ---- Images and textures ---------------------------------------------------------
// Decoded images (BGRA) and the textures built in code (RGBA) alike.
inline constexpr int32 BytesPerPixel = 4;

// ---- Pixel font -------------------------------------------------------------------
// 5 x 7 glyphs in 6 x 8 cells, 16 cells a row, codes 32 (space) to 95 (underscore).
inline constexpr int32 FontGlyphWidth = 5;  // font pixels
inline constexpr int32 FontGlyphHeight = 7; // font pixels
inline constexpr int32 FontCellWidth = 6;   // font pixels: the advance of one character
inline constexpr int32 FontCellHeight = 8;  // font pixels
inline constexpr int32 FontCellsPerRow = 16;
inline constexpr int32 FontCellRows = 4;
inline constexpr int32 FontAtlasWidth = FontCellWidth * FontCellsPerRow;  // pixels
inline constexpr int32 FontAtlasHeight = FontCellHeight * FontCellRows;   // pixels
inline constexpr int32 FirstGlyphCode = 32; // space, drawn as a blank advance
inline constexpr int32 FontGlyphCount = FontCellsPerRow * FontCellRows;
inline constexpr int32 LastGlyphCode = FirstGlyphCode + FontGlyphCount - 1; // underscore
}
