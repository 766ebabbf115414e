// A save that cannot be written is told on standard error once, at the first failed
// write, with the path and the reason; writes that work print nothing.
#include "FileBytesSupport.h"
#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(SaveFailureMessageTest, TheFirstFailedWriteNamesThePathAndTheReason)
{
	FScopedSavedDir Dir;
	WriteFileBytes(Dir.File("plain"), "x");
	const std::string NoFolder = Dir.File("plain") + "/Saved/";
	struct FCase
	{
		const char* Name;
		std::string SavedDir;
		rlim_t MaxFileBytes;
		std::string Message;
	} Cases[] = {
		{"the folder cannot be made", NoFolder, RLIM_INFINITY,
			"Cannot write the save " + NoFolder + "FuzzleSave.txt: Not a directory\n"},
		{"the disk is full", Dir.Path + "/", 1024,
			"Cannot write the save " + Dir.Path + "/FuzzleSave.txt: File too large\n"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FScopedCommandLine Line(FString::FromUtf8("-SavedDir=" + Case.SavedDir));
		FHudHarness Harness;
		// Longer than a file may grow on the full disk (the message itself is shorter).
		Harness.HUD.Slots[2].Add(u"pad", FString(4000, u'y'));
		testing::internal::CaptureStderr();
		WithFilesOfAtMost(Case.MaxFileBytes, [&] {
			EXPECT_FALSE(Harness.HUD.WriteSave());
			Harness.HUD.Clock += 100.0; // past the on-screen message's repeat
			EXPECT_FALSE(Harness.HUD.WriteSave());
		});
		EXPECT_EQ(testing::internal::GetCapturedStderr(), Case.Message);
	}
}

TEST(SaveFailureMessageTest, WritesThatWorkPrintNothing)
{
	FScopedSavedDir Dir;
	FHudHarness Harness;
	testing::internal::CaptureStderr();
	EXPECT_TRUE(Harness.HUD.WriteSave());
	EXPECT_TRUE(Harness.HUD.WriteSave());
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
} // namespace
