// Frames drawn again only where they changed (over the last frame and the kept image of
// its leading layers) are the frames drawing everything again would give, byte for byte:
// through repeats, changed, added and dropped quads, a texture rebuilt with another
// filter, a texture replaced by another, an empty frame, and a texture destroyed while its
// quad waits to be drawn.
#include "RenderTestSupport.h"

#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlCanvasSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int32 W = 48;
constexpr int32 H = 32;

// Kind keeps its default here, while Quad sets it, so a plain call has to replay as a rectangle.
FCanvasDrawCall Rect(FLinearColor Color, float X, float Y, float RW, float RH)
{
	FCanvasDrawCall Call;
	Call.Rect = RectCall(Color, X, Y, RW, RH);
	return Call;
}

// Maps the whole texture once onto the quad (texture coordinates 0,0 to 1,1). It takes a bare
// pointer, so the caller's TObjectPtr has to keep the texture alive.
FCanvasDrawCall Quad(const UTexture2D* Texture, float X, float Y, float QW, float QH, FLinearColor Tint = FLinearColor::White)
{
	FCanvasDrawCall Call;
	Call.Kind = FCanvasDrawCall::EKind::Texture;
	Call.Texture = TextureCall(Texture, X, Y, QW, QH, 0, 0, 1, 1, Tint);
	return Call;
}

// Reads row by row, so pixel (X, Y) lands at Y * width + X and two images of equal size compare as
// plain vectors.
std::vector<FPixelRgba> Pixels(const FHeadlessRenderer& Image)
{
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

// A new opaque 3x2 texture on each call. Shade enters five of the six texels, so two shades give
// different pictures of the same size.
TObjectPtr<UTexture2D> Photo(uint8 Shade)
{
	return MakeTexture(3, 2,
		{FPixelRgba{Shade, 20, 30, 255}, FPixelRgba{40, Shade, 60, 255}, FPixelRgba{70, 80, Shade, 255},
			FPixelRgba{Shade, Shade, 10, 255}, FPixelRgba{5, 6, Shade, 255}, FPixelRgba{200, 100, 50, 255}},
		TF_Bilinear, PF_B8G8R8A8);
}
}

