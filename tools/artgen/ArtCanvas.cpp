// Shared drawing helpers: colours, shapes, surfaces and image files.
#include "tools/artgen/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/ImageWrapper.h"

namespace ArtGen
{
	namespace
	{
		constexpr FColor WarmBlack = Hex(0x2A1610);
	}

	// Blends each channel in a straight line, alpha included: T 0 gives A and T 1 gives B. T is
	// not clamped.
	FColor Mix(const FColor& A, const FColor& B, double T)
	{
		return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T, A.A + (B.A - A.A) * T};
	}

	FColor Lighter(const FColor& C, double T)
	{
		FColor Out = Mix(C, FColor{1, 1, 1, C.A}, T);
		Out.A = C.A;
		return Out;
	}

	FColor Darker(const FColor& C, double T)
	{
		FColor Out = Mix(C, WarmBlack, T);
		// WarmBlack is opaque, so the mix has pulled alpha towards 1: at T 0.18 an alpha of 0.5
		// would have become 0.59.
		Out.A = C.A;
		return Out;
	}

	FColor WithAlpha(const FColor& C, double A)
	{
		return {C.R, C.G, C.B, A};
	}

	void SetColor(cairo_t* Cr, const FColor& C)
	{
		cairo_set_source_rgba(Cr, C.R, C.G, C.B, C.A);
	}

	void EllipsePath(cairo_t* Cr, double Cx, double Cy, double Rx, double Ry)
	{
		// A zero scale would put the Cairo context into an error state, after which it ignores all
		// further drawing.
		if (Rx <= 0 || Ry <= 0)
			return;
		cairo_save(Cr);
		cairo_translate(Cr, Cx, Cy);
		cairo_scale(Cr, Rx, Ry);
		// Without a new sub-path the arc would be joined by a line to wherever the current path
		// ended.
		cairo_new_sub_path(Cr);
		cairo_arc(Cr, 0, 0, 1, 0, 2 * M_PI);
		cairo_close_path(Cr);
		// Restoring undoes the scale but keeps the path, so a later stroke has an even width
		// instead of one stretched by Rx and Ry.
		cairo_restore(Cr);
	}

	void RoundRectPath(cairo_t* Cr, double X, double Y, double W, double H, double R)
	{
		// Corners can't be larger than half the shorter side: a 100 x 20 box asked for R 30 gets
		// 10, which makes its ends half circles.
		R = std::fmin(R, std::fmin(W, H) / 2);
		cairo_new_sub_path(Cr);
		// Only the corners are drawn; cairo_arc adds the straight line from the end of the
		// previous arc, so the corners must stay in this clockwise order.
		cairo_arc(Cr, X + W - R, Y + R, R, -M_PI / 2, 0);
		cairo_arc(Cr, X + W - R, Y + H - R, R, 0, M_PI / 2);
		cairo_arc(Cr, X + R, Y + H - R, R, M_PI / 2, M_PI);
		cairo_arc(Cr, X + R, Y + R, R, M_PI, 3 * M_PI / 2);
		cairo_close_path(Cr);
	}

	void FillShadedPreserve(cairo_t* Cr, const FColor& Base, double Light, double Dark)
	{
		double X0, Y0, X1, Y1;
		cairo_path_extents(Cr, &X0, &Y0, &X1, &Y1);
		// The gradient's end lies a quarter of the width to the right, so the shading leans
		// slightly instead of running straight down.
		cairo_pattern_t* Grad = cairo_pattern_create_linear(X0, Y0, X0 + (X1 - X0) * 0.25, Y1);
		const FColor Top = Lighter(Base, Light);
		const FColor Bottom = Darker(Base, Dark);
		cairo_pattern_add_color_stop_rgba(Grad, 0.0, Top.R, Top.G, Top.B, Top.A);
		cairo_pattern_add_color_stop_rgba(Grad, 0.45, Base.R, Base.G, Base.B, Base.A);
		cairo_pattern_add_color_stop_rgba(Grad, 1.0, Bottom.R, Bottom.G, Bottom.B, Bottom.A);
		cairo_set_source(Cr, Grad);
		cairo_fill_preserve(Cr);
		cairo_pattern_destroy(Grad);
	}

	void FillShaded(cairo_t* Cr, const FColor& Base, double Light, double Dark)
	{
		FillShadedPreserve(Cr, Base, Light, Dark);
		cairo_new_path(Cr);
	}

	// The stroke is centred on the path, so it is made twice as wide and the fill then covers its
	// inner half: Width 3 strokes 6 and leaves 3 showing outside. A translucent Fill would let the
	// inner half show through. Path should only add to the current path, which is empty when it is
	// called.
	void OutlinedShape(cairo_t* Cr, const std::function<void()>& Path, const FColor& Fill, const FColor& Line, double Width)
	{
		cairo_new_path(Cr);
		Path();
		SetColor(Cr, Line);
		cairo_set_line_width(Cr, Width * 2);
		cairo_stroke_preserve(Cr);
		FillShaded(Cr, Fill);
	}

	void OutlinedGroup(cairo_t* Cr, const std::vector<FPart>& Parts, const FColor& Line, double Width)
	{
		SetColor(Cr, Line);
		cairo_set_line_width(Cr, Width * 2);
		for (const FPart& Part : Parts)
		{
			cairo_new_path(Cr);
			Part.Path();
			// Set after Path has run, so a callback that changes the source can't alter the
			// outline. The line width is set only once, before the loop, so callbacks must leave
			// that alone.
			SetColor(Cr, Line);
			cairo_stroke(Cr);
		}
		for (const FPart& Part : Parts)
		{
			cairo_new_path(Cr);
			// Path runs a second time here and must give the same shape as in the outline pass.
			Part.Path();
			FillShaded(Cr, Part.Fill, Part.Light, Part.Dark);
		}
	}

	void StrokeLine(cairo_t* Cr, double X0, double Y0, double X1, double Y1, const FColor& C, double Width)
	{
		cairo_new_path(Cr);
		cairo_move_to(Cr, X0, Y0);
		cairo_line_to(Cr, X1, Y1);
		SetColor(Cr, C);
		cairo_set_line_width(Cr, Width);
		cairo_stroke(Cr);
	}

	void DrawEye(cairo_t* Cr, double Cx, double Cy, double R, EEyeLook Look, const FColor& Ink)
	{
		cairo_new_path(Cr);
		SetColor(Cr, Ink);
		cairo_set_line_width(Cr, R * 0.55);
		switch (Look)
		{
		case EEyeLook::Open:
		case EEyeLook::Up:
		{
			// Y grows downwards, so a negative lift raises the glints, the small one by half as
			// much. With R 10 the large glint's centre moves from 3.8 to 6.3 above Cy.
			const double Lift = Look == EEyeLook::Up ? -0.25 * R : 0.0;
			EllipsePath(Cr, Cx, Cy, R * 0.82, R);
			cairo_fill(Cr);
			cairo_set_source_rgba(Cr, 1, 1, 1, 1);
			EllipsePath(Cr, Cx + 0.25 * R, Cy - 0.38 * R + Lift, 0.34 * R, 0.38 * R);
			cairo_fill(Cr);
			cairo_set_source_rgba(Cr, 1, 1, 1, 0.85);
			EllipsePath(Cr, Cx - 0.28 * R, Cy + 0.42 * R + Lift * 0.5, 0.16 * R, 0.16 * R);
			cairo_fill(Cr);
			break;
		}
		case EEyeLook::Blink:
			cairo_move_to(Cr, Cx - 0.8 * R, Cy + 0.1 * R);
			// The depth of the curve tells the lids apart: at its middle this one lies about 0.29
			// R below Cy, the Closed one 0.53 R below, and the Happy one 0.25 R above.
			cairo_curve_to(Cr, Cx - 0.3 * R, Cy + 0.35 * R, Cx + 0.3 * R, Cy + 0.35 * R, Cx + 0.8 * R, Cy + 0.1 * R);
			cairo_stroke(Cr);
			break;
		case EEyeLook::Closed:
			cairo_move_to(Cr, Cx - 0.85 * R, Cy);
			cairo_curve_to(Cr, Cx - 0.4 * R, Cy + 0.7 * R, Cx + 0.4 * R, Cy + 0.7 * R, Cx + 0.85 * R, Cy);
			cairo_stroke(Cr);
			break;
		case EEyeLook::Happy:
			cairo_move_to(Cr, Cx - 0.85 * R, Cy + 0.35 * R);
			cairo_curve_to(Cr, Cx - 0.4 * R, Cy - 0.45 * R, Cx + 0.4 * R, Cy - 0.45 * R, Cx + 0.85 * R, Cy + 0.35 * R);
			cairo_stroke(Cr);
			break;
		}
		cairo_new_path(Cr);
	}

	void DrawBlush(cairo_t* Cr, double Cx, double Cy, double Rx, double Ry)
	{
		cairo_new_path(Cr);
		cairo_pattern_t* Grad = cairo_pattern_create_radial(Cx, Cy, 0, Cx, Cy, Rx);
		cairo_pattern_add_color_stop_rgba(Grad, 0, 1.0, 0.45, 0.58, 0.6);
		cairo_pattern_add_color_stop_rgba(Grad, 1, 1.0, 0.45, 0.58, 0.0);
		cairo_save(Cr);
		cairo_translate(Cr, Cx, Cy);
		cairo_scale(Cr, 1, Ry / Rx);
		cairo_translate(Cr, -Cx, -Cy);
		// Cairo fixes a pattern to the matrix in force when it becomes the source, so this must
		// follow the scaling for the glow to be squashed with the circle. Rx must not be zero, as
		// it divides the scale.
		cairo_set_source(Cr, Grad);
		cairo_arc(Cr, Cx, Cy, Rx, 0, 2 * M_PI);
		cairo_fill(Cr);
		cairo_restore(Cr);
		cairo_pattern_destroy(Grad);
	}

	void DrawSparkle(cairo_t* Cr, double Cx, double Cy, double R, const FColor& C)
	{
		cairo_new_path(Cr);
		cairo_move_to(Cr, Cx, Cy - R);
		// Both control points sit at the same spot close to the centre, which pulls each side
		// inwards and leaves four sharp points.
		cairo_curve_to(Cr, Cx + 0.12 * R, Cy - 0.12 * R, Cx + 0.12 * R, Cy - 0.12 * R, Cx + R, Cy);
		cairo_curve_to(Cr, Cx + 0.12 * R, Cy + 0.12 * R, Cx + 0.12 * R, Cy + 0.12 * R, Cx, Cy + R);
		cairo_curve_to(Cr, Cx - 0.12 * R, Cy + 0.12 * R, Cx - 0.12 * R, Cy + 0.12 * R, Cx - R, Cy);
		cairo_curve_to(Cr, Cx - 0.12 * R, Cy - 0.12 * R, Cx - 0.12 * R, Cy - 0.12 * R, Cx, Cy - R);
		cairo_close_path(Cr);
		SetColor(Cr, C);
		cairo_fill(Cr);
	}

	void DrawHeart(cairo_t* Cr, double Cx, double Cy, double Size, const FColor& Fill, const FColor& Line, double Width)
	{
		auto Path = [&] {
			const double S = Size / 2;
			cairo_move_to(Cr, Cx, Cy + S * 0.95);
			cairo_curve_to(Cr, Cx - S * 1.3, Cy + S * 0.1, Cx - S * 1.05, Cy - S * 1.05, Cx, Cy - S * 0.45);
			cairo_curve_to(Cr, Cx + S * 1.05, Cy - S * 1.05, Cx + S * 1.3, Cy + S * 0.1, Cx, Cy + S * 0.95);
			cairo_close_path(Cr);
		};
		// With no width there is no outline, and Line is not used.
		if (Width > 0)
			OutlinedShape(Cr, Path, Fill, Line, Width);
		else
		{
			cairo_new_path(Cr);
			Path();
			FillShaded(Cr, Fill);
		}
	}

	FSurface::FSurface(int InWidth, int InHeight) : Width(InWidth), Height(InHeight)
	{
		Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
		Cr = cairo_create(Surface);
		cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
		cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
	}

	FSurface::~FSurface()
	{
		cairo_destroy(Cr);
		cairo_surface_destroy(Surface);
	}

	std::vector<std::uint8_t> FSurface::ToRgba() const
	{
		// Cairo may still hold pending drawing, which must reach the memory before it is read
		// directly.
		cairo_surface_flush(Surface);
		const unsigned char* Data = cairo_image_surface_get_data(Surface);
		const int Stride = cairo_image_surface_get_stride(Surface);
		std::vector<std::uint8_t> Out(static_cast<size_t>(Width) * Height * 4);
		for (int Y = 0; Y < Height; ++Y)
		{
			const std::uint32_t* Row = reinterpret_cast<const std::uint32_t*>(Data + static_cast<size_t>(Y) * Stride);
			for (int X = 0; X < Width; ++X)
			{
				// Cairo stores premultiplied ARGB in native 32-bit words.
				const std::uint32_t P = Row[X];
				const unsigned A = P >> 24;
				std::uint8_t* O = &Out[(static_cast<size_t>(Y) * Width + X) * 4];
				// Colour is divided by alpha below, so fully transparent pixels are handled apart.
				if (A == 0)
				{
					O[0] = O[1] = O[2] = O[3] = 0;
					continue;
				}
				// Undoes the premultiplying, with A / 2 added to round to nearest: a stored 64 at
				// alpha 128 becomes (16320 + 64) / 128 = 128.
				auto Un = [A](unsigned C) { return static_cast<std::uint8_t>(std::min(255u, (C * 255 + A / 2) / A)); };
				O[0] = Un((P >> 16) & 255);
				O[1] = Un((P >> 8) & 255);
				O[2] = Un(P & 255);
				O[3] = static_cast<std::uint8_t>(A);
			}
		}
		return Out;
	}

	namespace
	{
		// Encodes RGBA pixels with the engine's codec and writes the file. The engine's writer
		// makes private files; the art is the game's content, readable like the program.
		bool WriteImage(const std::string& Path, EImageFormat Format, int Width, int Height,
			const std::vector<std::uint8_t>& Rgba, int Quality)
		{
			if (!EncodeImageFile(
					FString::FromUtf8(Path), Format, Rgba.data(), static_cast<int64>(Rgba.size()), Width, Height, Quality))
			{
				return false;
			}
			std::error_code Error;
			// This comes after the encoder has created the file. If it fails, the result is false
			// although the image is on disk.
			std::filesystem::permissions(Path, std::filesystem::perms(0644), Error);
			return !Error;
		}
	}

	bool WritePng(const std::string& Path, int Width, int Height, const std::vector<std::uint8_t>& Rgba)
	{
		if (!WriteImage(Path, EImageFormat::PNG, Width, Height, Rgba, 0))
		{
			std::fprintf(stderr, "fuzzle-artgen: cannot write %s\n", Path.c_str());
			return false;
		}
		return true;
	}

	bool WriteJpeg(const std::string& Path, int Width, int Height, const std::vector<std::uint8_t>& Rgba, int Quality)
	{
		// Rgba must hold Width * Height * 4 bytes, since the loop indexes it without checking.
		std::vector<std::uint8_t> Opaque(static_cast<size_t>(Width) * Height * 4);
		for (size_t i = 0, n = static_cast<size_t>(Width) * Height; i < n; ++i)
		{
			// Flatten on black: rooms are opaque, so this only matters for stray edges.
			const unsigned A = Rgba[i * 4 + 3];
			for (int c = 0; c < 3; ++c)
				Opaque[i * 4 + c] = static_cast<std::uint8_t>((Rgba[i * 4 + c] * A + 127) / 255);
			Opaque[i * 4 + 3] = 255;
		}
		if (!WriteImage(Path, EImageFormat::JPEG, Width, Height, Opaque, Quality))
		{
			std::fprintf(stderr, "fuzzle-artgen: cannot write %s\n", Path.c_str());
			return false;
		}
		return true;
	}

	bool WriteSurfacePng(const std::string& Path, const FSurface& Surface)
	{
		return WritePng(Path, Surface.Width, Surface.Height, Surface.ToRgba());
	}

	bool MakeDirectories(const std::string& Path)
	{
		std::error_code Error;
		// Creates missing parents as well, and a folder that already exists is no error.
		std::filesystem::create_directories(Path, Error);
		if (Error)
		{
			std::fprintf(stderr, "fuzzle-artgen: cannot create %s: %s\n", Path.c_str(), Error.message().c_str());
			return false;
		}
		return true;
	}

	// The order and sizes of the shifts define the sequence, so changing them changes whatever is
	// drawn from it. A non-zero state can't turn into zero, and the constructor replaces a zero
	// seed, which would give zeros for ever.
	std::uint32_t FRandom::Next()
	{
		State ^= State << 13;
		State ^= State >> 17;
		State ^= State << 5;
		return State;
	}

	double FRandom::Unit()
	{
		// The top 24 bits over 2^24: the largest result is 16777215 / 16777216, just below 1.
		return (Next() >> 8) / 16777216.0;
	}

	double FRandom::Range(double Lo, double Hi)
	{
		// Takes one step of the sequence even when Lo equals Hi, so adding or removing a call
		// shifts every later draw.
		return Lo + (Hi - Lo) * Unit();
	}

	void FPixels::Set(int X, int Y, const FColor& C)
	{
		// Pixels outside the image are dropped, so shapes may hang over its edges.
		if (X < 0 || Y < 0 || X >= Width || Y >= Height)
			return;
		std::uint8_t* P = &Rgba[(static_cast<size_t>(Y) * Width + X) * 4];
		const double A = C.A;
		const double Under = P[3] / 255.0;
		// Source-over blending for straight colours: each colour is weighted by its alpha and
		// divided by the joint alpha. Half-transparent red over opaque blue gives OutA 1 and bytes
		// 128, 0, 128.
		const double OutA = A + Under * (1 - A);
		// Nothing is visible above or below, and dividing by OutA would fail.
		if (OutA <= 0)
			return;
		const double Src[3] = {C.R, C.G, C.B};
		for (int c = 0; c < 3; ++c)
		{
			const double Dst = P[c] / 255.0;
			const double V = (Src[c] * A + Dst * Under * (1 - A)) / OutA;
			P[c] = static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(V, 0.0), 1.0) * 255));
		}
		P[3] = static_cast<std::uint8_t>(std::lround(OutA * 255));
	}

	void FPixels::Fill(int X, int Y, int W, int H, const FColor& C)
	{
		// Goes through Set, so a translucent C blends and overhang is clipped; a W or H of zero or
		// less draws nothing.
		for (int j = Y; j < Y + H; ++j)
			for (int i = X; i < X + W; ++i)
				Set(i, j, C);
	}

	FColor FPixels::Get(int X, int Y) const
	{
		// Outside counts as transparent black, so callers can look at neighbours of edge pixels
		// without checking bounds.
		if (X < 0 || Y < 0 || X >= Width || Y >= Height)
			return {0, 0, 0, 0};
		const std::uint8_t* P = &Rgba[(static_cast<size_t>(Y) * Width + X) * 4];
		return {P[0] / 255.0, P[1] / 255.0, P[2] / 255.0, P[3] / 255.0};
	}
} // namespace ArtGen
