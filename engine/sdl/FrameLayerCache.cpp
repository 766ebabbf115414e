#include "engine/sdl/FrameLayerCache.h"

#include "engine/sdl/FrameBands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32 BytesPerPixel = 4;

// The changed region is tracked in square tiles of this many pixels.
// Square tiles of at most 16 pixels, down to 4 on small canvases.
int32 TileSizeFor(const FRgbaImageView& Target)
{
	return std::clamp(std::min(Target.Width, Target.Height) / 45, 4, 16);
}
// The image after the leading quads is worth its copy (and its memory) when they cover at
// least the whole image once more than the black it stands in for.
constexpr double MinKeptCoverage = 1.0; // of the image's area
// A changed region this large is drawn whole: putting back and drawing over the rest too
// costs little more than tracking it.
constexpr double WholeFraction = 0.7; // of the image's tiles
// How far apart, in quads, the two frames' lists may find each other again after a
// difference; beyond that the quads in between count as changed.
constexpr size_t MaxResync = 24;

uint32 Bits(float Value)
{
	uint32 Out = 0;
	std::memcpy(&Out, &Value, sizeof(Out));
	return Out;
}

void DrawNow(const FRgbaImageView& Target, const FFrameLayerCache::FQuad& Quad, int32 FromRow = 0,
	int32 ToRow = INT32_MAX)
{
	RasterizeQuadRows(Target, Quad.Corners, Quad.bTextured ? &Quad.Texture : nullptr, Quad.Color, FromRow, ToRow);
}

// A flat rect cut to whole pixels [X0, X1) x [Y0, Y1): the pixels whose centres it covers
// there are the ones the whole rect covers (its edges are where they were, or on pixel
// edges), and each is filled as it would be.
void DrawCut(const FRgbaImageView& Target, const FFrameLayerCache::FQuad& Quad, const FFrameLayerCache::FPixelRect& Cut,
	int32 FromRow, int32 ToRow)
{
	const float X0 = std::max(Quad.Corners[0].X, float(Cut.X0));
	const float X1 = std::min(Quad.Corners[2].X, float(Cut.X1));
	const float Y0 = std::max(Quad.Corners[0].Y, float(Cut.Y0));
	const float Y1 = std::min(Quad.Corners[2].Y, float(Cut.Y1));
	if (!(X0 < X1) || !(Y0 < Y1))
	{
		return;
	}
	const FQuadVertex Corners[4] = {{X0, Y0, 0, 0}, {X1, Y0, 0, 0}, {X1, Y1, 0, 0}, {X0, Y1, 0, 0}};
	RasterizeQuadRows(Target, Corners, nullptr, Quad.Color, FromRow, ToRow);
}

FFrameLayerCache::FPixelRect WholeOf(const FRgbaImageView& Target)
{
	return FFrameLayerCache::FPixelRect{0, 0, Target.Width, Target.Height};
}

// Opaque black over the rectangle, in either byte order: its first row pixel by pixel,
// the others copied from it.
void FillBlack(const FRgbaImageView& T, const FFrameLayerCache::FPixelRect& R)
{
	if (R.IsEmpty())
	{
		return;
	}
	const uint8 Black[BytesPerPixel] = {0, 0, 0, 255};
	const size_t Offset = size_t(R.X0) * BytesPerPixel;
	const size_t RowBytes = size_t(R.X1 - R.X0) * BytesPerPixel;
	uint8* First = T.Pixels + size_t(R.Y0) * size_t(T.Pitch) + Offset;
	for (size_t At = 0; At < RowBytes; At += BytesPerPixel)
	{
		std::memcpy(First + At, Black, BytesPerPixel);
	}
	for (int32 Y = R.Y0 + 1; Y < R.Y1; ++Y)
	{
		std::memcpy(T.Pixels + size_t(Y) * size_t(T.Pitch) + Offset, First, RowBytes);
	}
}

