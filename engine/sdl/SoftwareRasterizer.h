// The CPU quad rasterizer behind every software target (headless images and the
// window's software fallback). It draws what a GPU draws for the same quad, so an image
// made without a display looks like the window:
// - a pixel is covered when its centre lies inside the quad (left and top edges in, right
//   and bottom edges out, so quads that share an edge never blend a pixel twice);
// - texture coordinates are interpolated at the pixel centre, clamped to the edge, and
//   sampled nearest or bilinear (straight alpha, as a GPU filters);
// - the texel is modulated by the colour bytes and blended with straight alpha in 8-bit
//   display space (SDL_BLENDMODE_BLEND: dst = src a + dst (1 - a)).
//
// SDL's own software renderer cannot stand in here: it samples rotated quads nearest
// only and drops the last texel column and row of them, and it cuts fractional source
// crops and positions to whole pixels.
#pragma once

#include "engine/Canvas.h"
#include "engine/CoreTypes.h"

// One pixel's bytes, in the order R, G, B, A.
struct FPixelRgba
{
	uint8 R = 0;
	uint8 G = 0;
	uint8 B = 0;
	uint8 A = 0;

	friend bool operator==(const FPixelRgba& X, const FPixelRgba& Y)
	{
		return X.R == Y.R && X.G == Y.G && X.B == Y.B && X.A == Y.A;
	}
};

// Pixels drawn into: 4 bytes a pixel (R, G, B, A), rows top to bottom, Pitch bytes apart.
struct FRgbaImageView
{
	uint8* Pixels = nullptr;
	int32 Width = 0;
	int32 Height = 0;
	int32 Pitch = 0;
};

// A texture as the rasterizer samples it: 4 bytes a texel.
struct FQuadTexture
{
	const uint8* Pixels = nullptr;
	int32 Width = 0;
	int32 Height = 0;
	bool bBgra = false;     // bytes B, G, R, A instead of R, G, B, A
	bool bBilinear = false; // else nearest
};

// Draws one convex quad (corners in order around it) into the target: textured when
// Texture is given (modulated by Color), else filled with Color. Corners that are not
// finite, and quads of no area, draw nothing.
void RasterizeQuad(const FRgbaImageView& Target, const FQuadVertex Corners[4], const FQuadTexture* Texture,
	FPixelRgba Color);
