// Cat and Dog: one chibi four-legged body (big head, short legs, expressive tail) with
// the two species' heads, ears, tails and colours.
#include <cmath>

#include "tools/artgen/Palette.h"
#include "tools/artgen/PetArt.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;

		struct FSpecies
		{
			// Cat and Dog below fill these fields by position, so a new or moved field must be
			// changed in both initialisers as well.
			FColor Fur;
			FColor FarFur; // legs on the far side
			// Also the fill of the dog's muzzle.
			FColor Belly;
			FColor Line;
			FColor Ear;    // inner ear (cat) or the ear flap (dog)
			// Chooses the shapes of tail, ears and face; the body, legs and poses are common to
			// both species.
			bool bDog;
		};

		constexpr FSpecies Cat{P::CatWhite, Hex(0xE2DAD5), Hex(0xFFFFFF), Hex(0x5E4A52), P::PinkLight, false};
		constexpr FSpecies Dog{P::Tan, Hex(0xC98D52), P::TanLight, Hex(0x5A3320), P::TanDeep, true};

		struct FPoint
		{
			double X, Y;
		};

		FPoint RotateAbout(FPoint Pt, FPoint Pivot, double Angle)
		{
			// With Y pointing down, a positive angle turns clockwise on screen, the same sense as
			// cairo_rotate. Points moved here therefore stay attached to a body turned by Cairo
			// about the same pivot: a point 10 in front of the pivot drops by about 2.2 at 0.22
			// rad.
			const double C = std::cos(Angle), S = std::sin(Angle);
			const double Dx = Pt.X - Pivot.X, Dy = Pt.Y - Pivot.Y;
			return {Pivot.X + Dx * C - Dy * S, Pivot.Y + Dx * S + Dy * C};
		}

		// A leg hanging from (X, Y), turned by Angle (0 straight down, positive swings it back).
		void LegPath(cairo_t* Cr, double X, double Y, double Angle, double Length, double Width)
		{
			cairo_save(Cr);
			cairo_translate(Cr, X, Y);
			cairo_rotate(Cr, Angle);
			// The limb begins 2 units above the joint, so its rounded top overlaps the body at any
			// angle. The paw ellipse sits 1.5 forward and, at width 9, reaches about 3 units below
			// Length.
			RoundRectPath(Cr, -Width / 2, -2, Width, Length + 2, Width / 2);
			EllipsePath(Cr, 1.5, Length - 1, Width * 0.62, Width * 0.45);
			cairo_restore(Cr);
		}

		void TailPath(cairo_t* Cr, const FSpecies& Sp, FPoint Base, double Tail, double Wave)
		{
			// Adds an open curve and does not stroke it, since the caller draws it twice at
			// different widths. Wave is multiplied by more near the tip than at the middle, so the
			// tail bends as it wags instead of sliding.
			cairo_move_to(Cr, Base.X, Base.Y);
			if (!Sp.bDog)
			{
				// A long cat tail curving up, its tip curled.
				const double Up = 30 + 16 * Tail;
				cairo_curve_to(Cr, Base.X - 20, Base.Y + 2, Base.X - 26 + Wave, Base.Y - Up * 0.6, Base.X - 18 + Wave * 1.5,
					Base.Y - Up);
				cairo_curve_to(Cr, Base.X - 14 + Wave * 1.5, Base.Y - Up - 7, Base.X - 8 + Wave, Base.Y - Up - 4,
					Base.X - 9 + Wave, Base.Y - Up + 1);
			}
			else
			{
				// A short dog tail, up and wagging.
				const double Up = 18 + 8 * Tail;
				cairo_curve_to(Cr, Base.X - 10, Base.Y - 2, Base.X - 16 + Wave, Base.Y - Up * 0.5, Base.X - 12 + Wave * 2,
					Base.Y - Up);
			}
		}

		void DrawEarsBehind(cairo_t* Cr, const FSpecies& Sp, FPoint Head, double R, double Droop)
		{
			// For a dog nothing is drawn here; its two ears come from DrawDogEar, on either side
			// of the head in the drawing order.
			if (!Sp.bDog)
			{
				for (double Angle : {-2.05, -1.2})
				{
					// Scale changes the length of the tip and leaves the base alone. At 1 the tip
					// is 1.52 R from the head's centre, about 37 units for a radius of 24.5.
					auto Ear = [&](double Scale) {
						const double A = Angle + 0.1 * Droop;
						const double Spread = 0.42;
						cairo_move_to(Cr, Head.X + R * 0.92 * std::cos(A - Spread), Head.Y + R * 0.92 * std::sin(A - Spread));
						cairo_line_to(Cr, Head.X + R * (1 + 0.52 * Scale) * std::cos(A), Head.Y + R * (1 + 0.52 * Scale) * std::sin(A));
						cairo_line_to(Cr, Head.X + R * 0.92 * std::cos(A + Spread), Head.Y + R * 0.92 * std::sin(A + Spread));
						cairo_close_path(Cr);
					};
					OutlinedShape(Cr, [&] { Ear(1); }, Sp.Fur, Sp.Line, PetOutline);
					cairo_new_path(Cr);
					cairo_save(Cr);
					// The inner ear is the same triangle shrunk to 0.8 about the head's centre, so
					// it stays lined up with the outer one: its tip lands at about 1.24 R, inside
					// the outer 1.52 R. The head is painted later and covers its lower end.
					cairo_translate(Cr, Head.X, Head.Y);
					cairo_scale(Cr, 0.8, 0.8);
					cairo_translate(Cr, -Head.X, -Head.Y);
					Ear(1.05);
					cairo_restore(Cr);
					SetColor(Cr, Sp.Ear);
					cairo_fill(Cr);
				}
			}
		}

		void DrawDogEar(cairo_t* Cr, const FSpecies& Sp, FPoint Head, double R, double Flap, bool bFront)
		{
			// The far ear peeks out behind the crown; the near one hangs over the back of the head.
			const double X = bFront ? Head.X - R * 0.58 : Head.X + R * 0.3;
			const double Y = Head.Y - R * (bFront ? 0.66 : 0.78);
			// The ears turn opposite ways for the same Flap: a positive value swings the near ear
			// back and the far one forward, away from each other.
			const double Angle = bFront ? 0.3 + Flap : -0.55 - Flap;
			OutlinedShape(Cr,
				[&] {
					cairo_save(Cr);
					cairo_translate(Cr, X, Y);
					cairo_rotate(Cr, Angle);
					cairo_move_to(Cr, -7, 0);
					cairo_curve_to(Cr, -12, 14, -9, 30, 0, 31);
					cairo_curve_to(Cr, 9, 30, 10, 14, 7, 0);
					cairo_close_path(Cr);
					cairo_restore(Cr);
				},
				Sp.Ear, Sp.Line, PetOutline);
		}

		void DrawFace(cairo_t* Cr, const FPetPose& Pose, const FSpecies& Sp, FPoint Head, double R)
		{
			// Both eyes sit forward of the centre and the far one is smaller, which turns the face
			// partly towards the viewer.
			const double Ex = Head.X + 0.12 * R, Ey = Head.Y + 0.02 * R;
			DrawEye(Cr, Ex, Ey, 5.3, Pose.Eyes, P::Ink);
			DrawEye(Cr, Ex + 15, Ey - 1, 4.6, Pose.Eyes, P::Ink);
			DrawBlush(Cr, Ex - 5, Ey + 10, 6, 3.5);
			DrawBlush(Cr, Ex + 19, Ey + 9.5, 4, 2.6);
			if (Sp.bDog)
			{
				const double Mx = Head.X + R * 0.66, My = Head.Y + R * 0.42;
				OutlinedShape(Cr, [&] { EllipsePath(Cr, Mx, My, 12, 9); }, Sp.Belly, Sp.Line, PetOutline * 0.8);
				// The nose and its highlight go over the muzzle, so the muzzle must be painted
				// first.
				OutlinedShape(Cr, [&] { EllipsePath(Cr, Mx + 8, My - 5, 5.2, 4); }, P::Ink, P::Ink, 0.5);
				cairo_new_path(Cr);
				EllipsePath(Cr, Mx + 6.8, My - 6.5, 1.8, 1.1);
				SetColor(Cr, WithAlpha(P::White, 0.8));
				cairo_fill(Cr);
				if (Pose.Mouth == EPetMouth::Open)
				{
					OutlinedShape(Cr, [&] {
						cairo_move_to(Cr, Mx - 3, My + 3);
						cairo_curve_to(Cr, Mx - 2, My + 13, Mx + 8, My + 13, Mx + 9, My + 3);
						cairo_close_path(Cr);
					}, P::Mouth, P::Ink, 0.8);
					cairo_new_path(Cr);
					EllipsePath(Cr, Mx + 3, My + 9, 4, 3);
					SetColor(Cr, P::Tongue);
					cairo_fill(Cr);
				}
				else
				{
					// One stroke draws the line under the nose and both lips; the second curve
					// carries on from the point where the first one ends, at the foot of that
					// line.
					cairo_new_path(Cr);
					cairo_move_to(Cr, Mx + 8, My - 1);
					cairo_line_to(Cr, Mx + 8, My + 3);
					cairo_move_to(Cr, Mx + 1, My + 2);
					cairo_curve_to(Cr, Mx + 4, My + 6, Mx + 7, My + 5, Mx + 8, My + 3);
					cairo_curve_to(Cr, Mx + 9, My + 5, Mx + 11, My + 5, Mx + 12.5, My + 2);
					SetColor(Cr, P::Ink);
					cairo_set_line_width(Cr, 1.4);
					cairo_stroke(Cr);
				}
				return;
			}
			// Cat: pink nose, a small w mouth and whiskers.
			const double Nx = Head.X + R * 0.78, Ny = Head.Y + R * 0.3;
			cairo_new_path(Cr);
			cairo_move_to(Cr, Nx - 3.2, Ny - 1.5);
			cairo_line_to(Cr, Nx + 3.2, Ny - 1.5);
			cairo_line_to(Cr, Nx, Ny + 2.2);
			cairo_close_path(Cr);
			SetColor(Cr, P::Pink);
			// Preserving the path lets the stroke below outline the same triangle without building
			// it again.
			cairo_fill_preserve(Cr);
			SetColor(Cr, Sp.Line);
			cairo_set_line_width(Cr, 0.8);
			cairo_stroke(Cr);
			cairo_new_path(Cr);
			if (Pose.Mouth == EPetMouth::Open)
			{
				OutlinedShape(Cr, [&] {
					cairo_move_to(Cr, Nx - 4, Ny + 3.5);
					cairo_curve_to(Cr, Nx - 3, Ny + 11, Nx + 4, Ny + 11, Nx + 5, Ny + 3.5);
					cairo_close_path(Cr);
				}, P::Mouth, P::Ink, 0.7);
				cairo_new_path(Cr);
				EllipsePath(Cr, Nx + 0.5, Ny + 7.5, 2.6, 1.8);
				SetColor(Cr, P::Tongue);
				cairo_fill(Cr);
			}
			else
			{
				cairo_move_to(Cr, Nx, Ny + 2);
				cairo_curve_to(Cr, Nx - 1, Ny + 5, Nx - 4, Ny + 5, Nx - 5, Ny + 3);
				cairo_move_to(Cr, Nx, Ny + 2);
				cairo_curve_to(Cr, Nx + 1, Ny + 5, Nx + 4, Ny + 5, Nx + 5, Ny + 3);
				SetColor(Cr, Sp.Line);
				cairo_set_line_width(Cr, 1.3);
				cairo_stroke(Cr);
			}
			cairo_new_path(Cr);
			for (int i = 0; i < 2; ++i)
			{
				cairo_move_to(Cr, Nx + 2, Ny + 3 + i * 3);
				cairo_line_to(Cr, Nx + 7, Ny + 2 + i * 5);
			}
			SetColor(Cr, WithAlpha(Sp.Line, 0.6));
			cairo_set_line_width(Cr, 0.9);
			cairo_stroke(Cr);
		}

		void DrawQuadruped(cairo_t* Cr, const FPetPose& Pose, const FSpecies& Sp)
		{
			const EFuzzlePose Id = Pose.Pose;
			const bool bLie = Pose.Body == EPetBody::Lie;
			const bool bSit = Pose.Body == EPetBody::Sit;
			const bool bAir = Pose.Body == EPetBody::Air;
			const bool bCrouch = Pose.Body == EPetBody::Crouch;
			// These two species answer a gesture with a bow: front lowered, hind legs standing.
			const bool bBow = Pose.bGesture;
			// Jumping and sitting have their own leg and paw positions, so a high Reach does not
			// make them rear up.
			const bool bRear = Pose.Reach > 0.5 && !bAir && !bSit;
			const double W = PetOutline;

			const double HipY = bCrouch ? -15 : -23 - Pose.Bob;
			// The length follows the hip, so the paws stay on the ground when Bob or a crouch
			// moves the body. At HipY -23 it is 20.5, and the paw, reaching about 3 further, ends
			// near 0; the 2.5 allows for that.
			const double LegLen = -HipY - 2.5;
			FPoint Body{-8, HipY - 8};
			double BodyRx = 28 * (1 + 0.3 * Pose.Squash) * (Pose.Stride > 1.2 ? 1.08 : 1);
			double BodyRy = 16 * (1 - 0.3 * Pose.Squash);
			const double HeadR = 24.5;
			// Standing, the head is at (14, -62); HeadDown 1 brings it to (26, -36), before the
			// body's turn is applied.
			FPoint Head{14, Body.Y - 31 + (bCrouch ? 4 : 0) + 26 * Pose.HeadDown};
			Head.X += 12 * Pose.HeadDown;
			double BodyTurn = Pose.Lean; // about the hind hip, positive dips the front
			// From here on the last matching case wins: each one replaces Lean instead of adding
			// to it, and rearing overrides a bow. Keep the order when adding a pose.
			if (Id == EFuzzlePose::Rise)
				BodyTurn = -0.3;
			if (Id == EFuzzlePose::Fall)
				BodyTurn = 0.18;
			if (bBow)
				BodyTurn = 0.22;
			if (bRear)
				BodyTurn = -0.42 * Pose.Reach;
			if (bLie)
			{
				// These figures must be set before Hip and Shoulder0, which are worked out from
				// Body and BodyRx. Breath cancels out at the lower edge, -15 + 14 = -1, so the
				// sleeper swells upwards off a fixed floor line.
				Body = {-12, -15 - Pose.Breath};
				BodyRx = 33;
				BodyRy = 14 + Pose.Breath;
				Head = {17, -26};
			}
			if (bSit)
			{
				Body = {-8, -30};
				BodyRx = 19;
				BodyRy = 26;
				Head = {6, -73};
			}
			const FPoint Hip{Body.X - BodyRx * 0.62, HipY};
			const FPoint Shoulder0{Body.X + BodyRx * 0.55, HipY};
			// Turning about the hip keeps the hind legs planted while the shoulder, head and tail
			// base move. The lying and sitting heads are already placed by hand and are left out.
			auto Turned = [&](FPoint Pt) { return RotateAbout(Pt, Hip, BodyTurn); };
			const FPoint Shoulder = Turned(Shoulder0);
			if (!bLie && !bSit)
				Head = Turned(Head);

			// Leg angles: near front, far front, near back, far back.
			double A = 0.45 * Pose.Stride * std::sin(2 * M_PI * Pose.Phase);
			double Nf = -A, Ff = A, Nb = A, Fb = -A;
			double FrontLen = LegLen, BackLen = LegLen;
			if (Pose.Stride > 1.2)
			{
				// Above a Stride of 1.2 the smooth swing gives way to two fixed gallop frames:
				// legs flung out before a Phase of 0.25, gathered under the body after it.
				const bool bOut = Pose.Phase < 0.25;
				Nf = bOut ? -0.75 : 0.35;
				Ff = bOut ? -0.55 : 0.5;
				Nb = bOut ? 0.75 : -0.35;
				Fb = bOut ? 0.6 : -0.5;
			}
			if (bCrouch)
			{
				Nf = Ff = -0.15;
				Nb = Fb = 0.2;
			}
			if (Id == EFuzzlePose::Rise)
			{
				Nf = Ff = -0.7;
				Nb = Fb = 0.75;
			}
			if (Id == EFuzzlePose::Apex)
			{
				// The shorter legs, 0.7 of their length, look tucked up at the top of the jump.
				// These pose cases run after the gait, so they overwrite its angles.
				Nf = -0.9, Ff = -0.6, Nb = 0.9, Fb = 0.6;
				FrontLen = BackLen = LegLen * 0.7;
			}
			if (Id == EFuzzlePose::Fall)
			{
				Nf = -0.45, Ff = -0.25, Nb = 0.35, Fb = 0.15;
			}
			if (bBow)
			{
				Nf = -1.25, Ff = -1.05;
				FrontLen = LegLen * 0.95;
			}
			if (bRear)
			{
				// An angle of -2.35 points the paw up and forward. ReachSide makes the paws
				// alternate: at 1 they are at -2.7 near and -2.0 far, at -1 they are at -1.85 and
				// -2.3.
				Nf = -2.35 - 0.35 * std::max(Pose.ReachSide, 0.0) + 0.5 * std::max(-Pose.ReachSide, 0.0);
				Ff = -2.0 - 0.3 * std::max(-Pose.ReachSide, 0.0);
				FrontLen = LegLen * 0.85;
				Nb = -0.1, Fb = 0.05;
			}
			// Front legs hang from the turned shoulder; keep them upright in world space.
			Nf -= bRear || bBow ? 0 : BodyTurn;
			Ff -= bRear || bBow ? 0 : BodyTurn;
			const double LegW = 9;

			const double Wave = 6 * std::sin(2 * M_PI * Pose.Phase) + (Id == EFuzzlePose::Happy2 ? 6 : 0);
			FPoint TailBase = Turned({Body.X - BodyRx * 0.88, Body.Y - 2});
			if (bSit)
				TailBase = {Body.X - BodyRx * 0.7, -6};
			if (bLie)
				TailBase = {Body.X - BodyRx * 0.9, Body.Y + 4};

			// Far legs, then the tail, behind everything.
			if (!bLie && !bSit)
			{
				// The far legs are the near ones shifted 6 units forward and painted first in the
				// darker fur.
				const FPoint FarShoulder{Shoulder.X + 6, Shoulder.Y};
				const FPoint FarHip{Hip.X + 6, Hip.Y};
				OutlinedShape(Cr, [&] { LegPath(Cr, FarShoulder.X, FarShoulder.Y, Ff, FrontLen, LegW); }, Sp.FarFur, Sp.Line, W);
				OutlinedShape(Cr, [&] { LegPath(Cr, FarHip.X, FarHip.Y, Fb, BackLen, LegW); }, Sp.FarFur, Sp.Line, W);
			}
			if (!bLie)
			{
				const double Thick = Sp.bDog ? 8 : 7.5;
				cairo_new_path(Cr);
				TailPath(Cr, Sp, TailBase, Pose.Tail, Wave);
				SetColor(Cr, Sp.Line);
				// A wide stroke in the line colour under a narrower one in fur leaves a rim W wide
				// on each side. The path has to be built again in between because cairo_stroke
				// clears it.
				cairo_set_line_width(Cr, Thick + 2 * W);
				cairo_stroke(Cr);
				TailPath(Cr, Sp, TailBase, Pose.Tail, Wave);
				SetColor(Cr, Sp.bDog ? Sp.Fur : Sp.Fur);
				cairo_set_line_width(Cr, Thick);
				cairo_stroke(Cr);
			}

			// Body and near legs share one outline.
			std::vector<FPart> Parts;
			// The parts are not drawn here but when the group is painted below. Their lambdas
			// capture by reference, so Body, Hip and the angles must not change in between. The
			// transform repeats the turn that Turned applies to single points.
			Parts.push_back({[&] {
				cairo_save(Cr);
				cairo_translate(Cr, Hip.X, Hip.Y);
				cairo_rotate(Cr, bSit || bLie ? 0 : BodyTurn);
				cairo_translate(Cr, -Hip.X, -Hip.Y);
				EllipsePath(Cr, Body.X, Body.Y, BodyRx, BodyRy);
				cairo_restore(Cr);
			}, Sp.Fur});
			if (bSit)
			{
				Parts.push_back({[&] { EllipsePath(Cr, Body.X - 4, -11, 17, 11); }, Sp.Fur});
				// Sitting shows one foreleg, which jumps between hanging and raised at a Reach of
				// 0.45 with no blend; the foam below shifts at the same value.
				Parts.push_back({[&] { LegPath(Cr, Body.X + 12, -34, Pose.Reach > 0.45 ? -2.5 : -0.05, 30, LegW); }, Sp.Fur});
			}
			else if (bLie)
			{
				Parts.push_back({[&] { EllipsePath(Cr, 30, -5, 11, 5.5); }, Sp.Fur});
			}
			else
			{
				Parts.push_back({[&] { LegPath(Cr, Shoulder.X, Shoulder.Y, Nf, FrontLen, LegW); }, Sp.Fur});
				Parts.push_back({[&] { LegPath(Cr, Hip.X, Hip.Y, Nb, BackLen, LegW); }, Sp.Fur});
			}
			OutlinedGroup(Cr, Parts, Sp.Line, W);
			// Belly light.
			if (!bLie)
			{
				cairo_save(Cr);
				// The same turn as the body's, so the light patch stays on the belly when the body
				// tips.
				cairo_translate(Cr, Hip.X, Hip.Y);
				cairo_rotate(Cr, bSit ? 0 : BodyTurn);
				cairo_translate(Cr, -Hip.X, -Hip.Y);
				cairo_new_path(Cr);
				EllipsePath(Cr, Body.X + (bSit ? 6 : 4), Body.Y + BodyRy * 0.35, BodyRx * (bSit ? 0.5 : 0.6), BodyRy * 0.45);
				SetColor(Cr, WithAlpha(Sp.Belly, 0.8));
				cairo_fill(Cr);
				cairo_restore(Cr);
			}
			if (bLie)
			{
				// The tail wraps round the front of the sleeper.
				cairo_new_path(Cr);
				auto Wrap = [&] {
					// Drawn twice like the standing tail, after the body so that it lies on top,
					// and before the head, which can cover its end.
					cairo_move_to(Cr, Body.X - BodyRx * 0.95, Body.Y + 3);
					cairo_curve_to(Cr, Body.X - BodyRx * 0.6, -1, Body.X + 4, 1, Body.X + 16, -4);
				};
				Wrap();
				SetColor(Cr, Sp.Line);
				cairo_set_line_width(Cr, 7 + 2 * W);
				cairo_stroke(Cr);
				Wrap();
				SetColor(Cr, Sp.Fur);
				cairo_set_line_width(Cr, 7);
				cairo_stroke(Cr);
			}

			// Head.
			const double Droop = bLie ? 1 : 0;
			DrawEarsBehind(Cr, Sp, Head, HeadR, Droop);
			// The order makes the depth: far ear, head, eye patch, face, then the near ear over
			// the side of the head.
			if (Sp.bDog)
				DrawDogEar(Cr, Sp, Head, HeadR, 0.2 * Pose.Reach + (bLie ? 0.4 : 0), false);
			OutlinedShape(Cr, [&] { EllipsePath(Cr, Head.X, Head.Y, HeadR, HeadR * 0.9); }, Sp.Fur, Sp.Line, W);
			if (Sp.bDog)
			{
				// A darker patch round the far eye.
				cairo_save(Cr);
				cairo_new_path(Cr);
				// The patch reaches Head.X + 26, beyond the head's 24.5, so it is clipped one unit
				// inside the outline. It comes before DrawFace so that the eye lies on top, and
				// the restore lifts the clip again.
				EllipsePath(Cr, Head.X, Head.Y, HeadR - 1, HeadR * 0.9 - 1);
				cairo_clip(Cr);
				cairo_new_path(Cr);
				EllipsePath(Cr, Head.X + 16, Head.Y - 9, 10, 9);
				SetColor(Cr, WithAlpha(Sp.Ear, 0.55));
				cairo_fill(Cr);
				cairo_restore(Cr);
			}
			cairo_new_path(Cr);
			EllipsePath(Cr, Head.X - 6, Head.Y - 12, 10, 5);
			SetColor(Cr, WithAlpha(P::White, 0.35));
			cairo_fill(Cr);
			DrawFace(Cr, Pose, Sp, Head, HeadR);
			if (Sp.bDog)
				DrawDogEar(Cr, Sp, Head, HeadR, 0.15 * Pose.Reach - (Pose.Stride > 1.2 ? 0.5 : 0), true);

			if (Pose.bScrub)
			{
				const FColor Foam = Hex(0xFFFFFF, 0.92);
				for (int i = 0; i < 4; ++i)
				{
					const double X = Head.X - 16 + i * 10 + (Pose.Reach > 0.45 ? 3 : -3);
					OutlinedShape(Cr, [&] { EllipsePath(Cr, X, Head.Y - HeadR + 3 - (i % 2) * 5, 7, 6); }, Foam, Hex(0x9FC3E0), 0.9);
				}
			}
		}
	} // namespace

	void DrawCat(cairo_t* Cr, const FPetPose& Pose)
	{
		DrawQuadruped(Cr, Pose, Cat);
	}

	void DrawDog(cairo_t* Cr, const FPetPose& Pose)
	{
		DrawQuadruped(Cr, Pose, Dog);
	}
} // namespace ArtGen
