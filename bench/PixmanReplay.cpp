/*
 * Turns a recorded draw list into pixman operations, then composites them. Prepare drops
 * degenerate, invisible and off-target calls and settles all geometry, masks and transforms, so
 * that Run only fills and composites and can repeat the same list. The operations hold plain
 * pointers: solid images live until the next Prepare, texture images and their pixels until the
 * destructor. Colours are premultiplied throughout, and only GetPixel turns them back.
 */
#include "PixmanReplay.h"

#include "engine/sdl/SdlCanvasSink.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 OpaqueBlack = 0xff000000u;

// Rounds to nearest: C = 3 at A = 128 is 384 / 255 = 1.51 and gives 2. The result never exceeds A,
// as a premultiplied channel must not.
uint32 Premultiply(uint8 C, uint8 A)
{
	return (uint32(C) * A + 127) / 255;
}

pixman_color_t PremultipliedColor(const uint8 Rgba[4])
{
	// pixman's colours have 16 bits a channel; times 257 maps 255 to exactly 65535. Premultiplying
	// at 8 bits first gives solids the same rounding as texels.
	const auto Wide = [&](uint8 C) { return uint16(Premultiply(C, Rgba[3]) * 257); };
	return pixman_color_t{Wide(Rgba[0]), Wide(Rgba[1]), Wide(Rgba[2]), uint16(Rgba[3] * 257)};
}

// The pixels whose centres lie in [Low, High).
void CoveredRange(double Low, double High, int32 Size, int32& OutFirst, int32& OutEnd)
{
	// Half-open, so two quads sharing an edge never both cover a pixel: 10.5 to 12.5 gives pixels
	// 10 and 11. Clamping leaves an empty range for a span outside the target.
	OutFirst = int32(std::clamp(std::ceil(Low - 0.5), 0.0, double(Size)));
	OutEnd = int32(std::clamp(std::ceil(High - 0.5), 0.0, double(Size)));
}

pixman_point_fixed_t FixedPoint(const FQuadVertex& V)
{
	return pixman_point_fixed_t{pixman_double_to_fixed(V.X), pixman_double_to_fixed(V.Y)};
}
}

FPixmanReplay::FPixmanReplay(int32 InWidth, int32 InHeight)
	: Width(InWidth)
	, Height(InHeight)
	, Pixels(size_t(InWidth) * size_t(InHeight))
{
	// The image borrows Pixels, which must therefore never be resized while Target lives. The
	// stride here is in bytes.
	Target = pixman_image_create_bits(PIXMAN_a8r8g8b8, Width, Height, Pixels.data(), Width * 4);
}

FPixmanReplay::FPixmanReplay(int32 InWidth, int32 InHeight, const TArray<FCanvasDrawCall>& Calls)
	: FPixmanReplay(InWidth, InHeight)
{
	Prepare(Calls);
}

