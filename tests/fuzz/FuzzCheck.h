// What a harness found: a property that does not hold stops the fuzzer with a message,
// and libFuzzer keeps the input that did it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline void FuzzRequire(bool bHolds, const char* What, const std::string& Detail = std::string())
{
	if (!bHolds)
	{
		std::fprintf(stderr, "%s%s%s\n", What, Detail.empty() ? "" : ": ", Detail.c_str());
		std::abort();
	}
}
