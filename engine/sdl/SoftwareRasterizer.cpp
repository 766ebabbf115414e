// [SECTION] index
// - Per-pixel arithmetic shared by both paths (texel indices, bilinear weights, rounding)
// - General path: one pixel at a time in floating point
// - Fast path: column tables, then row kernels (scalar, SSE2, AVX2), then the row driver
// - RasterizeQuad: edges, rows, and which path draws each row
#include "engine/sdl/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define FUZZLE_RASTER_AVX2 1 // two kernels are built for AVX2 besides, taken when the CPU has it
#endif

namespace
{
ERasterizerPath ActivePath = ERasterizerPath::Fast;

constexpr int32 BytesPerPixel = 4;
constexpr int32 WeightOne = 256; // bilinear weights are in 1/256, as texture units filter

// ---------------------------------------------------------------------------------
// Per-pixel arithmetic shared by both paths
// ---------------------------------------------------------------------------------

// The texel index holding texture coordinate Value (in texels), clamped to the edge.
[[gnu::always_inline]] inline int32 ClampIndex(float Value, int32 Size)
{
	if (!(Value > 0.f))
	{
		return 0;
	}
	return Value < float(Size) ? int32(Value) : Size - 1; // Value > 0: truncation is floor
}

// The two texel indices around a coordinate (in texels, centres at half-integers), both
// clamped to the edge, and the weight of the second in 1/256.
[[gnu::always_inline]] inline void Neighbours(float Value, int32 Size, int32& OutFirst, int32& OutSecond, int32& OutWeight)
{
	// Beyond the outer texel centres the edge texel holds; clamping first also keeps the
	// conversion to an integer in range.
	const float F = std::min(std::max(Value - 0.5f, -1.f), float(Size));
	int32 I = int32(F);
	if (float(I) > F)
	{
		--I; // floor for negative values
	}
	// Rounded, so a texel centre hit within float error takes that texel whole.
	OutWeight = int32((F - float(I)) * float(WeightOne) + 0.5f);
	OutFirst = I < 0 ? 0 : (I >= Size ? Size - 1 : I);
	OutSecond = I + 1 < 0 ? 0 : (I + 1 >= Size ? Size - 1 : I + 1);
}

// The same taps with a whole weight moved onto the first (the sum is unchanged), so a
// centre hit from just below reads as the one texel it is.
[[gnu::always_inline]] inline void FoldWholeWeight(int32& First, int32 Second, int32& Weight)
{
	if (Weight == WeightOne)
	{
		First = Second;
		Weight = 0;
	}
}

[[gnu::always_inline]] inline const uint8* TexelAt(const FQuadTexture& Texture, int32 X, int32 Y)
{
	return Texture.Pixels + (size_t(Y) * size_t(Texture.Width) + size_t(X)) * BytesPerPixel;
}

// Every value blended is within 0..255 (a hair above at most), so rounding needs no clamp.
[[gnu::always_inline]] inline uint8 RoundByte(float Value)
{
	return uint8(int32(Value + 0.5f));
}

// round(X / 255) for X in 0..65535, exactly.
[[gnu::always_inline]] inline uint32 Div255(uint32 X)
{
	X += 128;
	return (X + (X >> 8)) >> 8;
}

// Straight-alpha blend of a source colour (0..255 floats, A > 0, channels in the
// target's order) over the pixel.
[[gnu::always_inline]] inline void Blend(uint8* Pixel, float C0, float C1, float C2, float A)
{
	if (A >= 255.f)
	{
		// Opaque: the source bytes as they are (a white tint keeps texture bytes exact).
		Pixel[0] = RoundByte(C0);
		Pixel[1] = RoundByte(C1);
		Pixel[2] = RoundByte(C2);
		Pixel[3] = 255;
		return;
	}
	const float Alpha = A * (1.f / 255.f);
	const float Keep = 1.f - Alpha;
	Pixel[0] = RoundByte(C0 * Alpha + float(Pixel[0]) * Keep);
	Pixel[1] = RoundByte(C1 * Alpha + float(Pixel[1]) * Keep);
	Pixel[2] = RoundByte(C2 * Alpha + float(Pixel[2]) * Keep);
	Pixel[3] = RoundByte(A + float(Pixel[3]) * Keep);
}

// A quad's colour as each path uses it, channels in the target's order.
struct FQuadColor
{
	uint8 Bytes[4];  // display bytes
	float Tint[4];   // bytes / 255 (divisions, not products with 1/255: white gives exactly 1)
	bool bWhite;     // all four bytes 255
};

FQuadColor MakeQuadColor(FPixelRgba Color, bool bTargetBgra)
{
	FQuadColor Out;
	Out.Bytes[0] = bTargetBgra ? Color.B : Color.R;
	Out.Bytes[1] = Color.G;
	Out.Bytes[2] = bTargetBgra ? Color.R : Color.B;
	Out.Bytes[3] = Color.A;
	for (int C = 0; C < 4; ++C)
	{
		Out.Tint[C] = float(Out.Bytes[C]) / 255.f;
	}
	Out.bWhite = Color.R == 255 && Color.G == 255 && Color.B == 255 && Color.A == 255;
	return Out;
}

// ---------------------------------------------------------------------------------
// General path
// ---------------------------------------------------------------------------------

// A texel's four channels as floats (0..255), in the target's channel order.
struct FTexel
{
	float C0, C1, C2, A;
};

[[gnu::always_inline]] inline FTexel InTargetOrder(const float Memory[4], bool bSwap)
{
	return bSwap ? FTexel{Memory[2], Memory[1], Memory[0], Memory[3]} : FTexel{Memory[0], Memory[1], Memory[2], Memory[3]};
}

[[gnu::always_inline]] inline FTexel SampleNearest(const FQuadTexture& Texture, float U, float V, bool bSwap)
{
	const uint8* P = TexelAt(
		Texture, ClampIndex(U * float(Texture.Width), Texture.Width), ClampIndex(V * float(Texture.Height), Texture.Height));
	const float Memory[4] = {float(P[0]), float(P[1]), float(P[2]), float(P[3])};
	return InTargetOrder(Memory, bSwap);
}

[[gnu::always_inline]] inline FTexel SampleBilinear(const FQuadTexture& Texture, float U, float V, bool bSwap)
{
	int32 Xa, Xb, Ya, Yb, Wx, Wy;
	Neighbours(U * float(Texture.Width), Texture.Width, Xa, Xb, Wx);
	Neighbours(V * float(Texture.Height), Texture.Height, Ya, Yb, Wy);
	const uint8* T00 = TexelAt(Texture, Xa, Ya);
	const uint8* T10 = TexelAt(Texture, Xb, Ya);
	const uint8* T01 = TexelAt(Texture, Xa, Yb);
	const uint8* T11 = TexelAt(Texture, Xb, Yb);
	const int32 Wx0 = WeightOne - Wx;
	const int32 Wy0 = WeightOne - Wy;
	float Memory[4];
	for (int C = 0; C < 4; ++C)
	{
		const int32 Top = T00[C] * Wx0 + T10[C] * Wx;
		const int32 Bottom = T01[C] * Wx0 + T11[C] * Wx;
		Memory[C] = float(Top * Wy0 + Bottom * Wy) * (1.f / 65536.f); // exact for whole texels
	}
	return InTargetOrder(Memory, bSwap);
}

// A run of textured pixels; U, V at the first pixel's centre, moving by Du, Dv a pixel.
template <bool bBilinear>
void GeneralTextureSpan(uint8* Pixel, int32 Count, const FQuadTexture& Texture, bool bSwap, double U, double V,
	double Du, double Dv, const FQuadColor& Color)
{
	const float* Tint = Color.Tint;
	for (int32 I = 0; I < Count; ++I, Pixel += BytesPerPixel, U += Du, V += Dv)
	{
		const FTexel T = bBilinear ? SampleBilinear(Texture, float(U), float(V), bSwap)
								   : SampleNearest(Texture, float(U), float(V), bSwap);
		const float A = T.A * Tint[3];
		if (A > 0.f)
		{
			Blend(Pixel, T.C0 * Tint[0], T.C1 * Tint[1], T.C2 * Tint[2], A);
		}
	}
}

// ---------------------------------------------------------------------------------
// Fast path: column tables
// ---------------------------------------------------------------------------------
// On an unturned quad the texture coordinate across a row depends on the column alone,
// so the texel columns (and bilinear weights) of a span are worked out once per quad,
// with the very arithmetic the general path uses per pixel, and every row reuses them.

struct FColumnTable
{
	// What the table was made for; a row with anything else makes it anew.
	const uint8* Pixels = nullptr;
	int32 TextureWidth = 0;
	bool bBilinear = false;
	int32 Count = -1;
	double U = 0.0;
	double Du = 0.0;

