// The peer the image backend is measured against: a recorded draw list replayed through
// pixman, the way a program built on it would draw the same frame. Every texture is
// copied once into pixman's own premultiplied a8r8g8b8 (the format its fast paths are
// written for), and so is the target; each call then is one composite with OVER:
// - a rect: a solid source over the pixels whose centres it covers;
// - an unturned quad: the texture through an affine transform onto those pixels,
//   bilinear or nearest as the texture says, edges padded (clamped); the tint is left
//   out when white, a solid alpha mask when only its alpha is below 1, else a
//   component-alpha solid mask;
// - a turned quad: the same source through pixman's own triangle rasterizer, without its
//   tint (the frames measured turn none; NumTurnedQuads says so).
// Preparing a list (the transforms, the solid images) happens outside the timed replay;
// each texture is copied once, the first time a list draws it, and kept for the lists
// after (by its unique id and resource version), as a program on pixman keeps its images.
#pragma once

#include "engine/Canvas.h"

#include <pixman.h>

#include <memory>
#include <unordered_map>
#include <vector>

class FPixmanReplay
{
public:
	// A target of Width x Height with nothing to draw yet.
	FPixmanReplay(int32 Width, int32 Height);
	// The same, prepared for Calls.
	FPixmanReplay(int32 Width, int32 Height, const TArray<FCanvasDrawCall>& Calls);
	~FPixmanReplay();
	FPixmanReplay(const FPixmanReplay&) = delete;
	FPixmanReplay& operator=(const FPixmanReplay&) = delete;

	// The list Run draws from now on, in place of the one before. The textures of the calls
	// must be alive while this runs.
	void Prepare(const TArray<FCanvasDrawCall>& Calls);
	// Clears the target to opaque black and composites every call in order.
	void Run();

	// The target's pixel (X, Y) as straight-alpha R, G, B, A bytes (to check that the
	// replay draws the same picture).
	void GetPixel(int32 X, int32 Y, uint8 Out[4]) const;
	int32 NumTurnedQuads() const { return TurnedQuads; }

private:
	struct FOp
	{
		pixman_image_t* Source = nullptr; // a texture or a solid colour
		pixman_image_t* Mask = nullptr;   // the tint, or null
		pixman_transform_t Transform;     // target pixel -> texel, for textures
		bool bTextured = false;
		bool bTurned = false;
		pixman_triangle_t Triangles[2];
		int32 X = 0, Y = 0, W = 0, H = 0; // pixels covered (unturned)
	};

	int32 Width = 0;
	int32 Height = 0;
	std::vector<uint32> Pixels;
	pixman_image_t* Target = nullptr;
	std::vector<FOp> Ops;
	struct FTextureKey
	{
		uint64 Id = 0;
		uint32 Version = 0;
		bool operator==(const FTextureKey& Other) const { return Id == Other.Id && Version == Other.Version; }
	};
	struct FTextureKeyHash
	{
		size_t operator()(const FTextureKey& Key) const { return std::hash<uint64>()(Key.Id * 31u + Key.Version); }
	};
	std::unordered_map<FTextureKey, pixman_image_t*, FTextureKeyHash> Textures;
	std::vector<std::unique_ptr<uint32[]>> TextureMemory;
	std::vector<pixman_image_t*> Solids;
	int32 TurnedQuads = 0;

	pixman_image_t* TextureImage(const UTexture2D& Texture);
	pixman_image_t* Solid(const uint8 Rgba[4]);
};
