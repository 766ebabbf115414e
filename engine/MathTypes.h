// FMath helpers in the engine's forms, FVector2D and the 4 x 4 FMatrix.
//
// Clamp, Min and Max are the ternary forms (Clamp(NaN, a, b) gives b), not std::clamp.
// Every helper is a template, so single-precision formulas stay single precision.
#pragma once

#include "engine/CoreTypes.h"

#include <cmath>

struct FMath
{
	template <typename T>
	static constexpr T Min(T A, T B)
	{
		return A <= B ? A : B;
	}
	template <typename T>
	static constexpr T Max(T A, T B)
	{
		return A >= B ? A : B;
	}
	template <typename T>
	static constexpr T Clamp(T X, T Lo, T Hi)
	{
		return X < Lo ? Lo : (X < Hi ? X : Hi);
	}
	template <typename T>
	static constexpr T Abs(T X)
	{
		return X >= T(0) ? X : -X;
	}
	template <typename T>
	static constexpr T Square(T X)
	{
		return X * X;
	}

	static float Floor(float X) { return std::floor(X); }
	static double Floor(double X) { return std::floor(X); }
	static float Ceil(float X) { return std::ceil(X); }
	static double Ceil(double X) { return std::ceil(X); }
	static int32 FloorToInt(float X) { return int32(std::floor(X)); }
	static int32 FloorToInt(double X) { return int32(std::floor(X)); }
	static int32 CeilToInt(float X) { return int32(std::ceil(X)); }
	static int32 CeilToInt(double X) { return int32(std::ceil(X)); }
	static int32 TruncToInt(float X) { return int32(X); }
	static int32 TruncToInt(double X) { return int32(X); }
	// Halves round up: floor(X + 0.5).
	static int32 RoundToInt(float X) { return int32(std::floor(X + 0.5f)); }
	static int32 RoundToInt(double X) { return int32(std::floor(X + 0.5)); }
	// Nearest integer, ties to even.
	static float RoundHalfToEven(float X) { return std::nearbyint(X); }

	static float Sin(float X) { return std::sin(X); }
	static double Sin(double X) { return std::sin(X); }
	static float Cos(float X) { return std::cos(X); }
	static double Cos(double X) { return std::cos(X); }
	static float Sqrt(float X) { return std::sqrt(X); }
	static double Sqrt(double X) { return std::sqrt(X); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static double Pow(double A, double B) { return std::pow(A, B); }

	// Remainder with the sign of X; 0 when |Y| is at most 1e-8.
	static float Fmod(float X, float Y) { return std::fabs(Y) <= 1.e-8f ? 0.f : std::fmod(X, Y); }
	static double Fmod(double X, double Y) { return std::fabs(Y) <= 1.e-8 ? 0.0 : std::fmod(X, Y); }

	static bool IsFinite(float X) { return std::isfinite(X); }
	static bool IsFinite(double X) { return std::isfinite(X); }

	// The game's one random source: rand() by default, seeded once at start-up; tests
	// script it (see engine/Random.h). Callers take the low 15 bits.
	static int32 Rand();

	static constexpr float Pi = 3.14159265358979323846f;
};

struct FVector2D
{
	double X = 0.0;
	double Y = 0.0;

	constexpr FVector2D() = default;
	constexpr FVector2D(double InX, double InY)
		: X(InX), Y(InY)
	{
	}

	friend constexpr FVector2D operator+(FVector2D A, FVector2D B) { return {A.X + B.X, A.Y + B.Y}; }
	friend constexpr FVector2D operator-(FVector2D A, FVector2D B) { return {A.X - B.X, A.Y - B.Y}; }
	friend constexpr FVector2D operator*(FVector2D A, double S) { return {A.X * S, A.Y * S}; }
	constexpr bool Equals(FVector2D Other, double Tolerance = 1.e-4) const
	{
		return FMath::Abs(X - Other.X) <= Tolerance && FMath::Abs(Y - Other.Y) <= Tolerance;
	}
	static double DistSquared(FVector2D A, FVector2D B) { return FMath::Square(A.X - B.X) + FMath::Square(A.Y - B.Y); }
};

// 4 x 4 doubles, row-vector convention (a point is multiplied from the left).
struct FMatrix
{
	double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

	static FMatrix Identity() { return FMatrix(); }
	static FMatrix Translation(double X, double Y)
	{
		FMatrix R;
		R.M[3][0] = X;
		R.M[3][1] = Y;
		return R;
	}
	static FMatrix Scale(double S)
	{
		FMatrix R;
		R.M[0][0] = S;
		R.M[1][1] = S;
		R.M[2][2] = S;
		return R;
	}

	friend FMatrix operator*(const FMatrix& A, const FMatrix& B)
	{
		FMatrix R;
		for (int I = 0; I < 4; ++I)
		{
			for (int J = 0; J < 4; ++J)
			{
				double Sum = 0;
				for (int K = 0; K < 4; ++K)
				{
					Sum += A.M[I][K] * B.M[K][J];
				}
				R.M[I][J] = Sum;
			}
		}
		return R;
	}

	double Determinant() const;
	// The inverse; the identity when the determinant is zero or not finite.
	FMatrix Inverse() const;
};
