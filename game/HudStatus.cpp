// Status messages and particles: the one line the game talks to the player through,
// and the bursts of hearts, sparkles, bubbles, "Z"s, crumbs, litter bits and coins.
// Drawing of both lives elsewhere (HudStatPanel, HudScene).
#include "game/FuzzleHUD.h"

#include "game/FuzzleRandom.h"

namespace
{
constexpr float StatusDuration = 3.2f; // seconds a message shows
constexpr int32 MaxParticles = 96;
constexpr float FallingBitGravity = 42.f; // pixel-scale units per second squared (crumbs, litter)
}

void AFuzzleHUD::SetStatus(const FString& Text, const FLinearColor& Color)
{
	if (bHoldStatus)
	{
		return;
	}
	StatusText = Text;
	StatusColor = Color;
	StatusTimer = StatusDuration;
}

void AFuzzleHUD::HoldStatus(const FString& Text, const FLinearColor& Color)
{
	// A second held message in one frame replaces the first, as messages do.
	bHoldStatus = false;
	SetStatus(Text, Color);
	bHoldStatus = true;
}

void AFuzzleHUD::SpawnParticles(uint8 Type, float X, float Y, int32 Count, const FLinearColor& Tint)
{
	for (int32 I = 0; I < Count; ++I)
	{
		// Six draws per particle, in this order.
		const float VX = -0.06f + 0.12f * RandomFraction();
		const float VY = 10.f + 14.f * RandomFraction();
		const float Life = 0.75f + 0.6f * RandomFraction();
		const float PX = X - 0.025f + 0.05f * RandomFraction();
		const float PY = Y - 2.f + 8.f * RandomFraction();
		const float Size = 0.85f + 0.3f * RandomFraction();
		AddParticle(Type, PX, PY, VX, VY, Life, Tint, Size);
	}
}

void AFuzzleHUD::AddParticle(uint8 Type, float X, float Y, float VX, float VY, float Life, const FLinearColor& Tint,
	float Size)
{
	if (Particles.Num() >= MaxParticles)
	{
		Particles.RemoveAt(0);
	}
	FFuzzleParticle P;
	P.Type = Type;
	P.X = X;
	P.Y = Y;
	P.VX = VX;
	P.VY = VY;
	P.Age = 0.f;
	P.Life = Life;
	P.Size = Size;
	P.Color = Tint;
	Particles.Add(P);
}

void AFuzzleHUD::UpdateParticles(float Dt)
{
	// Backwards, so a removal by swapping needs no second pass.
	for (int32 I = Particles.Num() - 1; I >= 0; --I)
	{
		FFuzzleParticle& P = Particles[I];
		P.Age += Dt;
		if (P.Age >= P.Life)
		{
			Particles.RemoveAtSwap(I);
			continue;
		}
		if (P.Type == ParticleZ)
		{
			P.X += FMath::Sin(4.f * P.Age) * 0.015f * Dt;
		}
		else if (P.Type == ParticleCrumb || P.Type == ParticleLitter)
		{
			P.VY -= FallingBitGravity * Dt;
		}
		P.X += P.VX * Dt;
		P.Y += P.VY * Dt;
	}
}
