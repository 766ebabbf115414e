// Spider: a dark purple round spider with eight jointed legs, a heart mark on its back,
// two big eyes with two small ones above, and tiny fangs.
#include <cmath>

#include "tools/artgen/Palette.h"
#include "tools/artgen/PetArt.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;
		constexpr FColor Body = Hex(0x5A3780);
		constexpr FColor BodyFar = Hex(0x3E2660);
		constexpr FColor Line = Hex(0x1E1030);
		constexpr FColor Mark = P::SpiderMark;

		// One leg as three joints, in the coordinates used before the body's Turn is applied.
		struct FLeg
		{
			double RootX, RootY, KneeX, KneeY, FootX, FootY;
		};

		// Draws a leg as a curved upper part and a straight lower part, first in the outline
		// colour and wider by PetOutline on each side, then in C. The dot at the knee goes on
		// last, over both.
		void StrokeLeg(cairo_t* Cr, const FLeg& L, const FColor& C)
		{
			for (int Pass = 0; Pass < 2; ++Pass)
			{
				cairo_new_path(Cr);
				cairo_move_to(Cr, L.RootX, L.RootY);
				// The first control point is already near knee height and the second exactly level
				// with it, so the leg rises steeply from the body, arches over and meets the knee
				// flat before dropping to the foot.
				cairo_curve_to(Cr, L.RootX + (L.KneeX - L.RootX) * 0.4, L.KneeY + (L.RootY - L.KneeY) * 0.2, L.KneeX - (L.FootX - L.RootX) * 0.1,
					L.KneeY, L.KneeX, L.KneeY);
				cairo_line_to(Cr, L.FootX, L.FootY);
				SetColor(Cr, Pass == 0 ? Line : C);
				cairo_set_line_width(Cr, Pass == 0 ? 4.4 + 2 * PetOutline : 4.4);
				cairo_stroke(Cr);
			}
			cairo_new_path(Cr);
			EllipsePath(Cr, L.KneeX, L.KneeY, 2, 2);
			SetColor(Cr, WithAlpha(Mark, 0.6));
			cairo_fill(Cr);
		}
	} // namespace

	// BodyY drives the whole figure: head, abdomen and leg roots are offsets from it, while
	// standing feet stay near the floor at y = 0. Painting runs from far legs to near legs,
	// abdomen, head and face, so each layer hides the roots of the one before.
	void DrawSpider(cairo_t* Cr, const FPetPose& Pose)
	{
		const EFuzzlePose Id = Pose.Pose;
		const bool bLie = Pose.Body == EPetBody::Lie;
		const bool bSit = Pose.Body == EPetBody::Sit;
		const bool bAir = Pose.Body == EPetBody::Air;
		const bool bCrouch = Pose.Body == EPetBody::Crouch;

		double BodyY = -40 - Pose.Bob;
		if (bCrouch)
			BodyY = -28;
		if (bLie)
			BodyY = -24 - Pose.Breath;
		if (bAir)
			BodyY = -44;
		// A positive turn lowers the head, which is on the right. Sitting replaces the sum with a
		// small backward lean.
		double Turn = Pose.Lean * 0.6 + 0.08 * Pose.HeadDown;
		BodyY += 8 * Pose.HeadDown;
		if (bSit)
			Turn = -0.12;
		// HeadDown counts twice here: at 1 the body drops 8 units and the head another 6, before
		// the turn is added.
		const double HeadX = 18, HeadY = BodyY + 2 + 6 * Pose.HeadDown;

		// Leg layout, front to back: root on the body, knee above, foot on the floor.
		static constexpr double KneeXs[4] = {42, 20, -14, -40};
		static constexpr double FootXs[4] = {62, 34, -28, -58};
		// Works out leg i, with 0 at the front, for the near or far side. It starts from the
		// standing layout and lets each matching block overwrite joints, so order matters: gait
		// first, then body pose, then waving. A foot set by a later block loses its step.
		auto MakeLeg = [&](int i, bool bFar) {
			FLeg L;
			L.RootX = 18 - 9 * i + (bFar ? 4 : 0);
			L.RootY = BodyY + 2;
			// Far legs are drawn in and moved 4 units forward so they show between the near ones.
			// The front foot at 62 becomes 52.36 on the far side.
			const double Spread = bFar ? 0.78 : 1.0;
			L.KneeX = KneeXs[i] * Spread + (bFar ? 4 : 0);
			L.KneeY = BodyY - 17 + (bFar ? 3 : 0) + std::fabs(i - 1.5) * 3;
			L.FootX = FootXs[i] * Spread + (bFar ? 4 : 0);
			L.FootY = -2;
			// Walking: two groups of four step in turn.
			const bool bGroupA = ((i % 2) == 0) != bFar;
			const double A = 2 * M_PI * Pose.Phase + (bGroupA ? 0 : M_PI);
			if (Pose.Stride > 0)
			{
				// The groups run half a cycle apart, near legs 0 and 2 with far legs 1 and 3. The
				// clamp on the sine lifts a foot for one half of its cycle and holds it at floor
				// height for the other, where a bare sine would push it through the floor.
				L.FootX += 7 * Pose.Stride * std::cos(A);
				L.FootY -= 7 * Pose.Stride * std::fmax(0.0, std::sin(A));
				L.KneeY -= 3 * Pose.Stride * std::fmax(0.0, std::sin(A));
			}
			if (bCrouch)
			{
				L.KneeY = BodyY - 22;
				L.FootX *= 1.08;
			}
			if (bAir)
			{
				// At the apex the legs spread and leave the floor, with the front foot at 62 going
				// out to 71.3. In other airborne poses they gather to 46.5 and the feet stay at
				// -2.
				const double Out = Id == EFuzzlePose::Apex ? 1.15 : 0.75;
				L.FootX = L.FootX * Out;
				L.FootY = Id == EFuzzlePose::Apex ? BodyY + 8 : -2;
				L.KneeY = BodyY - (Id == EFuzzlePose::Apex ? 20 : 14);
			}
			if (bLie)
			{
				L.KneeX *= 0.75;
				L.KneeY = BodyY - 10;
				L.FootX *= 0.62;
			}
			if (bSit && i < 2)
			{
				// Front legs scrub the top of the head.
				const double Up = i == 0 ? Pose.Reach : 1 - Pose.Reach;
				L.KneeX = 30 + 8 * i;
				L.KneeY = BodyY - 26 - 4 * Up;
				L.FootX = 4 + 8 * Up - 6 * i;
				L.FootY = BodyY - 34 - 4 * Up;
			}
			// Waving: the front pair (or one leg for the idle hello) goes up.
			const bool bWave = (Pose.Reach > 0.5 && !bSit && !bAir && i < 2) || (Pose.bGesture && i == 0 && !bFar);
			// Sitting and airborne poses are kept out of the Reach wave because their legs are
			// already placed above. The single-leg gesture has no such test and overrides any of
			// them.
			if (bWave)
			{
				// The favoured leg gets full height and the other 0.7 of it: with ReachSide at 0
				// or more, the front foot goes 42 above BodyY and the second 29.4.
				const double Side = (i == 0) == (Pose.ReachSide >= 0) ? 1.0 : 0.7;
				L.KneeX = 36 + 6 * i;
				L.KneeY = BodyY - 26 * Side;
				L.FootX = 52 + 8 * i - 6 * (1 - Side);
				L.FootY = BodyY - 42 * Side;
			}
			return L;
		};

		cairo_save(Cr);
		// Turns everything about (0, BodyY), legs included, so the feet tilt with the body.
		cairo_translate(Cr, 0, BodyY);
		cairo_rotate(Cr, Turn);
		cairo_translate(Cr, 0, -BodyY);

		// Legs come out from under the body: far ones first, all behind the body.
		for (int i = 0; i < 4; ++i)
			StrokeLeg(Cr, MakeLeg(i, true), BodyFar);
		for (int i = 0; i < 4; ++i)
			StrokeLeg(Cr, MakeLeg(i, false), Body);

		// Abdomen with its heart mark, then the head in front.
		const double AbX = -16, AbY = BodyY - 6 - (bLie ? -2 : 0);
		// Squash widens the abdomen while the shrinking ratio holds its height nearly steady. At
		// 0.2 the radii go from 26 by 23.92 to 27.56 by about 23.7.
		const double AbR = 26 * (1 + 0.3 * Pose.Squash);
		OutlinedShape(Cr, [&] { EllipsePath(Cr, AbX, AbY, AbR, AbR * (0.92 - 0.3 * Pose.Squash)); }, Body, Line, PetOutline);
		DrawHeart(Cr, AbX - 4, AbY - 2, 16, WithAlpha(Mark, 0.85), Line, 0);
		cairo_new_path(Cr);
		EllipsePath(Cr, AbX - 10, AbY - 14, 9, 5);
		SetColor(Cr, WithAlpha(P::White, 0.22));
		cairo_fill(Cr);
		OutlinedShape(Cr, [&] { EllipsePath(Cr, HeadX, HeadY, 22, 20); }, Body, Line, PetOutline);
		cairo_new_path(Cr);
		EllipsePath(Cr, HeadX - 5, HeadY - 10, 8, 4);
		SetColor(Cr, WithAlpha(P::White, 0.22));
		cairo_fill(Cr);

		// Face: two big eyes, two small ones above, blush and fangs.
		const FColor EyeInk = Hex(0x140A1E);
		const double Ex = HeadX + 3, Ey = HeadY - 2;
		// Drawn only for the looks that show an open eye; with other looks a pale disc would
		// remain behind the lid line.
		auto EyeWhite = [&](double X, double Y, double R) {
			if (Pose.Eyes == EEyeLook::Open || Pose.Eyes == EEyeLook::Up)
			{
				cairo_new_path(Cr);
				EllipsePath(Cr, X, Y, R * 1.05, R * 1.2);
				SetColor(Cr, Hex(0xF3E8FF));
				cairo_fill(Cr);
			}
		};
		EyeWhite(Ex, Ey, 6.4);
		EyeWhite(Ex + 13, Ey - 1, 5.6);
		DrawEye(Cr, Ex + 0.5, Ey + 0.5, 5.2, Pose.Eyes, EyeInk);
		DrawEye(Cr, Ex + 13.5, Ey - 0.5, 4.5, Pose.Eyes, EyeInk);
		if (Pose.Eyes == EEyeLook::Open || Pose.Eyes == EEyeLook::Up || Pose.Eyes == EEyeLook::Happy)
		{
			for (int i = 0; i < 2; ++i)
			{
				cairo_new_path(Cr);
				EllipsePath(Cr, Ex + 2 + 9 * i, Ey - 11 - i, 2.2, 2.2);
				SetColor(Cr, Hex(0xF3E8FF));
				cairo_fill(Cr);
				cairo_new_path(Cr);
				EllipsePath(Cr, Ex + 2.3 + 9 * i, Ey - 10.8 - i, 1.3, 1.3);
				SetColor(Cr, EyeInk);
				cairo_fill(Cr);
			}
		}
		DrawBlush(Cr, Ex - 6, Ey + 9, 5, 3);
		const double Mx = Ex + 8, My = Ey + 11;
		if (Pose.Mouth == EPetMouth::Open)
		{
			OutlinedShape(Cr, [&] {
				cairo_move_to(Cr, Mx - 5, My - 1);
				cairo_curve_to(Cr, Mx - 4, My + 7, Mx + 4, My + 7, Mx + 5, My - 1);
				cairo_close_path(Cr);
			}, P::Mouth, Line, 0.7);
		}
		else
		{
			// Other mouths become a pale curve, since a dark stroke would be lost on the dark
			// head.
			cairo_new_path(Cr);
			cairo_move_to(Cr, Mx - 4, My);
			cairo_curve_to(Cr, Mx - 2, My + 3, Mx + 2, My + 3, Mx + 4, My);
			SetColor(Cr, Hex(0xF3E8FF));
			cairo_set_line_width(Cr, 1.3);
			cairo_stroke(Cr);
		}
		for (int i = 0; i < 2; ++i)
		{
			cairo_new_path(Cr);
			// Fangs sit 4 units either side of the mouth's centre and are painted after it, so
			// they show over an open mouth too.
			const double Fx = Mx - 4 + 8 * i;
			cairo_move_to(Cr, Fx - 1.5, My + 1);
			cairo_line_to(Cr, Fx, My + 5);
			cairo_line_to(Cr, Fx + 1.5, My + 1);
			cairo_close_path(Cr);
			SetColor(Cr, P::Cream);
			cairo_fill(Cr);
		}

		if (Pose.bScrub)
		{
			const FColor Foam = Hex(0xFFFFFF, 0.92);
			for (int i = 0; i < 4; ++i)
			{
				// The row jumps 6 units sideways when Reach crosses 0.45, which makes the foam
				// move with the scrubbing legs.
				const double X = HeadX - 26 + i * 11 + (Pose.Reach > 0.45 ? 3 : -3);
				OutlinedShape(Cr, [&] { EllipsePath(Cr, X, HeadY - 20 - (i % 2) * 4, 7, 6); }, Foam, Hex(0x9FC3E0), 0.9);
			}
		}
		cairo_restore(Cr);
	}
} // namespace ArtGen
