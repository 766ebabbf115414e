/*
 * Owns one RGBA surface and the sink drawing into it, which Resize replaces together. Render and
 * Replay wrap their calls in BeginFrame and EndFrame, so the pixels hold the new frame once they
 * return. Without a surface, drawing is skipped and reads give zero, null or false.
 */
#include "engine/sdl/HeadlessRenderer.h"

#include "engine/GameSession.h"
#include "engine/ImageWrapper.h"

FHeadlessRenderer::FHeadlessRenderer(int32 InWidth, int32 InHeight)
{
	Resize(InWidth, InHeight);
}

FHeadlessRenderer::~FHeadlessRenderer()
{
	Sink.reset();
	if (Surface)
	{
		SDL_FreeSurface(Surface);
	}
}

bool FHeadlessRenderer::Resize(int32 InWidth, int32 InHeight)
{
	// The sink draws into the surface, so it must go before the surface is freed.
	Sink.reset();
	if (Surface)
	{
		SDL_FreeSurface(Surface);
		Surface = nullptr;
	}
	Width = 0;
	Height = 0;
	// Multiplied in 64 bits, so large sizes cannot overflow; 16384 x 16384 is exactly 2^28 pixels
	// and still passes.
	if (InWidth <= 0 || InHeight <= 0 || int64(InWidth) * int64(InHeight) > (int64(1) << 28))
	{
		return false;
	}
	Surface = SDL_CreateRGBSurfaceWithFormat(0, InWidth, InHeight, 32, SDL_PIXELFORMAT_RGBA32);
	if (!Surface)
	{
		return false;
	}
	Width = InWidth;
	Height = InHeight;
	Sink = std::make_unique<FSdlCanvasSink>(Surface);
	Clear();
	return true;
}

void FHeadlessRenderer::Clear()
{
	if (Surface)
	{
		SDL_FillRect(Surface, nullptr, SDL_MapRGBA(Surface->format, 0, 0, 0, 255));
	}
	if (Sink)
	{
		// The fill bypassed the sink, which would otherwise skip unchanged quads that are now
		// painted over.
		Sink->ForgetTarget();
	}
}

void FHeadlessRenderer::Render(FGameSession& Session)
{
	Session.GetViewport().ViewportSize = FVector2D(Width, Height);
	if (Sink)
	{
		Sink->BeginFrame();
		Session.Draw(*Sink, Width, Height);
		Sink->EndFrame();
	}
}

void FHeadlessRenderer::Replay(const TArray<FCanvasDrawCall>& Calls)
{
	if (Sink)
	{
		Sink->BeginFrame();
		ReplayCanvasCalls(Calls, *Sink);
		Sink->EndFrame();
	}
}

FPixelRgba FHeadlessRenderer::GetPixel(int32 X, int32 Y) const
{
	if (!Surface || X < 0 || Y < 0 || X >= Width || Y >= Height)
	{
		return FPixelRgba{};
	}
	// Rows are pitch bytes apart, which may exceed Width x 4.
	const uint8* P = static_cast<const uint8*>(Surface->pixels) + size_t(Y) * size_t(Surface->pitch) + size_t(X) * 4;
	return FPixelRgba{P[0], P[1], P[2], P[3]};
}

const uint8* FHeadlessRenderer::GetPixels() const
{
	return Surface ? static_cast<const uint8*>(Surface->pixels) : nullptr;
}

int32 FHeadlessRenderer::GetPitch() const
{
	return Surface ? Surface->pitch : 0;
}

bool FHeadlessRenderer::SavePng(const FString& Path) const
{
	return Surface && EncodeImageFile(Path, EImageFormat::PNG, Surface->pixels, int64(Surface->pitch) * Height, Width,
						  Height, 0, Surface->pitch);
}
