// Vimbo: a round lilac plush creature with cream cow patches, little horns, floppy ears,
// a cream muzzle (it says MOO) and a fluffy tail tuft.
#include <cmath>

#include "tools/artgen/Palette.h"
#include "tools/artgen/PetArt.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;
		constexpr double BodyRadius = 40; // design units
		constexpr FColor Fur = P::Lilac;
		constexpr FColor Line = Hex(0x4A2F6E);
		constexpr FColor Patch = Hex(0xF4E6FF);
		constexpr FColor Muzzle = Hex(0xFFE4EC);
		constexpr FColor Horn = P::Cream;
	} // namespace

	// Body size and place come first, and nearly everything else is measured from Bx, By, Rx and
	// Ry, so ears, face and arms follow a squash without code of their own. Paint order is depth
	// order: tail, feet, back ear and horns go under the body, while the front ear, face and arms
	// go over it.
	void DrawVimbo(cairo_t* Cr, const FPetPose& Pose)
	{
		const bool bLie = Pose.Body == EPetBody::Lie;
		const bool bAir = Pose.Body == EPetBody::Air;
		// Lying ignores the pose's own Squash. Breath takes a little off the flattening, so at 1
		// the half height swells from 28.8 to 30.
		const double Squash = bLie ? 0.28 - 0.03 * Pose.Breath : Pose.Squash;
		const double Ry = BodyRadius * (1 - Squash);
		const double Rx = BodyRadius * (1 + 0.75 * Squash);
		const double FeetGap = bAir ? 5 : 0;
		const double Bx = 0;
		// Leaves 5 units under the body for the feet. Bob lifts the body alone, while FeetGap
		// lifts body and feet together.
		const double By = -(5 + Ry) - Pose.Bob - FeetGap;
		const double Tilt = Pose.Lean + 0.32 * Pose.HeadDown;

		cairo_save(Cr);
		// The pivot is the floor point under the body, so a lean swings the top and leaves the
		// base nearly in place.
		cairo_rotate(Cr, Tilt);

		// Tail tuft: a curl on the back, tucked in when Tail < 0.
		{
			const double T = Pose.Tail;
			// Tail at 1 puts the tuft 14.5 units out and 14 up; at -1 it is 5.5 out and 14 down,
			// close against the body.
			const double Tx = Bx - Rx * (bLie ? 1.02 : 0.98) - 10 * (1 + 0.45 * T);
			const double Ty = By + Ry * 0.45 - 14 * T;
			auto TailPath = [&] {
				cairo_move_to(Cr, Bx - Rx * 0.8, By + Ry * 0.35);
				cairo_curve_to(Cr, Tx + 6, By + Ry * 0.6, Tx - 4, Ty + 6, Tx, Ty);
				cairo_line_to(Cr, Tx + 4, Ty - 2);
				cairo_curve_to(Cr, Tx + 6, Ty + 4, Bx - Rx * 0.7, By + Ry * 0.2, Bx - Rx * 0.7, By + Ry * 0.1);
				cairo_close_path(Cr);
				// Added to the same path as the stem, so both are passed on as one shape.
				EllipsePath(Cr, Tx - 1, Ty - 1, 8.5, 7.5);
			};
			OutlinedShape(Cr, TailPath, Fur, Line, PetOutline);
			// The pale centre is 2.5 units smaller than the tuft each way, which leaves a rim of
			// fur.
			cairo_new_path(Cr);
			EllipsePath(Cr, Tx - 1, Ty - 1, 6, 5);
			FillShaded(Cr, Patch, 0.3, 0.1);
		}

		// Feet (behind the body): stubby ovals swinging with the gait.
		const double Swing = Pose.Stride * 9 * std::sin(2 * M_PI * Pose.Phase);
		const double Lift = Pose.Stride * 4;
		const double FeetY = -5 - FeetGap - (Pose.Body == EPetBody::Crouch ? 0 : 0);
		auto Foot = [&](double X, double Up, const FColor& C) {
			OutlinedShape(Cr, [&] { EllipsePath(Cr, X, FeetY - Up + 1, 11, 6.5); }, C, Line, PetOutline);
		};
		// Lying and sitting draw no feet, so the body alone meets the floor.
		if (!bLie && Pose.Body != EPetBody::Sit)
		{
			const double Splay = Pose.Body == EPetBody::Crouch ? 6 : 0;
			Foot(-15 - Swing - Splay, Swing < 0 ? Lift * std::fabs(std::sin(2 * M_PI * Pose.Phase)) : 0, Darker(Fur, 0.12));
			Foot(13 + Swing + Splay, Swing > 0 ? Lift * std::fabs(std::sin(2 * M_PI * Pose.Phase)) : 0, Fur);
		}

		// Ears and horns behind the head.
		const double EarDrop = bLie ? 10 : (Pose.Body == EPetBody::Crouch ? 4 : 0) - 5 * Pose.Reach;
		auto Ear = [&](double X, double Y, double Angle) {
			OutlinedShape(Cr,
				[&] {
					// Cairo's save and restore cover the transform but not the path, so the
					// rotated ellipse survives the restore and is outlined in normal coordinates.
					cairo_save(Cr);
					cairo_translate(Cr, X, Y);
					cairo_rotate(Cr, Angle);
					EllipsePath(Cr, 0, 0, 15, 7);
					cairo_restore(Cr);
				},
				Fur, Line, PetOutline);
			cairo_save(Cr);
			cairo_translate(Cr, X, Y);
			cairo_rotate(Cr, Angle);
			cairo_new_path(Cr);
			EllipsePath(Cr, 2, 0.5, 9, 3.6);
			SetColor(Cr, P::PinkLight);
			cairo_fill(Cr);
			cairo_restore(Cr);
		};
		Ear(Bx - Rx * 0.82, By - Ry * 0.45 + EarDrop, -2.7 + 0.02 * EarDrop);
		// The base starts 6 units below the top of the body, which is painted later and hides the
		// open end. Lean moves only the tip, outward on both sides.
		auto HornAt = [&](double X, double Lean) {
			const double Top = By - Ry - 9;
			OutlinedShape(Cr,
				[&] {
					cairo_move_to(Cr, X - 5, By - Ry + 6);
					cairo_curve_to(Cr, X - 5, Top + 6, X + Lean - 2, Top, X + Lean, Top);
					cairo_curve_to(Cr, X + Lean + 3, Top + 2, X + 5, Top + 8, X + 5, By - Ry + 6);
					cairo_close_path(Cr);
				},
				Horn, P::InkSoft, PetOutline * 0.9);
		};
		HornAt(Bx - 10, -3);
		HornAt(Bx + 12, 3);

		// Body with its patches.
		OutlinedShape(Cr, [&] { EllipsePath(Cr, Bx, By, Rx, Ry); }, Fur, Line, PetOutline);
		cairo_save(Cr);
		cairo_new_path(Cr);
		EllipsePath(Cr, Bx, By, Rx - 1, Ry - 1);
		// The patches run past the body on purpose: the lower one reaches 1.08 of Ry. Clipping one
		// unit inside the edge trims them and spares the outline.
		cairo_clip(Cr);
		cairo_new_path(Cr);
		EllipsePath(Cr, Bx - Rx * 0.62, By - Ry * 0.25, Rx * 0.36, Ry * 0.3);
		EllipsePath(Cr, Bx - Rx * 0.25, By + Ry * 0.78, Rx * 0.42, Ry * 0.3);
		SetColor(Cr, WithAlpha(Patch, 0.85));
		cairo_fill(Cr);
		// Soft top light.
		cairo_new_path(Cr);
		EllipsePath(Cr, Bx - Rx * 0.2, By - Ry * 0.55, Rx * 0.45, Ry * 0.25);
		SetColor(Cr, WithAlpha(P::White, 0.28));
		cairo_fill(Cr);
		// Drops the clip. Without this the front ear, which sticks out past the body, would be cut
		// off at its edge.
		cairo_restore(Cr);

		// Front ear over the body edge.
		Ear(Bx + Rx * 0.78, By - Ry * 0.5 + EarDrop, -0.35 - 0.02 * EarDrop);

		// Face: eyes, muzzle with nostrils, mouth, blush.
		const double Fx = Bx + Rx * 0.32;
		// Face parts are placed from Fx and Fy, so the lower sleeping face needs only this one
		// offset.
		const double Fy = By - Ry * 0.12 + (bLie ? 4 : 0);
		DrawEye(Cr, Fx - 6, Fy - 6, 6.2, Pose.Eyes, P::Ink);
		DrawEye(Cr, Fx + 16, Fy - 7, 5.4, Pose.Eyes, P::Ink);
		DrawBlush(Cr, Fx - 10, Fy + 8, 7, 4);
		const double Mx = Fx + 12;
		const double My = Fy + 13;
		OutlinedShape(Cr, [&] { EllipsePath(Cr, Mx, My, 15, 10); }, Muzzle, Hex(0xB07090), PetOutline * 0.8);
		cairo_new_path(Cr);
		EllipsePath(Cr, Mx - 3, My - 3, 2, 2.6);
		EllipsePath(Cr, Mx + 7, My - 3.5, 1.8, 2.4);
		SetColor(Cr, Hex(0xB0607F));
		cairo_fill(Cr);
		// There is no default, so a value without a case leaves the muzzle without a mouth.
		switch (Pose.Mouth)
		{
		case EPetMouth::Open:
			OutlinedShape(Cr, [&] {
				cairo_move_to(Cr, Mx - 5, My + 2);
				cairo_curve_to(Cr, Mx - 4, My + 11, Mx + 7, My + 11, Mx + 8, My + 2);
				cairo_close_path(Cr);
			}, P::Mouth, P::Ink, 0.8);
			cairo_new_path(Cr);
			EllipsePath(Cr, Mx + 1.5, My + 6.5, 3.5, 2);
			SetColor(Cr, P::Tongue);
			cairo_fill(Cr);
			break;
		case EPetMouth::Chew:
			StrokeLine(Cr, Mx - 3, My + 4, Mx + 6, My + 4, P::Ink, 1.6);
			break;
		case EPetMouth::Small:
			cairo_new_path(Cr);
			EllipsePath(Cr, Mx + 1.5, My + 4, 2, 1.6);
			SetColor(Cr, P::Mouth);
			cairo_fill(Cr);
			break;
		case EPetMouth::Smile:
			cairo_new_path(Cr);
			cairo_move_to(Cr, Mx - 5, My + 3);
			cairo_curve_to(Cr, Mx - 2, My + 7, Mx + 4, My + 7, Mx + 7, My + 3);
			SetColor(Cr, P::Ink);
			cairo_set_line_width(Cr, 1.6);
			cairo_stroke(Cr);
			break;
		}

		// Stubby arms: resting at the sides, raised by Reach.
		if (!bLie)
		{
			auto Arm = [&](double Side, double Reach) {
				const double Ax = Bx + Side * Rx * 0.8;
				const double Ay = By + Ry * 0.42;
				// The ellipse hangs 8 units below the shoulder, so the angle swings it like a
				// pendulum: 0.35 radians outward at rest, 2.65 at full Reach, which points it up.
				// Side mirrors the direction.
				const double Angle = -Side * (0.35 + 2.3 * Reach);
				OutlinedShape(Cr,
					[&] {
						cairo_save(Cr);
						cairo_translate(Cr, Ax, Ay);
						cairo_rotate(Cr, Angle);
						EllipsePath(Cr, 0, 8, 6.5, 10);
						cairo_restore(Cr);
					},
					Fur, Line, PetOutline);
			};
			// ReachSide favours one arm: at 1 with full Reach the front would get 1.3 and is
			// capped at 1, while the back gets 0.7. The cap stops an arm from swinging past its
			// raised position.
			const double Front = std::fmin(1, Pose.Reach * (1 + 0.3 * Pose.ReachSide));
			const double Back = std::fmin(1, Pose.Reach * (1 - 0.3 * Pose.ReachSide));
			Arm(-1, Back);
			Arm(1, Front);
		}
		else
		{
			// Asleep: the tail wraps the front, paws tucked.
			OutlinedShape(Cr, [&] { EllipsePath(Cr, Bx + Rx * 0.55, By + Ry * 0.8, 10, 5.5); }, Fur, Line, PetOutline);
		}

		if (Pose.bScrub)
		{
			const FColor Foam = Hex(0xFFFFFF, 0.92);
			for (int i = 0; i < 4; ++i)
			{
				const double X = Bx - 18 + i * 12 + (Pose.Reach > 0.5 ? 3 : -3);
				// Alternate blobs are 5 units higher and one unit narrower, so the foam does not
				// look like an even row.
				OutlinedShape(Cr, [&] { EllipsePath(Cr, X, By - Ry + 2 - (i % 2) * 5, 8 - i % 2, 7); }, Foam, Hex(0x9FC3E0), 0.9);
			}
		}
		cairo_restore(Cr);
	}
} // namespace ArtGen