	// A pixel's two bilinear taps as places in the row of vertically blended texels (four
	// values a texel, from MinTexel on), and their weights: 256 - w low, w high.
	struct FTaps
	{
		uint32 First;
		uint32 Second;
		uint32 Weights;
	};

	std::vector<int32> First;    // texel column of the first tap (the only one when nearest)
	std::vector<int32> Second;   // bilinear: the second tap
	std::vector<FTaps> Taps;     // bilinear: the taps of each pixel
	// The weights of each pixel's taps in all four 32-bit lanes, as the SIMD kernels
	// multiply them (one load a pixel instead of a broadcast).
	struct alignas(16) FWideWeights
	{
		uint32 Lanes[4];
	};
	std::vector<FWideWeights> WideWeights;
	bool bWeightless = true;     // no second tap weighs anything: samples the first tap alone
	bool bContiguous = false;    // weightless, and First runs up by one from First[0]
	// Bilinear: every pixel's second tap is the texel after its first, or weighs nothing, so
	// one load reads both taps (the row of blended texels has a texel to spare for it).
	bool bAdjacentTaps = false;
	int32 MinTexel = 0;          // the taps lie in MinTexel .. MaxTexel
	int32 MaxTexel = 0;

	bool Matches(const FQuadTexture& Texture, int32 InCount, double InU, double InDu) const
	{
		return Pixels == Texture.Pixels && TextureWidth == Texture.Width && bBilinear == Texture.bBilinear &&
			   Count == InCount && U == InU && Du == InDu;
	}

