// Snowman: two stacked snowballs with a knitted pink hat, a striped red scarf, coal eyes
// and buttons, a carrot nose and twig arms. It waddles and hops instead of walking.
#include <cmath>

#include "tools/artgen/Palette.h"
#include "tools/artgen/PetArt.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;
		constexpr FColor Snow = P::Snow;
		constexpr FColor Line = Hex(0x4A5E7A);
		constexpr FColor Hat = P::Pink;
		constexpr FColor HatBand = P::Cream;
		constexpr FColor Coal = Hex(0x2A2630);

		// Strokes one path twice, dark at 5.2 wide and then light at 2.6, which leaves a 1.3 rim
		// on each side. Both forks share the path with the main twig, so no dark rim cuts across a
		// joint. The first fork leaves at 62% of Length, for example 14.88 along an arm of 24.
		void TwigArm(cairo_t* Cr, double X, double Y, double Angle, double Length)
		{
			const double Ex = X + Length * std::cos(Angle), Ey = Y + Length * std::sin(Angle);
			const double Mx = X + Length * 0.62 * std::cos(Angle), My = Y + Length * 0.62 * std::sin(Angle);
			for (int Pass = 0; Pass < 2; ++Pass)
			{
				cairo_new_path(Cr);
				cairo_move_to(Cr, X, Y);
				cairo_line_to(Cr, Ex, Ey);
				cairo_move_to(Cr, Mx, My);
				cairo_line_to(Cr, Mx + 8 * std::cos(Angle - 0.8), My + 8 * std::sin(Angle - 0.8));
				cairo_move_to(Cr, Ex, Ey);
				cairo_line_to(Cr, Ex + 6 * std::cos(Angle + 0.7), Ey + 6 * std::sin(Angle + 0.7));
				SetColor(Cr, Pass == 0 ? P::BrownDark : P::Twig);
				cairo_set_line_width(Cr, Pass == 0 ? 5.2 : 2.6);
				cairo_stroke(Cr);
			}
		}
	} // namespace

	// The floor is y = 0 and up is negative. The blocks that set Squash and Tilt overwrite each
	// other, so their order is a priority list: a gait replaces the pose's own values, Rise,
	// Crouch and Lie replace the gait's, and HeadDown has the last word on Tilt. Moving a block
	// changes which one wins.
	void DrawSnowman(cairo_t* Cr, const FPetPose& Pose)
	{
		const EFuzzlePose Id = Pose.Pose;
		const bool bLie = Pose.Body == EPetBody::Lie;
		double Squash = Pose.Squash;
		double Tilt = Pose.Lean;
		double Hop = 0;
		if (Pose.Stride > 0 && Pose.Stride < 1.2)
		{
			// A waddle: rock back, rise, rock forward, settle.
			const double A = 2 * M_PI * Pose.Phase;
			Tilt = 0.1 * std::sin(A);
			// Clamped so the hop lasts only the middle half of the cycle. Phase 0 gives no hop and
			// Squash 0.05, while phase 0.5 gives the full 3 units and Squash -0.05, so the ball is
			// widest on the floor and tallest in the air.
			Hop = 3 * std::fmax(0.0, -std::cos(A));
			Squash = 0.05 * std::cos(A);
		}
		if (Pose.Stride > 1.2)
		{
			Tilt = 0.18;
			Squash = Pose.Phase < 0.25 ? -0.06 : 0.08;
		}
		if (Id == EFuzzlePose::Rise)
			Squash = -0.08;
		if (Pose.Body == EPetBody::Crouch)
			Squash = 0.18;
		if (bLie)
		{
			Squash = 0.16 + 0.02 * Pose.Breath;
			Tilt = -0.12;
		}
		if (Pose.HeadDown > 0)
			Tilt = 0.3 * Pose.HeadDown;
		// Positive Squash widens the ball and flattens it: the crouch value 0.18 gives radii of
		// 27.25 by 21.84 instead of 25 by 24. BaseY is then built from BaseRy, which keeps the
		// underside on the floor, or Hop above it.
		const double BaseR = 25 * (1 + 0.5 * Squash);
		const double BaseRy = 24 * (1 - 0.5 * Squash);
		const double HeadR = 22 * (1 + 0.3 * Squash);
		const double BaseY = -BaseRy - Hop;
		// The head's half height is 0.96 of HeadR but it sits only 0.78 above the lower ball's
		// top, so the two overlap by 0.18 of HeadR, about 4 units at rest.
		const double HeadY = BaseY - BaseRy - HeadR * 0.78 + (bLie ? 3 : 0);
		const double HeadX = bLie ? 4 : 2;

		cairo_save(Cr);
		// Tilt turns about (0, -Hop), the underside of the lower ball. BaseY already contains Hop,
		// so the second translate cancels the first rather than lifting the figure twice.
		cairo_translate(Cr, 0, -Hop);
		cairo_rotate(Cr, Tilt);
		cairo_translate(Cr, 0, Hop);

		// Back arm, behind the body.
		const double Wave = Pose.Reach;
		// Shared by both arms. At this height the ball is about 0.89 of BaseR wide on each side,
		// so the back arm's root at 0.7 is covered when the ball is painted.
		const double ArmY = BaseY - BaseRy * 0.45;
		TwigArm(Cr, -BaseR * 0.7, ArmY, bLie ? 2.7 : M_PI + 0.35 - 1.3 * Wave * (1 - 0.4 * Pose.ReachSide), 24);

		// Snowballs.
		OutlinedShape(Cr, [&] { EllipsePath(Cr, 0, BaseY, BaseR, BaseRy); }, Snow, Line, PetOutline);
		OutlinedShape(Cr, [&] { EllipsePath(Cr, HeadX, HeadY, HeadR, HeadR * 0.96); }, Snow, Line, PetOutline);
		for (int i = 0; i < 2; ++i)
		{
			cairo_new_path(Cr);
			// The first pass lights the lower ball, the second the head with a smaller patch.
			EllipsePath(Cr, i == 0 ? -BaseR * 0.35 : HeadX - HeadR * 0.35, i == 0 ? BaseY - BaseRy * 0.45 : HeadY - HeadR * 0.45,
				i == 0 ? 9 : 7, i == 0 ? 5 : 4);
			SetColor(Cr, WithAlpha(P::White, 0.8));
			cairo_fill(Cr);
		}
		// Coal buttons.
		for (int i = 0; i < 2; ++i)
		{
			cairo_new_path(Cr);
			EllipsePath(Cr, BaseR * 0.42, BaseY - BaseRy * 0.15 + i * 11, 2.6, 2.6);
			SetColor(Cr, Coal);
			cairo_fill(Cr);
		}

		// Scarf round the neck, one end hanging down the back.
		const double NeckY = BaseY - BaseRy + 5;
		OutlinedShape(Cr,
			[&] {
				cairo_move_to(Cr, -12, NeckY - 3);
				// The loose end trails 4 units further back for each unit of Stride and hangs
				// straight from the neck at 0. It is drawn before the band, which then hides its
				// upper end.
				cairo_line_to(Cr, -17 - 4 * Pose.Stride, NeckY + 17);
				cairo_line_to(Cr, -9 - 4 * Pose.Stride, NeckY + 19);
				cairo_line_to(Cr, -5, NeckY + 2);
				cairo_close_path(Cr);
			},
			P::Scarf, P::RedDeep, PetOutline * 0.9);
		// Has to follow both snowballs because it covers their seam: at rest the overlap runs from
		// -48 to about -44 and the band from -48 to -39.
		OutlinedShape(Cr, [&] { RoundRectPath(Cr, -HeadR * 0.95, NeckY - 5, HeadR * 1.95, 9, 4.5); }, P::Scarf, P::RedDeep, PetOutline * 0.9);
		for (int i = 0; i < 4; ++i)
		{
			cairo_new_path(Cr);
			const double X = -HeadR * 0.7 + i * 9.5;
			cairo_rectangle(Cr, X, NeckY - 4, 3, 7);
			SetColor(Cr, WithAlpha(P::ScarfStripe, 0.9));
			cairo_fill(Cr);
		}

		// Face: coal eyes, carrot nose, a smile of coal dots.
		const double Ex = HeadX + 1, Ey = HeadY - 1;
		DrawEye(Cr, Ex, Ey, 4.6, Pose.Eyes, Coal);
		DrawEye(Cr, Ex + 12, Ey - 1, 4.0, Pose.Eyes, Coal);
		DrawBlush(Cr, Ex - 5, Ey + 8, 5, 3);
		// The tip at Ex + 24 lies 3 units beyond the unsquashed head's edge, so the nose breaks
		// the outline and shows which way the snowman faces.
		OutlinedShape(Cr,
			[&] {
				cairo_move_to(Cr, Ex + 7, Ey + 3);
				cairo_line_to(Cr, Ex + 24, Ey + 6.5);
				cairo_line_to(Cr, Ex + 7, Ey + 9);
				cairo_close_path(Cr);
			},
			P::Carrot, Hex(0xA8521A), 0.9);
		if (Pose.Mouth == EPetMouth::Open)
		{
			OutlinedShape(Cr, [&] {
				cairo_move_to(Cr, Ex + 1, Ey + 10.5);
				cairo_curve_to(Cr, Ex + 2, Ey + 17, Ex + 9, Ey + 17, Ex + 10, Ey + 10.5);
				cairo_close_path(Cr);
			}, P::Mouth, Coal, 0.7);
		}
		else
		{
			for (int i = 0; i < 4; ++i)
			{
				cairo_new_path(Cr);
				// Dividing by 3.0 keeps the fraction; the dots dip by 0, 2.17, 2.17 and 0 units,
				// which makes the smile.
				const double T = i / 3.0;
				EllipsePath(Cr, Ex - 1 + T * 11, Ey + 10.5 + 2.5 * std::sin(T * M_PI), 1.2, 1.2);
				SetColor(Cr, Coal);
				cairo_fill(Cr);
			}
		}

		// Knitted hat with a pom-pom, drooping when asleep.
		const double HatY = HeadY - HeadR * 0.74;
		// Moves the tip 14 back and 12 down. The pom-pom repeats the same offsets, so change both
		// together or it comes off the hat.
		const double Droop = bLie ? 1 : 0;
		OutlinedShape(Cr,
			[&] {
				cairo_move_to(Cr, HeadX - HeadR * 0.92, HatY + 2);
				cairo_curve_to(Cr, HeadX - HeadR * 0.9, HatY - 18, HeadX + HeadR * 0.5 - 10 * Droop, HatY - 22 + 10 * Droop,
					HeadX - 4 - 14 * Droop, HatY - 24 + 12 * Droop);
				cairo_curve_to(Cr, HeadX + HeadR * 0.6, HatY - 18, HeadX + HeadR * 0.95, HatY - 10, HeadX + HeadR * 0.92, HatY + 2);
				cairo_close_path(Cr);
			},
			Hat, P::PinkDeep, PetOutline);
		OutlinedShape(Cr, [&] { RoundRectPath(Cr, HeadX - HeadR * 0.98, HatY - 3, HeadR * 1.96, 7, 3.5); }, HatBand, P::PinkDeep, PetOutline * 0.9);
		OutlinedShape(Cr, [&] { EllipsePath(Cr, HeadX - 4 - 14 * Droop, HatY - 25 + 12 * Droop, 5.5, 5.5); }, HatBand, P::PinkDeep, PetOutline * 0.9);

		// Front arm.
		TwigArm(Cr, BaseR * 0.72, ArmY, bLie ? 0.6 : -0.3 - 1.2 * Wave * (1 + 0.4 * Pose.ReachSide) + (Pose.Stride > 1.2 ? 0.6 : 0), 24);

		if (Pose.bScrub)
		{
			const FColor Foam = Hex(0xFFFFFF, 0.92);
			for (int i = 0; i < 3; ++i)
			{
				const double X = HeadX - 12 + i * 11 + (Pose.Reach > 0.45 ? 3 : -3);
				OutlinedShape(Cr, [&] { EllipsePath(Cr, X, HatY - 8 - (i % 2) * 5, 6, 5); }, Foam, Hex(0x9FC3E0), 0.9);
			}
		}
		cairo_restore(Cr);
	}
} // namespace ArtGen
