// Items.png: the thirty sprites of the item table (bowls, beds, toys, care things and the
// action icons). Each drawer paints into a box W x H with its foot on the bottom edge; the
// icons reuse the drawers of their items with bolder lines.
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "game/FuzzleKinds.h"
#include "tools/artgen/ArtWriters.h"
#include "tools/artgen/Palette.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;

		// Anything drawn past this size falls off the surface, so both numbers have to grow when a
		// rectangle in the item table reaches further right or down.
		constexpr int ItemAtlasW = 956; // the item table spans 954 x 261; two pixels of margin
		constexpr int ItemAtlasH = 263;
		constexpr double ItemRim = 1.0; // transparent pixels inside the left, right and top edges
		// Reaches the drawers as L, which they use twice: as the outline width and as the inset
		// from the box edge (often L + 1), so a thicker line also makes the shapes a little
		// smaller.
		constexpr double ItemLine = 1.6; // outline half-width of the big items, pixels
		constexpr double IconLine = 1.5; // outline half-width of the icons, pixels

		using FItemDrawer = std::function<void(cairo_t*, double W, double H, double L)>;

		// Takes the path as a callback so that callers only describe geometry. Ink is the default
		// outline; drawers pass Line for softer or coloured edges. Later shapes paint over earlier
		// ones, so the order of Shape calls inside a drawer is its depth order, back to front.
		void Shape(cairo_t* Cr, const std::function<void()>& Path, const FColor& Fill, double L, const FColor& Line = P::Ink)
		{
			// The last two arguments swap places here: Shape takes the width before the line
			// colour, OutlinedShape the colour before the width.
			OutlinedShape(Cr, Path, Fill, Line, L);
		}

		// A bowl whose rim spans the box width at RimY, its foot on the bottom.
		void Bowl(cairo_t* Cr, double W, double H, double L, double RimY, const FColor& C, bool bInside)
		{
			// The inset keeps the outline inside the box, which the caller clips. With W = 100 and
			// L = 1.6 the bowl runs from 2.6 to 97.4.
			const double X0 = L + 1, X1 = W - L - 1;
			// Half-height of the rim ellipse, tied to the bowl's depth. For H = 74 and RimY =
			// 31.08 it is about 9.4. WaterBowl repeats this formula to fit its water, so change
			// both together.
			const double Rh = (H - RimY) * 0.22;
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0, RimY);
				cairo_curve_to(Cr, X0 + 2, H - 6, X0 + (X1 - X0) * 0.15, H - L, X0 + (X1 - X0) * 0.22, H - L);
				cairo_line_to(Cr, X1 - (X1 - X0) * 0.22, H - L);
				cairo_curve_to(Cr, X1 - (X1 - X0) * 0.15, H - L, X1 - 2, H - 6, X1, RimY);
				cairo_close_path(Cr);
			}, C, L);
			// Painted after the body, so the ellipse hides the body's straight top edge and turns
			// it into a round opening.
			Shape(Cr, [&] { EllipsePath(Cr, (X0 + X1) / 2, RimY, (X1 - X0) / 2, Rh); }, Lighter(C, 0.25), L);
			// Only the empty bowl asks for the dark hollow; the other callers cover the opening
			// with kibble or water themselves.
			if (bInside)
			{
				cairo_new_path(Cr);
				// The fixed 3.5 pixels leave a visible rim around the hollow, so Rh has to be
				// larger than that. With the rim at 42 % of the height this needs a bowl taller
				// than about 28 pixels.
				EllipsePath(Cr, (X0 + X1) / 2, RimY + Rh * 0.15, (X1 - X0) / 2 - 5, Rh - 3.5);
				SetColor(Cr, Darker(C, 0.45));
				cairo_fill(Cr);
			}
			// A white paw print on the side.
			const double Px = (X0 + X1) / 2, Py = RimY + (H - RimY) * 0.58;
			// One hundredth of the bowl's width; the paw print is measured in it and so grows with
			// the bowl.
			const double S = (X1 - X0) / 100.0;
			cairo_new_path(Cr);
			EllipsePath(Cr, Px, Py + 2 * S, 7 * S, 5.5 * S);
			// The three toes join the pad in one path, with the middle toe 2 * S higher. A single
			// fill keeps the translucent cream even where the ellipses overlap.
			for (int i = 0; i < 3; ++i)
				EllipsePath(Cr, Px + (i - 1) * 7 * S, Py - 6 * S + (i == 1 ? -2 * S : 0), 2.8 * S, 3.2 * S);
			SetColor(Cr, WithAlpha(P::Cream, 0.85));
			cairo_fill(Cr);
		}

		void Kibble(cairo_t* Cr, double W, double H, double L, double RimY)
		{
			// Draws the heap that stands behind the bowl. It reaches 3 pixels below RimY on
			// purpose, since the bowl painted afterwards covers that lower edge.
			const double X0 = L + 6, X1 = W - L - 6;
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0, RimY + 3);
				cairo_curve_to(Cr, X0 + 4, L + 6, X1 - 4, L + 6, X1, RimY + 3);
				cairo_close_path(Cr);
			}, P::BrownLight, L);
			// The fixed seed gives the same heap on each run, so the atlas does not change without
			// a reason.
			FRandom Rng(7);
			// One piece for every two pixels of heap width: with W = 100 and L = 1.6 the heap is
			// 84.8 wide and gets 42 pieces.
			const int Count = static_cast<int>((X1 - X0) * 0.5);
			for (int i = 0; i < Count; ++i)
			{
				const double T = Rng.Unit();
				const double X = X0 + 5 + T * (X1 - X0 - 10);
				// The upper limit follows a sine arch like the heap's outline. For RimY = 31.08
				// and L = 1.6 it is 34.08 at the ends (T = 0 or 1) and about 13.7 in the middle (T
				// = 0.5).
				const double Top = RimY + 3 - (RimY - L - 8) * std::sin(T * M_PI) * 0.95;
				// Spreads the pieces from just under the arch down to around the rim line; the
				// ones that land low are hidden by the bowl.
				const double Y = Top + 3 + Rng.Unit() * (RimY - Top);
				const double R = 1.8 + (W / 100.0) * 2.2;
				cairo_new_path(Cr);
				EllipsePath(Cr, X, Y, R * 1.2, R);
				SetColor(Cr, (i % 3) ? P::Brown : P::BrownLight);
				// Keeps the path after filling, so the same ellipse can be stroked as the dark
				// edge below.
				cairo_fill_preserve(Cr);
				SetColor(Cr, WithAlpha(P::BrownDark, 0.8));
				cairo_set_line_width(Cr, 0.8);
				cairo_stroke(Cr);
			}
		}

		void BowlFull(cairo_t* Cr, double W, double H, double L)
		{
			// Kibble and Bowl must get the same RimY, or the heap would float above the rim or
			// sink behind it.
			const double RimY = H * 0.42;
			// The heap comes first because the bowl has to cover its lower part; the loop below
			// then puts loose pieces in front of the rim.
			Kibble(Cr, W, H, L, RimY);
			Bowl(Cr, W, H, L, RimY, P::Pink, false);
			// Kibble heaped over the front of the rim.
			FRandom Rng(11);
			for (int i = 0; i < 9; ++i)
			{
				// Nine pieces from 18 % to 82 % of the width in steps of 8 %, each shifted by up
				// to two pixels so the row does not look ruled.
				const double X = W * (0.18 + 0.08 * i) + Rng.Range(-2, 2);
				cairo_new_path(Cr);
				EllipsePath(Cr, X, RimY + Rng.Range(-3, 1), 2 + W / 40, 1.6 + W / 55);
				SetColor(Cr, (i % 2) ? P::Brown : P::BrownLight);
				cairo_fill_preserve(Cr);
				SetColor(Cr, P::BrownDark);
				cairo_set_line_width(Cr, 0.8);
				cairo_stroke(Cr);
			}
		}

		void BowlEmpty(cairo_t* Cr, double W, double H, double L)
		{
			// The same bowl as BowlFull (the two boxes share a width, so a scale), just empty.
			const double FullH = H + 1;
			cairo_save(Cr);
			// Moves the one pixel taller bowl up by one pixel, so its foot still lands on the
			// bottom edge of this box and the cut is taken at the top.
			cairo_translate(Cr, 0, H - FullH);
			Bowl(Cr, W, FullH, L, FullH * 0.42, P::Pink, true);
			cairo_restore(Cr);
			// A few crumbs left at the bottom of the bowl.
			for (int i = 0; i < 3; ++i)
			{
				cairo_new_path(Cr);
				// Drawn after the restore, so in box coordinates rather than the shifted ones. For
				// W = 100 and H = 73 the crumbs lie at y = 33.3, within the dark hollow centred
				// near 31.5.
				EllipsePath(Cr, W * (0.42 + 0.09 * i), FullH * 0.45, 1.6, 1.2);
				SetColor(Cr, P::BrownLight);
				cairo_fill(Cr);
			}
		}

		void WaterBowl(cairo_t* Cr, double W, double H, double L)
		{
			const double RimY = H * 0.4;
			Bowl(Cr, W, H, L, RimY, P::Blue, false);
			// Has to match the rim half-height computed inside Bowl; the water is made 3 pixels
			// flatter and 1 pixel lower so that a ring of blue rim stays visible around it.
			const double Rh = (H - RimY) * 0.22;
			cairo_new_path(Cr);
			EllipsePath(Cr, W / 2, RimY + 1, W / 2 - L - 6, Rh - 3);
			SetColor(Cr, P::Water);
			cairo_fill(Cr);
			cairo_new_path(Cr);
			EllipsePath(Cr, W * 0.38, RimY - 1, W * 0.12, Rh * 0.25);
			SetColor(Cr, WithAlpha(P::White, 0.8));
			cairo_fill(Cr);
			// A drop above the bowl.
			Shape(Cr, [&] {
				// The drop ends at 0.78 * RimY, about 0.31 * H, which is lower than the back of
				// the rim at that spot (about 0.28 * H). It therefore has to be painted after the
				// bowl.
				cairo_move_to(Cr, W * 0.7, L + 2);
				cairo_curve_to(Cr, W * 0.77, RimY * 0.55, W * 0.78, RimY * 0.75, W * 0.7, RimY * 0.78);
				cairo_curve_to(Cr, W * 0.62, RimY * 0.75, W * 0.63, RimY * 0.55, W * 0.7, L + 2);
				cairo_close_path(Cr);
			}, P::Water, L, P::BlueDeep);
		}

		// A round bed seen from the front: a tall back rim, a cushion, a low front rim.
		void RoundBed(cairo_t* Cr, double W, double H, double L, const FColor& Rim, const FColor& Cushion, double Surface)
		{
			// Three layers give the depth: back rim, cushion, then the front rim over the cushion.
			// Surface is the height of the lying surface as a fraction of H, and both the cushion
			// and the front rim hang on it.
			const double X0 = L + 1, X1 = W - L - 1, Cx = W / 2;
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0 + 2, H * 0.75);
				cairo_curve_to(Cr, X0 - 2, L + 10, X1 + 2, L + 10, X1 - 2, H * 0.75);
				cairo_close_path(Cr);
				// A second closed outline in the same path, adding a rounded top to the back rim.
				EllipsePath(Cr, Cx, H * 0.25 + L, (X1 - X0) * 0.45, H * 0.22);
			}, Rim, L);
			Shape(Cr, [&] { EllipsePath(Cr, Cx, H * Surface, (X1 - X0) * 0.4, H * 0.13); }, Cushion, L);
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0, H * Surface + 2);
				cairo_curve_to(Cr, X0, H - L, X0 + 6, H - L, Cx, H - L);
				cairo_curve_to(Cr, X1 - 6, H - L, X1, H - L, X1, H * Surface + 2);
				// The front rim's upper edge sags towards the middle. With Surface = 0.64 it
				// passes the centre near 0.775 * H, just under the cushion's lower edge at 0.77 *
				// H, so the cushion shows above it.
				cairo_curve_to(Cr, X1 - 10, H * (Surface + 0.18), X0 + 10, H * (Surface + 0.18), X0, H * Surface + 2);
				cairo_close_path(Cr);
			}, Rim, L);
			// Stitching along the front rim.
			cairo_new_path(Cr);
			cairo_move_to(Cr, X0 + 8, H * (Surface + 0.17));
			cairo_curve_to(Cr, X0 + 20, H * 0.93, X1 - 20, H * 0.93, X1 - 8, H * (Surface + 0.17));
			const double Dash[] = {4, 3};
			cairo_set_dash(Cr, Dash, 2, 0);
			SetColor(Cr, WithAlpha(P::Cream, 0.8));
			cairo_set_line_width(Cr, 1.2);
			cairo_stroke(Cr);
			// The dash pattern belongs to the cairo context and outlives the stroke, so it is
			// switched off here; otherwise strokes that follow in the same drawer, such as the
			// heart of PinkBed, could come out dashed.
			cairo_set_dash(Cr, nullptr, 0, 0);
		}

		void PinkBed(cairo_t* Cr, double W, double H, double L)
		{
			RoundBed(Cr, W, H, L, P::Pink, P::Cream, 0.64);
			DrawHeart(Cr, W * 0.5, H * 0.3, W * 0.14, P::PinkLight, P::PinkDeep, 1.2);
		}

		void Cushion(cairo_t* Cr, double W, double H, double L, const FColor& C, bool bFrill)
		{
			const double X0 = L + 1, X1 = W - L - 1, Cx = W / 2;
			const double Top = H * 0.52;
			if (bFrill)
			{
				// The frill goes first so that the cushion hides the inner half of each puff and
				// only the outer scallops show.
				for (int i = 0; i < 12; ++i)
				{
					// Runs from 0 to pi: the cosine walks from the left end to the right end while
					// the sine, never negative here, bends the row downwards. The ends sit at 0.6
					// * H - 2, the lowest puffs near 0.85 * H - 2.
					const double A = M_PI * (i / 11.0);
					Shape(Cr, [&] { EllipsePath(Cr, Cx - (X1 - X0) * 0.45 * std::cos(A), H * 0.6 + 0.25 * H * std::sin(A) - 2, 7, 6); },
						P::PinkLight, L * 0.8, P::PinkDeep);
				}
			}
			// The darker underside, seen below the top face. Both shapes start and end at the same
			// two points at Top, so moving one means moving the other.
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0 + 4, Top);
				cairo_curve_to(Cr, X0 - 3, H * 0.8, X0 + 8, H - L, Cx, H - L);
				cairo_curve_to(Cr, X1 - 8, H - L, X1 + 3, H * 0.8, X1 - 4, Top);
				cairo_close_path(Cr);
			}, Darker(C, 0.1), L);
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0 + 4, Top);
				cairo_curve_to(Cr, X0 + 6, L + H * 0.12, X1 - 6, L + H * 0.12, X1 - 4, Top);
				cairo_curve_to(Cr, X1 - 8, H * 0.82, X0 + 8, H * 0.82, X0 + 4, Top);
				cairo_close_path(Cr);
			}, C, L);
			// Tufts.
			for (int i = -1; i <= 1; ++i)
			{
				cairo_new_path(Cr);
				// The middle tuft sits two pixels lower than its neighbours, following the curve
				// of the cushion.
				EllipsePath(Cr, Cx + i * W * 0.22, H * 0.5 + (i == 0 ? 0 : -2), 3, 2.2);
				SetColor(Cr, Darker(C, 0.35));
				cairo_fill(Cr);
			}
			cairo_new_path(Cr);
			EllipsePath(Cr, Cx - W * 0.18, H * 0.3, W * 0.16, H * 0.06);
			SetColor(Cr, WithAlpha(P::White, 0.35));
			cairo_fill(Cr);
		}

		void PurpleCushion(cairo_t* Cr, double W, double H, double L) { Cushion(Cr, W, H, L, P::Purple, false); }
		void PinkCushion(cairo_t* Cr, double W, double H, double L) { Cushion(Cr, W, H, L, P::Pink, true); }

		// Only adds the outline to the current path, so Igloo can use it both for the filled shape
		// and as a clip. The control points at L + 0.05 * H are not reached: the curve tops out at
		// about 0.29 * H.
		void Dome(cairo_t* Cr, double W, double H, double L)
		{
			cairo_move_to(Cr, L + 1, H - L);
			cairo_curve_to(Cr, L + 1, L + H * 0.05, W - L - 1, L + H * 0.05, W - L - 1, H - L);
			cairo_close_path(Cr);
		}

		void Igloo(cairo_t* Cr, double W, double H, double L)
		{
			Shape(Cr, [&] { Dome(Cr, W, H, L); }, P::Snow, L, Hex(0x4A5E7A));
			// Clipping can only be narrowed, not widened, so the save and restore around the block
			// pattern are what give the entrance below its full drawing area again.
			cairo_save(Cr);
			cairo_new_path(Cr);
			Dome(Cr, W, H, L);
			cairo_clip(Cr);
			SetColor(Cr, WithAlpha(Hex(0x9DB4D0), 0.9));
			cairo_set_line_width(Cr, 1.4);
			// Four joints, at 81, 62, 43 and 24 % of the height. The row spacing 0.19 appears
			// again as the length of the upright joints and must stay equal to it.
			for (int Row = 1; Row < 5; ++Row)
			{
				const double Y = H - Row * H * 0.19;
				cairo_new_path(Cr);
				cairo_move_to(Cr, 0, Y);
				cairo_line_to(Cr, W, Y);
				cairo_stroke(Cr);
				for (int Col = 0; Col < 6; ++Col)
				{
					// Odd rows move by half a block, as in brickwork. Their last joint falls at
					// 1.1 * W, outside the dome, and the clip drops it.
					const double X = W * (Col + (Row % 2) * 0.5) / 5.0;
					cairo_new_path(Cr);
					cairo_move_to(Cr, X, Y);
					cairo_line_to(Cr, X, Y + H * 0.19);
					cairo_stroke(Cr);
				}
			}
			cairo_restore(Cr);
			// Entrance tunnel with a dark opening at the bottom centre.
			Shape(Cr, [&] { RoundRectPath(Cr, W * 0.3, H * 0.5, W * 0.4, H * 0.5 - L, W * 0.2); }, P::Snow, L, Hex(0x4A5E7A));
			cairo_new_path(Cr);
			// The opening is inset by 7 % of the width on both sides and ends on the same bottom
			// line as the tunnel, so the snow wall shows at the sides and above but not below.
			RoundRectPath(Cr, W * 0.37, H * 0.6, W * 0.26, H * 0.4 - L, W * 0.13);
			SetColor(Cr, Hex(0x24304A));
			cairo_fill(Cr);
		}

		void Cave(cairo_t* Cr, double W, double H, double L)
		{
			Shape(Cr, [&] {
				cairo_move_to(Cr, L + 1, H - L);
				cairo_curve_to(Cr, L, H * 0.5, W * 0.12, H * 0.2, W * 0.35, H * 0.12);
				cairo_curve_to(Cr, W * 0.5, L, W * 0.75, H * 0.05, W * 0.85, H * 0.25);
				cairo_curve_to(Cr, W - L, H * 0.4, W - L - 1, H * 0.7, W - L - 1, H - L);
				cairo_close_path(Cr);
			}, P::Stone, L);
			// Rock facets and moss.
			const double Facets[4][4] = {{0.2, 0.35, 0.12, 0.08}, {0.62, 0.22, 0.14, 0.07}, {0.8, 0.55, 0.09, 0.1}, {0.15, 0.7, 0.08, 0.09}};
			for (const auto& F : Facets)
			{
				cairo_new_path(Cr);
				// Each row of the table holds centre x, centre y, half-width and half-height as
				// fractions of the box, so the facets move with the cave when its size changes.
				EllipsePath(Cr, W * F[0], H * F[1], W * F[2], H * F[3]);
				SetColor(Cr, WithAlpha(P::StoneDark, 0.45));
				cairo_fill(Cr);
			}
			Shape(Cr, [&] {
				cairo_move_to(Cr, W * 0.3, H * 0.14);
				cairo_curve_to(Cr, W * 0.45, H * 0.02, W * 0.7, H * 0.04, W * 0.78, H * 0.16);
				cairo_curve_to(Cr, W * 0.6, H * 0.12, W * 0.45, H * 0.18, W * 0.3, H * 0.14);
				cairo_close_path(Cr);
			}, P::Leaf, L * 0.8, P::LeafDeep);
			cairo_new_path(Cr);
			cairo_move_to(Cr, W * 0.28, H - L);
			cairo_curve_to(Cr, W * 0.28, H * 0.42, W * 0.72, H * 0.42, W * 0.72, H - L);
			cairo_close_path(Cr);
			SetColor(Cr, Hex(0x1E1614));
			cairo_fill_preserve(Cr);
			SetColor(Cr, P::Ink);
			// Cairo centres a stroke on the path, so this edge adds only L / 2 outside the mouth.
			cairo_set_line_width(Cr, L);
			cairo_stroke(Cr);
		}

		void Basket(cairo_t* Cr, double W, double H, double L)
		{
			// Built like RoundBed: back, blanket, then the front wall over the lower part of the
			// blanket.
			const double X0 = L + 1, X1 = W - L - 1;
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0 + 3, H * 0.55);
				cairo_curve_to(Cr, X0, L + 4, X1, L + 4, X1 - 3, H * 0.55);
				cairo_close_path(Cr);
			}, P::Wood, L);
			Shape(Cr, [&] { EllipsePath(Cr, W / 2, H * 0.62, (X1 - X0) * 0.42, H * 0.14); }, Hex(0x8FB8E8), L);
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0, H * 0.62);
				cairo_curve_to(Cr, X0 + 2, H - L, X0 + 10, H - L, W / 2, H - L);
				cairo_curve_to(Cr, X1 - 10, H - L, X1 - 2, H - L, X1, H * 0.62);
				cairo_curve_to(Cr, X1 - 10, H * 0.78, X0 + 10, H * 0.78, X0, H * 0.62);
				cairo_close_path(Cr);
			}, P::WoodLight, L);
			// Weave.
			cairo_save(Cr);
			cairo_new_path(Cr);
			// Limits the weave to the front wall. The strands run from 0.7 * H to H, longer than
			// this area, so their ends are cut along straight lines.
			cairo_rectangle(Cr, X0 + 4, H * 0.74, X1 - X0 - 8, H * 0.24 - L);
			cairo_clip(Cr);
			SetColor(Cr, WithAlpha(P::WoodDark, 0.7));
			cairo_set_line_width(Cr, 1.3);
			// Strands start every 8 pixels and lean 4 pixels to the right on their way down.
			for (double X = X0; X < X1; X += 8)
			{
				cairo_new_path(Cr);
				cairo_move_to(Cr, X, H * 0.7);
				cairo_line_to(Cr, X + 4, H);
				cairo_stroke(Cr);
			}
			cairo_restore(Cr);
		}

		void Hammock(cairo_t* Cr, double W, double H, double L)
		{
			for (int Side = 0; Side < 2; ++Side)
			{
				// The left edge of the 6 pixel wide post. The right one starts at W - L - 10 so
				// that it ends at W - L - 4, mirroring the left post's start at L + 4.
				const double X = Side == 0 ? L + 4 : W - L - 10;
				Shape(Cr, [&] { RoundRectPath(Cr, X, L + 3, 6, H - L - 3 - L, 3); }, P::Wood, L);
				Shape(Cr, [&] { EllipsePath(Cr, X + 3, L + 4, 5, 3.5); }, P::WoodLight, L);
			}
			// Ropes and the sling, lowest at 58 % of the height.
			SetColor(Cr, P::WoodDark);
			cairo_set_line_width(Cr, 1.4);
			cairo_new_path(Cr);
			cairo_move_to(Cr, L + 10, H * 0.18);
			cairo_line_to(Cr, W * 0.2, H * 0.4);
			// A new move starts a separate line, so one stroke draws both ropes without joining
			// them.
			cairo_move_to(Cr, W - L - 10, H * 0.18);
			cairo_line_to(Cr, W * 0.8, H * 0.4);
			cairo_stroke(Cr);
			Shape(Cr, [&] {
				cairo_move_to(Cr, W * 0.17, H * 0.38);
				cairo_curve_to(Cr, W * 0.35, H * 0.68, W * 0.65, H * 0.68, W * 0.83, H * 0.38);
				cairo_curve_to(Cr, W * 0.65, H * 0.52, W * 0.35, H * 0.52, W * 0.17, H * 0.38);
				cairo_close_path(Cr);
			}, P::Gold, L);
			for (int i = 1; i < 4; ++i)
			{
				cairo_new_path(Cr);
				// The sling spans 0.17 to 0.83 of the width; a quarter of that is 0.165, which
				// puts the three stripes at 0.335, 0.5 and 0.665.
				cairo_move_to(Cr, W * (0.17 + 0.165 * i), H * 0.42);
				cairo_line_to(Cr, W * (0.17 + 0.165 * i), H * 0.6);
				SetColor(Cr, WithAlpha(P::Red, 0.7));
				cairo_set_line_width(Cr, 3);
				cairo_stroke(Cr);
			}
			// Feet of the posts.
			Shape(Cr, [&] { RoundRectPath(Cr, L + 1, H - 6 - L, 14, 6, 2); }, P::WoodDark, L);
			Shape(Cr, [&] { RoundRectPath(Cr, W - L - 15, H - 6 - L, 14, 6, 2); }, P::WoodDark, L);
		}

		void LitterTray(cairo_t* Cr, double W, double H, double L)
		{
			const double X0 = L + 1, X1 = W - L - 1;
			Shape(Cr, [&] { RoundRectPath(Cr, X0 + 4, H * 0.32, X1 - X0 - 8, H * 0.35, 6); }, Hex(0x8FD0C8), L);
			Shape(Cr, [&] { EllipsePath(Cr, W / 2, H * 0.55, (X1 - X0) * 0.42, H * 0.1); }, Hex(0xE8D8B0), L * 0.6);
			FRandom Rng(5);
			for (int i = 0; i < 14; ++i)
			{
				cairo_new_path(Cr);
				// One draw per statement: the order of a call's arguments is the compiler's.
				const double Y = H * Rng.Range(0.5, 0.6);
				const double X = W * Rng.Range(0.2, 0.8);
				EllipsePath(Cr, X, Y, 1.2, 1);
				SetColor(Cr, Hex(0xB8A478));
				cairo_fill(Cr);
			}
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0, H * 0.56);
				cairo_line_to(Cr, X0 + 6, H - L);
				cairo_line_to(Cr, X1 - 6, H - L);
				cairo_line_to(Cr, X1, H * 0.56);
				cairo_curve_to(Cr, X1 - 16, H * 0.66, X0 + 16, H * 0.66, X0, H * 0.56);
				cairo_close_path(Cr);
			}, Hex(0x5BB8AE), L);
			cairo_new_path(Cr);
			EllipsePath(Cr, W * 0.3, H * 0.78, W * 0.1, H * 0.05);
			SetColor(Cr, WithAlpha(P::White, 0.35));
			cairo_fill(Cr);
		}

		void FoodBag(cairo_t* Cr, double W, double H, double L)
		{
			Shape(Cr, [&] {
				cairo_move_to(Cr, W * 0.14, H * 0.14);
				cairo_line_to(Cr, W * 0.86, H * 0.14);
				cairo_curve_to(Cr, W * 0.94, H * 0.5, W - L - 1, H * 0.9, W * 0.88, H - L);
				cairo_line_to(Cr, W * 0.12, H - L);
				cairo_curve_to(Cr, L + 1, H * 0.9, W * 0.06, H * 0.5, W * 0.14, H * 0.14);
				cairo_close_path(Cr);
			}, P::Gold, L);
			Shape(Cr, [&] {
				cairo_move_to(Cr, W * 0.14, H * 0.16);
				cairo_line_to(Cr, W * 0.2, L + 1);
				cairo_line_to(Cr, W * 0.8, L + 1);
				cairo_line_to(Cr, W * 0.86, H * 0.16);
				cairo_close_path(Cr);
			}, P::GoldDeep, L);
			Shape(Cr, [&] { EllipsePath(Cr, W / 2, H * 0.55, W * 0.28, H * 0.2); }, P::Cream, L * 0.8);
			// A fish on the label.
			Shape(Cr, [&] {
				// Body and tail share one path and so get one fill. The body ends at 0.62 * W and
				// the tail starts at 0.6 * W, which leaves no gap between them.
				EllipsePath(Cr, W * 0.47, H * 0.55, W * 0.15, H * 0.07);
				cairo_move_to(Cr, W * 0.6, H * 0.55);
				cairo_line_to(Cr, W * 0.72, H * 0.48);
				cairo_line_to(Cr, W * 0.72, H * 0.62);
				cairo_close_path(Cr);
			}, P::Blue, L * 0.7, P::BlueDeep);
			cairo_new_path(Cr);
			EllipsePath(Cr, W * 0.4, H * 0.54, 1.6, 1.6);
			SetColor(Cr, P::Ink);
			cairo_fill(Cr);
		}

		void FuzzleTub(cairo_t* Cr, double W, double H, double L)
		{
			const double X0 = L + 1, X1 = W - L - 1;
			// Foam heaped along the top edge.
			FRandom Rng(3);
			for (int i = 0; i < 11; ++i)
			{
				const double X = X0 + 10 + i * (X1 - X0 - 20) / 10.0;
				// One draw per statement: the order of a call's arguments is the compiler's.
				Shape(Cr, [&] {
					const double Ry = 8 + Rng.Range(0, 3);
					const double Rx = 9 + Rng.Range(0, 4);
					const double Y = H * 0.3 + Rng.Range(-3, 3);
					EllipsePath(Cr, X, Y, Rx, Ry);
				}, Hex(0xFFFFFF), L * 0.7, Hex(0x8FB0D0));
			}
			Shape(Cr, [&] {
				cairo_move_to(Cr, X0, H * 0.36);
				cairo_line_to(Cr, X1, H * 0.36);
				cairo_curve_to(Cr, X1 - 4, H * 0.8, X1 - 12, H - L - 6, X1 - 20, H - L - 6);
				cairo_line_to(Cr, X0 + 20, H - L - 6);
				cairo_curve_to(Cr, X0 + 12, H - L - 6, X0 + 4, H * 0.8, X0, H * 0.36);
				cairo_close_path(Cr);
			}, P::Steel, L, Hex(0x3A4656));
			Shape(Cr, [&] { RoundRectPath(Cr, X0 - 0.5, H * 0.32, X1 - X0 + 1, H * 0.1, 4); }, Lighter(P::Steel, 0.3), L, Hex(0x3A4656));
			// Feet.
			Shape(Cr, [&] { RoundRectPath(Cr, X0 + 16, H - L - 8, 12, 8, 3); }, P::SteelDark, L, Hex(0x3A4656));
			Shape(Cr, [&] { RoundRectPath(Cr, X1 - 28, H - L - 8, 12, 8, 3); }, P::SteelDark, L, Hex(0x3A4656));
			for (int i = 0; i < 3; ++i)
			{
				cairo_new_path(Cr);
				EllipsePath(Cr, X0 + 14 + i * 12, H * 0.2 - i * 4, 4 - i * 0.8, 4 - i * 0.8);
				SetColor(Cr, WithAlpha(Hex(0xBFE6FF), 0.9));
				cairo_set_line_width(Cr, 1.2);
				cairo_stroke(Cr);
			}
		}

		void Bone(cairo_t* Cr, double W, double H, double L)
		{
			cairo_save(Cr);
			// With the origin at the middle, the bone can be described lying flat and symmetric;
			// the negative angle below lifts its right end.
			cairo_translate(Cr, W / 2, H / 2 + 1);
			cairo_rotate(Cr, -0.62);
			// Sizes come from the diagonal and the shorter side so the tilted bone fits the box.
			// For a box of 40 x 30 the half-length is 13.5 and the knob radius 4.5.
			const double Len = std::hypot(W, H) * 0.27, R = std::fmin(W, H) * 0.15;
			Shape(Cr, [&] {
				RoundRectPath(Cr, -Len, -R * 0.75, 2 * Len, 1.5 * R, R * 0.7);
				for (int Sx = -1; Sx <= 1; Sx += 2)
					for (int Sy = -1; Sy <= 1; Sy += 2)
						EllipsePath(Cr, Sx * Len, Sy * R * 0.85, R, R);
			}, P::Cream, L);
			cairo_restore(Cr);
		}

		void MouseFigure(cairo_t* Cr, double W, double H, double L, const FColor& Fur, bool bToy)
		{
			if (bToy)
			{
				// Side view on wheels of felt: body, ear, eye and a string tail.
				SetColor(Cr, P::PinkDeep);
				cairo_set_line_width(Cr, 2);
				// The tail is stroked before the body so that its root disappears behind it.
				cairo_new_path(Cr);
				cairo_move_to(Cr, W * 0.22, H * 0.72);
				cairo_curve_to(Cr, W * 0.05, H * 0.7, W * 0.1, H * 0.3, L + 1, H * 0.35);
				cairo_stroke(Cr);
				Shape(Cr, [&] {
					cairo_move_to(Cr, W * 0.18, H - L - 2);
					cairo_curve_to(Cr, W * 0.14, H * 0.35, W * 0.55, H * 0.18, W * 0.8, H * 0.58);
					cairo_curve_to(Cr, W - L, H * 0.72, W - L - 1, H * 0.86, W * 0.86, H - L - 2);
					cairo_close_path(Cr);
				}, Fur, L);
				Shape(Cr, [&] { EllipsePath(Cr, W * 0.58, H * 0.3, W * 0.11, H * 0.17); }, P::PinkLight, L);
				cairo_new_path(Cr);
				EllipsePath(Cr, W * 0.76, H * 0.58, 2.4, 2.4);
				SetColor(Cr, P::Ink);
				cairo_fill(Cr);
				cairo_new_path(Cr);
				EllipsePath(Cr, W * 0.95, H * 0.74, 2.6, 2.2);
				SetColor(Cr, P::Pink);
				cairo_fill(Cr);
				return;
			}
			// Front view, ears at the top so it reads while only its top has risen from a hole.
			const double Cx = W / 2;
			// Layers from back to front: body, ears, head, face. The head must follow the ears
			// because it covers their inner edges.
			Shape(Cr, [&] { EllipsePath(Cr, Cx, H * 0.8, W * 0.34, H * 0.22); }, Darker(Fur, 0.08), L);
			for (int Side = -1; Side <= 1; Side += 2)
			{
				Shape(Cr, [&] { EllipsePath(Cr, Cx + Side * W * 0.3, H * 0.26, W * 0.19, H * 0.22); }, Fur, L);
				cairo_new_path(Cr);
				EllipsePath(Cr, Cx + Side * W * 0.3, H * 0.27, W * 0.12, H * 0.14);
				SetColor(Cr, P::PinkLight);
				cairo_fill(Cr);
			}
			Shape(Cr, [&] { EllipsePath(Cr, Cx, H * 0.52, W * 0.3, H * 0.3); }, Fur, L);
			DrawEye(Cr, Cx - W * 0.12, H * 0.48, W * 0.065, EEyeLook::Open, P::Ink);
			DrawEye(Cr, Cx + W * 0.12, H * 0.48, W * 0.065, EEyeLook::Open, P::Ink);
			cairo_new_path(Cr);
			EllipsePath(Cr, Cx, H * 0.62, W * 0.055, H * 0.045);
			SetColor(Cr, P::Pink);
			cairo_fill(Cr);
			SetColor(Cr, WithAlpha(P::InkSoft, 0.7));
			cairo_set_line_width(Cr, 0.9);
			for (int Side = -1; Side <= 1; Side += 2)
				for (int i = 0; i < 2; ++i)
				{
					cairo_new_path(Cr);
					// The upper whisker rises from 0.64 to 0.6 of the height, the lower one stays
					// level at 0.68.
					cairo_move_to(Cr, Cx + Side * W * 0.1, H * (0.64 + 0.04 * i));
					cairo_line_to(Cr, Cx + Side * W * 0.36, H * (0.6 + 0.08 * i));
					cairo_stroke(Cr);
				}
		}

		void ToyMouse(cairo_t* Cr, double W, double H, double L) { MouseFigure(Cr, W, H, L, Hex(0xB8B0C8), true); }
		void Mouse(cairo_t* Cr, double W, double H, double L) { MouseFigure(Cr, W, H, L, Hex(0xE6E2E0), false); }

		void Duck(cairo_t* Cr, double W, double H, double L)
		{
			Shape(Cr, [&] {
				cairo_move_to(Cr, L + 2, H * 0.45);
				cairo_curve_to(Cr, W * 0.15, H * 0.55, W * 0.3, H * 0.52, W * 0.45, H * 0.5);
				cairo_curve_to(Cr, W * 0.9, H * 0.45, W - L - 2, H * 0.7, W * 0.8, H - L - 1);
				cairo_line_to(Cr, W * 0.2, H - L - 1);
				cairo_curve_to(Cr, W * 0.06, H * 0.85, L + 1, H * 0.65, L + 2, H * 0.45);
				cairo_close_path(Cr);
			}, P::Yellow, L);
			// The beak goes between body and head: it starts at 0.78 * W and the head reaches 0.84
			// * W, so the head drawn next hides its root.
			Shape(Cr, [&] {
				cairo_move_to(Cr, W * 0.78, H * 0.3);
				cairo_line_to(Cr, W - L - 1, H * 0.34);
				cairo_line_to(Cr, W * 0.8, H * 0.42);
				cairo_close_path(Cr);
			}, P::Orange, L);
			Shape(Cr, [&] { EllipsePath(Cr, W * 0.62, H * 0.3, W * 0.22, H * 0.24); }, P::Yellow, L);
			DrawEye(Cr, W * 0.68, H * 0.25, W * 0.055, EEyeLook::Open, P::Ink);
			DrawBlush(Cr, W * 0.6, H * 0.38, W * 0.07, H * 0.04);
			cairo_new_path(Cr);
			cairo_move_to(Cr, W * 0.28, H * 0.64);
			cairo_curve_to(Cr, W * 0.4, H * 0.8, W * 0.58, H * 0.78, W * 0.62, H * 0.62);
			SetColor(Cr, P::GoldDeep);
			cairo_set_line_width(Cr, 1.6);
			cairo_stroke(Cr);
		}

		void BeachBall(cairo_t* Cr, double W, double H, double L)
		{
			// Leaves L + 1 pixels around the ball for its outline and rests the outline on the
			// bottom. For 62 x 60 and L = 1.6, R is 27.4 and Cy is 31, and 31 + 27.4 + 1.6 = 60.
			const double R = std::fmin(W, H) / 2 - L - 1, Cx = W / 2, Cy = H - L - R;
			const FColor Colors[6] = {P::Red, P::White, P::Yellow, P::White, P::Blue, P::White};
			SetColor(Cr, P::Ink);
			cairo_new_path(Cr);
			// A larger ink disc under the panels serves as the outline, since six separately
			// coloured sectors cannot share one Shape call.
			cairo_arc(Cr, Cx, Cy, R + L, 0, 2 * M_PI);
			cairo_fill(Cr);
			for (int i = 0; i < 6; ++i)
			{
				cairo_new_path(Cr);
				cairo_move_to(Cr, Cx, Cy);
				// Sectors of 60 degrees, all turned back by 0.3 radians so that no seam lies
				// level. The sixth ends where the first began.
				cairo_arc(Cr, Cx, Cy, R, i * M_PI / 3 - 0.3, (i + 1) * M_PI / 3 - 0.3);
				cairo_close_path(Cr);
				FillShaded(Cr, Colors[i], 0.15, 0.15);
			}
			cairo_new_path(Cr);
			EllipsePath(Cr, Cx, Cy, R * 0.18, R * 0.18);
			SetColor(Cr, P::Cream);
			cairo_fill(Cr);
			cairo_new_path(Cr);
			EllipsePath(Cr, Cx - R * 0.4, Cy - R * 0.45, R * 0.22, R * 0.12);
			SetColor(Cr, WithAlpha(P::White, 0.6));
			cairo_fill(Cr);
		}

		void Yarn(cairo_t* Cr, double W, double H, double L, const FColor& C, bool bStrand)
		{
			// With a strand the ball may take only 72 % of the width and moves to the right edge,
			// leaving the left side free. For 116 x 89 and L = 1.6, R is about 39.2 and the ball
			// starts near x = 35.
			const double R = std::fmin(bStrand ? W * 0.72 : W, H) / 2 - L - 1;
			const double Cx = bStrand ? W - L - 1 - R : W / 2, Cy = H - L - R;
			if (bStrand)
			{
				// The same curve is stroked twice, first in ink and 2 * L wider, then in the yarn
				// colour, which leaves an outline of L on both sides. The ball is drawn afterwards
				// and covers the strand's beginning.
				for (int Pass = 0; Pass < 2; ++Pass)
				{
					cairo_new_path(Cr);
					cairo_move_to(Cr, Cx - R * 0.6, Cy + R * 0.8);
					cairo_curve_to(Cr, Cx - R * 1.2, H - L - 1, L + 10, H - L - 1, L + 4, H - L - 8);
					cairo_curve_to(Cr, L + 1, H - L - 14, L + 10, H - L - 16, L + 12, H - L - 9);
					SetColor(Cr, Pass == 0 ? P::Ink : C);
					cairo_set_line_width(Cr, Pass == 0 ? 3 + 2 * L : 3);
					cairo_stroke(Cr);
				}
			}
			Shape(Cr, [&] { EllipsePath(Cr, Cx, Cy, R, R); }, C, L);
			cairo_save(Cr);
			cairo_new_path(Cr);
			// The clip is one pixel smaller than the ball, so the long winding arcs are cut before
			// they touch the outline.
			EllipsePath(Cr, Cx, Cy, R - 1, R - 1);
			cairo_clip(Cr);
			SetColor(Cr, Darker(C, 0.3));
			cairo_set_line_width(Cr, std::fmax(1.2, R * 0.06));
			for (int i = -3; i <= 3; ++i)
			{
				cairo_new_path(Cr);
				cairo_arc(Cr, Cx + R * 1.3, Cy - R * 0.4 + i * R * 0.28, R * 1.2, M_PI * 0.75, M_PI * 1.25);
				cairo_stroke(Cr);
			}
			SetColor(Cr, Lighter(C, 0.3));
			for (int i = -2; i <= 2; ++i)
			{
				cairo_new_path(Cr);
				cairo_arc(Cr, Cx - R * 0.2 + i * R * 0.3, Cy + R * 1.4, R * 1.3, M_PI * 1.3, M_PI * 1.7);
				cairo_stroke(Cr);
			}
			cairo_restore(Cr);
		}

		// The strand appears only in a clearly wide box: 116 x 89 passes, as 116 is more than
		// 106.8, while a nearly square box gets the ball alone.
		void RedYarn(cairo_t* Cr, double W, double H, double L) { Yarn(Cr, W, H, L, P::Red, W > 1.2 * H); }
		void BlueYarn(cairo_t* Cr, double W, double H, double L) { Yarn(Cr, W, H, L, P::Blue, true); }

		void Jar(cairo_t* Cr, double W, double H, double L, bool bVitamin)
		{
			const double X0 = L + 1, X1 = W - L - 1;
			Shape(Cr, [&] { RoundRectPath(Cr, X0, H * 0.2, X1 - X0, H * 0.8 - L, (X1 - X0) * 0.22); },
				bVitamin ? P::Cream : Hex(0xCDEBFA, 0.9), L);
			if (bVitamin)
			{
				// A red cross label: the heal icon.
				Shape(Cr, [&] { RoundRectPath(Cr, X0 + 2, H * 0.38, X1 - X0 - 4, H * 0.42, 3); }, P::White, L * 0.6);
				cairo_new_path(Cr);
				const double Cx = W / 2, Cy = H * 0.59, A = (X1 - X0) * 0.3, B = A * 0.36;
				// Both bars go into one path and are filled together, so their crossing is painted
				// once. B is 36 % of A, which sets the thickness of the arms.
				cairo_rectangle(Cr, Cx - A, Cy - B, 2 * A, 2 * B);
				cairo_rectangle(Cr, Cx - B, Cy - A, 2 * B, 2 * A);
				SetColor(Cr, P::Red);
				cairo_fill(Cr);
			}
			else
			{
				FRandom Rng(9);
				for (int i = 0; i < 12; ++i)
				{
					const double X = X0 + 6 + Rng.Unit() * (X1 - X0 - 12), Y = H * 0.45 + Rng.Unit() * H * 0.45;
					cairo_new_path(Cr);
					cairo_save(Cr);
					cairo_translate(Cr, X, Y);
					cairo_rotate(Cr, Rng.Range(0, M_PI));
					RoundRectPath(Cr, -5, -2.5, 10, 5, 2.5);
					// Undoes the move and rotation before filling. Cairo does not drop the path on
					// a restore, so the treat stays where it was placed.
					cairo_restore(Cr);
					SetColor(Cr, i % 2 ? P::PinkLight : P::BrownLight);
					cairo_fill(Cr);
				}
				cairo_new_path(Cr);
				RoundRectPath(Cr, X0 + 3, H * 0.28, 4, H * 0.5, 2);
				SetColor(Cr, WithAlpha(P::White, 0.7));
				cairo_fill(Cr);
			}
			// The lid is painted last and reaches L + 1 pixels below the jar's top edge, hiding
			// the seam.
			Shape(Cr, [&] { RoundRectPath(Cr, X0 - 0.5 + 2, L + 1, X1 - X0 - 3, H * 0.2, 3); }, bVitamin ? P::Red : P::Pink, L);
		}

		void TreatJar(cairo_t* Cr, double W, double H, double L) { Jar(Cr, W, H, L, false); }
		// Drawn straight into the icon box instead of through Icon, because this variant has its
		// own label and is not a scaled copy of the treat jar.
		void IconTreatJar(cairo_t* Cr, double W, double H, double L) { Jar(Cr, W, H, L, true); }

		void Shampoo(cairo_t* Cr, double W, double H, double L)
		{
			const double X0 = L + 1, X1 = W - L - 1;
			// Cap, collar and bottle are painted from the top down, each overlapping the lower
			// edge of the piece before it so no gap opens between them.
			Shape(Cr, [&] { RoundRectPath(Cr, W * 0.38, L + 1, W * 0.24, H * 0.16, 2); }, P::PinkDeep, L);
			Shape(Cr, [&] { RoundRectPath(Cr, W * 0.3, H * 0.14, W * 0.4, H * 0.1, 2); }, P::Pink, L);
			Shape(Cr, [&] { RoundRectPath(Cr, X0, H * 0.22, X1 - X0, H * 0.78 - L, (X1 - X0) * 0.3); }, Hex(0x8FD0F0), L);
			Shape(Cr, [&] { RoundRectPath(Cr, X0 + 4, H * 0.45, X1 - X0 - 8, H * 0.3, 3); }, P::Cream, L * 0.6);
			DrawHeart(Cr, W / 2, H * 0.6, (X1 - X0) * 0.45, P::Pink, P::PinkDeep, 0.8);
			cairo_new_path(Cr);
			RoundRectPath(Cr, X0 + 3, H * 0.27, 3.5, H * 0.14, 1.7);
			SetColor(Cr, WithAlpha(P::White, 0.7));
			cairo_fill(Cr);
		}

		void Brush(cairo_t* Cr, double W, double H, double L)
		{
			cairo_save(Cr);
			cairo_translate(Cr, W / 2, H / 2 + 2);
			// The brush is laid out flat along the x axis around the centre and tilted by about 43
			// degrees as a whole.
			cairo_rotate(Cr, -0.75);
			const double Len = std::hypot(W, H) * 0.44;
			Shape(Cr, [&] { RoundRectPath(Cr, -Len, -5, Len * 0.95, 10, 5); }, P::Wood, L);
			Shape(Cr, [&] { RoundRectPath(Cr, -Len * 0.1, -15, Len * 1.05, 20, 8); }, P::Pink, L);
			for (int i = 0; i < 7; ++i)
			{
				const double X = Len * (0.0 + 0.14 * i);
				// Every bristle is a wide ink line with a narrower cream line on top, which leaves
				// about 0.85 pixels of ink on either side.
				StrokeLine(Cr, X, 6, X, 13, P::Ink, 3.5);
				StrokeLine(Cr, X, 6, X, 13, P::Cream, 1.8);
			}
			cairo_restore(Cr);
		}

		void Icon(cairo_t* Cr, double W, double H, double L, void (*Item)(cairo_t*, double, double, double), double ItemW, double ItemH)
		{
			// Fit the item's own drawing into the icon box, keeping its proportions.
			const double S = std::fmin(W / ItemW, H / ItemH);
			cairo_save(Cr);
			// Centres the item across the box but pushes it to the bottom, so the foot stays on
			// the lower edge: in that example it moves down by 10.4.
			cairo_translate(Cr, (W - ItemW * S) / 2, H - ItemH * S);
			cairo_scale(Cr, S, S);
			// Dividing by the scale cancels the shrinking of the line: 1.5 / 0.4 = 3.75 is drawn
			// at 1.5 pixels. Widths written as plain numbers inside a drawer are not corrected and
			// do shrink.
			Item(Cr, ItemW, ItemH, L / S);
			cairo_restore(Cr);
		}

		const std::map<std::string, FItemDrawer>& ItemDrawers()
		{
			// Built on the first call and kept. The keys must match the names in ItemSprites
			// exactly; the sizes given to Icon set the proportions of the drawing, and the yarn's
			// 116 x 89 also keeps its strand.
			static const std::map<std::string, FItemDrawer> Drawers = {
				{"BowlFull", BowlFull},
				{"BowlEmpty", BowlEmpty},
				{"WaterBowl", WaterBowl},
				{"PinkBed", PinkBed},
				{"PurpleCushion", PurpleCushion},
				{"PinkCushion", PinkCushion},
				{"Igloo", Igloo},
				{"Cave", Cave},
				{"Basket", Basket},
				{"Hammock", Hammock},
				{"LitterTray", LitterTray},
				{"FoodBag", FoodBag},
				{"FuzzleTub", FuzzleTub},
				{"Bone", Bone},
				{"ToyMouse", ToyMouse},
				{"Duck", Duck},
				{"BeachBall", BeachBall},
				{"RedYarn", RedYarn},
				{"BlueYarn", BlueYarn},
				{"Mouse", Mouse},
				{"TreatJar", TreatJar},
				{"Shampoo", Shampoo},
				{"Brush", Brush},
				{"IconBowlFull", [](cairo_t* Cr, double W, double H, double L) { Icon(Cr, W, H, L, BowlFull, 100, 74); }},
				{"IconPinkBed", [](cairo_t* Cr, double W, double H, double L) { Icon(Cr, W, H, L, PinkBed, 122, 89); }},
				{"IconLitterTray", [](cairo_t* Cr, double W, double H, double L) { Icon(Cr, W, H, L, LitterTray, 102, 65); }},
				{"IconRedYarn", [](cairo_t* Cr, double W, double H, double L) { Icon(Cr, W, H, L, RedYarn, 116, 89); }},
				{"IconShampoo", [](cairo_t* Cr, double W, double H, double L) { Icon(Cr, W, H, L, Shampoo, 47, 97); }},
				{"IconTreatJar", IconTreatJar},
				{"IconMouse", [](cairo_t* Cr, double W, double H, double L) { Icon(Cr, W, H, L, Mouse, 63, 55); }},
			};
			return Drawers;
		}

		// Cuts each character down to a char, which is exact only for plain ASCII names. The text
		// must be non-null and end with a zero.
		std::string Narrow(const TCHAR* Text)
		{
			std::string Out;
			for (; *Text; ++Text)
				Out += static_cast<char>(*Text);
			return Out;
		}
	} // namespace

	bool WriteItemAtlas(const std::string& ArtDir)
	{
		// One surface takes the sprites of the whole table and is written once at the end.
		FSurface Atlas(ItemAtlasW, ItemAtlasH);
		for (const FFuzzleItemSprite& Item : ItemSprites)
		{
			const std::string Name = Narrow(Item.Name);
			const auto Found = ItemDrawers().find(Name);
			if (Found == ItemDrawers().end())
			{
				std::fprintf(stderr, "fuzzle-artgen: no drawing for item %s\n", Name.c_str());
				// Stops before anything is written, so a table entry without a drawer fails the
				// run instead of leaving an empty rectangle in the atlas.
				return false;
			}
			// Searching backwards from position 0 can match only at the start, so this is a test
			// for the prefix; it selects the line width alone.
			const bool bIcon = Name.rfind("Icon", 0) == 0;
			cairo_t* Cr = Atlas.Cr;
			cairo_save(Cr);
			// Keeps a drawer from painting into neighbouring sprites. The height loses the rim
			// only once, at the top, so the foot can touch the last row: a 102 x 75 rectangle
			// gives a box of 100 x 74.
			cairo_rectangle(Cr, Item.X + ItemRim, Item.Y + ItemRim, Item.W - 2 * ItemRim, Item.H - ItemRim);
			cairo_clip(Cr);
			// The drawers work in a box whose top-left corner is inside the rim.
			cairo_translate(Cr, Item.X + ItemRim, Item.Y + ItemRim);
			Found->second(Cr, Item.W - 2 * ItemRim, Item.H - ItemRim, bIcon ? IconLine : ItemLine);
			// Drops the clip and the offset together with colour, dash and line width, so the next
			// sprite starts from a clean state.
			cairo_restore(Cr);
		}
		return WriteSurfacePng(ArtDir + "/Items.png", Atlas);
	}
} // namespace ArtGen