	void Build(const FQuadTexture& Texture, int32 InCount, double InU, double InDu)
	{
		Pixels = Texture.Pixels;
		TextureWidth = Texture.Width;
		bBilinear = Texture.bBilinear;
		Count = InCount;
		U = InU;
		Du = InDu;
		First.resize(size_t(Count));
		Second.resize(size_t(Count));
		Taps.resize(size_t(Count));
		bWeightless = true;
		double Ui = U;
		for (int32 I = 0; I < Count; ++I, Ui += Du)
		{
			const float Value = float(Ui) * float(Texture.Width);
			if (bBilinear)
			{
				int32 Weight = 0;
				Neighbours(Value, Texture.Width, First[size_t(I)], Second[size_t(I)], Weight);
				FoldWholeWeight(First[size_t(I)], Second[size_t(I)], Weight);
				Taps[size_t(I)].Weights = uint32(WeightOne - Weight) | (uint32(Weight) << 16);
				bWeightless = bWeightless && Weight == 0;
			}
			else
			{
				First[size_t(I)] = ClampIndex(Value, Texture.Width);
				Second[size_t(I)] = First[size_t(I)];
				Taps[size_t(I)].Weights = uint32(WeightOne);
			}
		}
		bContiguous = bWeightless;
		MinTexel = Texture.Width;
		MaxTexel = 0;
		for (int32 I = 0; I < Count; ++I)
		{
			bContiguous = bContiguous && First[size_t(I)] == First[0] + I;
			MinTexel = std::min({MinTexel, First[size_t(I)], Second[size_t(I)]});
			MaxTexel = std::max({MaxTexel, First[size_t(I)], Second[size_t(I)]});
		}
		for (int32 I = 0; I < Count; ++I)
		{
			Taps[size_t(I)].First = uint32(First[size_t(I)] - MinTexel) * 4;
			Taps[size_t(I)].Second = uint32(Second[size_t(I)] - MinTexel) * 4;
		}
		bAdjacentTaps = bBilinear;
		for (int32 I = 0; I < Count && bAdjacentTaps; ++I)
		{
			bAdjacentTaps = Taps[size_t(I)].Second == Taps[size_t(I)].First + 4 || (Taps[size_t(I)].Weights >> 16) == 0;
		}
		if (bBilinear)
		{
			WideWeights.resize(size_t(Count));
			for (int32 I = 0; I < Count; ++I)
			{
				std::fill(std::begin(WideWeights[size_t(I)].Lanes), std::end(WideWeights[size_t(I)].Lanes),
					Taps[size_t(I)].Weights);
			}
		}
	}
};

// Buffers of the fast path, kept between quads so a frame allocates nothing.
struct FFastScratch
{
	FColumnTable Columns;
	std::vector<uint16> Vertical;  // a row of texels blended between two texture rows, x 256
	std::vector<uint8> Staged;     // a row of source pixels made ready to combine (see StageRow)
};

FFastScratch& Scratch()
{
	thread_local FFastScratch Instance;
	return Instance;
}

// ---------------------------------------------------------------------------------
// Fast path: row kernels, scalar
// ---------------------------------------------------------------------------------
// Each kernel has one scalar and one SSE2 body that give the same bytes (the two bilinear
// passes an AVX2 body besides); StageRow serves both.

// A run of pixels in one flat colour (bytes in the target's order).
void FillScalar(uint8* Pixel, int32 Count, const uint8 Color[4])
{
	if (Color[3] == 255)
	{
		for (int32 I = 0; I < Count; ++I, Pixel += BytesPerPixel)
		{
			std::memcpy(Pixel, Color, BytesPerPixel);
		}
		return;
	}
	const uint32 A = Color[3];
	const uint32 Keep = 255 - A;
	const uint32 Premultiplied[4] = {Color[0] * A, Color[1] * A, Color[2] * A, A * 255};
	for (int32 I = 0; I < Count; ++I, Pixel += BytesPerPixel)
	{
		for (int C = 0; C < 4; ++C)
		{
			Pixel[C] = uint8(Div255(Premultiplied[C] + Pixel[C] * Keep));
		}
	}
}

// Source pixel I as the combine blends it: from Source on, or with Columns the texel of the
// row Source at column Columns[I]; swapped from B, G, R, A when bSwap; times the tint bytes
// unless Tint is null (white).
[[gnu::always_inline]] inline void SourcePixel(
	const uint8* Source, const int32* Columns, int32 I, bool bSwap, const uint8* Tint, uint32 S[4])
{
	const uint8* From = Source + size_t(Columns ? Columns[I] : I) * BytesPerPixel;
	S[0] = From[bSwap ? 2 : 0];
	S[1] = From[1];
	S[2] = From[bSwap ? 0 : 2];
	S[3] = From[3];
	if (Tint)
	{
		for (int C = 0; C < 4; ++C)
		{
			S[C] = Div255(S[C] * Tint[C]);
		}
	}
}

// Source pixels (swapped from B, G, R, A when bSwap), times the tint bytes unless Tint is
// null (white), blended over the run. The sources are the pixels from Source on, or, with
// Columns, the texels of the row Source at those columns. True when every pixel was simply
// replaced (a white tint over opaque texels), so the row is a copy of its source.
bool CombineScalar(uint8* Pixel, const uint8* Source, const int32* Columns, int32 Count, bool bSwap, const uint8* Tint)
{
	bool bAllReplaced = Tint == nullptr;
	for (int32 I = 0; I < Count; ++I, Pixel += BytesPerPixel)
	{
		uint32 S[4];
		SourcePixel(Source, Columns, I, bSwap, Tint, S);
		const uint32 A = S[3];
		if (A == 255)
		{
			Pixel[0] = uint8(S[0]);
			Pixel[1] = uint8(S[1]);
			Pixel[2] = uint8(S[2]);
			Pixel[3] = 255;
			continue;
		}
		bAllReplaced = false;
		if (A == 0)
		{
			continue;
		}
		const uint32 Keep = 255 - A;
		Pixel[0] = uint8(Div255(S[0] * A + Pixel[0] * Keep));
		Pixel[1] = uint8(Div255(S[1] * A + Pixel[1] * Keep));
		Pixel[2] = uint8(Div255(S[2] * A + Pixel[2] * Keep));
		Pixel[3] = uint8(Div255(A * 255 + Pixel[3] * Keep));
	}
	return bAllReplaced;
}

// What a row of source pixels holds once made ready, so rows that repeat it can be
// combined without looking at it again.
enum class EStagedRow : uint8
{
	Mixed,
	Opaque,      // every pixel replaces the target's: the row is a copy
	Transparent, // no pixel changes the target
};

// The pixels CombineScalar would blend for these arguments (texels gathered at Columns,
// swapped when bSwap, times Tint unless null), written to Out in the target's order: a
// combine of Out with no columns, swap or tint gives the same bytes as one of the texels.
EStagedRow StageRow(uint8* Out, const uint8* Source, const int32* Columns, int32 Count, bool bSwap, const uint8* Tint)
{
	uint32 AllAlpha = 255;
	uint32 AnyAlpha = 0;
	for (int32 I = 0; I < Count; ++I, Out += BytesPerPixel)
	{
		uint32 S[4];
		SourcePixel(Source, Columns, I, bSwap, Tint, S);
		for (int C = 0; C < 4; ++C)
		{
			Out[C] = uint8(S[C]);
		}
		AllAlpha &= S[3];
		AnyAlpha |= S[3];
	}
	return AllAlpha == 255 ? EStagedRow::Opaque : (AnyAlpha == 0 ? EStagedRow::Transparent : EStagedRow::Mixed);
}

// Texels texels of rows Top and Bottom blended by the row weight, x 256 (exact in 16 bits:
// at most 255 x 256), channels in the target's order.
void VerticalScalar(uint16* Out, const uint8* Top, const uint8* Bottom, int32 Texels, int32 Weight, bool bSwap)
{
	const uint32 TopWeight = uint32(WeightOne - Weight);
	for (int32 I = 0; I < Texels * BytesPerPixel; I += BytesPerPixel)
	{
		for (int C = 0; C < 4; ++C)
		{
			const int Memory = bSwap && C != 1 && C != 3 ? 2 - C : C;
			Out[I + C] = uint16(Top[I + Memory] * TopWeight + Bottom[I + Memory] * uint32(Weight));
		}
	}
}

// The full bilinear sum of one pixel's channel (x 65536, exact) from the vertical row.
[[gnu::always_inline]] inline uint32 BilinearSum(const uint16* Vertical, const FColumnTable& Table, int32 I, int C)
{
	const FColumnTable::FTaps& T = Table.Taps[size_t(I)];
	return Vertical[T.First + uint32(C)] * (T.Weights & 0xffff) + Vertical[T.Second + uint32(C)] * (T.Weights >> 16);
}

// Bilinear texels rounded to bytes (as the general path rounds an opaque texel) and
// combined over the run under a white tint; true when every pixel was replaced.
bool WhiteBilinearScalar(uint8* Pixel, const uint16* Vertical, const FColumnTable& Table, int32 Count)
{
	bool bAllReplaced = true;
	for (int32 I = 0; I < Count; ++I, Pixel += BytesPerPixel)
	{
		uint8 Texel[4];
		for (int C = 0; C < 4; ++C)
		{
			Texel[C] = uint8((BilinearSum(Vertical, Table, I, C) + 32768) >> 16);
		}
		bAllReplaced = CombineScalar(Pixel, Texel, nullptr, 1, false, nullptr) && bAllReplaced;
	}
	return bAllReplaced;
}

// Bilinear texels under a coloured tint: the general path's floating-point blend, fed
// the same exact sums.
void TintedBilinearScalar(uint8* Pixel, const uint16* Vertical, const FColumnTable& Table, int32 Count,
	const float Tint[4])
{
	for (int32 I = 0; I < Count; ++I, Pixel += BytesPerPixel)
	{
		float T[4];
		for (int C = 0; C < 4; ++C)
		{
			T[C] = float(BilinearSum(Vertical, Table, I, C)) * (1.f / 65536.f);
		}
		const float A = T[3] * Tint[3];
		if (A > 0.f)
		{
			Blend(Pixel, T[0] * Tint[0], T[1] * Tint[1], T[2] * Tint[2], A);
		}
	}
}

// ---------------------------------------------------------------------------------
// Fast path: row kernels, SSE2
// ---------------------------------------------------------------------------------
#if defined(__SSE2__)
// round(X / 255) in each 16-bit lane, X at most 65025: (X + 128) x 257 / 65536 is the
// scalar (Y + (Y >> 8)) >> 8 with Y = X + 128, in one multiply.
[[gnu::always_inline]] inline __m128i Div255Simd(__m128i X)
{
	return _mm_mulhi_epu16(_mm_add_epi16(X, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// B, G, R, A <-> R, G, B, A in every 32-bit pixel.
[[gnu::always_inline]] inline __m128i SwapRedBlue(__m128i P)
{
	const __m128i GreenAlpha = _mm_set1_epi32(int32(0xff00ff00u));
	const __m128i Low = _mm_set1_epi32(0xff);
	return _mm_or_si128(_mm_and_si128(P, GreenAlpha),
		_mm_or_si128(_mm_and_si128(_mm_srli_epi32(P, 16), Low), _mm_slli_epi32(_mm_and_si128(P, Low), 16)));
}

// Each pixel's alpha in all four 16-bit lanes of that pixel.
[[gnu::always_inline]] inline __m128i SpreadAlpha(__m128i Wide)
{
	return _mm_shufflehi_epi16(_mm_shufflelo_epi16(Wide, 0xff), 0xff);
}

// Opaque runs at least this long (pixels) are filled with the string store.
constexpr int32 MinStringStore = 256;

void FillSimd(uint8* Pixel, int32 Count, const uint8 Color[4])
{
	uint32 Packed = 0;
	std::memcpy(&Packed, Color, BytesPerPixel);
	int32 I = 0;
#if defined(__x86_64__)
	if (Color[3] == 255 && Count >= MinStringStore)
	{
		// The CPU's string store writes whole cache lines without reading them first, where
		// vector stores read every line before they write it: half the memory traffic.
		void* At = Pixel;
		size_t Left = size_t(Count);
		asm volatile("rep stosl" : "+D"(At), "+c"(Left) : "a"(Packed) : "memory");
		return;
	}
#endif
	if (Color[3] == 255)
	{
		const __m128i Four = _mm_set1_epi32(int32(Packed));
		for (; I + 4 <= Count; I += 4)
		{
			_mm_storeu_si128(reinterpret_cast<__m128i*>(Pixel + size_t(I) * BytesPerPixel), Four);
		}
	}
	else
	{
		const int16 A = int16(Color[3]);
		const __m128i Premultiplied = _mm_setr_epi16(int16(Color[0] * A), int16(Color[1] * A), int16(Color[2] * A),
			int16(255 * A), int16(Color[0] * A), int16(Color[1] * A), int16(Color[2] * A), int16(255 * A));
		const __m128i Keep = _mm_set1_epi16(int16(255 - A));
		const __m128i Zero = _mm_setzero_si128();
		for (; I + 4 <= Count; I += 4)
		{
			__m128i* At = reinterpret_cast<__m128i*>(Pixel + size_t(I) * BytesPerPixel);
			const __m128i D = _mm_loadu_si128(At);
			const __m128i Lo = Div255Simd(_mm_add_epi16(Premultiplied, _mm_mullo_epi16(_mm_unpacklo_epi8(D, Zero), Keep)));
			const __m128i Hi = Div255Simd(_mm_add_epi16(Premultiplied, _mm_mullo_epi16(_mm_unpackhi_epi8(D, Zero), Keep)));
			_mm_storeu_si128(At, _mm_packus_epi16(Lo, Hi));
		}
	}
	FillScalar(Pixel + size_t(I) * BytesPerPixel, Count - I, Color);
}

// Four source pixels (already in the target's order, tinted) over the pixels at At. True
// when all four simply replaced what was there.
[[gnu::always_inline]] inline bool CombineFour(uint8* At, __m128i S)
{
	const __m128i Zero = _mm_setzero_si128();
	const __m128i AlphaBytes = _mm_set1_epi32(int32(0xff000000u));
	const __m128i Alpha = _mm_and_si128(S, AlphaBytes);
	if (_mm_movemask_epi8(_mm_cmpeq_epi32(Alpha, AlphaBytes)) == 0xffff) [[likely]]
	{
		_mm_storeu_si128(reinterpret_cast<__m128i*>(At), S);
		return true;
	}
	if (_mm_movemask_epi8(_mm_cmpeq_epi32(Alpha, Zero)) == 0xffff)
	{
		return false;
	}
	// dst = (s a + d (255 - a)) / 255, and the alpha channel blends a x 255 the same way.
	const __m128i Max = _mm_set1_epi16(255);
	const __m128i D = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
	const __m128i Opaque = _mm_or_si128(S, AlphaBytes);
	const __m128i ALo = SpreadAlpha(_mm_unpacklo_epi8(S, Zero));
	const __m128i AHi = SpreadAlpha(_mm_unpackhi_epi8(S, Zero));
	const __m128i Lo = Div255Simd(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(Opaque, Zero), ALo),
		_mm_mullo_epi16(_mm_unpacklo_epi8(D, Zero), _mm_sub_epi16(Max, ALo))));
	const __m128i Hi = Div255Simd(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(Opaque, Zero), AHi),
		_mm_mullo_epi16(_mm_unpackhi_epi8(D, Zero), _mm_sub_epi16(Max, AHi))));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(At), _mm_packus_epi16(Lo, Hi));
	return false;
}

