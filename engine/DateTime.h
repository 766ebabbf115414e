// FDateTime: 100-ns ticks since 0001-01-01 UTC, from the real-time clock. Tests can pin
// the clock to a value and move it.
#pragma once

#include "engine/CoreTypes.h"

#include <optional>

class FDateTime
{
public:
	constexpr FDateTime() = default;
	explicit constexpr FDateTime(int64 InTicks)
		: Ticks(InTicks)
	{
	}
	// A calendar date at midnight UTC (proleptic Gregorian).
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0);

	static FDateTime UtcNow();
	constexpr int64 GetTicks() const { return Ticks; }

	// Test control of UtcNow: pinned to a value, or back to the real clock.
	static void SetUtcNowOverride(std::optional<int64> InTicks);
	static void AdvanceUtcNowOverride(int64 DeltaTicks);

	static constexpr int64 TicksPerSecond = 10000000;
	static constexpr int64 UnixEpochTicks = 621355968000000000; // 1970-01-01

private:
	int64 Ticks = 0;
};
