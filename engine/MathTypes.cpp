/*
 * Determinant and inverse of the 4 x 4 matrix by cofactors: both reduce to signed 3 x 3 minors,
 * and the inverse divides them by the determinant.
 */
#include "engine/MathTypes.h"

namespace
{
double Minor3(const double M[4][4], int SkipRow, int SkipCol)
{
	double Sub[3][3];
	int R = 0;
	for (int I = 0; I < 4; ++I)
	{
		if (I == SkipRow)
		{
			continue;
		}
		int C = 0;
		for (int J = 0; J < 4; ++J)
		{
			if (J == SkipCol)
			{
				continue;
			}
			Sub[R][C++] = M[I][J];
		}
		++R;
	}
	return Sub[0][0] * (Sub[1][1] * Sub[2][2] - Sub[1][2] * Sub[2][1]) -
		   Sub[0][1] * (Sub[1][0] * Sub[2][2] - Sub[1][2] * Sub[2][0]) +
		   Sub[0][2] * (Sub[1][0] * Sub[2][1] - Sub[1][1] * Sub[2][0]);
}
}

double FMatrix::Determinant() const
{
	double Det = 0;
	for (int J = 0; J < 4; ++J)
	{
		const double Sign = (J % 2 == 0) ? 1.0 : -1.0;
		Det += Sign * M[0][J] * Minor3(M, 0, J);
	}
	return Det;
}

FMatrix FMatrix::Inverse() const
{
	const double Det = Determinant();
	// NaN is not equal to 0, so the finiteness test is what catches it.
	if (Det == 0.0 || !std::isfinite(Det))
	{
		return FMatrix::Identity();
	}
	FMatrix R;
	for (int I = 0; I < 4; ++I)
	{
		for (int J = 0; J < 4; ++J)
		{
			// For Scale(2), element (0, 0) is the minor 4 over the determinant 8, which is 0.5.
			const double Sign = ((I + J) % 2 == 0) ? 1.0 : -1.0;
			// Adjugate: the cofactor of (J, I).
			R.M[I][J] = Sign * Minor3(M, J, I) / Det;
		}
	}
	return R;
}
