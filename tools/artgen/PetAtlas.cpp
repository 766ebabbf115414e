// The pet atlases: pose words for every pose, the kind scale, and the writer that draws
// every pose of the shared pose list into its rectangle (and the measuring mode that
// suggests those rectangles).
#include <cmath>
#include <cstdio>

#include "game/FuzzleKinds.h"
#include "tools/artgen/PetArt.h"

namespace ArtGen
{
	namespace
	{
		// This also enters the kind scale and the fit limits, so changing it resizes the pets as
		// well as their margins.
		constexpr double Rim = 1.0; // transparent pixels inside the left, right and top edges
		// The round bottom of a foot only grazes its last row; sinking the drawing this far
		// (the clip cuts the rest) gives every pose a solid foot row.
		constexpr double FeetSink = 0.7; // atlas pixels

		// Edges of a drawing's ink in design units, relative to the foot point: Left is negative
		// when ink lies behind the foot point, and Bottom need not be exactly zero.
		struct FInk
		{
			double Left = 0, Top = 0, Right = 0, Bottom = 0;
		};

		FInk MeasureInk(FPetDrawer Drawer, const FPetPose& Pose)
		{
			// Null extents make the recording surface unbounded, so no part of a drawing is cut
			// off before it is measured.
			cairo_surface_t* Recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
			cairo_t* Cr = cairo_create(Recording);
			// Caps and joins count toward the ink extents, so they have to match the ones used
			// when the atlas is drawn, or the measured box will not fit the strokes.
			cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
			cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
			Drawer(Cr, Pose);
			cairo_destroy(Cr);
			double X, Y, W, H;
			cairo_recording_surface_ink_extents(Recording, &X, &Y, &W, &H);
			cairo_surface_destroy(Recording);
			return {X, Y, X + W, Y + H};
		}

		// Relies on Walk1 to Walk5 being consecutive in the enum. The count becomes the divisor of
		// the gait phase in DescribePose.
		int CountWalkPoses(const FFuzzleKindPoses& Kind)
		{
			int Count = 0;
			for (const FFuzzlePoseRect& Rect : Kind.Poses)
				if (Rect.Pose >= EFuzzlePose::Walk1 && Rect.Pose <= EFuzzlePose::Walk5)
					++Count;
			return Count;
		}

		// Design units to atlas pixels: the standing pose, rim included, is HeightRef tall.
		double KindScale(int KindIndex)
		{
			const FFuzzleKindPoses& Kind = FuzzleKindPoseTable[KindIndex];
			const FInk Ink = MeasureInk(GetPetDrawer(KindIndex), DescribePose(EFuzzlePose::Stand, CountWalkPoses(Kind)));
			// With HeightRef 64 and ink 100 units tall the scale is 62.98 / 100 = 0.6298. The 0.02
			// slack matters to PrintMeasuredPoseSizes: 62.98 + 1 rounds up to 64, where an exact
			// 64 could tip over to 65 through floating-point error.
			return (FuzzleKinds[KindIndex].HeightRef - Rim - 0.02) / (Ink.Bottom - Ink.Top);
		}

		const char* PoseName(EFuzzlePose Pose)
		{
			// Indexed by the enum value, so the order must follow EFuzzlePose. The assert below
			// catches a wrong number of names but not swapped ones.
			static const char* const Names[] = {"Stand", "Breathe", "Blink", "Look", "Walk1", "Walk2", "Walk3", "Walk4",
				"Walk5", "Run1", "Run2", "Crouch", "Rise", "Apex", "Fall", "Sleep1", "Sleep2", "Eat1", "Eat2", "Happy1",
				"Happy2", "Happy3", "Wash1", "Wash2"};
			static_assert(sizeof(Names) / sizeof(Names[0]) == FuzzlePoseCount);
			return Names[static_cast<int>(Pose)];
		}

		// Keeps only the low byte of each character, so ids must be plain ASCII to survive as file
		// names and printed labels.
		std::string NarrowId(const TCHAR* Id)
		{
			std::string Out;
			for (; *Id; ++Id)
				Out += static_cast<char>(*Id);
			return Out;
		}
	} // namespace

