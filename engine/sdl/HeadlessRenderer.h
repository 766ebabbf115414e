// FHeadlessRenderer: frames drawn into an image in memory, with no display and no video
// subsystem (CI has neither). An RGBA surface of the canvas size, the same canvas sink
// as the window (its software target), and PNG out.
#pragma once

#include "engine/Canvas.h"
#include "engine/FString.h"
#include "engine/sdl/SdlCanvasSink.h"

#include <memory>

class FGameSession;

class FHeadlessRenderer
{
public:
	// An opaque black image of Width x Height pixels (the canvas size).
	FHeadlessRenderer(int32 Width, int32 Height);
	~FHeadlessRenderer();
	FHeadlessRenderer(const FHeadlessRenderer&) = delete;
	FHeadlessRenderer& operator=(const FHeadlessRenderer&) = delete;

	// False when the image could not be made (a size of 0 or too large).
	bool IsValid() const { return Surface != nullptr; }
	int32 GetWidth() const { return Width; }
	int32 GetHeight() const { return Height; }

	// A new canvas size; the image is cleared. False (and no image) when it cannot be made.
	bool Resize(int32 InWidth, int32 InHeight);
	// Opaque black, as the window is cleared before every frame.
	void Clear();

	// One frame of the session: clears, sets the session's viewport to the canvas size
	// (a headless viewport has no points of its own) and draws the HUD at that size.
	// Only what changed since the last frame is drawn again (the picture is the same, see
	// FrameLayerCache.h).
	void Render(FGameSession& Session);
	// Clears and draws a recorded list of calls as one frame; their textures must be alive.
	void Replay(const TArray<FCanvasDrawCall>& Calls);
	// Quads of the last frame not drawn again.
	int32 NumKeptQuads() const { return Sink ? Sink->NumKeptQuads() : 0; }
	// What the last frame changed in the image (FrameLayerCache.h).
	const std::vector<FFrameLayerCache::FPixelRect>& GetChangedRects() const
	{
		return Sink ? Sink->GetChangedRects() : NoImageSink.GetChangedRects();
	}
	// The sink that draws into the image (nothing is cleared); it draws nothing while
	// there is no image.
	ICanvasSink& GetSink() { return Sink ? static_cast<ICanvasSink&>(*Sink) : NoImageSink; }

	// The pixel at (X, Y); all zero outside the image.
	FPixelRgba GetPixel(int32 X, int32 Y) const;
	// Rows top to bottom, GetPitch() bytes apart, bytes R, G, B, A.
	const uint8* GetPixels() const;
	int32 GetPitch() const;

	// Writes the image as an 8-bit RGBA PNG (atomically, creating the folder).
	bool SavePng(const FString& Path) const;

private:
	int32 Width = 0;
	int32 Height = 0;
	SDL_Surface* Surface = nullptr;
	std::unique_ptr<FSdlCanvasSink> Sink;
	FSdlCanvasSink NoImageSink{static_cast<SDL_Surface*>(nullptr)};
};
