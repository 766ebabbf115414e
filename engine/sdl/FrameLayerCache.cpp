#include "engine/sdl/FrameLayerCache.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32 BytesPerPixel = 4;

// The kept image is worth its copy (one read and one write of the image) when the quads
// it stands for cover at least the whole image once more than the clear does.
constexpr double MinKeptCoverage = 1.0; // of the image's area
// A frame with nothing kept keeps the image after its leading quads once they have
// repainted the whole image twice over (a fill and a background picture, say), so the
// next frame that repeats them does not draw them twice before it can keep them.
constexpr double LeadingCoverage = 2.0; // of the image's area

uint32 Bits(float Value)
{
	uint32 Out = 0;
	std::memcpy(&Out, &Value, sizeof(Out));
	return Out;
}

double CoveredArea(const FRgbaImageView& Target, const FQuadVertex Corners[4])
{
	double MinX = Corners[0].X, MaxX = Corners[0].X, MinY = Corners[0].Y, MaxY = Corners[0].Y;
	for (int I = 1; I < 4; ++I)
	{
		MinX = std::min(MinX, double(Corners[I].X));
		MaxX = std::max(MaxX, double(Corners[I].X));
		MinY = std::min(MinY, double(Corners[I].Y));
		MaxY = std::max(MaxY, double(Corners[I].Y));
	}
	const double W = std::min(MaxX, double(Target.Width)) - std::max(MinX, 0.0);
	const double H = std::min(MaxY, double(Target.Height)) - std::max(MinY, 0.0);
	return W > 0.0 && H > 0.0 ? W * H : 0.0; // NaN corners give no area
}

void DrawNow(const FRgbaImageView& Target, const FFrameLayerCache::FQuad& Quad)
{
	RasterizeQuad(Target, Quad.Corners, Quad.bTextured ? &Quad.Texture : nullptr, Quad.Color);
}

void ClearToBlack(const FRgbaImageView& Target)
{
	const float W = float(Target.Width);
	const float H = float(Target.Height);
	const FQuadVertex Whole[4] = {{0, 0, 0, 0}, {W, 0, 0, 0}, {W, H, 0, 0}, {0, H, 0, 0}};
	RasterizeQuad(Target, Whole, nullptr, FPixelRgba{0, 0, 0, 255});
}

void CopyImage(uint8* To, int32 ToPitch, const uint8* From, int32 FromPitch, int32 Width, int32 Height)
{
	for (int32 Row = 0; Row < Height; ++Row)
	{
		std::memcpy(To + size_t(Row) * size_t(ToPitch), From + size_t(Row) * size_t(FromPitch),
			size_t(Width) * BytesPerPixel);
	}
}
}

FFrameLayerCache::FKey FFrameLayerCache::KeyOf(const FQuad& Quad)
{
	FKey Key{};
	size_t At = 0;
	for (const FQuadVertex& V : Quad.Corners)
	{
		Key[At++] = Bits(V.X);
		Key[At++] = Bits(V.Y);
		Key[At++] = Bits(Quad.bTextured ? V.U : 0.f);
		Key[At++] = Bits(Quad.bTextured ? V.V : 0.f);
	}
	Key[At++] = uint32(Quad.Color.R) | uint32(Quad.Color.G) << 8 | uint32(Quad.Color.B) << 16 | uint32(Quad.Color.A) << 24;
	Key[At++] = uint32(Quad.TextureId);
	Key[At++] = uint32(Quad.TextureId >> 32);
	Key[At++] = Quad.TextureVersion;
	Key[At++] = uint32(Quad.bTextured) | uint32(Quad.Texture.bBilinear) << 1 | uint32(Quad.Texture.bBgra) << 2;
	return Key;
}