enum class ETintKind : uint8
{
	White,
	AlphaOnly, // white colour, alpha below 1: the colour channels stay as they are (x 255 / 255)
	Coloured,
};

// Four opaque source pixels over the pixels at At at one alpha for all (A and 255 - A in
// every 16-bit lane): the general combine without reading the alpha of each pixel.
[[gnu::always_inline]] inline void CombineFourAtAlpha(uint8* At, __m128i S, __m128i A, __m128i Keep)
{
	const __m128i Zero = _mm_setzero_si128();
	const __m128i D = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
	const __m128i Lo = Div255Simd(
		_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(S, Zero), A), _mm_mullo_epi16(_mm_unpacklo_epi8(D, Zero), Keep)));
	const __m128i Hi = Div255Simd(
		_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(S, Zero), A), _mm_mullo_epi16(_mm_unpackhi_epi8(D, Zero), Keep)));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(At), _mm_packus_epi16(Lo, Hi));
}

// Four source pixels: the next four from Source, or the texels at the next four columns.
template <bool bGather>
[[gnu::always_inline]] inline __m128i LoadFour(const uint8* Source, const int32* Columns, int32 I)
{
	if constexpr (bGather)
	{
		int32 T[4];
		for (int K = 0; K < 4; ++K)
		{
			std::memcpy(&T[K], Source + size_t(Columns[I + K]) * BytesPerPixel, BytesPerPixel);
		}
		return _mm_setr_epi32(T[0], T[1], T[2], T[3]);
	}
	else
	{
		return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + size_t(I) * BytesPerPixel));
	}
}

// The combine loop, one body per way of reading, channel order and kind of tint, so the
// loop itself has no choices left but the alpha tests.
template <bool bGather, bool bSwap, ETintKind Kind>
bool CombineSimdLoop(uint8* Pixel, const uint8* Source, const int32* Columns, int32 Count, const uint8* Tint)
{
	const __m128i Zero = _mm_setzero_si128();
	const __m128i AlphaBytes = _mm_set1_epi32(int32(0xff000000u));
	const __m128i TintWide = Kind == ETintKind::Coloured
								 ? _mm_setr_epi16(Tint[0], Tint[1], Tint[2], Tint[3], Tint[0], Tint[1], Tint[2], Tint[3])
								 : Zero;
	const __m128i TintAlpha = Kind == ETintKind::AlphaOnly ? _mm_set1_epi32(Tint[3]) : Zero;
	// An opaque texel under a tint of alpha alone blends at the tint's alpha: with
	// a = round(255 x t / 255) = t, the general combine's own products.
	const __m128i TintA = Kind == ETintKind::AlphaOnly ? _mm_set1_epi16(Tint[3]) : Zero;
	const __m128i TintKeep = Kind == ETintKind::AlphaOnly ? _mm_set1_epi16(int16(255 - Tint[3])) : Zero;
	const __m128i Colour = _mm_set1_epi32(0x00ffffff);
	bool bAllReplaced = Kind == ETintKind::White;
	int32 I = 0;
	for (; I + 4 <= Count; I += 4)
	{
		__m128i S = LoadFour<bGather>(Source, Columns, I);
		if constexpr (bSwap)
		{
			S = SwapRedBlue(S);
		}
		uint8* At = Pixel + size_t(I) * BytesPerPixel;
		if constexpr (Kind == ETintKind::AlphaOnly)
		{
			if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(S, AlphaBytes), AlphaBytes)) == 0xffff) [[likely]]
			{
				CombineFourAtAlpha(At, S, TintA, TintKeep);
				continue;
			}
			// round(a x tint / 255), the alpha byte alone, in 32-bit lanes.
			const __m128i A = _mm_add_epi32(_mm_madd_epi16(_mm_srli_epi32(S, 24), TintAlpha), _mm_set1_epi32(128));
			const __m128i Rounded = _mm_srli_epi32(_mm_add_epi32(A, _mm_srli_epi32(A, 8)), 8);
			S = _mm_or_si128(_mm_and_si128(S, Colour), _mm_slli_epi32(Rounded, 24));
		}
		else if constexpr (Kind == ETintKind::Coloured)
		{
			S = _mm_packus_epi16(Div255Simd(_mm_mullo_epi16(_mm_unpacklo_epi8(S, Zero), TintWide)),
				Div255Simd(_mm_mullo_epi16(_mm_unpackhi_epi8(S, Zero), TintWide)));
		}
		bAllReplaced = CombineFour(At, S) && bAllReplaced;
	}
	const bool bTailReplaced = CombineScalar(Pixel + size_t(I) * BytesPerPixel,
		bGather ? Source : Source + size_t(I) * BytesPerPixel, bGather ? Columns + I : nullptr, Count - I, bSwap, Tint);
	return bAllReplaced && bTailReplaced;
}

