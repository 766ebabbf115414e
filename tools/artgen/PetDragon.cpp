// Dragon: a small red-orange baby dragon standing on its hind legs, with a cream belly,
// little horns, back spikes, a spaded tail and a bat wing it flaps when excited.
#include <cmath>

#include "tools/artgen/Palette.h"
#include "tools/artgen/PetArt.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;
		// These aliases fix the two-tone scheme used below: parts on the far side (leg, arm) take
		// ScaleFar and the near ones take Scale, which gives the flat shapes some depth.
		constexpr FColor Scale = P::DragonRed;
		constexpr FColor ScaleFar = Hex(0xCC4A2E);
		constexpr FColor Line = Hex(0x5E1F16);
		constexpr FColor Belly = P::DragonBelly;
		constexpr FColor Wing = Hex(0xFFB36B);
		constexpr FColor Horn = P::Cream;

		void WingPath(cairo_t* Cr, double X, double Y, double Spread, double Size)
		{
			// A bat wing from the shoulder (X, Y) up and back, scalloped along its lower edge.
			const double A = -2.2 + 0.9 * Spread; // direction of the leading edge
			// T is the wing tip at the end of the leading edge and B the trailing tip, 0.75 rad
			// further back and 5% closer. Y grows downwards, so a Spread of 1 gives A = -1.3,
			// almost straight up, while -0.6 gives -2.74, low along the back.
			const double Tx = X + Size * std::cos(A), Ty = Y + Size * std::sin(A);
			const double Bx = X + Size * 0.95 * std::cos(A - 0.75), By = Y + Size * 0.95 * std::sin(A - 0.75);
			cairo_move_to(Cr, X, Y);
			cairo_curve_to(Cr, X + (Tx - X) * 0.3, Y + (Ty - Y) * 0.5 - 6, Tx - 4, Ty + 2, Tx, Ty);
			cairo_curve_to(Cr, Tx - 2, Ty + 8, Bx + 4, By - 2, Bx, By);
			const double Mx = (Bx + X) / 2 + 4, My = (By + Y) / 2 + 6;
			cairo_curve_to(Cr, Bx + 2, By + 8, Mx - 6, My + 2, Mx, My);
			cairo_curve_to(Cr, Mx + 2, My + 6, X - 6, Y + 6, X, Y + 4);
			cairo_close_path(Cr);
		}
	} // namespace

	void DrawDragon(cairo_t* Cr, const FPetPose& Pose)
	{
		const EFuzzlePose Id = Pose.Pose;
		const bool bLie = Pose.Body == EPetBody::Lie;
		const bool bSit = Pose.Body == EPetBody::Sit;
		const bool bAir = Pose.Body == EPetBody::Air;
		const bool bCrouch = Pose.Body == EPetBody::Crouch;
		const double W = PetOutline;

		// In the air the body and the feet both rise by Lift, so the legs keep their length.
		const double Lift = bAir ? 4 : 0;
		const double LegLen = bCrouch ? 9 : 15;
		double BodyRy = 25 * (1 - 0.5 * Pose.Squash);
		double BodyRx = 21 * (1 + 0.4 * Pose.Squash);
		// The 0.72 sinks the body over the tops of the legs. Standing with no squash or bob, By =
		// -(15 + 18) = -33 and the body's lower edge is at -8, well below the leg tops. A positive
		// Bob raises the body while the feet stay on the ground.
		double Bx = -2, By = -(LegLen + BodyRy * 0.72) - Pose.Bob - Lift;
		// HeadDown moves the head forward as well as down: with BodyRy 25 and By -33 it goes from
		// (9, -72) at 0 to (23, -48) at 1.
		double HeadX = 9 + 14 * Pose.HeadDown, HeadY = By - BodyRy - 14 + 24 * Pose.HeadDown;
		double Tilt = Pose.Lean + 0.15 * Pose.HeadDown;
		if (Id == EFuzzlePose::Rise)
			Tilt = -0.12;
		if (bLie)
		{
			// Lying replaces the standing figures outright, so this has to come after them. Breath
			// goes into both radius and centre, which keeps the lower edge at -16 + 15 = -1: the
			// chest swells upwards and the head stays still.
			BodyRx = 30;
			BodyRy = 15 + Pose.Breath;
			Bx = -8;
			By = -16 - Pose.Breath;
			HeadX = 20;
			HeadY = -24;
			Tilt = 0;
		}
		if (bSit)
		{
			// HeadY was worked out from the standing By, so it must be set again once By changes,
			// or the head would not follow the body.
			By = -30;
			HeadY = By - BodyRy - 12;
		}

		cairo_save(Cr);
		// The tilt pivots on (0, By), at the height of the body's centre. It stays in force until
		// the matching restore at the end, so wing, tail, legs, head and foam all turn together; a
		// positive Tilt leans the head forward.
		cairo_translate(Cr, 0, By);
		cairo_rotate(Cr, Tilt);
		cairo_translate(Cr, 0, -By);

		// Wing: folded while sleeping or walking, spread when jumping or happy.
		double Spread = 0.2 + 0.2 * std::sin(2 * M_PI * Pose.Phase) * Pose.Stride;
		// Later tests win here: a crouch or a lying body replaces the spread chosen for jumping or
		// reaching. Happy2 drops it from 1.0 to 0.6, so alternating with a pose that keeps 1.0
		// reads as a flap.
		if (bAir || Pose.Reach > 0.5)
			Spread = 1.0 + (Id == EFuzzlePose::Happy2 ? -0.4 : 0);
		if (bCrouch)
			Spread = 0.6;
		if (bLie)
			Spread = -0.6;
		const double WingX = Bx - BodyRx * 0.25, WingY = By - BodyRy * 0.55;
		// The far wing goes first so the near one covers it. It is smaller and opened further, for
		// example 0.66 when the near wing is at 0.2, so that it still shows behind.
		OutlinedShape(Cr, [&] { WingPath(Cr, WingX + 12, WingY - 2, Spread * 0.8 + 0.5, 34); }, Darker(Wing, 0.15), Line, W);
		OutlinedShape(Cr, [&] { WingPath(Cr, WingX, WingY, Spread, bLie ? 28 : 46); }, Wing, Line, W);
		// Wing bones.
		cairo_new_path(Cr);
		{
			// The angle and size repeat those used by WingPath and the near wing above. Change
			// them together, or the bone will leave the membrane; A - 0.35 runs about midway
			// between the leading edge and the trailing tip.
			const double A = -2.2 + 0.9 * Spread;
			const double S = bLie ? 28 : 46;
			cairo_move_to(Cr, WingX, WingY);
			cairo_line_to(Cr, WingX + S * 0.8 * std::cos(A - 0.35), WingY + S * 0.8 * std::sin(A - 0.35));
			SetColor(Cr, WithAlpha(Line, 0.45));
			cairo_set_line_width(Cr, 1.4);
			cairo_stroke(Cr);
		}

		// Tail with its spade, behind the body.
		const double Sway = 5 * std::sin(2 * M_PI * Pose.Phase) * Pose.Stride + 8 * Pose.Tail;
		// Y points down, so subtracting Sway makes a positive Tail lift the tip, by 8 units at 1.
		const double TipX = Bx - BodyRx - 24, TipY = (bLie ? -6 : -8) - Sway;
		auto TailPath = [&] {
			cairo_move_to(Cr, Bx - BodyRx * 0.5, By + BodyRy * 0.3);
			cairo_curve_to(Cr, Bx - BodyRx - 4, By + BodyRy * 0.9, TipX + 10, TipY + 4, TipX, TipY);
			cairo_curve_to(Cr, TipX + 10, TipY - 3, Bx - BodyRx + 2, By + BodyRy * 0.4, Bx - BodyRx * 0.3, By - BodyRy * 0.1);
			cairo_close_path(Cr);
			cairo_move_to(Cr, TipX + 2, TipY);
			cairo_line_to(Cr, TipX - 6, TipY - 7);
			cairo_line_to(Cr, TipX - 9, TipY + 2);
			cairo_line_to(Cr, TipX - 1, TipY + 6);
			cairo_close_path(Cr);
		};
		OutlinedShape(Cr, TailPath, Scale, Line, W);

		// Legs: short and sturdy, with three-clawed feet.
		const double Swing = 8 * Pose.Stride * std::sin(2 * M_PI * Pose.Phase);
		// Dx is the foot's offset from its hip. The two calls pass opposite signs, so just the
		// foot that is forward gets the walking lift: at Stride 1 and Phase 0.25 the near foot is
		// 8 forward and 3 up while the far one is 8 back on the ground.
		auto Leg = [&](double X, double Dx, const FColor& C) {
			const double FootX = X + Dx;
			const double Up = (bAir ? 3 : 0) + (Dx > 0 ? 3 * Pose.Stride * std::fabs(std::sin(2 * M_PI * Pose.Phase)) : 0);
			OutlinedShape(Cr,
				[&] {
					// The leg starts halfway down the lower body; the body ellipse is painted
					// later and hides this flat top edge.
					cairo_move_to(Cr, X - 6, By + BodyRy * 0.5);
					cairo_line_to(Cr, FootX - 6, -6 - Up - Lift);
					cairo_line_to(Cr, FootX + 6, -6 - Up - Lift);
					cairo_line_to(Cr, X + 7, By + BodyRy * 0.5);
					cairo_close_path(Cr);
					EllipsePath(Cr, FootX + 2, -4.5 - Up - Lift, 10, 5);
				},
				C, Line, W);
			for (int i = 0; i < 3; ++i)
			{
				cairo_new_path(Cr);
				EllipsePath(Cr, FootX + 6 + i * 2.8, -2.5 - Up - Lift, 1.3, 1.3);
				SetColor(Cr, Horn);
				cairo_fill(Cr);
			}
		};
		if (!bLie && !bSit)
		{
			Leg(Bx + 8, -Swing, ScaleFar);
			Leg(Bx - 8, Swing, Scale);
		}

		// Body, belly and back spikes.
		for (int i = 0; i < 4; ++i)
		{
			// The spikes run from the upper back (-2.0) round to just below the middle of the rear
			// (-3.26). Each base lies along the tangent at angle A and the tip is bent a further
			// 0.3 rad towards the tail. The body is drawn afterwards and covers the inner part of
			// each base.
			const double A = -2.0 - 0.42 * i;
			const double X = Bx + BodyRx * std::cos(A), Y = By + BodyRy * std::sin(A);
			OutlinedShape(Cr,
				[&] {
					cairo_move_to(Cr, X + 4 * std::sin(A), Y - 4 * std::cos(A));
					cairo_line_to(Cr, X + 9 * std::cos(A - 0.3), Y + 9 * std::sin(A - 0.3));
					cairo_line_to(Cr, X - 4 * std::sin(A), Y + 4 * std::cos(A));
					cairo_close_path(Cr);
				},
				Horn, Line, W * 0.8);
		}
		OutlinedShape(Cr, [&] { EllipsePath(Cr, Bx, By, BodyRx, BodyRy); }, Scale, Line, W);
		if (bSit)
			OutlinedShape(Cr, [&] { EllipsePath(Cr, Bx + 6, -8, 13, 7); }, Scale, Line, W);
		cairo_save(Cr);
		cairo_new_path(Cr);
		// The clip is one unit inside the body so that the belly does not paint over the outline.
		// Cairo can only narrow a clip, so the restore after the creases is what lets the head and
		// arms be drawn outside it.
		EllipsePath(Cr, Bx, By, BodyRx - 1, BodyRy - 1);
		cairo_clip(Cr);
		cairo_new_path(Cr);
		// The belly reaches 1.07 of BodyRx forward, past the body's edge, and relies on the clip
		// to cut it flush; the creases below, ending at 1.05, do the same.
		EllipsePath(Cr, Bx + BodyRx * 0.45, By + BodyRy * 0.12, BodyRx * 0.62, BodyRy * 0.82);
		FillShaded(Cr, Belly, 0.3, 0.1);
		for (int i = -1; i <= 2; ++i)
		{
			cairo_new_path(Cr);
			cairo_move_to(Cr, Bx + BodyRx * 0.02, By + BodyRy * 0.25 * i);
			cairo_curve_to(Cr, Bx + BodyRx * 0.4, By + BodyRy * (0.25 * i + 0.08), Bx + BodyRx * 0.8, By + BodyRy * (0.25 * i + 0.05),
				Bx + BodyRx * 1.05, By + BodyRy * 0.25 * i);
			SetColor(Cr, WithAlpha(P::GoldDeep, 0.5));
			cairo_set_line_width(Cr, 1.1);
			cairo_stroke(Cr);
		}
		cairo_restore(Cr);

		// Head: round with a snout, horns behind.
		const double Hr = 20;
		for (int i = 0; i < 2; ++i)
		{
			// Both horns are drawn before the head, which hides their roots.
			const double X = HeadX - 6 + i * 12, Y = HeadY - Hr * 0.8;
			OutlinedShape(Cr,
				[&] {
					cairo_move_to(Cr, X - 4, Y + 4);
					cairo_curve_to(Cr, X - 6, Y - 6, X - 10, Y - 11, X - 14, Y - 13);
					cairo_curve_to(Cr, X - 6, Y - 12, X + 2, Y - 6, X + 4, Y + 3);
					cairo_close_path(Cr);
				},
				i == 0 ? Darker(Horn, 0.1) : Horn, Line, W * 0.85);
		}
		auto HeadPath = [&] {
			EllipsePath(Cr, HeadX, HeadY, Hr * 1.05, Hr * 0.95);
			EllipsePath(Cr, HeadX + Hr * 0.85, HeadY + Hr * 0.3, Hr * 0.6, Hr * 0.5);
		};
		OutlinedGroup(Cr, {{HeadPath, Scale}}, Line, W);
		// Cheek light and nostrils.
		cairo_new_path(Cr);
		EllipsePath(Cr, HeadX - 6, HeadY - 9, 9, 4.5);
		SetColor(Cr, WithAlpha(P::White, 0.3));
		cairo_fill(Cr);
		cairo_new_path(Cr);
		EllipsePath(Cr, HeadX + Hr * 1.2, HeadY + Hr * 0.15, 1.6, 1.2);
		EllipsePath(Cr, HeadX + Hr * 1.0, HeadY + Hr * 0.12, 1.4, 1.1);
		SetColor(Cr, Line);
		cairo_fill(Cr);
		DrawEye(Cr, HeadX + 2, HeadY - 3, 5.6, Pose.Eyes, P::Ink);
		DrawEye(Cr, HeadX + 16, HeadY - 4, 4.8, Pose.Eyes, P::Ink);
		DrawBlush(Cr, HeadX - 3, HeadY + 8, 5.5, 3.2);
		// The mouth hangs from the snout ellipse, whose centre is (HeadX + 17, HeadY + 6); moving
		// the snout means moving this too.
		const double Mx = HeadX + Hr * 0.9, My = HeadY + Hr * 0.55;
		// Open is the one mouth drawn specially; any other value gets the closed curve.
		if (Pose.Mouth == EPetMouth::Open)
		{
			OutlinedShape(Cr, [&] {
				cairo_move_to(Cr, Mx - 8, My - 1);
				cairo_curve_to(Cr, Mx - 6, My + 8, Mx + 6, My + 8, Mx + 8, My - 1);
				cairo_close_path(Cr);
			}, P::Mouth, P::Ink, 0.8);
			cairo_new_path(Cr);
			EllipsePath(Cr, Mx, My + 4, 3.5, 2);
			SetColor(Cr, P::Tongue);
			cairo_fill(Cr);
			// Tiny fangs.
			cairo_new_path(Cr);
			cairo_move_to(Cr, Mx - 5, My - 0.5);
			cairo_line_to(Cr, Mx - 3.5, My + 2.5);
			cairo_line_to(Cr, Mx - 2, My - 0.5);
			SetColor(Cr, P::White);
			cairo_fill(Cr);
		}
		else
		{
			cairo_new_path(Cr);
			cairo_move_to(Cr, Mx - 8, My);
			cairo_curve_to(Cr, Mx - 3, My + 4, Mx + 3, My + 4, Mx + 7, My - 1);
			SetColor(Cr, P::Ink);
			cairo_set_line_width(Cr, 1.4);
			cairo_stroke(Cr);
		}

		// A puff of flame for the idle gesture.
		if (Pose.bGesture)
		{
			// The snout ends at HeadX + 29 and the flame starts at Fx - 4 = HeadX + 31, so it
			// hangs just clear of it.
			const double Fx = HeadX + Hr * 1.75, Fy = HeadY + Hr * 0.35;
			OutlinedShape(Cr, [&] {
				cairo_move_to(Cr, Fx - 4, Fy);
				cairo_curve_to(Cr, Fx, Fy - 10, Fx + 8, Fy - 8, Fx + 12, Fy - 12);
				cairo_curve_to(Cr, Fx + 10, Fy - 4, Fx + 16, Fy - 2, Fx + 14, Fy + 4);
				cairo_curve_to(Cr, Fx + 8, Fy + 9, Fx, Fy + 6, Fx - 4, Fy);
				cairo_close_path(Cr);
			}, P::Orange, Hex(0xB8461E), 0.8);
			cairo_new_path(Cr);
			EllipsePath(Cr, Fx + 5, Fy, 3.5, 2.5);
			SetColor(Cr, P::Yellow);
			cairo_fill(Cr);
		}

		// Little arms on the chest.
		if (!bLie)
		{
			auto Arm = [&](double X, double Reach, const FColor& C) {
				// The arm is built hanging down and then turned. Reach 0 gives -0.5, forward and
				// down; Reach 1 gives -2.7, raised up in front of the face.
				const double Angle = -0.5 - 2.2 * Reach;
				OutlinedShape(Cr,
					[&] {
						// The turn applies just while the path is built. Cairo keeps the path
						// across a restore, so the outline is then stroked in the unturned frame.
						cairo_save(Cr);
						cairo_translate(Cr, X, By - BodyRy * 0.35);
						cairo_rotate(Cr, Angle);
						RoundRectPath(Cr, -3.5, -2, 7, 15, 3.5);
						cairo_restore(Cr);
					},
					C, Line, W);
			};
			const double Run = Pose.Stride > 1.2 ? -0.3 : 0;
			// ReachSide favours one arm over the other: at Reach 1 and ReachSide 1 the far arm
			// gets 0.7 and the near one 1.3, limited to 1. Run is added after the limits, so it
			// can take the value below 0 and swing the arms back while running.
			Arm(Bx + BodyRx * 0.55, std::fmax(0, Pose.Reach * (1 - 0.3 * Pose.ReachSide)) + Run, ScaleFar);
			Arm(Bx + BodyRx * 0.3, std::fmin(1, Pose.Reach * (1 + 0.3 * Pose.ReachSide)) + Run, Scale);
		}
		else
		{
			OutlinedShape(Cr, [&] { EllipsePath(Cr, HeadX + 4, -5, 10, 5); }, Scale, Line, W);
		}

		if (Pose.bScrub)
		{
			const FColor Foam = Hex(0xFFFFFF, 0.92);
			for (int i = 0; i < 4; ++i)
			{
				// The foam steps 6 units sideways whenever Reach crosses 0.45, which makes it move
				// with the scrubbing; odd blobs sit 5 higher.
				const double X = HeadX - 14 + i * 10 + (Pose.Reach > 0.45 ? 3 : -3);
				OutlinedShape(Cr, [&] { EllipsePath(Cr, X, HeadY - Hr + 1 - (i % 2) * 5, 7, 6); }, Foam, Hex(0x9FC3E0), 0.9);
			}
		}
		cairo_restore(Cr);
	}
} // namespace ArtGen
