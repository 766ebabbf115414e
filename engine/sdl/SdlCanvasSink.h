// FSdlCanvasSink: the drawing backend behind the window and the headless images. Every
// DrawRect and DrawTexture becomes one quad (a rect is the quad without a texture):
// - colours: R, G, B through the exact sRGB encode, alpha x 255; a white tint leaves
//   texture bytes unchanged;
// - straight alpha blending in 8-bit display space (SDL_BLENDMODE_BLEND);
// - float rectangles, UV crops, a negative UV width mirrors, rotation in degrees about
//   the pivot (positive turns clockwise on screen); zero or negative sizes draw nothing;
// - every blend mode draws as translucent (the only one the game uses).
//
// On a renderer the quad goes to SDL_RenderGeometry, and textures are uploaded from
// their CPU pixels on first use, again when their resource version changes, with the
// filter of their last UpdateResource, and freed when the texture is destroyed. On a
// surface (software targets) the same quad goes to the software rasterizer, which
// samples the CPU pixels directly; a whole frame drawn between BeginFrame and EndFrame
// redraws only what changed since the last one (FrameLayerCache.h).
#pragma once

#include "engine/Canvas.h"
#include "engine/sdl/FrameLayerCache.h"
#include "engine/sdl/SoftwareRasterizer.h"

#include <SDL.h>

#include <unordered_map>

class FSdlCanvasSink final : public ICanvasSink
{
public:
	// Draws through the renderer (the window's accelerated renderer). With
	// bInReleaseUploadedPixels, a texture's CPU pixels are let go once the renderer holds
	// them (the window's one renderer needs no second copy; a later UpdateResource then
	// changes the filter only).
	explicit FSdlCanvasSink(SDL_Renderer* InRenderer, bool bInReleaseUploadedPixels = false);
	// Draws into the pixels of an SDL_PIXELFORMAT_RGBA32 or SDL_PIXELFORMAT_BGRA32 surface,
	// which must outlive the sink. A surface of another format is not drawn into.
	explicit FSdlCanvasSink(SDL_Surface* InTarget);
	~FSdlCanvasSink() override;
	FSdlCanvasSink(const FSdlCanvasSink&) = delete;
	FSdlCanvasSink& operator=(const FSdlCanvasSink&) = delete;

	void DrawRect(const FCanvasRectCall& Call) override;
	void DrawTexture(const FCanvasTextureCall& Call) override;

	// A whole frame on a surface: BeginFrame, the calls, and after EndFrame the surface
	// holds the frame as if cleared to opaque black first and every call drawn (only what
	// changed since the last frame is drawn again). Nothing to do on a renderer, which the
	// window clears itself.
	void BeginFrame();
	void EndFrame();
	// Something else changed the surface's pixels: the next frame is drawn whole.
	void ForgetTarget() { Layers.ForgetTarget(); }
	// What the last frame changed in the surface (the whole surface when drawn whole).
	const std::vector<FFrameLayerCache::FPixelRect>& GetChangedRects() const { return Layers.GetChangedRects(); }
	// Quads of the last frame not drawn again (0 on a renderer).
	int32 NumKeptQuads() const { return Layers.NumKeptQuads(); }

	// The display bytes of a colour: exact sRGB encode of R, G, B; alpha x 255.
	static FPixelRgba EncodeColor(const FLinearColor& Color);

	// Textures currently uploaded to the renderer (0 on a surface).
	int32 NumUploadedTextures() const { return int32(Uploads.size()); }
	// The renderer's texture for a texture, uploading it when needed; null on a surface
	// or when the renderer cannot hold it.
	SDL_Texture* GetUploadedTexture(const UTexture2D& Texture);

private:
	struct FUpload
	{
		SDL_Texture* Handle = nullptr; // null when this version failed to upload
		uint32 Version = 0;            // the resource version uploaded (or tried)
	};

	void DrawQuad(const FQuadVertex Corners[4], const UTexture2D* Texture, FPixelRgba Color);
	void ForgetDestroyed(const TArray<uint64>& Ids);
	static void CollectDestroyedTextures();

	// The surface as the rasterizer sees it; no pixels when it cannot be drawn into.
	FRgbaImageView SurfaceView() const;

	SDL_Renderer* Renderer = nullptr;
	bool bReleaseUploadedPixels = false;
	SDL_Surface* Target = nullptr;
	std::unordered_map<uint64, FUpload> Uploads;
	FFrameLayerCache Layers;
};
