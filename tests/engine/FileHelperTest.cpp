// Whole-file text reading and writing: the encodings both ways, and saves that never
// leave a torn file behind.
#include "engine/FileHelper.h"
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
TArray<uint8> Bytes(std::initializer_list<int> Values)
{
	TArray<uint8> Out;
	for (const int V : Values)
	{
		Out.Add(uint8(V));
	}
	return Out;
}

std::vector<int> AsInts(const TArray<uint8>& Array)
{
	return std::vector<int>(Array.begin(), Array.end());
}

class FileHelperTest : public ::testing::Test
{
protected:
	FileHelperTest()
		: Folder(MakeTemporaryFolder("fuzzle-files-"))
	{
	}
	~FileHelperTest() override { DeleteFolderTree(Folder); }

	FString Folder;
};
}

TEST_F(FileHelperTest, WriterPicksEightBitOrUtf16AndTheReaderGivesTheTextBack)
{
	struct FCase
	{
		const char* Name;
		FString Text;
		std::vector<int> Expected;
	} Cases[] = {
		{"empty text, empty file", FString(), {}},
		{"ASCII as single bytes, no line break added", FString(u"a=1\r\n;"), {'a', '=', '1', 13, 10, ';'}},
		{"character 127 is still 8-bit", FString(u"\u007F"), {0x7F}},
		{"character 128 needs UTF-16LE with FF FE", FString(u"\u0080"), {0xFF, 0xFE, 0x80, 0x00}},
		{"BMP text", FString(u"Caf\u00E9"), {0xFF, 0xFE, 'C', 0, 'a', 0, 'f', 0, 0xE9, 0}},
		{"a surrogate pair as two code units", FString(u"\U0001F431"), {0xFF, 0xFE, 0x3D, 0xD8, 0x31, 0xDC}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Path = Folder + u"text.txt";
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Case.Text, Path));
		TArray<uint8> Written;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Written, Path));
		EXPECT_EQ(AsInts(Written), Case.Expected);
		FString Read(u"unchanged");
		ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Path));
		EXPECT_TRUE(Read.Equals(Case.Text));
	}
}

TEST_F(FileHelperTest, ReaderTellsEncodingsByTheirMarks)
{
	struct FCase
	{
		const char* Name;
		TArray<uint8> File;
		FString Expected;
	} Cases[] = {
		{"UTF-16LE", Bytes({0xFF, 0xFE, 'h', 0, 'i', 0, 0xAC, 0x20}), FString(u"hi\u20AC")},
		{"UTF-16BE", Bytes({0xFE, 0xFF, 0, 'h', 0, 'i', 0x20, 0xAC}), FString(u"hi\u20AC")},
		{"UTF-8 mark skipped", Bytes({0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9}), FString(u"h\u00E9")},
		{"UTF-8 without a mark", Bytes({'h', 0xE2, 0x82, 0xAC}), FString(u"h\u20AC")},
		{"bad UTF-8 bytes become U+FFFD", Bytes({'a', 0xFF, 'b', 0xC3}), FString(u"a\uFFFDb\uFFFD")},
		{"a Latin-1 byte is not UTF-8", Bytes({'c', 'a', 'f', 0xE9}), FString(u"caf\uFFFD")},
		{"a lone odd byte after UTF-16LE is dropped", Bytes({0xFF, 0xFE, 'a', 0, 'b'}), FString(u"a")},
		{"just the mark", Bytes({0xFF, 0xFE}), FString()},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Path = Folder + u"in.txt";
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Case.File, Path));
		FString Read;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Path));
		EXPECT_TRUE(Read.Equals(Case.Expected)) << Read.ToUtf8();
	}
}

TEST_F(FileHelperTest, MissingFilesAndFoldersFailQuietly)
{
	FString Read(u"kept");
	EXPECT_FALSE(FFileHelper::LoadFileToString(Read, Folder + u"missing.txt"));
	EXPECT_TRUE(Read.Equals(u"kept"));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Read, Folder)); // a folder is no file
	TArray<uint8> Raw;
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Raw, Folder + u"missing.bin"));

	// The writer makes the folders it needs.
	const FString Deep = Folder + u"a/b/c/save.txt";
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"x", Deep));
	EXPECT_TRUE(IFileManager::Get().FileExists(Deep));

	// Delete is quiet about missing files and takes read-only ones too.
	EXPECT_TRUE(IFileManager::Get().Delete(Folder + u"missing.txt"));
	chmod(Deep.ToUtf8().c_str(), 0400);
	EXPECT_TRUE(IFileManager::Get().Delete(Deep));
	EXPECT_FALSE(IFileManager::Get().FileExists(Deep));
}

