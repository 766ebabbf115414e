// Menu/: the title logo (an original FUZZLE wordmark drawn as paths, no fonts) and the
// seventeen title background frames, a dark and calm pixel-art night that loops in seven
// steps; frames 7..10 are slightly dimmer copies of 0..3 (the game fades one over the
// other for a soft pulse) and 11..16 repeat frame 0.
#include <cmath>
#include <cstdio>

#include "tools/artgen/ArtWriters.h"
#include "tools/artgen/Palette.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;

		constexpr int LogoW = 1422; // 1.422 : 1, the drawn logo's aspect
		constexpr int LogoH = 1000;
		constexpr int MenuW = 320; // 16:9 pixel art, drawn nearest
		constexpr int MenuH = 180;
		constexpr int MenuFrames = 17;
		constexpr int MenuLoopSteps = 7;
		constexpr double DimCopy = 0.86; // brightness of frames 7..10

		// The logo is the word alone, with crisp edges and no dark parts: the title sweeps a
		// white glint across the logo's own silhouette, and on anything but the letters (a
		// dark rim, a shadow, a soft glow) the glint would read as a grey band.
		constexpr double LetterStroke = 104;  // thickness of the gold letter strokes, logo pixels
		constexpr double LetterRim = 22;      // warm rim around them
		constexpr double ExtrudeDepth = 26;   // the rim's deeper copy below, for depth
		constexpr double LetterScaleX = 1.08; // of the 200 x 300 letter cell
		constexpr double LetterScaleY = 1.72; // tall letters fill the logo's height
		constexpr FColor RimColor = Hex(0xE27F1C);     // warm orange: still bright under the glint
		constexpr FColor ExtrudeColor = Hex(0xC8621A); // the rim's deeper copy

		// Letter skeletons in a 200 x 300 cell (strokes are drawn with round caps and joins).
		void LetterPath(cairo_t* Cr, char Letter)
		{
			switch (Letter)
			{
			case 'F':
				cairo_move_to(Cr, 45, 280);
				cairo_line_to(Cr, 45, 25);
				cairo_line_to(Cr, 175, 25);
				cairo_move_to(Cr, 45, 145);
				cairo_line_to(Cr, 150, 145);
				break;
			case 'U':
				cairo_move_to(Cr, 35, 20);
				cairo_line_to(Cr, 35, 180);
				cairo_curve_to(Cr, 35, 300, 170, 300, 170, 180);
				cairo_line_to(Cr, 170, 20);
				break;
			case 'Z':
				cairo_move_to(Cr, 35, 25);
				cairo_line_to(Cr, 170, 25);
				cairo_line_to(Cr, 35, 275);
				cairo_line_to(Cr, 175, 275);
				break;
			case 'L':
				cairo_move_to(Cr, 45, 20);
				cairo_line_to(Cr, 45, 275);
				cairo_line_to(Cr, 170, 275);
				break;
			case 'E':
				cairo_move_to(Cr, 170, 25);
				cairo_line_to(Cr, 45, 25);
				cairo_line_to(Cr, 45, 275);
				cairo_line_to(Cr, 175, 275);
				cairo_move_to(Cr, 45, 150);
				cairo_line_to(Cr, 150, 150);
				break;
			default:
				break;
			}
		}

		struct FLetterPlace
		{
			char Letter;
			double X, Y, Angle;
		};

		// The word bounces: letters tilt in turn and ride a gentle arch (X, Y: cell corner).
		constexpr FLetterPlace Word[] = {
			{'F', 30, 370, -0.07}, {'U', 250, 340, 0.05}, {'Z', 470, 322, -0.04}, {'Z', 690, 322, 0.05}, {'L', 905, 340, -0.05},
			{'E', 1120, 370, 0.07}};

		void PlaceLetter(cairo_t* Cr, const FLetterPlace& Place, double Dy)
		{
			cairo_translate(Cr, Place.X + 110, Place.Y + 150 + Dy);
			cairo_rotate(Cr, Place.Angle);
			cairo_scale(Cr, LetterScaleX, LetterScaleY);
			cairo_translate(Cr, -100, -150);
		}

		void StrokeWord(cairo_t* Cr, double Width, const FColor& C, double Dy)
		{
			for (const FLetterPlace& Place : Word)
			{
				cairo_save(Cr);
				PlaceLetter(Cr, Place, Dy);
				cairo_new_path(Cr);
				LetterPath(Cr, Place.Letter);
				cairo_restore(Cr); // the stroke keeps its width however the letter is scaled
				SetColor(Cr, C);
				cairo_set_line_width(Cr, Width);
				cairo_stroke(Cr);
			}
		}

		void DrawLogo(cairo_t* Cr)
		{
			// Depth, rim, gold body, a lighter top and the cream highlight, all opaque.
			StrokeWord(Cr, LetterStroke + 2 * LetterRim, ExtrudeColor, ExtrudeDepth);
			StrokeWord(Cr, LetterStroke + 2 * LetterRim, RimColor, 0);
			StrokeWord(Cr, LetterStroke, P::GoldDeep, 8);
			StrokeWord(Cr, LetterStroke * 0.8, P::Gold, -2);
			StrokeWord(Cr, LetterStroke * 0.2, P::Cream, -26);
		}

		void DrawMenuFrame(FPixels& Px, int Step)
		{
			// Deep warm-violet sky, bands of four rows.
			for (int Y = 0; Y < MenuH; ++Y)
			{
				const double T = std::floor(Y / 4.0) * 4 / MenuH;
				Px.Fill(0, Y, MenuW, 1, Mix(Hex(0x07050F), Hex(0x24122A), T));
			}
			// Stars twinkling through the seven steps of the loop.
			FRandom Rng(77);
			for (int i = 0; i < 90; ++i)
			{
				const int X = static_cast<int>(Rng.Range(0, MenuW));
				const int Y = static_cast<int>(Rng.Range(0, MenuH * 0.75));
				const int Beat = static_cast<int>(Rng.Range(0, MenuLoopSteps));
				const double Glow = 0.35 + 0.4 * (0.5 + 0.5 * std::cos(2 * M_PI * (Step - Beat) / MenuLoopSteps));
				const FColor C = i % 5 == 0 ? Hex(0xF2C14E, Glow) : Hex(0xFFF1DC, Glow * 0.8);
				Px.Set(X, Y, C);
				if (i % 11 == 0 && (Step - Beat + MenuLoopSteps) % MenuLoopSteps < 2)
				{
					Px.Set(X - 1, Y, WithAlpha(C, Glow * 0.5));
					Px.Set(X + 1, Y, WithAlpha(C, Glow * 0.5));
					Px.Set(X, Y - 1, WithAlpha(C, Glow * 0.5));
					Px.Set(X, Y + 1, WithAlpha(C, Glow * 0.5));
				}
			}
			// Soft hearts bobbing in place (one pixel up and down over the loop).
			static constexpr int HeartShape[5] = {0b0110110, 0b1111111, 0b0111110, 0b0011100, 0b0001000};
			const int Hearts[6][2] = {{40, 50}, {92, 92}, {150, 36}, {214, 80}, {270, 44}, {300, 108}};
			for (int h = 0; h < 6; ++h)
			{
				const int Bob = static_cast<int>(std::lround(1.2 * std::sin(2 * M_PI * (Step + h * 2) / MenuLoopSteps)));
				for (int Row = 0; Row < 5; ++Row)
					for (int Col = 0; Col < 7; ++Col)
						if (HeartShape[Row] & (64 >> Col))
							Px.Set(Hearts[h][0] + Col, Hearts[h][1] + Row + Bob, Hex(0xC94F76, 0.45));
			}
			// Dark rolling hills along the bottom.
			for (int X = 0; X < MenuW; ++X)
			{
				const int Top = static_cast<int>(MenuH - 26 - 8 * std::sin(X * 0.03 + 0.5) - 4 * std::sin(X * 0.09));
				for (int Y = Top; Y < MenuH; ++Y)
					Px.Set(X, Y, Y == Top ? Hex(0x2E1A24) : Hex(0x1A0E14));
			}
		}

		void Dim(FPixels& Px, double Factor)
		{
			for (size_t i = 0; i < Px.Rgba.size(); i += 4)
				for (int c = 0; c < 3; ++c)
					Px.Rgba[i + c] = static_cast<std::uint8_t>(std::lround(Px.Rgba[i + c] * Factor));
		}
	} // namespace

	bool WriteMenuArt(const std::string& ArtDir)
	{
		if (!MakeDirectories(ArtDir + "/Menu"))
			return false;
		FSurface Logo(LogoW, LogoH);
		DrawLogo(Logo.Cr);
		bool bOk = WriteSurfacePng(ArtDir + "/Menu/Logo.png", Logo);
		for (int Frame = 0; Frame < MenuFrames; ++Frame)
		{
			const int Step = Frame < MenuLoopSteps ? Frame : (Frame < 11 ? Frame - MenuLoopSteps : 0);
			FPixels Px(MenuW, MenuH);
			DrawMenuFrame(Px, Step);
			if (Frame >= MenuLoopSteps && Frame < 11)
				Dim(Px, DimCopy);
			char Name[64];
			std::snprintf(Name, sizeof(Name), "/Menu/Menu_%02d.png", Frame);
			bOk &= WritePng(ArtDir + Name, MenuW, MenuH, Px.Rgba);
		}
		return bOk;
	}
} // namespace ArtGen
