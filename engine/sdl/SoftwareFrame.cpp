/*
 * Keeps a streaming texture, a surface wrapped around its locked memory and a sink drawing into
 * that surface. Draw prepares, locks, draws, unlocks and copies, in that order.
 */
#include "engine/sdl/SoftwareFrame.h"

#include "engine/GameSession.h"

FSoftwareFrame::FSoftwareFrame(SDL_Renderer* InRenderer, Uint32 InTargetFormat)
	: Renderer(InRenderer)
	, TargetFormat(InTargetFormat)
{
}

FSoftwareFrame::~FSoftwareFrame()
{
	Free();
}

void FSoftwareFrame::Prepare(int32 W, int32 H)
{
	if (Texture && Width == W && Height == H)
	{
		return;
	}
	Free();
	// Both formats store blue first in little-endian memory, so the rasterizer must write BGRA
	// bytes.
	const bool bBgrTarget = TargetFormat == SDL_PIXELFORMAT_RGB888 || TargetFormat == SDL_PIXELFORMAT_ARGB8888;
	PixelFormat = bBgrTarget ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
	Texture = SDL_CreateTexture(
		Renderer, bBgrTarget ? TargetFormat : Uint32(SDL_PIXELFORMAT_RGBA32), SDL_TEXTUREACCESS_STREAMING, W, H);
	if (Texture)
	{
		// The frame is opaque: copied, not blended.
		SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_NONE);
		Width = W;
		Height = H;
	}
}

void FSoftwareFrame::Draw(FGameSession& Session, int32 W, int32 H)
{
	Prepare(W, H);
	void* Pixels = nullptr;
	int Pitch = 0;
	// On failure the target is left untouched.
	if (!Texture || SDL_LockTexture(Texture, nullptr, &Pixels, &Pitch) != 0)
	{
		return;
	}
	// The rasterizer draws straight into the texture's memory: the frame is not copied.
	if (!Locked || Locked->pixels != Pixels || Locked->pitch != Pitch)
	{
		// The sink goes before the surface it draws into. Both are reused while the lock returns
		// the same address and pitch.
		Sink.reset();
		SDL_FreeSurface(Locked);
		Locked = SDL_CreateRGBSurfaceWithFormatFrom(Pixels, W, H, 32, Pitch, PixelFormat);
		Sink = Locked ? std::make_unique<FSdlCanvasSink>(Locked) : nullptr;
	}
	if (Sink)
	{
		Sink->BeginFrame();
		Session.Draw(*Sink, W, H);
		Sink->EndFrame();
	}
	SDL_UnlockTexture(Texture);
	SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
}

// Releases in reverse order of dependence; the zeroed size makes Prepare start afresh.
void FSoftwareFrame::Free()
{
	Sink.reset();
	if (Locked)
	{
		SDL_FreeSurface(Locked);
		Locked = nullptr;
	}
	if (Texture)
	{
		SDL_DestroyTexture(Texture);
		Texture = nullptr;
	}
	Width = 0;
	Height = 0;
}
