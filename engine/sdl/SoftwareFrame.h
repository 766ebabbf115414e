// FSoftwareFrame: a window's frame drawn by the software rasterizer, for a window whose
// renderer is SDL's software renderer. Each frame is drawn straight into a streaming
// texture of the drawable size, in the window's own byte order (B, G, R on the usual X11
// and Wayland visuals) so that SDL copies it into the window plainly, with no conversion
// and no blending; the layers that repeat the last frame's are kept (FrameLayerCache.h).
#pragma once

#include "engine/sdl/SdlCanvasSink.h"

#include <SDL.h>

#include <memory>

class FGameSession;

class FSoftwareFrame
{
public:
	// Renderer draws into a target of TargetFormat (the window's pixel format); both must
	// outlive this.
	FSoftwareFrame(SDL_Renderer* InRenderer, Uint32 InTargetFormat);
	~FSoftwareFrame();
	FSoftwareFrame(const FSoftwareFrame&) = delete;
	FSoftwareFrame& operator=(const FSoftwareFrame&) = delete;

	// Makes the texture for a W x H drawable (again only when the size changes).
	void Prepare(int32 W, int32 H);
	// DrawHUD of the session at W x H into the texture, then the texture copied onto the
	// whole target (presenting is the caller's).
	void Draw(FGameSession& Session, int32 W, int32 H);

private:
	void Free();

	SDL_Renderer* Renderer = nullptr;
	Uint32 TargetFormat = 0;
	SDL_Texture* Texture = nullptr;
	int32 Width = 0;
	int32 Height = 0;
	Uint32 PixelFormat = SDL_PIXELFORMAT_RGBA32; // of the image the rasterizer draws
	SDL_Surface* Locked = nullptr;               // the texture's memory while it is drawn into
	std::unique_ptr<FSdlCanvasSink> Sink;
};
