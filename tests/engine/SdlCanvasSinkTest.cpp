// The canvas sink on an SDL renderer (the window's path), run on SDL's software
// renderer: texture uploads and their cache, and pixels that agree with the headless
// image wherever SDL's software renderer draws exactly (axis-aligned, whole pixels).
#include "RenderTestSupport.h"

#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlCanvasSink.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class SdlCanvasSinkTest : public ::testing::Test
{
protected:
	static constexpr int32 Size = 16;

	SdlCanvasSinkTest()
	{
		Surface = SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_RGBA32);
		Renderer = SDL_CreateSoftwareRenderer(Surface);
		EXPECT_NE(Renderer, nullptr) << SDL_GetError();
		Sink = std::make_unique<FSdlCanvasSink>(Renderer);
		SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
		SDL_RenderClear(Renderer);
	}
	~SdlCanvasSinkTest() override
	{
		Sink.reset();
		SDL_DestroyRenderer(Renderer);
		SDL_FreeSurface(Surface);
	}

	FPixelRgba Pixel(int32 X, int32 Y)
	{
		SDL_RenderFlush(Renderer);
		const uint8* P = static_cast<const uint8*>(Surface->pixels) + Y * Surface->pitch + X * 4;
		return FPixelRgba{P[0], P[1], P[2], P[3]};
	}

	SDL_Surface* Surface = nullptr;
	SDL_Renderer* Renderer = nullptr;
	std::unique_ptr<FSdlCanvasSink> Sink;
};
}

TEST_F(SdlCanvasSinkTest, UploadsOnFirstUseAgainAfterUpdateResourceAndFreesDestroyedTextures)
{
	TObjectPtr<UTexture2D> Texture = MakeTexture(2, 1, {Red, Blue}, TF_Nearest, PF_B8G8R8A8);
	EXPECT_EQ(Sink->NumUploadedTextures(), 0);
	Sink->DrawTexture(TextureCall(Texture.get(), 0, 0, 2, 1));
	Sink->DrawTexture(TextureCall(Texture.get(), 0, 1, 2, 1));
	EXPECT_EQ(Sink->NumUploadedTextures(), 1);
	SDL_Texture* Handle = Sink->GetUploadedTexture(*Texture);
	ASSERT_NE(Handle, nullptr);
	// BGRA bytes reach the screen as the colours they are.
	EXPECT_EQ(Pixel(0, 0), Red);
	EXPECT_EQ(Pixel(1, 1), Blue);

	SDL_ScaleMode Mode = SDL_ScaleModeBest;
	SDL_GetTextureScaleMode(Handle, &Mode);
	EXPECT_EQ(Mode, SDL_ScaleModeNearest);
	Texture->Filter = TF_Bilinear;
	Sink->DrawTexture(TextureCall(Texture.get(), 0, 0, 2, 1));
	SDL_GetTextureScaleMode(Sink->GetUploadedTexture(*Texture), &Mode);
	EXPECT_EQ(Mode, SDL_ScaleModeNearest); // not before UpdateResource
	Texture->UpdateResource();
	EXPECT_EQ(Sink->GetUploadedTexture(*Texture), Handle); // the same texture, uploaded again
	SDL_GetTextureScaleMode(Handle, &Mode);
	EXPECT_EQ(Mode, SDL_ScaleModeLinear);

	// Another sink that drew the texture hears of its end too.
	FHeadlessRenderer Image(4, 4);
	SDL_Surface* OtherSurface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
	SDL_Renderer* OtherRenderer = SDL_CreateSoftwareRenderer(OtherSurface);
	{
		FSdlCanvasSink Other(OtherRenderer);
		Other.DrawTexture(TextureCall(Texture.get(), 0, 0, 2, 1));
		EXPECT_EQ(Other.NumUploadedTextures(), 1);
		Texture.reset();
		Sink->DrawRect(RectCall(FLinearColor::White, 0, 0, 1, 1));
		EXPECT_EQ(Sink->NumUploadedTextures(), 0);
		EXPECT_EQ(Other.NumUploadedTextures(), 0);
	}
	SDL_DestroyRenderer(OtherRenderer);
	SDL_FreeSurface(OtherSurface);
}

