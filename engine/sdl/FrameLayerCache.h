// FFrameLayerCache: the image left by the leading quads of the last frame, kept so that a
// frame beginning with the very same quads starts from it instead of drawing them again.
// A frame's static layers (a room photo under its props, a menu background) then cost one
// copy of the image instead of a clear and several full-canvas passes.
//
// Exactness: a quad is the same when its corners, texture coordinates and colour are the
// same bits and its texture is the same texture (unique id) at the same resource version;
// texture pixels never change (Texture.h), so the kept image is exactly what drawing
// those quads again would give. While a frame repeats the last one, its quads are held
// (with their texels) and drawn, or taken from the kept image, at the first quad that
// differs or at the end of the frame, whichever comes first.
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

	// A frame starts on Target, as if cleared to opaque black first (the clear may be
	// skipped when the kept image stands in for it). Target must stay the same image of
	// the same size until EndFrame.
	void BeginFrame(const FRgbaImageView& Target);
	// Draws a quad of the frame (or holds it while the frame repeats the last one); outside
	// a frame it is drawn at once.
	void Draw(const FRgbaImageView& Target, FQuad&& Quad);
	// Everything held is drawn: Target holds the whole frame.
	void EndFrame();

	// Quads of the last frame taken from the kept image instead of drawn (for tests and
	// benchmarks).
	int32 NumKeptQuads() const { return KeptQuads; }

private:
	using FKey = std::array<uint32, 21>;
	static FKey KeyOf(const FQuad& Quad);
	// Draws the held quads (from the kept image where it holds them) and keeps the image
	// after them when that is worth a copy; bWholeFrame: every quad of the frame was held.
	void Resolve(bool bWholeFrame);
	// Keeps the image as it is now, after the first Quads quads of this frame.
	void Keep(int32 Quads);

	FRgbaImageView FrameTarget;
	bool bInFrame = false;
	bool bRepeating = false;     // every quad of this frame so far was the last frame's
	std::vector<FKey> Last;      // the quads of the last frame
	std::vector<FKey> Current;   // the quads of this frame so far
	std::vector<FQuad> Held;     // quads of this frame not yet drawn
	std::unique_ptr<uint8[]> Kept; // the image after the first KeptCount quads of Last
	size_t KeptBytes = 0;
	int32 KeptCount = 0;
	int32 LastHeldCount = 0;     // quads of the last frame when it repeated the one before whole, else 0
	int64 FramesDrawn = 0;       // at this size
	bool bKeepLeading = false;   // nothing kept: keep the image after the leading quads
	double LeadingArea = 0.0;    // pixels the quads of this frame so far cover
	int32 KeptQuads = 0;
};
