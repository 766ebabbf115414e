// The pet atlases: how each pose of the shared pose list is drawn for each kind.
//
// Every kind is drawn in design units: the standing pet is about 100 units tall, its foot
// point is the origin, x grows toward the way it faces (right) and y grows downward, so
// the pet occupies negative y. The atlas writer scales a kind so its standing pose is
// exactly the kind's reference height and places every pose by its foot point.
#pragma once

#include <cairo.h>

#include <string>

#include "game/FuzzleKindPoses.h"
#include "tools/artgen/ArtCanvas.h"

namespace ArtGen
{
	enum class EPetBody : std::uint8_t
	{
		Stand,
		Crouch, // gathered low before a jump
		Air,    // feet off the ground
		Lie,    // asleep, lying down
		Sit     // sitting upright (wash)
	};

	enum class EPetMouth : std::uint8_t
	{
		Smile,
		Open, // open, happy or eating
		Chew,
		Small
	};

	// What a pose asks of a drawing, in words every kind can interpret its own way.
	struct FPetPose
	{
		EFuzzlePose Pose = EFuzzlePose::Stand;
		EPetBody Body = EPetBody::Stand;
		double Squash = 0;   // > 0 shorter and wider, < 0 stretched
		double Phase = 0;    // gait phase, 0..1
		double Stride = 0;   // 0 still, 1 walking, about 1.6 running
		double Bob = 0;      // body raised above its rest height, design units
		double Lean = 0;     // forward tilt, radians
		double HeadDown = 0; // 0 upright .. 1 muzzle at the floor
		double Reach = 0;    // 0 paws down .. 1 paws up high
		double ReachSide = 0; // -1 back paw higher .. 1 front paw higher
		double Tail = 0;     // -1 low .. 1 high and curled
		double Breath = 0;   // sleeping breath, 0 out .. 1 in
		bool bGesture = false; // the idle gesture of a kind (paw raised, look up, ...)
		bool bScrub = false;   // washing: bubbles on the head
		EEyeLook Eyes = EEyeLook::Open;
		EPetMouth Mouth = EPetMouth::Smile;
	};

	// The pose words for a pose of a kind that has WalkPoses walking poses.
	FPetPose DescribePose(EFuzzlePose Pose, int WalkPoses);

	using FPetDrawer = void (*)(cairo_t* Cr, const FPetPose& Pose);

	void DrawVimbo(cairo_t* Cr, const FPetPose& Pose);
	void DrawCat(cairo_t* Cr, const FPetPose& Pose);
	void DrawDog(cairo_t* Cr, const FPetPose& Pose);
	void DrawDragon(cairo_t* Cr, const FPetPose& Pose);
	void DrawSlime(cairo_t* Cr, const FPetPose& Pose);
	void DrawSnowman(cairo_t* Cr, const FPetPose& Pose);
	void DrawSpider(cairo_t* Cr, const FPetPose& Pose);

	// By kind index, in the order of the kind table.
	FPetDrawer GetPetDrawer(int KindIndex);

	// Writes Fuzzles/<Id>.png for all seven kinds into ArtDir.
	bool WritePetAtlases(const std::string& ArtDir);

	// Prints, per kind, the pose sizes that fit the drawings (the block of FuzzleKindPoses.h).
	void PrintMeasuredPoseSizes();

	// Line width of outlines on pets, design units.
	inline constexpr double PetOutline = 1.7;
} // namespace ArtGen