void CopyRect(uint8* To, int32 ToPitch, const uint8* From, int32 FromPitch, const FFrameLayerCache::FPixelRect& R)
{
	const size_t Offset = size_t(R.X0) * BytesPerPixel;
	for (int32 Y = R.Y0; Y < R.Y1; ++Y)
	{
		std::memcpy(To + size_t(Y) * size_t(ToPitch) + Offset, From + size_t(Y) * size_t(FromPitch) + Offset,
			size_t(R.X1 - R.X0) * BytesPerPixel);
	}
}
}

FFrameLayerCache::FEntry FFrameLayerCache::EntryOf(const FQuad& Quad) const
{
	FEntry Entry;
	FKey& Key = Entry.Key;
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
	uint64 Hash = 14695981039346656037ull; // FNV-1a over the words
	for (const uint32 Word : Key)
	{
		Hash = (Hash ^ Word) * 1099511628211ull;
	}
	Entry.Hash = Hash;

	// The pixels whose centres the quad may cover: the rasterizer draws columns from
	// ceil(left - 0.5) up to ceil(right - 0.5), within floor(left) .. ceil(right).
	bool bDraws = Quad.Color.A != 0;
	double MinX = 0.0, MaxX = 0.0, MinY = 0.0, MaxY = 0.0;
	for (int I = 0; I < 4 && bDraws; ++I)
	{
		const FQuadVertex& V = Quad.Corners[I];
		bDraws = std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.U) && std::isfinite(V.V);
		MinX = I == 0 ? V.X : std::min(MinX, double(V.X));
		MaxX = I == 0 ? V.X : std::max(MaxX, double(V.X));
		MinY = I == 0 ? V.Y : std::min(MinY, double(V.Y));
		MaxY = I == 0 ? V.Y : std::max(MaxY, double(V.Y));
	}
	if (bDraws)
	{
		const double W = FrameTarget.Width;
		const double H = FrameTarget.Height;
		Entry.Box = FPixelRect{int32(std::clamp(std::floor(MinX), 0.0, W)), int32(std::clamp(std::floor(MinY), 0.0, H)),
			int32(std::clamp(std::ceil(MaxX), 0.0, W)), int32(std::clamp(std::ceil(MaxY), 0.0, H))};
		// As a rect is drawn: corners top left, top right, bottom right, bottom left.
		const FQuadVertex* C = Quad.Corners;
		Entry.bFlatRect = !Quad.bTextured && C[0].Y == C[1].Y && C[1].X == C[2].X && C[2].Y == C[3].Y &&
						  C[3].X == C[0].X && C[0].X < C[1].X && C[0].Y < C[3].Y;
	}
	return Entry;
}

void FFrameLayerCache::BeginFrame(const FRgbaImageView& Target)
{
	FrameTarget = Target;
	bInFrame = true;
	Current.clear();
	Held.clear();
}

void FFrameLayerCache::Draw(const FRgbaImageView& Target, FQuad&& Quad)
{
	if (!bInFrame)
	{
		DrawNow(Target, Quad);
		bTargetHoldsLast = false;
		return;
	}
	Current.push_back(EntryOf(Quad));
	Held.push_back(std::move(Quad));
}

void FFrameLayerCache::EndFrame()
{
	if (!bInFrame)
	{
		return;
	}
	bInFrame = false;
	const FRgbaImageView& T = FrameTarget;
	const bool bSameSize = T.Width == LastTarget.Width && T.Height == LastTarget.Height && T.bBgra == LastTarget.bBgra;
	if (!bSameSize)
	{
		Last.clear();
		KeptCount = 0;
	}
	const bool bHolds = bTargetHoldsLast && bSameSize && T.Pixels == LastTarget.Pixels && T.Pitch == LastTarget.Pitch;

	// The leading quads this frame repeats; the kept image stands for the first KeptCount.
	size_t Repeated = 0;
	while (Repeated < Last.size() && Repeated < Current.size() && Last[Repeated] == Current[Repeated])
	{
		++Repeated;
	}
	if (size_t(KeptCount) > Repeated)
	{
		KeptCount = 0; // the layers under the frame changed: black is the base until kept again
	}

	ResetTiles(!bHolds);
	if (bHolds)
	{
		MarkUnmatched(Repeated);
		CloseOver(size_t(KeptCount));
	}
	BuildChangedRects();

	// Keep the image after the repeated quads when the frame is drawn whole anyway and
	// they cover enough to be worth it.
	size_t KeepAt = 0;
	if (IsAllMarked() && bHolds && Repeated > size_t(KeptCount))
	{
		double Covered = 0.0;
		for (size_t I = size_t(KeptCount); I < Repeated; ++I)
		{
			Covered += double(Current[I].Box.Area());
		}
		if (Covered >= MinKeptCoverage * double(WholeOf(T).Area()))
		{
			KeepAt = Repeated;
		}
	}

	DrawnQuads = 0;
	if (!Changed.empty())
	{
		if (KeepAt > 0)
		{
			MakeKept();
		}
		DrawChanged(KeepAt);
		if (KeepAt > 0)
		{
			KeptCount = int32(KeepAt);
		}
	}
	KeptQuads = int32(Current.size()) - DrawnQuads;
	Held.clear(); // lets go of the texels
	Last.swap(Current);
	Current.clear();
	LastTarget = T;
	bTargetHoldsLast = true;
}