TEST(FrameLayerCacheTest, KeptLayersGiveTheFramesDrawingAgainGives)
{
	TObjectPtr<UTexture2D> Room = Photo(150);
	const TObjectPtr<UTexture2D> Sprite = MakeTexture(2, 2, {Red, FPixelRgba{0, 255, 0, 128}, Blue, FPixelRgba{}});
	const FLinearColor Dark(0.01f, 0.006f, 0.005f, 1.f);
	const FLinearColor Panel(0.042f, 0.019f, 0.016f, 0.92f);
	// Captures by reference, so a step that rebuilds or replaces Room gets the new one in its
	// frame. The room spans x -4.5 to 52.5 and so covers the 48 pixel canvas.
	auto Frame = [&](float SpriteX) {
		return TArray<FCanvasDrawCall>{Rect(Dark, 0, 0, W, H), Quad(Room.get(), -4.5f, 0, 57, H),
			Quad(Sprite.get(), SpriteX, 9.3f, 13, 11), Rect(Panel, 2, 2, 30, 6)};
	};
	struct FStep
	{
		std::string Name;
		// Run when the step is reached, not when the table is built, because some steps change
		// Room first.
		std::function<TArray<FCanvasDrawCall>()> Calls;
		int32 Kept; // quads of the frame not drawn again
	};
	// The order matters, as each count depends on the frames before it. For the added quad, the
	// sprite reaches from 9.3 to 20.3 and the new strip starts at 20, so these two are drawn; the
	// panel ends at 8 and stays, which leaves 3 of 5 kept.
	const std::vector<FStep> Steps = {
		{"a first frame, shown at once: drawn whole", [&] { return Frame(10); }, 0},
		{"the same again: nothing drawn", [&] { return Frame(10); }, 4},
		{"a third time", [&] { return Frame(10); }, 4},
		{"the sprite moves: drawn whole once, the fill and the room kept", [&] { return Frame(11.5f); }, 0},
		{"a quad more: it and the sprite it overlaps drawn over the kept room", [&] { TArray<FCanvasDrawCall> C = Frame(11.5f); C.Add(Rect(Panel, 0, 20, W, 4)); return C; }, 3},
		{"the quad gone again: the sprite under it drawn again", [&] { return Frame(11.5f); }, 3},
		{"the room rebuilt with another filter: drawn whole, the fill alone kept", [&] { Room->Filter = TF_Nearest; Room->UpdateResource(); return Frame(11.5f); }, 0},
		{"the same again: nothing drawn", [&] { return Frame(11.5f); }, 4},
		{"the room replaced by another picture: all above the fill drawn", [&] { Room = Photo(20); return Frame(11.5f); }, 1},
		{"the sprite moves back over the new room", [&] { return Frame(10); }, 1},
		{"and stays", [&] { return Frame(10); }, 4},
		{"an empty frame", [&] { return TArray<FCanvasDrawCall>(); }, 0},
		{"a translucent full layer twice", [&] { return TArray<FCanvasDrawCall>{Rect(Panel, 0, 0, W, H), Rect(Panel, 0, 0, W, H), Rect(Dark, 3, 3, 4, 4)}; }, 0},
		{"the small quad grows: drawn over black, the flat layers cut to it", [&] { return TArray<FCanvasDrawCall>{Rect(Panel, 0, 0, W, H), Rect(Panel, 0, 0, W, H), Rect(Dark, 3, 3, 5, 4)}; }, 0},
		{"and again", [&] { return TArray<FCanvasDrawCall>{Rect(Panel, 0, 0, W, H), Rect(Panel, 0, 0, W, H), Rect(Dark, 3, 3, 6, 4)}; }, 0},
		{"the second layer changed", [&] { return TArray<FCanvasDrawCall>{Rect(Panel, 0, 0, W, H), Rect(Dark, 0, 0, W, H), Rect(Dark, 3, 3, 6, 4)}; }, 0},
	};
	// One renderer lives through all the steps, so it carries its kept state from frame to frame,
	// while each step's Fresh has no earlier frame to build on.
	FHeadlessRenderer Cached(W, H);
	ASSERT_TRUE(Cached.IsValid());
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Name);
		// Called once and shared by both renderers: a second call would repeat the step's change
		// to Room and could hand them different textures.
		const TArray<FCanvasDrawCall> Calls = Step.Calls();
		Cached.Replay(Calls);
		FHeadlessRenderer Fresh(W, H);
		Fresh.Replay(Calls);
		EXPECT_EQ(Pixels(Cached), Pixels(Fresh));
		EXPECT_EQ(Cached.NumKeptQuads(), Step.Kept);
	}
}

TEST(FrameLayerCacheTest, AQuadWaitingToBeDrawnOutlivesItsTexture)
{
	// RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which the comparison
	// below relies on.
	SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
	ASSERT_NE(Surface, nullptr);
	TArray<uint8> Expected;
	{
		// The inner block ends the sink before the surface is read, and the surface has to outlive
		// the sink that draws into it.
		FSdlCanvasSink Sink(Surface);
		const FCanvasRectCall Backdrop = RectCall(FLinearColor(0.2f, 0.3f, 0.4f, 1.f), 0, 0, W, H);
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			TObjectPtr<UTexture2D> Room = Photo(99);
			Sink.BeginFrame();
			Sink.DrawRect(Backdrop);
			Sink.DrawTexture(Quad(Room.get(), 0, 0, W, H).Texture);
			// The frame repeats the last one so far, so the room waits; then it is gone.
			Room.reset();
			// The width runs 2, 3, 4, so each frame departs from the last one only at this call,
			// after the room is gone. The final 4 is the width Fresh draws.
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
			// Rows are pitch bytes apart, which may be more than W * 4.
			const uint8* P = static_cast<const uint8*>(Surface->pixels) + Y * Surface->pitch + X * 4;
			ASSERT_EQ((FPixelRgba{P[0], P[1], P[2], P[3]}), Fresh.GetPixel(X, Y)) << X << "," << Y;
		}
	}
	SDL_FreeSurface(Surface);
}