	FPetPose DescribePose(EFuzzlePose Pose, int WalkPoses)
	{
		// Starts from the neutral standing pose; each case sets only what differs, so a new
		// default in FPetPose reaches every pose that does not override it.
		FPetPose P;
		P.Pose = Pose;
		switch (Pose)
		{
		case EFuzzlePose::Stand:
			break;
		case EFuzzlePose::Breathe:
			P.Squash = 0.06;
			P.Tail = -0.4;
			break;
		case EFuzzlePose::Blink:
			P.Eyes = EEyeLook::Blink;
			break;
		case EFuzzlePose::Look:
			P.bGesture = true;
			P.Tail = 0.6;
			P.Eyes = EEyeLook::Up;
			break;
		case EFuzzlePose::Walk1:
		case EFuzzlePose::Walk2:
		case EFuzzlePose::Walk3:
		case EFuzzlePose::Walk4:
		case EFuzzlePose::Walk5:
			P.Stride = 1;
			// Spreads the walk evenly over one gait cycle: four poses give 0, 0.25, 0.5 and 0.75.
			// The fallback of 4 avoids dividing by zero for a kind without walking poses.
			P.Phase = (static_cast<int>(Pose) - static_cast<int>(EFuzzlePose::Walk1)) / double(WalkPoses > 0 ? WalkPoses : 4);
			// The absolute cosine lifts the body twice per cycle, once for each step: at four
			// poses Bob runs 1.5, 0, 1.5, 0, while the tail swings once as 0, 0.3, 0, -0.3.
			P.Bob = 1.5 * std::fabs(std::cos(2 * M_PI * P.Phase));
			P.Tail = 0.3 * std::sin(2 * M_PI * P.Phase);
			break;
		case EFuzzlePose::Run1:
		case EFuzzlePose::Run2:
			P.Stride = 1.7;
			P.Phase = Pose == EFuzzlePose::Run1 ? 0.0 : 0.5;
			P.Lean = 0.12;
			P.Bob = Pose == EFuzzlePose::Run1 ? 3 : 0;
			P.Tail = -0.2;
			P.Mouth = EPetMouth::Open;
			break;
		case EFuzzlePose::Crouch:
			P.Body = EPetBody::Crouch;
			P.Squash = 0.2;
			P.Tail = -0.5;
			P.Eyes = EEyeLook::Open;
			break;
		case EFuzzlePose::Rise:
			P.Body = EPetBody::Air;
			P.Squash = -0.12;
			P.Reach = 0.5;
			P.Tail = -0.8;
			P.Mouth = EPetMouth::Open;
			break;
		case EFuzzlePose::Apex:
			P.Body = EPetBody::Air;
			P.Squash = 0.04;
			P.Reach = 0.9;
			P.Tail = 1;
			P.Eyes = EEyeLook::Happy;
			P.Mouth = EPetMouth::Open;
			break;
		case EFuzzlePose::Fall:
			P.Body = EPetBody::Air;
			P.Squash = -0.06;
			P.Reach = 0.3;
			P.Tail = 0.8;
			P.Mouth = EPetMouth::Small;
			break;
		case EFuzzlePose::Sleep1:
		case EFuzzlePose::Sleep2:
			P.Body = EPetBody::Lie;
			P.Breath = Pose == EFuzzlePose::Sleep1 ? 1 : 0;
			P.Eyes = EEyeLook::Closed;
			P.Mouth = EPetMouth::Small;
			break;
		case EFuzzlePose::Eat1:
			P.HeadDown = 1;
			P.Mouth = EPetMouth::Open;
			P.Tail = 0.5;
			break;
		case EFuzzlePose::Eat2:
			P.HeadDown = 0.8;
			P.Mouth = EPetMouth::Chew;
			P.Eyes = EEyeLook::Happy;
			P.Tail = 0.9;
			break;
		case EFuzzlePose::Happy1:
			P.Reach = 1;
			P.Squash = -0.04;
			P.Tail = 1;
			P.Eyes = EEyeLook::Happy;
			P.Mouth = EPetMouth::Open;
			break;
		case EFuzzlePose::Happy2:
			P.Reach = 0.75;
			P.ReachSide = 1;
			P.Bob = 2;
			P.Tail = 0.6;
			P.Eyes = EEyeLook::Happy;
			P.Mouth = EPetMouth::Open;
			break;
		case EFuzzlePose::Happy3:
			P.Reach = 0.75;
			P.ReachSide = -1;
			P.Tail = 0.9;
			P.Eyes = EEyeLook::Open;
			P.Mouth = EPetMouth::Open;
			break;
		case EFuzzlePose::Wash1:
		case EFuzzlePose::Wash2:
			P.Body = EPetBody::Sit;
			P.bScrub = true;
			P.Reach = Pose == EFuzzlePose::Wash1 ? 0.6 : 0.3;
			P.ReachSide = Pose == EFuzzlePose::Wash1 ? 1 : -1;
			P.Eyes = Pose == EFuzzlePose::Wash1 ? EEyeLook::Happy : EEyeLook::Closed;
			P.Mouth = EPetMouth::Smile;
			break;
		case EFuzzlePose::Count:
			break;
		}
		return P;
	}

	FPetDrawer GetPetDrawer(int KindIndex)
	{
		// The order must match FuzzleKinds and FuzzleKindPoseTable, since one index is used for
		// all three. A list that is too short still compiles and leaves null drawers at the end.
		static constexpr FPetDrawer Drawers[FuzzleKindCount] = {
			DrawVimbo, DrawCat, DrawDog, DrawDragon, DrawSlime, DrawSnowman, DrawSpider};
		return Drawers[KindIndex];
	}

