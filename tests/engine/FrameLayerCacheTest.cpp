// Frames that start from the layers kept from the last frame are the frames drawing
// everything again would give, byte for byte: through repeats, changed and dropped quads,
// a texture rebuilt with another filter, a texture replaced by another, an empty frame,
// and a texture destroyed while its quad waits to be drawn.
#include "RenderTestSupport.h"

#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlCanvasSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Plays a script of draw lists through one renderer that lives across all its frames and, step by
// step, through a new renderer that has no earlier frame to start from. Both images must match in
// every pixel, and the long-lived one must report the expected number of kept quads. The order of
// the steps matters, because what a frame can reuse depends on the frames before it. A second test
// drives the canvas sink directly and destroys a texture between its draw call and the end of the
// frame. The small helpers build draw calls and textures and read images back.
constexpr int32 W = 48;
constexpr int32 H = 32;

FCanvasDrawCall Rect(FLinearColor Color, float X, float Y, float RW, float RH)
{
	FCanvasDrawCall Call;
	// Kind is left at its default, which Replay draws as a rectangle; Quad has to set it.
	Call.Rect = RectCall(Color, X, Y, RW, RH);
	return Call;
}

FCanvasDrawCall Quad(const UTexture2D* Texture, float X, float Y, float QW, float QH, FLinearColor Tint = FLinearColor::White)
{
	FCanvasDrawCall Call;
	Call.Kind = FCanvasDrawCall::EKind::Texture;
	Call.Texture = TextureCall(Texture, X, Y, QW, QH, 0, 0, 1, 1, Tint);
	return Call;
}

std::vector<FPixelRgba> Pixels(const FHeadlessRenderer& Image)
{
	// Row by row from the top, so two images of one size compare equal exactly when every pixel
	// does.
	std::vector<FPixelRgba> Out;
	for (int32 Y = 0; Y < Image.GetHeight(); ++Y)
	{
		for (int32 X = 0; X < Image.GetWidth(); ++X)
		{
			Out.push_back(Image.GetPixel(X, Y));
		}
	}
	return Out;
}

TObjectPtr<UTexture2D> Photo(uint8 Shade)
{
	// Shade goes into five of the six texels, so Photo(150) and Photo(20) agree in size, format
	// and filter and differ in their bytes alone.
	return MakeTexture(3, 2,
		{FPixelRgba{Shade, 20, 30, 255}, FPixelRgba{40, Shade, 60, 255}, FPixelRgba{70, 80, Shade, 255},
			FPixelRgba{Shade, Shade, 10, 255}, FPixelRgba{5, 6, Shade, 255}, FPixelRgba{200, 100, 50, 255}},
		TF_Bilinear, PF_B8G8R8A8);
}
}