void FPixmanReplay::Prepare(const TArray<FCanvasDrawCall>& Calls)
{
	// The operations go first, since they point at the solids released next.
	Ops.clear();
	for (pixman_image_t* Image : Solids)
	{
		pixman_image_unref(Image);
	}
	Solids.clear();
	TurnedQuads = 0;
	for (const FCanvasDrawCall& Call : Calls)
	{
		FOp Op;
		FQuadVertex Corners[4];
		FPixelRgba Color;
		if (Call.Kind == FCanvasDrawCall::EKind::Rect)
		{
			const FCanvasRectCall& R = Call.Rect;
			// Written as a negated test so that NaN is dropped along with zero and negative sizes.
			if (!(R.W > 0.f) || !(R.H > 0.f))
			{
				continue;
			}
			// Opposite corners are enough: a rect has no texture mapping and is never turned.
			Corners[0] = {R.X, R.Y, 0, 0};
			Corners[2] = {R.X + R.W, R.Y + R.H, 0, 0};
			Color = FSdlCanvasSink::EncodeColor(R.Color);
		}
		else
		{
			const FCanvasTextureCall& T = Call.Texture;
			if (!T.Texture || !(T.W * T.Scale > 0.f) || !(T.H * T.Scale > 0.f))
			{
				continue;
			}
			ComputeTextureQuad(T, Corners);
			Color = FSdlCanvasSink::EncodeColor(T.Tint);
			Op.bTextured = true;
			Op.bTurned = T.Rotation != 0.f;
		}
		if (Color.A == 0)
		{
			continue;
		}
		const uint8 Rgba[4] = {Color.R, Color.G, Color.B, Color.A};
		if (!Op.bTextured)
		{
			Op.Source = Solid(Rgba);
		}
		else
		{
			Op.Source = TextureImage(*Call.Texture.Texture);
			if (Color.R != 255 || Color.G != 255 || Color.B != 255)
			{
				Op.Mask = Solid(Rgba);
				pixman_image_set_component_alpha(Op.Mask, 1);
			}
			else if (Color.A != 255)
			{
				// Without component alpha, the mask's alpha scales all four premultiplied source
				// channels alike.
				Op.Mask = Solid(Rgba);
			}
			// Target pixel -> texel: the affine map through corners 0, 1 and 3.
			const double TexW = Call.Texture.Texture->Blueprint_GetSizeX();
			const double TexH = Call.Texture.Texture->Blueprint_GetSizeY();
			const double E1x = double(Corners[1].X) - Corners[0].X, E1y = double(Corners[1].Y) - Corners[0].Y;
			const double E2x = double(Corners[3].X) - Corners[0].X, E2y = double(Corners[3].Y) - Corners[0].Y;
			const double Det = E1x * E2y - E1y * E2x;
			// Parallel or vanishing edges have no inverse map. A mask already made for this call
			// stays in Solids and is released with the rest.
			if (!(std::fabs(Det) > 1e-12))
			{
				continue;
			}
			// S and T run from 0 to 1 along the edges from corner 0 to corners 1 and 3; these are
			// their slopes per target pixel. Example: a 100-texel-wide texture, U 0 to 1, on an
			// upright quad 200 wide at X = 50 gives m[0][0] = 0.5 and m[0][2] = -25, so X = 50
			// reads texel 0 and X = 250 texel 100.
			const double SdX = E2y / Det, SdY = -E2x / Det, TdX = -E1y / Det, TdY = E1x / Det;
			const double DuS = double(Corners[1].U) - Corners[0].U, DuT = double(Corners[3].U) - Corners[0].U;
			const double DvS = double(Corners[1].V) - Corners[0].V, DvT = double(Corners[3].V) - Corners[0].V;
			pixman_f_transform_t F;
			F.m[0][0] = TexW * (SdX * DuS + TdX * DuT);
			F.m[0][1] = TexW * (SdY * DuS + TdY * DuT);
			F.m[0][2] = TexW * Corners[0].U - F.m[0][0] * Corners[0].X - F.m[0][1] * Corners[0].Y;
			F.m[1][0] = TexH * (SdX * DvS + TdX * DvT);
			F.m[1][1] = TexH * (SdY * DvS + TdY * DvT);
			F.m[1][2] = TexH * Corners[0].V - F.m[1][0] * Corners[0].X - F.m[1][1] * Corners[0].Y;
			F.m[2][0] = 0.0;
			F.m[2][1] = 0.0;
			F.m[2][2] = 1.0;
			pixman_transform_from_pixman_f_transform(&Op.Transform, &F);
		}
		if (Op.bTurned)
		{
			++TurnedQuads;
			Op.Triangles[0] = {FixedPoint(Corners[0]), FixedPoint(Corners[1]), FixedPoint(Corners[2])};
			Op.Triangles[1] = {FixedPoint(Corners[0]), FixedPoint(Corners[2]), FixedPoint(Corners[3])};
		}
		else
		{
			int32 X1 = 0, Y1 = 0;
			CoveredRange(std::min(Corners[0].X, Corners[2].X), std::max(Corners[0].X, Corners[2].X), Width, Op.X, X1);
			CoveredRange(std::min(Corners[0].Y, Corners[2].Y), std::max(Corners[0].Y, Corners[2].Y), Height, Op.Y, Y1);
			Op.W = X1 - Op.X;
			Op.H = Y1 - Op.Y;
			// Also drops slivers that miss every centre: 10.6 to 10.9 gives first = end = 11.
			if (Op.W <= 0 || Op.H <= 0)
			{
				continue;
			}
		}
		Ops.push_back(Op);
	}
}

