// Shared drawing helpers of the art generator: colours, Cairo surfaces and their PNG and
// JPEG files, the shapes every picture is made of (ellipses, rounded boxes, outlined and
// shaded parts, cartoon eyes) and a fixed-seed random source, so every run writes the
// same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ArtGen
{
	struct FColor
	{
		double R = 0, G = 0, B = 0, A = 1;
	};

	// 0xRRGGBB with an optional alpha.
	constexpr FColor Hex(std::uint32_t Rgb, double Alpha = 1.0)
	{
		return {((Rgb >> 16) & 255) / 255.0, ((Rgb >> 8) & 255) / 255.0, (Rgb & 255) / 255.0, Alpha};
	}

	FColor Mix(const FColor& A, const FColor& B, double T);
	FColor Lighter(const FColor& C, double T); // toward white by T
	FColor Darker(const FColor& C, double T);  // toward a warm near-black by T
	FColor WithAlpha(const FColor& C, double A);

	void SetColor(cairo_t* Cr, const FColor& C);

	// Paths (each adds a closed sub-path to the current path).
	void EllipsePath(cairo_t* Cr, double Cx, double Cy, double Rx, double Ry);
	void RoundRectPath(cairo_t* Cr, double X, double Y, double W, double H, double R);

	// Fill the current path with a vertical light-to-dark gradient over its extents, keeping the path.
	void FillShadedPreserve(cairo_t* Cr, const FColor& Base, double Light = 0.22, double Dark = 0.18);
	void FillShaded(cairo_t* Cr, const FColor& Base, double Light = 0.22, double Dark = 0.18);

	// A cartoon shape: soft dark outline of the given width, then the shaded fill.
	void OutlinedShape(cairo_t* Cr, const std::function<void()>& Path, const FColor& Fill, const FColor& Line, double Width);

	// Several parts sharing one outline: every outline first, then every fill, so the outline
	// follows only the joint silhouette.
	struct FPart
	{
		std::function<void()> Path;
		FColor Fill;
		double Light = 0.22;
		double Dark = 0.18;
	};
	void OutlinedGroup(cairo_t* Cr, const std::vector<FPart>& Parts, const FColor& Line, double Width);

	void StrokeLine(cairo_t* Cr, double X0, double Y0, double X1, double Y1, const FColor& C, double Width);

	// Cartoon eyes, centred on (Cx, Cy) with radius R (design units).
	enum class EEyeLook : std::uint8_t
	{
		Open,   // round dark eye with two glints
		Up,     // open, pupil raised
		Blink,  // a flat lid line
		Closed, // a sleeping curve
		Happy   // an upward arch
	};
	void DrawEye(cairo_t* Cr, double Cx, double Cy, double R, EEyeLook Look, const FColor& Ink);
	void DrawBlush(cairo_t* Cr, double Cx, double Cy, double Rx, double Ry);
	void DrawSparkle(cairo_t* Cr, double Cx, double Cy, double R, const FColor& C);
	void DrawHeart(cairo_t* Cr, double Cx, double Cy, double Size, const FColor& Fill, const FColor& Line, double Width);

	// An ARGB surface with its context; the context's fill rule, line caps and joins are round.
	struct FSurface
	{
		cairo_surface_t* Surface = nullptr;
		cairo_t* Cr = nullptr;
		int Width = 0;
		int Height = 0;

		FSurface(int InWidth, int InHeight);
		~FSurface();
		FSurface(const FSurface&) = delete;
		FSurface& operator=(const FSurface&) = delete;

		// Straight (not premultiplied) RGBA bytes, rows top to bottom.
		std::vector<std::uint8_t> ToRgba() const;
	};

	// Write straight RGBA pixels; returns false (and prints why) on failure.
	bool WritePng(const std::string& Path, int Width, int Height, const std::vector<std::uint8_t>& Rgba);
	bool WriteJpeg(const std::string& Path, int Width, int Height, const std::vector<std::uint8_t>& Rgba, int Quality);
	bool WriteSurfacePng(const std::string& Path, const FSurface& Surface);
	bool MakeDirectories(const std::string& Path);

	// Small fixed-seed generator (xorshift), the same sequence on every platform.
	class FRandom
	{
	public:
		explicit FRandom(std::uint32_t Seed) : State(Seed ? Seed : 0x9E3779B9u) {}
		std::uint32_t Next();
		double Unit();                     // [0, 1)
		double Range(double Lo, double Hi); // [Lo, Hi)

	private:
		std::uint32_t State;
	};

	// Nearest-neighbour pixel-art helpers over straight RGBA buffers.
	struct FPixels
	{
		int Width = 0;
		int Height = 0;
		std::vector<std::uint8_t> Rgba;

		FPixels(int InWidth, int InHeight) : Width(InWidth), Height(InHeight), Rgba(static_cast<size_t>(InWidth) * InHeight * 4, 0) {}
		void Set(int X, int Y, const FColor& C);   // blends C over the pixel
		void Fill(int X, int Y, int W, int H, const FColor& C);
		FColor Get(int X, int Y) const;
	};
} // namespace ArtGen