void FFrameLayerCache::BeginFrame(const FRgbaImageView& Target)
{
	if (Target.Width != FrameTarget.Width || Target.Height != FrameTarget.Height || Target.bBgra != FrameTarget.bBgra)
	{
		Last.clear();
		KeptCount = 0;
		LastHeldCount = 0;
		FramesDrawn = 0;
	}
	FrameTarget = Target;
	bInFrame = true;
	bRepeating = true;
	Current.clear();
	Held.clear();
	KeptQuads = 0;
}

void FFrameLayerCache::Draw(const FRgbaImageView& Target, FQuad&& Quad)
{
	if (!bInFrame)
	{
		DrawNow(Target, Quad);
		return;
	}
	Current.push_back(KeyOf(Quad));
	if (bRepeating)
	{
		const size_t Index = Current.size() - 1;
		if (Index < Last.size() && Current.back() == Last[Index])
		{
			Held.push_back(std::move(Quad));
			return;
		}
		Resolve(false);
	}
	DrawNow(FrameTarget, Quad);
	if (bKeepLeading)
	{
		LeadingArea += CoveredArea(FrameTarget, Quad.Corners);
		if (LeadingArea >= LeadingCoverage * double(FrameTarget.Width) * double(FrameTarget.Height))
		{
			Keep(int32(Current.size()));
		}
	}
}

void FFrameLayerCache::Keep(int32 Quads)
{
	const FRgbaImageView& T = FrameTarget;
	const int32 RowBytes = T.Width * BytesPerPixel;
	const size_t Bytes = size_t(RowBytes) * size_t(T.Height);
	if (KeptBytes != Bytes)
	{
		// Not zeroed first: the copy is the only write, so its pages are touched once.
		Kept.reset(new uint8[Bytes]);
		KeptBytes = Bytes;
	}
	CopyImage(Kept.get(), RowBytes, T.Pixels, T.Pitch, T.Width, T.Height);
	KeptCount = Quads;
	bKeepLeading = false;
}

void FFrameLayerCache::EndFrame()
{
	if (!bInFrame)
	{
		return;
	}
	if (bRepeating)
	{
		Resolve(true);
	}
	Last.swap(Current);
	Current.clear();
	bInFrame = false;
	bKeepLeading = false;
	++FramesDrawn;
}

void FFrameLayerCache::Resolve(bool bWholeFrame)
{
	bRepeating = false;
	const FRgbaImageView& T = FrameTarget;
	const int32 HeldCount = int32(Held.size());
	const bool bFromKept = KeptCount > 0 && KeptCount <= HeldCount;
	if (bFromKept)
	{
		CopyImage(T.Pixels, T.Pitch, Kept.get(), T.Width * BytesPerPixel, T.Width, T.Height);
		KeptQuads = KeptCount;
	}
	else
	{
		ClearToBlack(T);
	}
	double DrawnArea = 0.0;
	for (size_t I = bFromKept ? size_t(KeptCount) : 0; I < Held.size(); ++I)
	{
		DrawNow(T, Held[I]);
		DrawnArea += CoveredArea(T, Held[I].Corners);
	}
	// Keep the image after the quads this frame repeated when what it would save is worth
	// the copy: when the quads drawn on top of the kept image cover enough, or when the
	// whole frame repeated the last one, twice running (a still screen then costs one copy
	// a frame). A frame that now and then repeats a few small quads more so does not make a
	// new copy every time, and an animated one keeps its still background alone.
	const double Area = double(T.Width) * double(T.Height);
	const bool bStill = bWholeFrame && bFromKept && LastHeldCount >= HeldCount;
	const bool bWorth = DrawnArea >= MinKeptCoverage * Area || bStill;
	if (!bFromKept && !bWorth)
	{
		// Nothing worth keeping yet: the quads to come may make it so. Not in the very first
		// frame, which is shown as soon as it can be (the second one keeps them).
		KeptCount = 0;
		bKeepLeading = FramesDrawn > 0;
		LeadingArea = DrawnArea;
	}
	else if (HeldCount != KeptCount && bWorth)
	{
		Keep(HeldCount);
	}
	LastHeldCount = bWholeFrame ? HeldCount : 0;
	Held.clear();
}
