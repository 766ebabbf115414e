// FFrameLayerCache: draws a frame into a target that still holds the last one, redrawing
// only the pixels that can differ, and says which rectangles those were (for a window
// that then presents only them). A frame that moves a few sprites costs about those
// sprites: the pixels under them are put back from the kept image of the frame's static
// leading layers (a room photo, a menu background), and only the quads that touch them
// are drawn again.
//
// Exactness: a quad is the same when its corners, texture coordinates and colour are the
// same bits and its texture is the same texture (unique id) at the same resource version;
// texture pixels never change (Texture.h), so drawing it again gives the same pixels. The
// frame's quads are held (with their texels) until EndFrame and matched, in order, against
// the last frame's. A pixel that no unmatched quad (new, gone or changed) covers is
// covered by the same quads in the same order as last frame, so it already holds this
// frame's value. The changed region (whole tiles) is put back from the kept image (or
// black) and drawn over with the quads that touch it, in order. A flat rect is drawn cut
// to the region, which gives its pixels there exactly (a fill depends on nothing but the
// pixel); any other quad is drawn whole (cutting a textured one would move where its
// texels are sampled), so the region first grows until each of those that touch it lies
// inside it. The kept image is what the first KeptCount quads, repeated by this frame,
// leave on black.
#pragma once

#include "engine/sdl/SoftwareRasterizer.h"

#include <array>
#include <memory>
#include <vector>

class FFrameLayerCache
{
public:
	// One quad as a surface target draws it.
	struct FQuad
	{
		FQuadVertex Corners[4];
		bool bTextured = false;
		FQuadTexture Texture;                         // when textured
		std::shared_ptr<const TArray<uint8>> Texels;  // keeps Texture.Pixels alive
		uint64 TextureId = 0;
		uint32 TextureVersion = 0;
		FPixelRgba Color;
	};

	// Pixels [X0, X1) x [Y0, Y1) of the target.
	struct FPixelRect
	{
		int32 X0 = 0;
		int32 Y0 = 0;
		int32 X1 = 0;
		int32 Y1 = 0;

		bool IsEmpty() const { return X0 >= X1 || Y0 >= Y1; }
		int64 Area() const { return IsEmpty() ? 0 : int64(X1 - X0) * int64(Y1 - Y0); }
		bool Intersects(const FPixelRect& O) const { return X0 < O.X1 && O.X0 < X1 && Y0 < O.Y1 && O.Y0 < Y1; }
		bool Contains(const FPixelRect& O) const { return X0 <= O.X0 && O.X1 <= X1 && Y0 <= O.Y0 && O.Y1 <= Y1; }
	};

	// A frame starts on Target; after EndFrame Target holds the frame as if it had been
	// cleared to opaque black and every quad drawn. Target must stay the same image of the
	// same size until EndFrame, and between frames nothing else may draw into it unless
	// ForgetTarget is called.
	void BeginFrame(const FRgbaImageView& Target);
	// Holds a quad of the frame; outside a frame it is drawn at once (and the target no
	// longer holds the last frame).
	void Draw(const FRgbaImageView& Target, FQuad&& Quad);
	// Draws what the frame changed: Target holds the whole frame.
	void EndFrame();
	// The target no longer holds the last frame (cleared, drawn into or replaced): the next
	// frame is drawn whole.
	void ForgetTarget() { bTargetHoldsLast = false; }

	// What the last frame changed in the target: rectangles that do not overlap, the whole
	// target when it was drawn whole, none when nothing changed.
	const std::vector<FPixelRect>& GetChangedRects() const { return Changed; }
	// Quads of the last frame not drawn (their pixels kept from the frame before or from the
	// kept image), and quads drawn (for tests and benchmarks).
	int32 NumKeptQuads() const { return KeptQuads; }
	int32 NumDrawnQuads() const { return DrawnQuads; }

private:
	using FKey = std::array<uint32, 21>;
	struct FEntry
	{
		FKey Key;
		uint64 Hash = 0;
		FPixelRect Box;        // the pixels the quad may touch (empty when it draws nothing)
		bool bFlatRect = false; // an untextured rect with its sides along the axes: drawn cut
		bool operator==(const FEntry& O) const { return Hash == O.Hash && Key == O.Key; }
	};
	FEntry EntryOf(const FQuad& Quad) const;

	// The changed region, in square tiles of TileSize pixels, a row of bits per tile row.
	void ResetTiles(bool bAll);
	// Marks the tiles under Box; true when any was not marked yet.
	bool MarkTiles(const FPixelRect& Box);
	bool TouchesTiles(const FPixelRect& Box) const;
	// Marks the boxes of the quads the two lists do not share (in order), from From on.
	void MarkUnmatched(size_t From);
	// Grows the region until every quad from First on that is drawn whole and touches it
	// lies inside it.
	void CloseOver(size_t First);
	// The region as rectangles that do not overlap (runs of tiles, merged down the rows).
	void BuildChangedRects();
	bool IsAllMarked() const { return MarkedTiles == TilesX * TilesY; }
	// Whether quad I of this frame is drawn again (it touches the changed region).
	bool IsDrawn(size_t I) const;
	// Puts back the changed region and draws the quads over it, in bands of rows at the same
	// time (FrameBands.h); keeps the image after the first KeepAt quads when KeepAt > 0.
	void DrawChanged(size_t KeepAt);
	// What DrawChanged does to rows [Y0, Y1); reads the cache only, so bands may run at once.
	void DrawRows(size_t KeepAt, int32 Y0, int32 Y1) const;
	// The kept image, at the frame's size (its bytes written by KeepRows).
	void MakeKept();
	// Keeps rows [Y0, Y1) of the image as they are now.
	void KeepRows(int32 Y0, int32 Y1) const;

	FRgbaImageView FrameTarget;
	FRgbaImageView LastTarget;       // the target the last frame was drawn into
	bool bInFrame = false;
	bool bTargetHoldsLast = false;   // LastTarget still holds the last frame, pixel for pixel
	std::vector<FEntry> Last;        // the quads of the last frame
	std::vector<FEntry> Current;     // the quads of this frame
	std::vector<FQuad> Held;         // the quads of this frame, drawn at EndFrame
	int32 TileSize = 16;             // pixels
	int32 TilesX = 0;
	int32 TilesY = 0;
	int32 WordsPerRow = 0;
	int64 MarkedTiles = 0;
	std::vector<uint64> Tiles;       // TilesY rows of WordsPerRow words
	std::vector<FPixelRect> Changed;
	std::vector<uint8> Drawn;        // while the frame is drawn: 1 for each quad drawn again
	std::vector<size_t> OpenRects;   // while the rects are built: those that reach the row
	std::unique_ptr<uint8[]> Kept;   // the image after the first KeptCount quads of Last
	size_t KeptBytes = 0;
	int32 KeptCount = 0;
	int32 KeptQuads = 0;
	int32 DrawnQuads = 0;
};
