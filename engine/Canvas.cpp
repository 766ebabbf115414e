#include "engine/Canvas.h"

#include <cmath>

void ComputeTextureQuad(const FCanvasTextureCall& Call, FQuadVertex Out[4])
{
	const float X0 = Call.X;
	const float Y0 = Call.Y;
	const float X1 = Call.X + Call.W;
	const float Y1 = Call.Y + Call.H;
	Out[0] = {X0, Y0, Call.U, Call.V};
	Out[1] = {X1, Y0, Call.U + Call.UW, Call.V};
	Out[2] = {X1, Y1, Call.U + Call.UW, Call.V + Call.VH};
	Out[3] = {X0, Y1, Call.U, Call.V + Call.VH};
	if (Call.Rotation == 0.f)
	{
		return;
	}
	const double PivotX = Call.X + Call.RotPivot.X * Call.W;
	const double PivotY = Call.Y + Call.RotPivot.Y * Call.H;
	const double Radians = double(Call.Rotation) * 3.14159265358979323846 / 180.0;
	const double C = std::cos(Radians);
	const double S = std::sin(Radians);
	for (int I = 0; I < 4; ++I)
	{
		const double Dx = Out[I].X - PivotX;
		const double Dy = Out[I].Y - PivotY;
		// y points down, so this turns clockwise on screen for a positive angle.
		Out[I].X = float(PivotX + Dx * C - Dy * S);
		Out[I].Y = float(PivotY + Dx * S + Dy * C);
	}
}