	bool WritePetAtlases(const std::string& ArtDir)
	{
		if (!MakeDirectories(ArtDir + "/Fuzzles"))
			return false;
		// A failed write is remembered but does not stop the loop, so the remaining kinds are
		// still written.
		bool bOk = true;
		for (int KindIndex = 0; KindIndex < FuzzleKindCount; ++KindIndex)
		{
			const FFuzzleKind& Kind = FuzzleKinds[KindIndex];
			const FFuzzleKindPoses& Poses = FuzzleKindPoseTable[KindIndex];
			const FPetDrawer Drawer = GetPetDrawer(KindIndex);
			const int WalkPoses = CountWalkPoses(Poses);
			// One scale, taken from the standing pose, serves all poses of a kind, so the pet
			// keeps its size when the animation changes pose.
			const double Scale = KindScale(KindIndex);
			FSurface Atlas(Kind.AtlasWidth, Kind.AtlasHeight);
			for (const FFuzzlePoseRect& Rect : Poses.Poses)
			{
				const FPetPose Pose = DescribePose(Rect.Pose, WalkPoses);
				const FInk Ink = MeasureInk(Drawer, Pose);
				// Shrink a drawing that would overflow its rectangle (pinned rectangles).
				double S = Scale;
				// With FootX 30 and ink reaching 50 units left, the limit is 29 / 50 = 0.58, so a
				// kind scale of 0.63 is cut to about 92%. Ink that does not pass the foot point
				// sets no limit on that side; dividing by it would give a negative or infinite
				// scale.
				if (Ink.Left < 0)
					S = std::fmin(S, (Rect.FootX - Rim) / -Ink.Left);
				if (Ink.Right > 0)
					S = std::fmin(S, (Rect.W - Rim - Rect.FootX) / Ink.Right);
				S = std::fmin(S, (Rect.H - Rim) / (Ink.Bottom - Ink.Top));
				if (S < Scale * 0.97)
					std::fprintf(stderr, "fuzzle-artgen: note: %s %s drawn at %.0f%% to fit\n", NarrowId(Kind.Id).c_str(),
						PoseName(Rect.Pose), 100 * S / Scale);
				cairo_t* Cr = Atlas.Cr;
				cairo_save(Cr);
				// Starts one rim down and is one rim shorter, so it ends exactly on the
				// rectangle's bottom edge: the feet get no transparent margin there.
				cairo_rectangle(Cr, Rect.X + Rim, Rect.Y + Rim, Rect.W - 2 * Rim, Rect.H - Rim);
				cairo_clip(Cr);
				// Puts the lowest ink FeetSink below the rectangle's bottom edge, whatever
				// Ink.Bottom is, so airborne poses also touch the last row. With Y 0, H 64, S 0.63
				// and Bottom 2 the origin lands at 63.44 and the ink ends at 64.7.
				cairo_translate(Cr, Rect.X + Rect.FootX, Rect.Y + Rect.H - S * Ink.Bottom + FeetSink);
				cairo_scale(Cr, S, S);
				Drawer(Cr, Pose);
				// Also drops the clip; clips only ever intersect, so without this the next pose
				// would be cut away.
				cairo_restore(Cr);
			}
			bOk &= WriteSurfacePng(ArtDir + "/Fuzzles/" + NarrowId(Kind.Id) + ".png", Atlas);
		}
		return bOk;
	}

	// Measures at the full kind scale, without the shrinking done by WritePetAtlases, so the
	// printed sizes show the room each drawing wants.
	void PrintMeasuredPoseSizes()
	{
		for (int KindIndex = 0; KindIndex < FuzzleKindCount; ++KindIndex)
		{
			const FFuzzleKindPoses& Poses = FuzzleKindPoseTable[KindIndex];
			const int WalkPoses = CountWalkPoses(Poses);
			const double Scale = KindScale(KindIndex);
			std::printf("%s\n", NarrowId(FuzzleKinds[KindIndex].Id).c_str());
			for (const FFuzzlePoseRect& Rect : Poses.Poses)
			{
				const FInk Ink = MeasureInk(GetPetDrawer(KindIndex), DescribePose(Rect.Pose, WalkPoses));
				// Each side is rounded up on its own so that neither limits the scale later. At
				// scale 0.63, 50 units to the left give ceil(32.5) = 33 for FootX, and 40 to the
				// right add ceil(26.2) = 27, so W is 60.
				const int FootX = static_cast<int>(std::ceil(Scale * std::fmax(-Ink.Left, 0.0) + Rim));
				const int W = FootX + static_cast<int>(std::ceil(Scale * std::fmax(Ink.Right, 0.0) + Rim));
				const int H = static_cast<int>(std::ceil(Scale * (Ink.Bottom - Ink.Top) + Rim));
				// Prints width, height and foot x but no atlas position; the trailing .f makes the
				// foot a float literal, as in 33.f.
				std::printf("\t\t{%s, %d, %d, %d.f},\n", PoseName(Rect.Pose), W, H, FootX);
			}
		}
	}
} // namespace ArtGen