TEST(FrameLayerCacheTest, KeptLayersGiveTheFramesDrawingAgainGives)
{
	// Not const: two of the steps rebuild or replace it, and the lambdas capture it by reference
	// so that later frames draw the current texture.
	TObjectPtr<UTexture2D> Room = Photo(150);
	const TObjectPtr<UTexture2D> Sprite = MakeTexture(2, 2, {Red, FPixelRgba{0, 255, 0, 128}, Blue, FPixelRgba{}});
	const FLinearColor Dark(0.01f, 0.006f, 0.005f, 1.f);
	const FLinearColor Panel(0.042f, 0.019f, 0.016f, 0.92f);
	// The room spans x from -4.5 to 52.5 and so covers the whole 48-pixel width. The fill and the
	// room come first and do not depend on SpriteX, so moving the sprite leaves the first two
	// calls unchanged.
	auto Frame = [&](float SpriteX) {
		return TArray<FCanvasDrawCall>{Rect(Dark, 0, 0, W, H), Quad(Room.get(), -4.5f, 0, 57, H),
			Quad(Sprite.get(), SpriteX, 9.3f, 13, 11), Rect(Panel, 2, 2, 30, 6)};
	};
	struct FStep
	{
		std::string Name;
		std::function<TArray<FCanvasDrawCall>()> Calls;
		int32 Kept; // quads the frame takes from the kept layers
	};
	// A step cannot be moved or dropped without working out the later counts again. Example: the
	// sprite's move to 11.5 expects 0, and the next frame, with one quad more, expects 2, the fill
	// and the room beneath the sprite. In the last three steps the small rectangle grows from 4 to
	// 5 to 6 wide, so these frames are never whole repeats.
	const std::vector<FStep> Steps = {
		{"a first frame, shown at once: nothing kept", [&] { return Frame(10); }, 0},
		{"the same again: drawn, and kept whole", [&] { return Frame(10); }, 0},
		{"the same a third time: the whole frame from the kept image", [&] { return Frame(10); }, 4},
		{"a fourth time: all four from the kept image", [&] { return Frame(10); }, 4},
		{"the sprite moves: drawn whole, fill and room kept again", [&] { return Frame(11.5f); }, 0},
		{"a quad more", [&] { TArray<FCanvasDrawCall> C = Frame(11.5f); C.Add(Rect(Panel, 0, 20, W, 4)); return C; }, 2},
		{"the room rebuilt with another filter: the fill alone is kept", [&] { Room->Filter = TF_Nearest; Room->UpdateResource(); return Frame(11.5f); }, 0},
		{"the fill below it kept, then the room with it", [&] { return Frame(11.5f); }, 1},
		{"the room replaced by another picture", [&] { Room = Photo(20); return Frame(11.5f); }, 0},
		{"the fill below the new room kept", [&] { return Frame(11.5f); }, 1},
		{"the whole frame kept", [&] { return Frame(11.5f); }, 4},
		{"an empty frame", [&] { return TArray<FCanvasDrawCall>(); }, 0},
		{"a translucent full layer twice", [&] { return TArray<FCanvasDrawCall>{Rect(Panel, 0, 0, W, H), Rect(Panel, 0, 0, W, H), Rect(Dark, 3, 3, 4, 4)}; }, 0},
		{"both layers kept", [&] { return TArray<FCanvasDrawCall>{Rect(Panel, 0, 0, W, H), Rect(Panel, 0, 0, W, H), Rect(Dark, 3, 3, 5, 4)}; }, 2},
		{"and the second one changed", [&] { return TArray<FCanvasDrawCall>{Rect(Panel, 0, 0, W, H), Rect(Dark, 0, 0, W, H), Rect(Dark, 3, 3, 6, 4)}; }, 0},
	};
	FHeadlessRenderer Cached(W, H);
	ASSERT_TRUE(Cached.IsValid());
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Name);
		// Called once and the list shared by both renderers: some steps rebuild or replace the
		// room as a side effect, and a second call would do that again between the two drawings.
		const TArray<FCanvasDrawCall> Calls = Step.Calls();
		Cached.Replay(Calls);
		FHeadlessRenderer Fresh(W, H);
		Fresh.Replay(Calls);
		EXPECT_EQ(Pixels(Cached), Pixels(Fresh));
		// The pixel check alone would also pass if nothing were ever kept; the count shows that
		// the kept layers were really used.
		EXPECT_EQ(Cached.NumKeptQuads(), Step.Kept);
	}
}

TEST(FrameLayerCacheTest, AQuadWaitingToBeDrawnOutlivesItsTexture)
{
	// RGBA32 puts the bytes in memory in the order R, G, B, A on any machine, which the comparison
	// below relies on.
	SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
	ASSERT_NE(Surface, nullptr);
	TArray<uint8> Expected;
	{
		FSdlCanvasSink Sink(Surface);
		const FCanvasRectCall Backdrop = RectCall(FLinearColor(0.2f, 0.3f, 0.4f, 1.f), 0, 0, W, H);
		// Each pass builds a new texture with the same bytes, so the frames look alike up to the
		// last rectangle. That one is 2, 3, then 4 wide, and the final 4 is what the reference
		// image draws.
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			TObjectPtr<UTexture2D> Room = Photo(99);
			Sink.BeginFrame();
			Sink.DrawRect(Backdrop);
			Sink.DrawTexture(Quad(Room.get(), 0, 0, W, H).Texture);
			// The frame repeats the last one so far, so the room waits; then it is gone.
			Room.reset();
			Sink.DrawRect(RectCall(FLinearColor::White, 1, 1, 2.f + float(Frame), 2));
			Sink.EndFrame();
		}
	}
	FHeadlessRenderer Fresh(W, H);
	TObjectPtr<UTexture2D> Room = Photo(99);
	Fresh.Replay({Rect(FLinearColor(0.2f, 0.3f, 0.4f, 1.f), 0, 0, W, H), Quad(Room.get(), 0, 0, W, H),
		Rect(FLinearColor::White, 1, 1, 4, 2)});
	for (int32 Y = 0; Y < H; ++Y)
	{
		for (int32 X = 0; X < W; ++X)
		{
			// Rows are stepped by pitch, since SDL may make a row longer than W x 4 bytes.
			const uint8* P = static_cast<const uint8*>(Surface->pixels) + Y * Surface->pitch + X * 4;
			ASSERT_EQ((FPixelRgba{P[0], P[1], P[2], P[3]}), Fresh.GetPixel(X, Y)) << X << "," << Y;
		}
	}
	SDL_FreeSurface(Surface);
}
