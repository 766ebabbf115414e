// The main of every test binary: GoogleTest's, run with the user's config and data
// folders pointed at a temporary folder first, so nothing a test does (a key made, a
// save written) can reach the real ones, whatever command line the test sets.
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int Argc, char** Argv)
{
	testing::InitGoogleTest(&Argc, Argv);
	const FString Home = MakeTemporaryFolder("fuzzle-test-home-");
	if (Home.IsEmpty())
	{
		std::fprintf(stderr, "Cannot create a temporary home for the tests\n");
		return 1;
	}
	setenv("XDG_CONFIG_HOME", (Home + u"config").ToUtf8().c_str(), 1);
	setenv("XDG_DATA_HOME", (Home + u"data").ToUtf8().c_str(), 1);
	const int Status = RUN_ALL_TESTS();
	DeleteFolderTree(Home);
	return Status;
}
