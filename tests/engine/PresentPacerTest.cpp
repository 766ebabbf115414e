// The window's present pacing, on a clock of its own (no time passes): presents end one
// display period apart, and an interval runs over the period only by what a present took
// beyond the pacer's guess, never because the present before it ended early.
#include "engine/sdl/SoftwareFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(PresentPacerTest, AnIntervalRunsOverOnlyByItsOwnPresentsOverrun)
{
	constexpr double Period = 1.0 / 60.0;
	constexpr double Window = 3840.0 * 2160.0;
	constexpr double Ms = 0.001;
	struct FFrame
	{
		double Pixels;
		double Work; // drawing, before the present
		double Took; // the present
	};
	// Whole-window frames whose presents wander (one very slow), between sprite frames.
	std::vector<FFrame> Frames;
	const double WholeTook[] = {2.4, 3.1, 2.5, 2.4, 8.0, 2.4, 2.6, 2.4, 3.3, 2.3, 2.4, 2.5};
	for (int32 Round = 0; Round < 6; ++Round)
	{
		for (const double Took : WholeTook)
		{
			Frames.push_back({Window, 5 * Ms, Took * Ms});
		}
		for (int32 I = 0; I < 10; ++I)
		{
			Frames.push_back({Window * 0.01, 0.5 * Ms, (I % 3 ? 0.3 : 0.6) * Ms});
		}
	}
	FPresentPacer Pacer(Period);
	double LastEnd = 0.0;
	double LastIntervalOver = 0.0;
	for (size_t F = 0; F < Frames.size(); ++F)
	{
		const FFrame& Frame = Frames[F];
		const double Ready = LastEnd + Frame.Work;
		const double Guess = Pacer.Expected(Frame.Pixels);
		const double Start = Pacer.StartAt(Ready, Frame.Pixels);
		ASSERT_GE(Start, Ready);
		const double End = Start + Frame.Took;
		Pacer.Presented(Frame.Pixels, Window, Start, End, Start > Ready);
		if (F >= 4) // once each kind of present has been seen
		{
			SCOPED_TRACE("frame " + std::to_string(F));
			const double Overrun = std::max(Frame.Took - Guess, 0.0);
			EXPECT_LE(End - LastEnd, Period + Overrun + 1e-9)
				<< "the present took " << Frame.Took / Ms << " ms against a guess of " << Guess / Ms << " ms";
			LastIntervalOver = std::max(LastIntervalOver, End - LastEnd - Period);
		}
		LastEnd = End;
	}
	// The slow present overran by most of its time once; the rest stay near the period.
	EXPECT_LT(LastIntervalOver, 6 * Ms);
}
