/*
 * Turns calendar dates and the system's real-time clock into 100-ns tick counts. UtcNow returns
 * the pinned value while one is set and reads the clock otherwise; SetUtcNowOverride and
 * AdvanceUtcNowOverride both change that one static value.
 */
#include "engine/DateTime.h"

#include <ctime>

namespace
{
std::optional<int64>& Override()
{
	static std::optional<int64> Value;
	return Value;
}

int64 DaysFromCivil(int64 Y, int64 M, int64 D)
{
	// Days since 0001-01-01 of a proleptic Gregorian date.
	Y -= M <= 2;
	const int64 Era = (Y >= 0 ? Y : Y - 399) / 400;
	const int64 Yoe = Y - Era * 400;
	// Years are counted from March, so a leap day falls at the end of its year. 1970-01-01 becomes
	// day 306 of year 1969 and yields 719162 days.
	const int64 Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
	const int64 Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
	const int64 DaysSince0000_03_01 = Era * 146097 + Doe;
	return DaysSince0000_03_01 - 306; // 0001-01-01 is day 306 after 0000-03-01
}
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second)
	: Ticks(((DaysFromCivil(Year, Month, Day) * 24 + Hour) * 60 + Minute) * 60 * TicksPerSecond + int64(Second) * TicksPerSecond)
{
}

FDateTime FDateTime::UtcNow()
{
	if (Override())
	{
		return FDateTime(*Override());
	}
	timespec Now{};
	clock_gettime(CLOCK_REALTIME, &Now);
	return FDateTime(UnixEpochTicks + int64(Now.tv_sec) * TicksPerSecond + int64(Now.tv_nsec) / 100);
}

void FDateTime::SetUtcNowOverride(std::optional<int64> InTicks)
{
	Override() = InTicks;
}

void FDateTime::AdvanceUtcNowOverride(int64 DeltaTicks)
{
	if (Override())
	{
		*Override() += DeltaTicks;
	}
}
