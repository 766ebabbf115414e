// Slime: a translucent green jelly blob with a glossy highlight, bubbles inside, big eyes
// and little drips at its base. It moves by squashing and stretching.
#include <cmath>

#include "tools/artgen/Palette.h"
#include "tools/artgen/PetArt.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;
		constexpr FColor Jelly = Hex(0x6BDB6A, 0.8);
		constexpr FColor JellyCore = Hex(0xA8F59A, 0.55);
		constexpr FColor Line = Hex(0x1F6B35);

		// The blob: a flat base HalfW wide on each side, a dome Height tall, leaning by Lean (units at the top).
		void BlobPath(cairo_t* Cr, double HalfW, double Height, double Lean)
		{
			const double Base = -1;
			cairo_move_to(Cr, -HalfW, Base);
			// Lean moves the top of the dome by its full amount and the upper control points by
			// 0.4 of it, while the base corners stay put, so the blob bends over instead of
			// sliding.
			cairo_curve_to(Cr, -HalfW - 6, Base - Height * 0.35, -HalfW * 0.95 + Lean * 0.4, -Height, Lean, -Height);
			cairo_curve_to(Cr, HalfW * 0.95 + Lean * 0.4, -Height, HalfW + 6, Base - Height * 0.35, HalfW, Base);
			cairo_curve_to(Cr, HalfW * 0.5, Base + 1.5, -HalfW * 0.5, Base + 1.5, -HalfW, Base);
			cairo_close_path(Cr);
		}
	} // namespace

	void DrawSlime(cairo_t* Cr, const FPetPose& Pose)
	{
		const EFuzzlePose Id = Pose.Pose;
		double Squash = Pose.Squash;
		double Lean = 0;
		double Lift = 0;
		if (Pose.Stride > 0)
		{
			// Walking is a bounce: squash at the start of the cycle, stretch and lean halfway.
			Squash = 0.16 * std::cos(2 * M_PI * Pose.Phase);
			Lean = 8 * Pose.Stride * (0.5 - 0.5 * std::cos(2 * M_PI * Pose.Phase));
			if (Pose.Stride > 1.2)
			{
				// Running uses two fixed frames instead of the smooth curve: stretched and leaning
				// far forward, then flattened.
				Squash = Pose.Phase < 0.25 ? -0.1 : 0.18;
				Lean = Pose.Phase < 0.25 ? 16 : 6;
			}
		}
		// From here to the gesture test the last match wins. A lowered head, for instance,
		// replaces the squash of a crouch or of lying down, and a gesture replaces just the lean.
		if (Id == EFuzzlePose::Rise)
			Squash = -0.22;
		if (Id == EFuzzlePose::Fall)
			Squash = -0.12;
		if (Pose.Body == EPetBody::Crouch)
			Squash = 0.3;
		if (Pose.Body == EPetBody::Lie)
			Squash = 0.36 - 0.04 * Pose.Breath;
		if (Pose.HeadDown > 0)
		{
			Lean = 14 * Pose.HeadDown;
			Squash = 0.08;
		}
		if (Pose.Reach > 0.5 && Pose.Body != EPetBody::Sit)
			Squash = -0.08;
		if (Pose.bGesture)
			Lean = -6;
		// A positive Squash widens and flattens, a negative one does the reverse. At 0.3 the half
		// width is about 52 and the height about 62; at -0.22 they are about 35 and 107.
		const double HalfW = 42 * (1 + 0.8 * Squash);
		const double Height = 88 * (1 - Squash);

		cairo_save(Cr);
		cairo_translate(Cr, 0, -Lift);

		// Little nubs it waves like arms when excited or washing.
		if (Pose.Reach > 0.2)
		{
			for (int Side = -1; Side <= 1; Side += 2)
			{
				// ReachSide raises one nub more than the other: at Reach 1 and ReachSide 1 the
				// right gets 1.35 and the left 0.65.
				const double R = Pose.Reach * (1 + 0.35 * Side * Pose.ReachSide);
				const double X = Side * HalfW * 0.92, Y = -Height * 0.45;
				OutlinedShape(Cr,
					[&] {
						cairo_save(Cr);
						cairo_translate(Cr, X, Y);
						// A low R lets the nub droop and a high one lifts it, with the upward turn
						// stopping at R = 1.2. Multiplying by Side mirrors the two.
						cairo_rotate(Cr, Side * (0.9 - 1.6 * std::fmin(R, 1.2)));
						EllipsePath(Cr, Side * 6, 0, 10, 6);
						cairo_restore(Cr);
					},
					Jelly, Line, PetOutline);
			}
		}

		// Body: outline, translucent jelly, a paler core.
		cairo_new_path(Cr);
		BlobPath(Cr, HalfW, Height, Lean);
		SetColor(Cr, Line);
		// The stroke is centred on the edge, so twice the outline width leaves one width outside
		// the jelly; the fill then goes over the inner half.
		cairo_set_line_width(Cr, PetOutline * 2);
		cairo_stroke_preserve(Cr);
		{
			cairo_pattern_t* Grad = cairo_pattern_create_radial(Lean * 0.5 - HalfW * 0.2, -Height * 0.6, 4, 0, -Height * 0.4, HalfW * 1.2);
			cairo_pattern_add_color_stop_rgba(Grad, 0, 0.78, 1.0, 0.72, 0.85);
			cairo_pattern_add_color_stop_rgba(Grad, 0.5, Jelly.R, Jelly.G, Jelly.B, Jelly.A);
			cairo_pattern_add_color_stop_rgba(Grad, 1, 0.2, 0.62, 0.3, 0.9);
			cairo_set_source(Cr, Grad);
			cairo_fill(Cr);
			// The context holds its own reference to the pattern after cairo_set_source, so this
			// one must be released here or it leaks.
			cairo_pattern_destroy(Grad);
		}
		cairo_new_path(Cr);
		cairo_save(Cr);
		// The fill used up the path, so the blob is built again as a clip for the core and
		// bubbles.
		BlobPath(Cr, HalfW, Height, Lean);
		cairo_clip(Cr);
		cairo_new_path(Cr);
		EllipsePath(Cr, Lean * 0.4, -Height * 0.32, HalfW * 0.6, Height * 0.28);
		SetColor(Cr, JellyCore);
		cairo_fill(Cr);
		// Bubbles floating inside.
		const double Bubbles[3][3] = {{-0.45, 0.28, 3.2}, {-0.25, 0.16, 2.2}, {0.5, 0.22, 2.6}};
		for (const auto& B : Bubbles)
		{
			cairo_new_path(Cr);
			EllipsePath(Cr, B[0] * HalfW + Lean * 0.3, -Height * B[1], B[2], B[2]);
			SetColor(Cr, Hex(0xEFFFEA, 0.7));
			cairo_set_line_width(Cr, 0.9);
			cairo_stroke(Cr);
		}
		cairo_restore(Cr);
		// Glossy highlight.
		cairo_new_path(Cr);
		cairo_save(Cr);
		// Details follow a share of Lean that grows with their height, to match the bend of the
		// blob: 0.3 for bubbles, 0.55 here, 0.75 for the face.
		cairo_translate(Cr, -HalfW * 0.45 + Lean * 0.55, -Height * 0.72);
		cairo_rotate(Cr, -0.6);
		EllipsePath(Cr, 0, 0, 11, 5.5);
		cairo_restore(Cr);
		SetColor(Cr, Hex(0xFFFFFF, 0.75));
		cairo_fill(Cr);
		cairo_new_path(Cr);
		EllipsePath(Cr, -HalfW * 0.2 + Lean * 0.6, -Height * 0.86, 3, 2.2);
		SetColor(Cr, Hex(0xFFFFFF, 0.8));
		cairo_fill(Cr);
		// Drips at the base.
		for (int i = 0; i < 2; ++i)
		{
			// The drips follow the width but not Lean, because the base does not move with it.
			const double X = (i == 0 ? -0.7 : 0.62) * HalfW;
			OutlinedShape(Cr, [&] { EllipsePath(Cr, X, -3, 5.5 - i, 3.5); }, Jelly, Line, PetOutline * 0.8);
		}

		// Face, set toward the front of the lean.
		const double Fx = HalfW * 0.22 + Lean * 0.75, Fy = -Height * 0.56 + (Pose.HeadDown > 0 ? 6 : 0);
		DrawEye(Cr, Fx - 9, Fy, 7, Pose.Eyes, Hex(0x123A22));
		DrawEye(Cr, Fx + 12, Fy - 1, 6.2, Pose.Eyes, Hex(0x123A22));
		DrawBlush(Cr, Fx - 17, Fy + 10, 6.5, 3.5);
		DrawBlush(Cr, Fx + 20, Fy + 9, 5, 3);
		const double Mx = Fx + 2, My = Fy + 12;
		// There is no default case, so a mouth value not listed here draws no mouth.
		switch (Pose.Mouth)
		{
		case EPetMouth::Open:
			OutlinedShape(Cr, [&] {
				cairo_move_to(Cr, Mx - 7, My - 1);
				cairo_curve_to(Cr, Mx - 6, My + 10, Mx + 6, My + 10, Mx + 7, My - 1);
				cairo_close_path(Cr);
			}, Hex(0x2D5A36), Hex(0x123A22), 0.8);
			cairo_new_path(Cr);
			EllipsePath(Cr, Mx, My + 5, 3.5, 2);
			SetColor(Cr, P::Tongue);
			cairo_fill(Cr);
			break;
		case EPetMouth::Chew:
			StrokeLine(Cr, Mx - 4, My + 1, Mx + 4, My + 1, Hex(0x123A22), 1.6);
			break;
		case EPetMouth::Small:
			cairo_new_path(Cr);
			EllipsePath(Cr, Mx, My + 1, 2.5, 2);
			SetColor(Cr, Hex(0x2D5A36));
			cairo_fill(Cr);
			break;
		case EPetMouth::Smile:
			cairo_new_path(Cr);
			cairo_move_to(Cr, Mx - 6, My - 1);
			cairo_curve_to(Cr, Mx - 3, My + 4, Mx + 3, My + 4, Mx + 6, My - 1);
			SetColor(Cr, Hex(0x123A22));
			cairo_set_line_width(Cr, 1.6);
			cairo_stroke(Cr);
			break;
		}

		if (Pose.bScrub)
		{
			const FColor Foam = Hex(0xFFFFFF, 0.92);
			for (int i = 0; i < 4; ++i)
			{
				// The foam follows the blob's height but not its lean, and steps 6 units sideways
				// when Reach crosses 0.45.
				const double X = -18 + i * 12 + (Pose.Reach > 0.45 ? 3 : -3);
				OutlinedShape(Cr, [&] { EllipsePath(Cr, X, -Height + 4 - (i % 2) * 5, 8, 7); }, Foam, Hex(0x9FC3E0), 0.9);
			}
		}
		cairo_restore(Cr);
	}
} // namespace ArtGen
