// Compiled, not run: FString::Printf's format is checked against its arguments while
// compiling. Case 0 must compile; every other case must be refused by the compiler.
#include "engine/FString.h"

FString Formatted(const FString& Name, int32 Count, double Volume)
{
#if FORMAT_CASE == 0
	return FString::Printf(u"%s=%d;%02d;%.2f;%%", Name, Count, Count, Volume);
#elif FORMAT_CASE == 1
	return FString::Printf(u"%d", Name); // text for a number
#elif FORMAT_CASE == 2
	return FString::Printf(u"%.2f", Count); // an integer for a fraction
#elif FORMAT_CASE == 3
	return FString::Printf(u"%s %s", Name); // one argument short
#elif FORMAT_CASE == 4
	return FString::Printf(u"%d", Count, Count); // one argument too many
#elif FORMAT_CASE == 5
	return FString::Printf(u"%x", Count); // a conversion the formatter does not have
#endif
}