template <bool bGather>
bool CombineSimdOf(uint8* Pixel, const uint8* Source, const int32* Columns, int32 Count, bool bSwap, const uint8* Tint)
{
	if (!Tint)
	{
		return bSwap ? CombineSimdLoop<bGather, true, ETintKind::White>(Pixel, Source, Columns, Count, Tint)
					 : CombineSimdLoop<bGather, false, ETintKind::White>(Pixel, Source, Columns, Count, Tint);
	}
	if (Tint[0] == 255 && Tint[1] == 255 && Tint[2] == 255)
	{
		return bSwap ? CombineSimdLoop<bGather, true, ETintKind::AlphaOnly>(Pixel, Source, Columns, Count, Tint)
					 : CombineSimdLoop<bGather, false, ETintKind::AlphaOnly>(Pixel, Source, Columns, Count, Tint);
	}
	return bSwap ? CombineSimdLoop<bGather, true, ETintKind::Coloured>(Pixel, Source, Columns, Count, Tint)
				 : CombineSimdLoop<bGather, false, ETintKind::Coloured>(Pixel, Source, Columns, Count, Tint);
}

bool CombineSimd(uint8* Pixel, const uint8* Source, const int32* Columns, int32 Count, bool bSwap, const uint8* Tint)
{
	return Columns ? CombineSimdOf<true>(Pixel, Source, Columns, Count, bSwap, Tint)
				   : CombineSimdOf<false>(Pixel, Source, Columns, Count, bSwap, Tint);
}

void VerticalSimd(uint16* Out, const uint8* Top, const uint8* Bottom, int32 Texels, int32 Weight, bool bSwap)
{
	const __m128i Zero = _mm_setzero_si128();
	const __m128i TopWeight = _mm_set1_epi16(int16(WeightOne - Weight));
	const __m128i BottomWeight = _mm_set1_epi16(int16(Weight));
	// Swapping channels 0 and 2 of each pixel's four lanes.
	constexpr int Swap = _MM_SHUFFLE(3, 0, 1, 2);
	int32 I = 0;
	for (; I + 4 <= Texels; I += 4)
	{
		const __m128i T = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Top + size_t(I) * BytesPerPixel));
		const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bottom + size_t(I) * BytesPerPixel));
		__m128i Lo = _mm_add_epi16(
			_mm_mullo_epi16(_mm_unpacklo_epi8(T, Zero), TopWeight), _mm_mullo_epi16(_mm_unpacklo_epi8(B, Zero), BottomWeight));
		__m128i Hi = _mm_add_epi16(
			_mm_mullo_epi16(_mm_unpackhi_epi8(T, Zero), TopWeight), _mm_mullo_epi16(_mm_unpackhi_epi8(B, Zero), BottomWeight));
		if (bSwap)
		{
			Lo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(Lo, Swap), Swap);
			Hi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(Hi, Swap), Swap);
		}
		_mm_storeu_si128(reinterpret_cast<__m128i*>(Out + size_t(I) * 4), Lo);
		_mm_storeu_si128(reinterpret_cast<__m128i*>(Out + size_t(I) * 4 + 8), Hi);
	}
	VerticalScalar(Out + size_t(I) * 4, Top + size_t(I) * BytesPerPixel, Bottom + size_t(I) * BytesPerPixel, Texels - I,
		Weight, bSwap);
}

// The full bilinear sums of one pixel (x 65536, exact, four 32-bit lanes). The vertical
// values reach 65280, beyond a signed 16-bit product, so both taps are taken less 32768
// and the 32768 x 256 this drops is added back.
// Taken less that 32768 x 256 (BilinearDropped): the caller adds it back with its own
// rounding in one step.
constexpr int32 BilinearDropped = 32768 * WeightOne;
[[gnu::always_inline]] inline __m128i BilinearSumsLessDroppedSimd(
	const uint16* Vertical, const FColumnTable::FTaps* Taps, const FColumnTable::FWideWeights* Weights, int32 I)
{
	const __m128i Bias = _mm_set1_epi16(int16(0x8000));
	const FColumnTable::FTaps& T = Taps[I];
	const __m128i A = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(Vertical + T.First));
	const __m128i B = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(Vertical + T.Second));
	const __m128i Pairs = _mm_xor_si128(_mm_unpacklo_epi16(A, B), Bias);
	return _mm_madd_epi16(Pairs, _mm_load_si128(reinterpret_cast<const __m128i*>(Weights + I)));
}

// The last pixels of a run (from From on, fewer than four), as WhiteBilinearScalar draws
// them; Pixel is the run's first pixel.
bool WhiteBilinearTail(uint8* Pixel, const uint16* Vertical, const FColumnTable& Table, int32 From, int32 Count)
{
	if (From >= Count)
	{
		return true;
	}
	uint8 Tail[4 * BytesPerPixel];
	for (int32 J = From; J < Count; ++J)
	{
		for (int C = 0; C < 4; ++C)
		{
			Tail[(J - From) * 4 + C] = uint8((BilinearSum(Vertical, Table, J, C) + 32768) >> 16);
		}
	}
	return CombineScalar(Pixel + size_t(From) * BytesPerPixel, Tail, nullptr, Count - From, false, nullptr);
}