void FFrameLayerCache::ResetTiles(bool bAll)
{
	const FRgbaImageView& T = FrameTarget;
	TileSize = TileSizeFor(T);
	TilesX = (T.Width + TileSize - 1) / TileSize;
	TilesY = (T.Height + TileSize - 1) / TileSize;
	WordsPerRow = (TilesX + 63) / 64;
	Tiles.assign(size_t(WordsPerRow) * size_t(TilesY), 0);
	MarkedTiles = 0;
	if (bAll)
	{
		MarkTiles(WholeOf(T));
	}
}

bool FFrameLayerCache::MarkTiles(const FPixelRect& Box)
{
	if (Box.IsEmpty() || IsAllMarked())
	{
		return false;
	}
	const int32 Tx0 = Box.X0 / TileSize;
	const int32 Tx1 = (Box.X1 + TileSize - 1) / TileSize;
	const int64 Before = MarkedTiles;
	for (int32 Ty = Box.Y0 / TileSize; Ty < (Box.Y1 + TileSize - 1) / TileSize; ++Ty)
	{
		uint64* Row = Tiles.data() + size_t(Ty) * size_t(WordsPerRow);
		for (int32 Tx = Tx0; Tx < Tx1; ++Tx)
		{
			const uint64 Bit = uint64(1) << (Tx % 64);
			if (!(Row[Tx / 64] & Bit))
			{
				Row[Tx / 64] |= Bit;
				++MarkedTiles;
			}
		}
	}
	if (double(MarkedTiles) >= WholeFraction * double(TilesX) * double(TilesY) && !IsAllMarked())
	{
		ResetTiles(true);
	}
	return MarkedTiles != Before;
}

bool FFrameLayerCache::TouchesTiles(const FPixelRect& Box) const
{
	if (Box.IsEmpty() || MarkedTiles == 0)
	{
		return false;
	}
	const int32 Tx0 = Box.X0 / TileSize;
	const int32 Tx1 = (Box.X1 + TileSize - 1) / TileSize;
	for (int32 Ty = Box.Y0 / TileSize; Ty < (Box.Y1 + TileSize - 1) / TileSize; ++Ty)
	{
		const uint64* Row = Tiles.data() + size_t(Ty) * size_t(WordsPerRow);
		for (int32 Word = Tx0 / 64; Word <= (Tx1 - 1) / 64; ++Word)
		{
			const int32 From = std::max(Tx0 - Word * 64, 0);
			const int32 To = std::min(Tx1 - Word * 64, 64); // bits [From, To) of this word
			const uint64 Mask = (To == 64 ? ~uint64(0) : (uint64(1) << To) - 1) & ~((uint64(1) << From) - 1);
			if (Row[Word] & Mask)
			{
				return true;
			}
		}
	}
	return false;
}