TEST_F(SdlCanvasSinkTest, AgreesWithTheHeadlessImageOnWholePixelQuads)
{
	const TObjectPtr<UTexture2D> Tile = MakeTexture(2, 2,
		{FPixelRgba{250, 10, 10, 255}, FPixelRgba{10, 250, 10, 200}, FPixelRgba{10, 10, 250, 128},
			FPixelRgba{200, 200, 200, 255}},
		TF_Nearest, PF_R8G8B8A8);
	const FCanvasRectCall Rects[] = {
		RectCall(FLinearColor(0.913f, 0.539f, 0.054f, 1.f), 0, 0, 16, 4),
		RectCall(FLinearColor(0.042f, 0.019f, 0.016f, 0.92f), 2, 2, 10, 10),
		RectCall(FLinearColor(1.f, 1.f, 1.f, 0.08f), 4, 0, 4, 16),
	};
	const FCanvasTextureCall Textures[] = {
		TextureCall(Tile.get(), 8, 8, 8, 8),
		TextureCall(Tile.get(), 0, 8, 8, 8, 1, 0, -1, 1, FLinearColor(1.f, 0.5f, 0.5f, 0.75f)), // mirrored, tinted
		TextureCall(Tile.get(), 4, 4, 4, 4, 0, 0, 0.5f, 0.5f),                                  // a crop
	};
	FHeadlessRenderer Image(Size, Size);
	for (const FCanvasRectCall& Call : Rects)
	{
		Sink->DrawRect(Call);
		Image.GetSink().DrawRect(Call);
	}
	for (const FCanvasTextureCall& Call : Textures)
	{
		Sink->DrawTexture(Call);
		Image.GetSink().DrawTexture(Call);
	}
	// SDL blends with 8-bit shortcuts; a level or two apart is the same picture.
	for (int32 Y = 0; Y < Size; ++Y)
	{
		for (int32 X = 0; X < Size; ++X)
		{
			const FPixelRgba Sdl = Pixel(X, Y);
			const FPixelRgba Ours = Image.GetPixel(X, Y);
			EXPECT_LE(std::abs(Sdl.R - Ours.R), 2) << X << "," << Y << " " << Sdl << " " << Ours;
			EXPECT_LE(std::abs(Sdl.G - Ours.G), 2) << X << "," << Y << " " << Sdl << " " << Ours;
			EXPECT_LE(std::abs(Sdl.B - Ours.B), 2) << X << "," << Y << " " << Sdl << " " << Ours;
		}
	}
}

TEST_F(SdlCanvasSinkTest, AWindowSinkLetsTheCpuPixelsGoOnceUploaded)
{
	FSdlCanvasSink Window(Renderer, true);
	TObjectPtr<UTexture2D> Texture = MakeTexture(2, 1, {Red, Blue}, TF_Nearest, PF_B8G8R8A8);
	Window.DrawTexture(TextureCall(Texture.get(), 0, 0, 2, 1));
	EXPECT_TRUE(Texture->GetPixels().IsEmpty());
	EXPECT_EQ(Texture->SharePixels(), nullptr);
	// Drawn again from the renderer's copy; a new filter still reaches it.
	Window.DrawTexture(TextureCall(Texture.get(), 0, 1, 2, 1));
	EXPECT_EQ(Pixel(1, 1), Blue);
	Texture->Filter = TF_Bilinear;
	Texture->UpdateResource();
	SDL_Texture* Handle = Window.GetUploadedTexture(*Texture);
	ASSERT_NE(Handle, nullptr);
	SDL_ScaleMode Mode = SDL_ScaleModeNearest;
	SDL_GetTextureScaleMode(Handle, &Mode);
	EXPECT_EQ(Mode, SDL_ScaleModeLinear);
	// The sink that keeps them (every other one) leaves the pixels be.
	TObjectPtr<UTexture2D> Kept = MakeTexture(1, 1, {Green});
	Sink->DrawTexture(TextureCall(Kept.get(), 0, 0, 1, 1));
	EXPECT_EQ(Kept->GetPixels().Num(), 4);
}