// Bilinear texels rounded to bytes and, the tint being white, combined straight over the
// run (no staging); true when every pixel was replaced.
bool WhiteBilinearSimd(uint8* Pixel, const uint16* Vertical, const FColumnTable& Table, int32 Count)
{
	// The dropped part back and half a level, so the shift rounds.
	const __m128i Restore = _mm_set1_epi32(BilinearDropped + 32768);
	const FColumnTable::FTaps* Taps = Table.Taps.data();
	const FColumnTable::FWideWeights* Weights = Table.WideWeights.data();
	bool bAllReplaced = true;
	int32 I = 0;
	for (; I + 4 <= Count; I += 4)
	{
		__m128i P[4];
		for (int K = 0; K < 4; ++K)
		{
			P[K] = _mm_srli_epi32(_mm_add_epi32(BilinearSumsLessDroppedSimd(Vertical, Taps, Weights, I + K), Restore), 16);
		}
		const __m128i Bytes = _mm_packus_epi16(_mm_packs_epi32(P[0], P[1]), _mm_packs_epi32(P[2], P[3]));
		bAllReplaced = CombineFour(Pixel + size_t(I) * BytesPerPixel, Bytes) && bAllReplaced;
	}
	return WhiteBilinearTail(Pixel, Vertical, Table, I, Count) && bAllReplaced;
}

// The scalar blend, four channels a lane: the same products and sums in the same order,
// so the same bytes.
void TintedBilinearSimd(uint8* Pixel, const uint16* Vertical, const FColumnTable& Table, int32 Count,
	const float Tint[4])
{
	const __m128 TintLanes = _mm_loadu_ps(Tint);
	const __m128 Scale = _mm_set1_ps(1.f / 65536.f);
	const __m128 ColourLanes = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
	const __m128 One = _mm_set1_ps(1.f);
	const __m128 Half = _mm_set1_ps(0.5f);
	const __m128i Zero = _mm_setzero_si128();
	const __m128i Restore = _mm_set1_epi32(BilinearDropped);
	const FColumnTable::FTaps* Taps = Table.Taps.data();
	const FColumnTable::FWideWeights* Weights = Table.WideWeights.data();
	for (int32 I = 0; I < Count; ++I, Pixel += BytesPerPixel)
	{
		const __m128i Sums = _mm_add_epi32(BilinearSumsLessDroppedSimd(Vertical, Taps, Weights, I), Restore);
		const __m128 S = _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(Sums), Scale), TintLanes);
		const __m128 A = _mm_shuffle_ps(S, S, _MM_SHUFFLE(3, 3, 3, 3));
		const float Alpha255 = _mm_cvtss_f32(A);
		if (!(Alpha255 > 0.f))
		{
			continue;
		}
		__m128 Out = S;
		if (!(Alpha255 >= 255.f))
		{
			int32 Packed = 0;
			std::memcpy(&Packed, Pixel, BytesPerPixel);
			const __m128 D = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(Packed), Zero), Zero));
			const __m128 Alpha = _mm_mul_ps(A, _mm_set1_ps(1.f / 255.f));
			const __m128 Keep = _mm_sub_ps(One, Alpha);
			// Colour lanes take the source times alpha, the alpha lane the source alpha itself.
			const __m128 Factor = _mm_or_ps(_mm_and_ps(ColourLanes, Alpha), _mm_andnot_ps(ColourLanes, One));
			Out = _mm_add_ps(_mm_mul_ps(S, Factor), _mm_mul_ps(D, Keep));
		}
		const __m128i Rounded = _mm_cvttps_epi32(_mm_add_ps(Out, Half));
		const int32 Bytes = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(Rounded, Zero), Zero));
		std::memcpy(Pixel, &Bytes, BytesPerPixel);
	}
}
#endif

// ---------------------------------------------------------------------------------
// Fast path: row kernels, AVX2 (the two bilinear passes, where SSE2 keeps the CPU busier
// with arithmetic than with memory)
// ---------------------------------------------------------------------------------
#if defined(FUZZLE_RASTER_AVX2)
// VerticalSimd on twice the lanes: the same products and sums, so the same values.
[[gnu::target("avx2")]] void VerticalAvx2(
	uint16* Out, const uint8* Top, const uint8* Bottom, int32 Texels, int32 Weight, bool bSwap)
{
	const __m256i TopWeight = _mm256_set1_epi16(int16(WeightOne - Weight));
	const __m256i BottomWeight = _mm256_set1_epi16(int16(Weight));
	constexpr int Swap = _MM_SHUFFLE(3, 0, 1, 2);
	int32 I = 0;
	for (; I + 4 <= Texels; I += 4)
	{
		const __m256i T =
			_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Top + size_t(I) * BytesPerPixel)));
		const __m256i B =
			_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Bottom + size_t(I) * BytesPerPixel)));
		__m256i V = _mm256_add_epi16(_mm256_mullo_epi16(T, TopWeight), _mm256_mullo_epi16(B, BottomWeight));
		if (bSwap)
		{
			V = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(V, Swap), Swap);
		}
		_mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + size_t(I) * 4), V);
	}
	VerticalScalar(Out + size_t(I) * 4, Top + size_t(I) * BytesPerPixel, Bottom + size_t(I) * BytesPerPixel, Texels - I,
		Weight, bSwap);
}

// The sums of pixels I and I + 1 with taps side by side, rounded to levels: pixel I in
// the low lane.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i TwoAdjacentAvx2(const uint16* Vertical,
	const FColumnTable::FTaps* Taps, const FColumnTable::FWideWeights* Weights, int32 I, __m256i Bias, __m256i Restore)
{
	const __m128i First = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Vertical + Taps[I].First));
	const __m128i Next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Vertical + Taps[I + 1].First));
	const __m256i Both = _mm256_inserti128_si256(_mm256_castsi128_si256(First), Next, 1);
	const __m256i Pairs = _mm256_xor_si256(_mm256_unpacklo_epi16(Both, _mm256_srli_si256(Both, 8)), Bias);
	const __m256i Sums = _mm256_madd_epi16(Pairs, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Weights + I)));
	return _mm256_srli_epi32(_mm256_add_epi32(Sums, Restore), 16);
}

// WhiteBilinearSimd two pixels a register, for taps side by side: the same sums, so the
// same bytes.
[[gnu::target("avx2")]] bool WhiteBilinearAdjacentAvx2(
	uint8* Pixel, const uint16* Vertical, const FColumnTable& Table, int32 Count)
{
	const __m256i Bias = _mm256_set1_epi16(int16(0x8000));
	const __m256i Restore = _mm256_set1_epi32(BilinearDropped + 32768);
	const FColumnTable::FTaps* Taps = Table.Taps.data();
	const FColumnTable::FWideWeights* Weights = Table.WideWeights.data();
	const __m128i AlphaBytes = _mm_set1_epi32(int32(0xff000000u));
	bool bAllReplaced = true;
	int32 I = 0;
	for (; I + 4 <= Count; I += 4)
	{
		// Low lane: pixels 0 and 2; high lane: 1 and 3.
		const __m256i Words = _mm256_packs_epi32(TwoAdjacentAvx2(Vertical, Taps, Weights, I, Bias, Restore),
			TwoAdjacentAvx2(Vertical, Taps, Weights, I + 2, Bias, Restore));
		const __m256i Bytes = _mm256_packus_epi16(Words, Words);
		const __m128i Four = _mm_unpacklo_epi32(_mm256_castsi256_si128(Bytes), _mm256_extracti128_si256(Bytes, 1));
		uint8* At = Pixel + size_t(I) * BytesPerPixel;
		if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(Four, AlphaBytes), AlphaBytes)) == 0xffff) [[likely]]
		{
			_mm_storeu_si128(reinterpret_cast<__m128i*>(At), Four);
			continue;
		}
		bAllReplaced = CombineFour(At, Four) && bAllReplaced;
	}
	return WhiteBilinearTail(Pixel, Vertical, Table, I, Count) && bAllReplaced;
}