void FFrameLayerCache::MarkUnmatched(size_t From)
{
	size_t I = From;
	size_t J = From;
	const size_t NumLast = Last.size();
	const size_t NumCurrent = Current.size();
	while (I < NumLast && J < NumCurrent && !IsAllMarked())
	{
		if (Last[I] == Current[J])
		{
			++I;
			++J;
			continue;
		}
		// The nearest place where the lists meet again (the fewest quads skipped).
		size_t SkipLast = 1;
		size_t SkipCurrent = 1;
		bool bFound = false;
		for (size_t Distance = 1; Distance <= MaxResync && !bFound; ++Distance)
		{
			for (size_t A = 0; A <= Distance; ++A)
			{
				const size_t B = Distance - A;
				if (I + A < NumLast && J + B < NumCurrent && Last[I + A] == Current[J + B])
				{
					SkipLast = A;
					SkipCurrent = B;
					bFound = true;
					break;
				}
			}
		}
		for (size_t K = 0; K < SkipLast; ++K)
		{
			MarkTiles(Last[I + K].Box);
		}
		for (size_t K = 0; K < SkipCurrent; ++K)
		{
			MarkTiles(Current[J + K].Box);
		}
		I += SkipLast;
		J += SkipCurrent;
	}
	for (; I < NumLast && !IsAllMarked(); ++I)
	{
		MarkTiles(Last[I].Box);
	}
	for (; J < NumCurrent && !IsAllMarked(); ++J)
	{
		MarkTiles(Current[J].Box);
	}
}

void FFrameLayerCache::CloseOver(size_t First)
{
	// A quad drawn whole must lie inside the region once it touches it. Marking its tiles
	// can make others touch it: again until nothing grows.
	for (bool bGrew = MarkedTiles > 0; bGrew && !IsAllMarked();)
	{
		bGrew = false;
		for (size_t I = First; I < Current.size(); ++I)
		{
			const FEntry& E = Current[I];
			if (!E.bFlatRect && TouchesTiles(E.Box))
			{
				bGrew = MarkTiles(E.Box) || bGrew;
			}
		}
	}
}

void FFrameLayerCache::BuildChangedRects()
{
	Changed.clear();
	const FRgbaImageView& T = FrameTarget;
	if (IsAllMarked())
	{
		if (TilesX > 0 && TilesY > 0)
		{
			Changed.push_back(WholeOf(T));
		}
		return;
	}
	// Runs of marked tiles in each tile row; a run with the same ends as one in the row
	// above lengthens that rectangle. Both rows' runs go left to right.
	OpenRects.clear();
	for (int32 Ty = 0; Ty < TilesY; ++Ty)
	{
		const uint64* Row = Tiles.data() + size_t(Ty) * size_t(WordsPerRow);
		const int32 Y0 = Ty * TileSize;
		const int32 Y1 = std::min(Y0 + TileSize, T.Height);
		size_t Above = 0;
		const size_t NumAbove = OpenRects.size();
		for (int32 Tx = 0; Tx < TilesX;)
		{
			if (!(Row[Tx / 64] >> (Tx % 64) & 1))
			{
				++Tx;
				continue;
			}
			int32 End = Tx + 1;
			while (End < TilesX && (Row[End / 64] >> (End % 64) & 1))
			{
				++End;
			}
			const int32 X0 = Tx * TileSize;
			const int32 X1 = std::min(End * TileSize, T.Width);
			while (Above < NumAbove && Changed[OpenRects[Above]].X0 < X0)
			{
				++Above;
			}
			if (Above < NumAbove && Changed[OpenRects[Above]].X0 == X0 && Changed[OpenRects[Above]].X1 == X1)
			{
				Changed[OpenRects[Above]].Y1 = Y1;
				OpenRects.push_back(OpenRects[Above]);
			}
			else
			{
				OpenRects.push_back(Changed.size());
				Changed.push_back(FPixelRect{X0, Y0, X1, Y1});
			}
			Tx = End;
		}
		OpenRects.erase(OpenRects.begin(), OpenRects.begin() + std::ptrdiff_t(NumAbove));
	}
}

bool FFrameLayerCache::IsDrawn(size_t I) const
{
	const FEntry& E = Current[I];
	if (E.Box.IsEmpty())
	{
		return false;
	}
	if (IsAllMarked())
	{
		return true;
	}
	if (E.bFlatRect)
	{
		return std::any_of(Changed.begin(), Changed.end(), [&](const FPixelRect& R) { return R.Intersects(E.Box); });
	}
	return TouchesTiles(E.Box);
}

