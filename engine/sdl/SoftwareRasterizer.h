// The CPU quad rasterizer behind every software target (headless images and the
// window's software renderer). It draws what a GPU draws for the same quad, so an image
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
//
// Two paths draw the same pictures. The general path samples and blends every pixel in
// floating point; it draws turned quads, and it is the reference the other is held to.
// The fast path draws rects and unturned quads (every background, sprite and glyph) a
// row at a time in integers, from tables of texel columns made once per quad: texel
// bytes come out exact wherever a white tint meets an opaque texel, and elsewhere differ
// from the general path by at most one level per channel (bilinear quads under a
// coloured tint keep the general path's floating-point blend, exactly). It runs on SSE2
// where the CPU has it (its bilinear passes on AVX2 where the CPU has that), with a
// portable scalar twin that gives the same bytes. An unturned quad finds its columns
// once; text and other enlarged quads under a coloured tint make each texture row ready
// once for all the rows that sample it.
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

// Pixels drawn into: 4 bytes a pixel, rows top to bottom, Pitch bytes apart.
struct FRgbaImageView
{
	uint8* Pixels = nullptr;
	int32 Width = 0;
	int32 Height = 0;
	int32 Pitch = 0;
	bool bBgra = false; // bytes B, G, R, A (a window's own format) instead of R, G, B, A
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
// Draws only rows [FromRow, ToRow) of what RasterizeQuad draws, byte for byte as it draws
// them, and nothing else: a frame can be drawn in bands of rows at the same time.
void RasterizeQuadRows(const FRgbaImageView& Target, const FQuadVertex Corners[4], const FQuadTexture* Texture,
	FPixelRgba Color, int32 FromRow, int32 ToRow);

// Which code draws (for tests and benchmarks, which compare them): the fast path with
// SIMD (the default), the fast path's portable scalar code, or the general path alone.
enum class ERasterizerPath : uint8
{
	Fast,
	FastScalar,
	General,
};
void SetRasterizerPath(ERasterizerPath Path);
ERasterizerPath GetRasterizerPath();

// Switches the path for one scope, then puts the one before back.
class FScopedRasterizerPath
{
public:
	explicit FScopedRasterizerPath(ERasterizerPath Path)
		: Previous(GetRasterizerPath())
	{
		SetRasterizerPath(Path);
	}
	~FScopedRasterizerPath() { SetRasterizerPath(Previous); }
	FScopedRasterizerPath(const FScopedRasterizerPath&) = delete;
	FScopedRasterizerPath& operator=(const FScopedRasterizerPath&) = delete;

private:
	ERasterizerPath Previous;
};
