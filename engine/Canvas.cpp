/*
 * Works out where a texture call's corners land and plays a recorded list of calls back into a
 * sink.
 */
#include "engine/Canvas.h"

#include <cmath>

void ComputeTextureQuad(const FCanvasTextureCall& Call, FQuadVertex Out[4])
{
	// With X 10, W 20 and Scale 2 the quad spans 10 to 50, or 20 to 60 when the position scales
	// too.
	const float PositionScale = Call.bScalePosition ? Call.Scale : 1.f;
	const float X0 = Call.X * PositionScale;
	const float Y0 = Call.Y * PositionScale;
	const float W = Call.W * Call.Scale;
	const float H = Call.H * Call.Scale;
	const float X1 = X0 + W;
	const float Y1 = Y0 + H;
	Out[0] = {X0, Y0, Call.U, Call.V};
	Out[1] = {X1, Y0, Call.U + Call.UW, Call.V};
	Out[2] = {X1, Y1, Call.U + Call.UW, Call.V + Call.VH};
	Out[3] = {X0, Y1, Call.U, Call.V + Call.VH};
	if (Call.Rotation == 0.f)
	{
		return;
	}
	const double PivotX = X0 + Call.RotPivot.X * W;
	const double PivotY = Y0 + Call.RotPivot.Y * H;
	const double Radians = double(Call.Rotation) * 3.14159265358979323846 / 180.0;
	const double C = std::cos(Radians);
	const double S = std::sin(Radians);
	for (int I = 0; I < 4; ++I)
	{
		// Both offsets are taken before either coordinate is overwritten; at 90 degrees a corner 1
		// right of the pivot ends 1 below it.
		const double Dx = Out[I].X - PivotX;
		const double Dy = Out[I].Y - PivotY;
		// y points down, so this turns clockwise on screen for a positive angle.
		Out[I].X = float(PivotX + Dx * C - Dy * S);
		Out[I].Y = float(PivotY + Dx * S + Dy * C);
	}
}

void ReplayCanvasCalls(const TArray<FCanvasDrawCall>& Calls, ICanvasSink& Sink)
{
	for (const FCanvasDrawCall& Call : Calls)
	{
		if (Call.Kind == FCanvasDrawCall::EKind::Rect)
		{
			Sink.DrawRect(Call.Rect);
		}
		else
		{
			Sink.DrawTexture(Call.Texture);
		}
	}
}