bool WhiteBilinearAvx2(uint8* Pixel, const uint16* Vertical, const FColumnTable& Table, int32 Count)
{
	return Table.bAdjacentTaps ? WhiteBilinearAdjacentAvx2(Pixel, Vertical, Table, Count)
							   : WhiteBilinearSimd(Pixel, Vertical, Table, Count);
}

bool HasAvx2()
{
	static const bool bHas = __builtin_cpu_supports("avx2");
	return bHas;
}
#endif

// ---------------------------------------------------------------------------------
// Fast path: the row driver
// ---------------------------------------------------------------------------------

struct FFastKernels
{
	void (*Fill)(uint8*, int32, const uint8*);
	bool (*Combine)(uint8*, const uint8*, const int32*, int32, bool, const uint8*);
	void (*Vertical)(uint16*, const uint8*, const uint8*, int32, int32, bool);
	bool (*WhiteBilinear)(uint8*, const uint16*, const FColumnTable&, int32);
	void (*TintedBilinear)(uint8*, const uint16*, const FColumnTable&, int32, const float*);
};

FFastKernels Kernels(ERasterizerPath Path)
{
#if defined(__SSE2__)
	if (Path == ERasterizerPath::Fast)
	{
		FFastKernels Out{&FillSimd, &CombineSimd, &VerticalSimd, &WhiteBilinearSimd, &TintedBilinearSimd};
#if defined(FUZZLE_RASTER_AVX2)
		if (HasAvx2())
		{
			Out.Vertical = &VerticalAvx2;
			Out.WhiteBilinear = &WhiteBilinearAvx2;
		}
#endif
		return Out;
	}
#endif
	return {&FillScalar, &CombineScalar, &VerticalScalar, &WhiteBilinearScalar, &TintedBilinearScalar};
}

// One quad's textured rows through the fast path. A row that samples the same texture
// rows as the row above, and that row was a plain copy of its texels, is a copy of it.
class FFastTextureRows
{
public:
	// bInStage: rows repeat texture rows (the quad is enlarged at least twice in height), so
	// a texture row made ready once can serve every row that samples it.
	FFastTextureRows(const FFastKernels& InKernels, const FQuadTexture& InTexture, bool bInSwap, const FQuadColor& InColor,
		bool bInStage)
		: K(InKernels)
		, Texture(InTexture)
		, bSwap(bInSwap)
		, Color(InColor)
		, bStage(bInStage)
		, bColouredTint(!(InColor.Bytes[0] == 255 && InColor.Bytes[1] == 255 && InColor.Bytes[2] == 255))
		, S(Scratch())
	{
	}

	void Row(uint8* Pixel, int32 FirstCol, int32 Count, double U, double Du, double V)
	{
		FColumnTable& Table = S.Columns;
		if (!Table.Matches(Texture, Count, U, Du))
		{
			Table.Build(Texture, Count, U, Du);
			bLastReplaced = false;
			StagedTop = -1;
		}
		int32 Top = 0, Bottom = 0, Weight = 0;
		const float Value = float(V) * float(Texture.Height);
		if (Texture.bBilinear)
		{
			Neighbours(Value, Texture.Height, Top, Bottom, Weight);
			FoldWholeWeight(Top, Bottom, Weight);
		}
		else
		{
			Top = Bottom = ClampIndex(Value, Texture.Height);
		}
		if (bLastReplaced && LastPixel && LastFirstCol == FirstCol && Top == LastTop && Bottom == LastBottom &&
			Weight == LastWeight)
		{
			std::memcpy(Pixel, LastPixel, size_t(Count) * BytesPerPixel);
			LastPixel = Pixel;
			return;
		}
		LastFirstCol = FirstCol;
		LastTop = Top;
		LastBottom = Bottom;
		LastWeight = Weight;
		LastPixel = Pixel;
		const uint8* Tint = Color.bWhite ? nullptr : Color.Bytes;
		const uint8* TopRow = TexelAt(Texture, 0, Top);
		const bool bTexelsThemselves = !Texture.bBilinear || (Table.bWeightless && Weight == 0);
		// Staging pays where a coloured tint multiplies every texel before it blends, as on
		// the many small enlarged quads of text (white and alpha-only tints have cheaper
		// kernels of their own, and an opaque white row is copied from the row above).
		if (bTexelsThemselves && bStage && bColouredTint)
		{
			if (StagedTop != Top)
			{
				S.Staged.resize(size_t(Count) * BytesPerPixel);
				const uint8* From = Table.bContiguous ? TopRow + size_t(Table.First[0]) * BytesPerPixel : TopRow;
				Staged = StageRow(S.Staged.data(), From, Table.bContiguous ? nullptr : Table.First.data(), Count, bSwap, Tint);
				StagedTop = Top;
			}
			bLastReplaced = false; // the row above is not read again: the staged row stands in
			if (Staged == EStagedRow::Opaque)
			{
				std::memcpy(Pixel, S.Staged.data(), size_t(Count) * BytesPerPixel);
			}
			else if (Staged == EStagedRow::Mixed)
			{
				K.Combine(Pixel, S.Staged.data(), nullptr, Count, false, nullptr);
			}
			return;
		}
		if (bTexelsThemselves)
		{
			// Nearest (or bilinear hitting texel centres): the texels themselves.
			bLastReplaced = Table.bContiguous
								? K.Combine(Pixel, TopRow + size_t(Table.First[0]) * BytesPerPixel, nullptr, Count, bSwap, Tint)
								: K.Combine(Pixel, TopRow, Table.First.data(), Count, bSwap, Tint);
			return;
		}
		const int32 Texels = Table.MaxTexel - Table.MinTexel + 1;
		S.Vertical.resize(size_t(Texels + 1) * 4); // the texel to spare
		const size_t FirstTexel = size_t(Table.MinTexel) * BytesPerPixel;
		K.Vertical(S.Vertical.data(), TopRow + FirstTexel, TexelAt(Texture, 0, Bottom) + FirstTexel, Texels, Weight, bSwap);
		if (Color.bWhite)
		{
			bLastReplaced = K.WhiteBilinear(Pixel, S.Vertical.data(), Table, Count);
			return;
		}
		K.TintedBilinear(Pixel, S.Vertical.data(), Table, Count, Color.Tint);
		bLastReplaced = false;
	}

private:
	const FFastKernels& K;
	const FQuadTexture& Texture;
	const bool bSwap;
	const FQuadColor& Color;
	const bool bStage;
	const bool bColouredTint;
	FFastScratch& S;
	int32 StagedTop = -1; // the texture row in S.Staged, or -1
	EStagedRow Staged = EStagedRow::Mixed;
	bool bLastReplaced = false;
	const uint8* LastPixel = nullptr;
	int32 LastFirstCol = 0;
	int32 LastTop = -1;
	int32 LastBottom = -1;
	int32 LastWeight = -1;
};
}

namespace
{
// The columns whose centres lie in [Left, Right), within the target.
int32 FirstColumn(double Left)
{
	return int32(std::max(0.0, std::ceil(Left - 0.5)));
}

int32 EndColumn(double Right, int32 Width)
{
	return int32(std::min(double(Width), std::ceil(Right - 0.5)));
}
}

void SetRasterizerPath(ERasterizerPath Path)
{
	ActivePath = Path;
}