FPixmanReplay::~FPixmanReplay()
{
	for (pixman_image_t* Image : Solids)
	{
		pixman_image_unref(Image);
	}
	// pixman does not own the pixel memory, so the images are released here, before the members
	// holding that memory are destroyed.
	for (auto& Entry : Textures)
	{
		pixman_image_unref(Entry.second);
	}
	pixman_image_unref(Target);
}

pixman_image_t* FPixmanReplay::TextureImage(const UTexture2D& Texture)
{
	// A new resource version makes a new entry; the old copy stays until the destructor, so
	// operations pointing at it remain valid.
	const FTextureKey Key{Texture.GetUniqueId(), Texture.GetResourceVersion()};
	const auto Found = Textures.find(Key);
	if (Found != Textures.end())
	{
		return Found->second;
	}
	const int32 W = Texture.Blueprint_GetSizeX();
	const int32 H = Texture.Blueprint_GetSizeY();
	const bool bBgra = Texture.GetPixelFormat() == PF_B8G8R8A8;
	std::unique_ptr<uint32[]> Memory(new uint32[size_t(W) * size_t(H)]);
	const uint8* In = Texture.GetPixels().GetData();
	for (size_t I = 0; I < size_t(W) * size_t(H); ++I, In += 4)
	{
		const uint8 R = bBgra ? In[2] : In[0];
		const uint8 B = bBgra ? In[0] : In[2];
		const uint8 A = In[3];
		// The format is a native 32-bit word with alpha on top, hence shifts rather than byte
		// order. Premultiplying before filtering keeps the colour of transparent texels from
		// bleeding into their neighbours.
		Memory[I] = (uint32(A) << 24) | (Premultiply(R, A) << 16) | (Premultiply(In[1], A) << 8) | Premultiply(B, A);
	}
	pixman_image_t* Image = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, Memory.get(), W * 4);
	pixman_image_set_filter(
		Image, Texture.GetResourceFilter() == TF_Nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
	// Bilinear sampling at an edge reads past it; pixman's default would blend in transparency
	// there.
	pixman_image_set_repeat(Image, PIXMAN_REPEAT_PAD);
	// Moving the pointer leaves the array at the address the image already holds, even when the
	// vector grows.
	TextureMemory.push_back(std::move(Memory));
	Textures.emplace(Key, Image);
	return Image;
}

pixman_image_t* FPixmanReplay::Solid(const uint8 Rgba[4])
{
	const pixman_color_t Color = PremultipliedColor(Rgba);
	pixman_image_t* Image = pixman_image_create_solid_fill(&Color);
	Solids.push_back(Image);
	return Image;
}

void FPixmanReplay::Run()
{
	// This stride counts 32-bit words, not bytes.
	pixman_fill(Pixels.data(), Width, 32, 0, 0, Width, Height, OpaqueBlack);
	for (FOp& Op : Ops)
	{
		if (Op.bTextured)
		{
			// Set just before each use because calls drawing the same texture share one image, and
			// a transform set earlier would be overwritten by the next call's.
			pixman_image_set_transform(Op.Source, &Op.Transform);
		}
		if (Op.bTurned)
		{
			pixman_composite_triangles(PIXMAN_OP_OVER, Op.Source, Target, PIXMAN_a8, 0, 0, 0, 0, 2, Op.Triangles);
		}
		else
		{
			// The source is read at the target's own coordinates, through the transform.
			pixman_image_composite32(
				PIXMAN_OP_OVER, Op.Source, Op.Mask, Target, Op.X, Op.Y, 0, 0, Op.X, Op.Y, Op.W, Op.H);
		}
	}
}

void FPixmanReplay::GetPixel(int32 X, int32 Y, uint8 Out[4]) const
{
	const uint32 P = Pixels[size_t(Y) * size_t(Width) + size_t(X)];
	const uint32 A = P >> 24;
	// Undoes the premultiplying, rounded: C = 50 at A = 128 gives 12814 / 128 = 100. Zero alpha
	// gives 0 instead of dividing by it.
	const auto Straight = [&](uint32 C) { return uint8(A ? std::min<uint32>((C * 255 + A / 2) / A, 255) : 0); };
	Out[0] = Straight((P >> 16) & 0xff);
	Out[1] = Straight((P >> 8) & 0xff);
	Out[2] = Straight(P & 0xff);
	Out[3] = uint8(A);
}