TEST_F(FileHelperTest, AFailedSaveLeavesTheTargetAndNoTemporaryFile)
{
	// A folder in the target's place: the final rename fails.
	const FString Target = Folder + u"FuzzleSave.txt";
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(Target));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(u"new", Target));
	int Entries = 0;
	for (const auto& Entry : std::filesystem::directory_iterator(Folder.ToUtf8()))
	{
		++Entries;
		EXPECT_EQ(Entry.path().filename().string(), "FuzzleSave.txt");
	}
	EXPECT_EQ(Entries, 1);
}

TEST_F(FileHelperTest, LeftoverTemporaryFileNeverReplacesTheTarget)
{
	const FString Target = Folder + u"FuzzleSave.txt";
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"old whole text", Target));
	// What a write killed half way leaves behind: a torn temporary file beside the target.
	for (const FString& Leftover : {Target + u".tmp" + FString::FromInt(getpid()), Target + u".tmp1"})
	{
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({'o', 'l'}), Leftover));
	}
	FString Read;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Target));
	EXPECT_TRUE(Read.Equals(u"old whole text"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"new whole text", Target));
	ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Target));
	EXPECT_TRUE(Read.Equals(u"new whole text"));
}

TEST_F(FileHelperTest, AWriterKilledMidSaveLeavesTheOldFileWhole)
{
	// The child may write only 64 KiB: the system kills it (SIGXFSZ) in the middle of
	// writing the new text, as a crash or a power cut would.
	const FString Target = Folder + u"FuzzleSave.txt";
	const FString Old(100000, u'a');
	const FString New(300000, u'b');
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Old, Target));
	const pid_t Child = fork();
	ASSERT_GE(Child, 0);
	if (Child == 0)
	{
		const rlimit Limit{64 * 1024, 64 * 1024};
		setrlimit(RLIMIT_FSIZE, &Limit);
		FFileHelper::SaveStringToFile(New, Target);
		_exit(0);
	}
	int Status = 0;
	ASSERT_EQ(waitpid(Child, &Status, 0), Child);
	ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGXFSZ) << "the write was not cut short";
	FString Read;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Target));
	EXPECT_TRUE(Read.Equals(Old)) << "torn file of " << Read.Len() << " characters";
	// The next save goes through whole.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(New, Target));
	ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Target));
	EXPECT_TRUE(Read.Equals(New));
}

TEST_F(FileHelperTest, ReadsAreBoundedBeforeAnythingIsRead)
{
	const FString Path = Folder + u"ten.bin";
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), Path));
	TArray<uint8> Raw;
	FString Text;
	EXPECT_TRUE(FFileHelper::LoadFileToArray(Raw, Path, 10));
	EXPECT_EQ(Raw.Num(), 10);
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Raw, Path, 9));
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, Path, 10));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, Path, 9));

	// Beyond what one array can hold even without a bound of the caller's: refused, not
	// an abort. Sparse, so the test writes nothing.
	const FString Huge = Folder + u"huge.bin";
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({'x'}), Huge));
	ASSERT_EQ(truncate(Huge.ToUtf8().c_str(), off_t(FFileHelper::MaxReadBytes) + 1), 0);
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Raw, Huge));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, Huge));
}

TEST_F(FileHelperTest, StatDataGivesSizeTimeAndKind)
{
	const FString Path = Folder + u"three.bin";
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({1, 2, 3}), Path));
	const timespec Times[2] = {{1000000000, 0}, {1700000000, 123456700}};
	ASSERT_EQ(utimensat(AT_FDCWD, Path.ToUtf8().c_str(), Times, 0), 0);
	const FFileStatData File = IFileManager::Get().GetStatData(Path);
	EXPECT_TRUE(File.bIsValid);
	EXPECT_FALSE(File.bIsDirectory);
	EXPECT_EQ(File.FileSize, 3);
	EXPECT_EQ(File.ModificationTime.GetTicks(),
		FDateTime::UnixEpochTicks + 1700000000 * FDateTime::TicksPerSecond + 1234567);

	EXPECT_TRUE(IFileManager::Get().GetStatData(Folder).bIsDirectory);
	EXPECT_FALSE(IFileManager::Get().GetStatData(Folder + u"missing").bIsValid);
}