ERasterizerPath GetRasterizerPath()
{
	return ActivePath;
}

void RasterizeQuad(const FRgbaImageView& Target, const FQuadVertex Corners[4], const FQuadTexture* Texture,
	FPixelRgba Color)
{
	RasterizeQuadRows(Target, Corners, Texture, Color, 0, Target.Height);
}

void RasterizeQuadRows(const FRgbaImageView& Target, const FQuadVertex Corners[4], const FQuadTexture* Texture,
	FPixelRgba Color, int32 FromRow, int32 ToRow)
{
	if (!Target.Pixels || Target.Width <= 0 || Target.Height <= 0)
	{
		return;
	}
	if (Texture && (!Texture->Pixels || Texture->Width <= 0 || Texture->Height <= 0))
	{
		return;
	}
	if (Color.A == 0)
	{
		return; // fully transparent
	}
	double MinY = 0.0;
	double MaxY = 0.0;
	for (int I = 0; I < 4; ++I)
	{
		if (!std::isfinite(Corners[I].X) || !std::isfinite(Corners[I].Y) || !std::isfinite(Corners[I].U) ||
			!std::isfinite(Corners[I].V))
		{
			return;
		}
		MinY = I == 0 ? Corners[I].Y : std::min(MinY, double(Corners[I].Y));
		MaxY = I == 0 ? Corners[I].Y : std::max(MaxY, double(Corners[I].Y));
	}

	// Texture coordinates are affine in the screen position: solved from corners 0, 1, 3.
	// (Every quad drawn is a parallelogram, on which the GPU's two triangles agree.)
	const double E1x = double(Corners[1].X) - Corners[0].X;
	const double E1y = double(Corners[1].Y) - Corners[0].Y;
	const double E2x = double(Corners[3].X) - Corners[0].X;
	const double E2y = double(Corners[3].Y) - Corners[0].Y;
	const double Det = E1x * E2y - E1y * E2x;
	if (!(std::fabs(Det) > 1e-12))
	{
		return;
	}
	const double DuS = double(Corners[1].U) - Corners[0].U;
	const double DuT = double(Corners[3].U) - Corners[0].U;
	const double DvS = double(Corners[1].V) - Corners[0].V;
	const double DvT = double(Corners[3].V) - Corners[0].V;
	// Derivatives of s and t (the position along edges 0-1 and 0-3) per screen pixel.
	const double SdX = E2y / Det;
	const double SdY = -E2x / Det;
	const double TdX = -E1y / Det;
	const double TdY = E1x / Det;
	const double UdX = SdX * DuS + TdX * DuT;
	const double VdX = SdX * DvS + TdX * DvT;

	const FQuadColor QuadColor = MakeQuadColor(Color, Target.bBgra);
	const bool bSwap = Texture && Texture->bBgra != Target.bBgra;
	const ERasterizerPath Path = ActivePath;
	const bool bFast = Path != ERasterizerPath::General;
	const FFastKernels FastKernels = Kernels(Path);
	// A row of an unturned quad samples one texture row: the fast path's case.
	const bool bFastTexture = bFast && Texture && VdX == 0.0;
	std::optional<FFastTextureRows> FastRows;
	if (bFastTexture)
	{
		// Texture rows a screen row moves down by.
		const double VdY = SdY * DvS + TdY * DvT;
		FastRows.emplace(FastKernels, *Texture, bSwap, QuadColor, std::fabs(VdY) * Texture->Height <= 0.5);
	}

	// An unturned quad (sides along the axes): its two upright sides cut every row it
	// covers at their own x, so every row spans the same columns.
	const FQuadVertex* C = Corners;
	const bool bUnturned = (C[0].Y == C[1].Y && C[1].X == C[2].X && C[2].Y == C[3].Y && C[3].X == C[0].X) ||
						   (C[0].X == C[1].X && C[1].Y == C[2].Y && C[2].X == C[3].X && C[3].Y == C[0].Y);
	double UnturnedLeft = 0.0;
	double UnturnedRight = 0.0;
	for (int I = 0; I < 4 && bUnturned; ++I)
	{
		UnturnedLeft = I == 0 ? C[I].X : std::min(UnturnedLeft, double(C[I].X));
		UnturnedRight = I == 0 ? C[I].X : std::max(UnturnedRight, double(C[I].X));
	}
	const int32 UnturnedFirstCol = FirstColumn(UnturnedLeft);
	const int32 UnturnedEndCol = EndColumn(UnturnedRight, Target.Width);

	// Each row is drawn from the quad alone (the fast path's row above only saves work it
	// would do again), so the rows kept to a band come out as when the quad is drawn whole.
	const int32 FirstRow = std::max({0, FromRow, int32(std::max(-1.0, std::ceil(MinY - 0.5)))});
	const int32 EndRow = int32(std::min({double(Target.Height), double(ToRow), std::ceil(MaxY - 0.5)}));
	for (int32 Row = FirstRow; Row < EndRow; ++Row)
	{
		const double Cy = Row + 0.5;
		double Left = UnturnedLeft;
		double Right = UnturnedRight;
		int Crossings = bUnturned ? 2 : 0;
		for (int I = 0; I < 4 && !bUnturned; ++I)
		{
			const FQuadVertex& A = Corners[I];
			const FQuadVertex& B = Corners[(I + 1) % 4];
			// Half-open in y, so a corner on this row's centre counts once.
			const bool bCrosses = (A.Y <= Cy && Cy < B.Y) || (B.Y <= Cy && Cy < A.Y);
			if (!bCrosses)
			{
				continue;
			}
			const double X = A.X + (Cy - A.Y) * (double(B.X) - A.X) / (double(B.Y) - A.Y);
			Left = Crossings == 0 ? X : std::min(Left, X);
			Right = Crossings == 0 ? X : std::max(Right, X);
			++Crossings;
		}
		if (Crossings < 2)
		{
			continue;
		}
		const int32 FirstCol = bUnturned ? UnturnedFirstCol : FirstColumn(Left);
		const int32 EndCol = bUnturned ? UnturnedEndCol : EndColumn(Right, Target.Width);
		if (FirstCol >= EndCol)
		{
			continue;
		}
		const int32 Count = EndCol - FirstCol;
		uint8* Pixel = Target.Pixels + size_t(Row) * size_t(Target.Pitch) + size_t(FirstCol) * BytesPerPixel;
		if (!Texture)
		{
			FastKernels.Fill(Pixel, Count, QuadColor.Bytes);
			continue;
		}
		const double Dx = FirstCol + 0.5 - Corners[0].X;
		const double Dy = Cy - Corners[0].Y;
		const double S = Dx * SdX + Dy * SdY;
		const double T = Dx * TdX + Dy * TdY;
		const double U = Corners[0].U + S * DuS + T * DuT;
		const double V = Corners[0].V + S * DvS + T * DvT;
		if (FastRows)
		{
			FastRows->Row(Pixel, FirstCol, Count, U, UdX, V);
		}
		else if (Texture->bBilinear)
		{
			GeneralTextureSpan<true>(Pixel, Count, *Texture, bSwap, U, V, UdX, VdX, QuadColor);
		}
		else
		{
			GeneralTextureSpan<false>(Pixel, Count, *Texture, bSwap, U, V, UdX, VdX, QuadColor);
		}
	}
}