void FFrameLayerCache::DrawChanged(size_t KeepAt)
{
	int32 FromRow = Changed.front().Y0;
	int32 ToRow = Changed.front().Y1;
	int64 Pixels = 0;
	for (const FPixelRect& R : Changed)
	{
		FromRow = std::min(FromRow, R.Y0);
		ToRow = std::max(ToRow, R.Y1);
		Pixels += R.Area();
	}
	Drawn.assign(Current.size(), 0);
	for (size_t I = size_t(KeptCount); I < Current.size(); ++I)
	{
		Drawn[I] = IsDrawn(I) ? 1 : 0;
		DrawnQuads += Drawn[I];
	}
	struct FJob
	{
		const FFrameLayerCache* Cache;
		size_t KeepAt;
		int32 FromRow;
		int32 Rows;
	} Job{this, KeepAt, FromRow, ToRow - FromRow};
	FFrameBands& Bands = FFrameBands::Get();
	Bands.Run(
		[](void* Context, int32 Band, int32 Of) {
			const FJob& J = *static_cast<const FJob*>(Context);
			// Each band's rows go through the same steps in the same order as in one band.
			const int32 Y0 = J.FromRow + int32(int64(J.Rows) * Band / Of);
			const int32 Y1 = J.FromRow + int32(int64(J.Rows) * (Band + 1) / Of);
			if (Y0 < Y1)
			{
				J.Cache->DrawRows(J.KeepAt, Y0, Y1);
			}
		},
		&Job,
		std::min(Bands.BandsFor(Pixels, ToRow - FromRow, int64(FrameTarget.Width) * BytesPerPixel), ToRow - FromRow));
}

void FFrameLayerCache::DrawRows(size_t KeepAt, int32 Y0, int32 Y1) const
{
	const FRgbaImageView& T = FrameTarget;
	for (const FPixelRect& Whole : Changed)
	{
		const FPixelRect R{Whole.X0, std::max(Whole.Y0, Y0), Whole.X1, std::min(Whole.Y1, Y1)};
		if (R.IsEmpty())
		{
			continue;
		}
		if (KeptCount > 0)
		{
			CopyRect(T.Pixels, T.Pitch, Kept.get(), T.Width * BytesPerPixel, R);
		}
		else
		{
			FillBlack(T, R);
		}
	}
	const FPixelRect Band{0, Y0, T.Width, Y1};
	for (size_t I = size_t(KeptCount); I < Current.size(); ++I)
	{
		if (KeepAt > 0 && I == KeepAt)
		{
			KeepRows(Y0, Y1);
		}
		const FEntry& E = Current[I];
		if (!Drawn[I] || !E.Box.Intersects(Band))
		{
			continue;
		}
		if (E.bFlatRect && !IsAllMarked())
		{
			for (const FPixelRect& R : Changed)
			{
				if (R.Intersects(E.Box))
				{
					DrawCut(T, Held[I], R, Y0, Y1);
				}
			}
		}
		else
		{
			DrawNow(T, Held[I], Y0, Y1);
		}
	}
	if (KeepAt > 0 && KeepAt == Current.size())
	{
		KeepRows(Y0, Y1);
	}
}

void FFrameLayerCache::MakeKept()
{
	const FRgbaImageView& T = FrameTarget;
	const size_t Bytes = size_t(T.Width) * BytesPerPixel * size_t(T.Height);
	if (KeptBytes != Bytes)
	{
		// Not zeroed first: the copy is the only write, so its pages are touched once (by
		// the band that copies them).
		Kept.reset(new uint8[Bytes]);
		KeptBytes = Bytes;
	}
}

void FFrameLayerCache::KeepRows(int32 Y0, int32 Y1) const
{
	const FRgbaImageView& T = FrameTarget;
	CopyRect(Kept.get(), T.Width * BytesPerPixel, T.Pixels, T.Pitch, FPixelRect{0, Y0, T.Width, Y1});
}
