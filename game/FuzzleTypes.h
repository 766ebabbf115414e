// The game's enums and small records, shared by every area of the HUD.
#pragma once

#include "engine/Containers.h"
#include "engine/LinearColor.h"
#include "engine/MathTypes.h"

enum class EFuzzleAction : uint8
{
	Feed = 0,
	Sleep = 1,
	Toilet = 2,
	Play = 3,
	Wash = 4,
	Heal = 5,
	Game = 6, // the mouse hunt
	Count = 7
};

enum class EFuzzleGrowthStage : uint8
{
	Kitten = 0, // shown "BABY"
	Junior = 1,
	Adult = 2,
	Royal = 3
};

enum class EFuzzleRoom : uint8
{
	FrontRoom = 0,
	Kitchen = 1,
	Bedroom = 2,
	Bathroom = 3,
	Garden = 4,
	Count = 5
};

enum class EFuzzleScreen : uint8
{
	MainMenu = 0,
	FuzzleSelect = 1,
	FuzzleSlots = 2,
	Playing = 3
};

enum class EFuzzleState : uint8
{
	Idle = 0,
	Wander = 1,
	WalkToBowl = 2,
	Eating = 3,
	WalkToBed = 4,
	Sleeping = 5,
	WalkToLitter = 6,
	UsingToilet = 7,
	Playing = 8,
	Washing = 9,
	Healing = 10,
	HappyJump = 11,
	Held = 12,
	MiniGame = 13
};

// A screen rectangle in canvas units; every hit area of the game is one.
struct FFuzzleRect
{
	float X = 0.f;
	float Y = 0.f;
	float W = 0.f;
	float H = 0.f;

	// Edges included; a rectangle of zero or negative width or height is never hit.
	bool Contains(float PX, float PY) const { return !IsEmpty() && ContainsAnySize(PX, PY); }
	bool Contains(const FVector2D& P) const { return Contains(float(P.X), float(P.Y)); }
	// Edges included and no size test: the action buttons are hit and hovered this way.
	bool ContainsAnySize(float PX, float PY) const { return X <= PX && PX <= X + W && Y <= PY && PY <= Y + H; }
	bool IsEmpty() const { return W <= 0.f || H <= 0.f; }
};

// One mess on the floor.
struct FFuzzleMess
{
	float X = 0.f;   // fraction of the canvas width
	float Age = 0.f; // seconds since it appeared
	EFuzzleRoom Room = EFuzzleRoom::FrontRoom;
};

// Particle types.
enum EFuzzleParticleType : uint8
{
	ParticleHeart = 0,
	ParticleSparkle = 1,
	ParticleBubble = 2,
	ParticleZ = 3,
	ParticleCrumb = 4,
	ParticleLitter = 5,
	ParticleSilverCoin = 6,
	ParticleGoldCoin = 7
};

struct FFuzzleParticle
{
	uint8 Type = 0;
	float X = 0.f;  // fraction of the canvas width
	float Y = 0.f;  // height above the floor line, pixel-scale units
	float VX = 0.f; // width fractions per second
	float VY = 0.f; // pixel-scale units per second, up positive
	float Age = 0.f;
	float Life = 0.f;
	float Size = 1.f;
	FLinearColor Color = FLinearColor::White;
};

// One action button of the last frame.
struct FFuzzleActionButton
{
	EFuzzleAction Action = EFuzzleAction::Feed;
	FFuzzleRect Rect;
};

// One hole of the mouse hunt.
struct FFuzzleHuntMouse
{
	float X = 0.f;           // hole position, fraction of the canvas width
	float Age = 0.f;         // seconds the current mouse has been out
	float Life = 0.f;        // seconds it stays out; 0 = the hole is empty
	bool bGolden = false;
	float CaughtTimer = 0.f; // rest after a catch
};

// A decoded image: 8-bit BGRA, rows top to bottom.
struct FFuzzleImage
{

	int32 Width = 0;
	int32 Height = 0;
	TArray<uint8> Pixels;
};

// An art file that was present but did not decode: its path under the Art folder and
// the size and modification time it had then.
struct FFuzzleFailedArt
{
	FString Path;
	int64 Size = 0;
	int64 ModifiedTicks = 0;
};

// A pet record: one pet as an ordered map of keys to texts.
using FFuzzleRecord = TMap<FString, FString>;