// Random animated scenes: flat rects at fractional places (opaque and translucent, some
// full-canvas), textured quads (nearest and bilinear, tinted, mirrored, turned), quads that
// move, change colour, vanish and come back, a texture rebuilt with another filter, one
// replaced by another, and the canvas resized now and then. Every frame is the frame drawn
// whole, and nothing changed outside the rectangles it says it changed.
TEST(FrameLayerCacheTest, RandomAnimatedFramesAreTheWholeRedraw)
{
	// The fixed seed repeats the same scenes on every run of a build, so a failing frame number
	// can be reproduced.
	std::mt19937 Random(1234);
	const auto Uniform = [&](float Lo, float Hi) { return std::uniform_real_distribution<float>(Lo, Hi)(Random); };
	const auto Chance = [&](double P) { return std::bernoulli_distribution(P)(Random); };
	std::vector<TObjectPtr<UTexture2D>> Textures = {
		Photo(150), MakeTexture(2, 2, {Red, FPixelRgba{0, 255, 0, 128}, Blue, FPixelRgba{}}, TF_Bilinear),
		MakeTexture(3, 1, {White, FPixelRgba{10, 20, 30, 40}, Black})};
	struct FItem
	{
		bool bTexture = false;
		bool bShown = true;
		// An index rather than a pointer, so an item picks up the new texture when its slot is
		// replaced.
		int32 Texture = 0;
		// UW is the width in texture coordinates: -1 mirrors the picture, 1 leaves it as it is.
		float X = 0, Y = 0, W = 0, H = 0, Rotation = 0, UW = 1;
		FLinearColor Color;
	};
	int32 CW = 64;
	int32 CH = 48;
	// A backdrop starts between -0.7 and 0.3 and is one pixel larger than the canvas, so it
	// reaches past the far edges but may leave a fraction of the first pixel uncovered. Sizes come
	// from the current CW and CH; existing items keep theirs after a resize.
	const auto NewItem = [&](bool bBackdrop) {
		FItem Item;
		Item.bTexture = !bBackdrop && Chance(0.5);
		Item.Texture = int32(Random() % Textures.size());
		Item.X = bBackdrop ? Uniform(-0.7f, 0.3f) : Uniform(-8.f, float(CW));
		Item.Y = bBackdrop ? Uniform(-0.7f, 0.3f) : Uniform(-8.f, float(CH));
		Item.W = bBackdrop ? float(CW) + 1.f : Uniform(0.4f, 30.f);
		Item.H = bBackdrop ? float(CH) + 1.f : Uniform(0.4f, 20.f);
		Item.Rotation = Item.bTexture && Chance(0.2) ? Uniform(-40.f, 40.f) : 0.f;
		Item.UW = Item.bTexture && Chance(0.2) ? -1.f : 1.f;
		Item.Color = FLinearColor(Uniform(0, 1), Uniform(0, 1), Uniform(0, 1), Chance(0.5) ? 1.f : Uniform(0, 1));
		if (Item.bTexture && Chance(0.5))
		{
			Item.Color = FLinearColor::White;
		}
		return Item;
	};
	std::vector<FItem> Items;
	for (int32 I = 0; I < 40; ++I)
	{
		// Item 0 lies at the bottom and item 20 in the middle of the stack, where it covers the
		// items before it as far as its alpha allows.
		Items.push_back(NewItem(I == 0 || I == 20));
	}
	FHeadlessRenderer Cached(CW, CH);
	FHeadlessRenderer Whole(CW, CH);
	// Holds the previous frame, drawn whole, to tell which pixels really changed.
	FHeadlessRenderer Before(CW, CH);
	int64 Quads = 0;
	int64 Drawn = 0;
	for (int32 Frame = 0; Frame < 3000; ++Frame)
	{
		SCOPED_TRACE("frame " + std::to_string(Frame));
		// Frames 350 and 1750 go to 80x45, frames 1050 and 2450 back to 64x48. All three renderers
		// change together so their pixels stay comparable.
		if (Frame % 700 == 350)
		{
			CW = Frame % 1400 == 350 ? 80 : 64;
			CH = Frame % 1400 == 350 ? 45 : 48;
			ASSERT_TRUE(Cached.Resize(CW, CH));
			ASSERT_TRUE(Whole.Resize(CW, CH));
			ASSERT_TRUE(Before.Resize(CW, CH));
		}
		// A few items change each frame; now and then a backdrop or a texture.
		for (int32 Change = int32(Random() % 4); Change > 0; --Change)
		{
			// Picks from 1 to 39, so item 0 never changes. Item 20 can be picked, and may then
			// become an ordinary item.
			FItem& Item = Items[1 + Random() % (Items.size() - 1)];
			switch (Random() % 4)
			{
			case 0: Item.X += Uniform(-3.f, 3.f); Item.Y += Uniform(-2.f, 2.f); break;
			case 1: Item.bShown = !Item.bShown; break;
			// Alpha 0 keeps the item in the call list though it is fully transparent, unlike
			// bShown, which takes it out and moves later calls up.
			case 2: Item.Color.A = Chance(0.3) ? 0.f : Uniform(0.f, 1.f); break;
			default: Item = NewItem(false); break;
			}
		}
		if (Frame % 97 == 0)
		{
			Items[20].Color.A = Uniform(0.f, 1.f);
		}
		if (Frame % 211 == 0)
		{
			// The texture object stays the same and only its contents are rebuilt, so its pointer
			// alone does not reveal the change.
			UTexture2D& Rebuilt = *Textures[Random() % Textures.size()];
			Rebuilt.Filter = Rebuilt.Filter == TF_Nearest ? TF_Bilinear : TF_Nearest;
			Rebuilt.UpdateResource();
		}
		if (Frame % 503 == 0)
		{
			Textures[0] = Photo(uint8(Random()));
		}
		TArray<FCanvasDrawCall> Calls;
		for (const FItem& Item : Items)
		{
			if (!Item.bShown)
			{
				continue;
			}
			if (Item.bTexture)
			{
				FCanvasDrawCall Call;
				Call.Kind = FCanvasDrawCall::EKind::Texture;
				Call.Texture = TextureCall(Textures[size_t(Item.Texture)].get(), Item.X, Item.Y, Item.W, Item.H, 0, 0,
					Item.UW, 1, Item.Color, Item.Rotation, FVector2D(0.5, 0.5));
				Calls.Add(Call);
			}
			else
			{
				Calls.Add(Rect(Item.Color, Item.X, Item.Y, Item.W, Item.H));
			}
		}
		Cached.Replay(Calls);
		// Whole is cleared and replayed straight into its sink, so it takes nothing from the frame
		// before.
		Whole.Clear();
		ReplayCanvasCalls(Calls, Whole.GetSink());
		ASSERT_EQ(Pixels(Cached), Pixels(Whole));
		// Frame 0 and the resize frames are left out, since Before then holds no previous frame of
		// this size.
		if (Frame > 0 && Frame % 700 != 350)
		{
			const std::vector<FFrameLayerCache::FPixelRect>& Rects = Cached.GetChangedRects();
			for (int32 Y = 0; Y < CH; ++Y)
			{
				for (int32 X = 0; X < CW; ++X)
				{
					// Tests the pixel as a 1x1 rectangle with exclusive far edges. A changed
					// rectangle may also take in pixels that stayed the same; only a change
					// outside them all fails.
					const bool bInside = std::any_of(Rects.begin(), Rects.end(),
						[&](const FFrameLayerCache::FPixelRect& R) { return R.Contains({X, Y, X + 1, Y + 1}); });
					ASSERT_TRUE(bInside || Before.GetPixel(X, Y) == Whole.GetPixel(X, Y)) << X << "," << Y;
				}
			}
		}
		// Has to come after the comparison: drawn earlier, Before would equal Whole and the check
		// could not fail.
		Before.Clear();
		ReplayCanvasCalls(Calls, Before.GetSink());
		Quads += Calls.Num();
		// With 30 of 40 quads kept, a frame adds 40 to Quads and 10 to Drawn, a share of 0.25
		// against the limit of 0.6.
		Drawn += Calls.Num() - Cached.NumKeptQuads();
	}
	// A few of forty quads change a frame: far fewer are drawn again.
	EXPECT_LT(double(Drawn), 0.6 * double(Quads)) << Drawn << " of " << Quads;
}
