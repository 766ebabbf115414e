// Whole-file text reading and writing: the encodings both ways, and saves that never
// leave a torn file behind.
#include "engine/FileHelper.h"
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Taking int lets a list mix character literals with numbers such as 0xFF; each value is then cut
// down to one byte.
TArray<uint8> Bytes(std::initializer_list<int> Values)
{
	TArray<uint8> Out;
	for (const int V : Values)
	{
		Out.Add(uint8(V));
	}
	return Out;
}

// As a vector of int the bytes compare directly with the expected lists, and a failure prints them
// as numbers.
std::vector<int> AsInts(const TArray<uint8>& Array)
{
	return std::vector<int>(Array.begin(), Array.end());
}

class FileHelperTest : public ::testing::Test
{
protected:
	FScopedTemporaryFolder Temporary{"fuzzle-files-"};
	// This binds to what Temporary gives out, so it must be declared after it: members are
	// initialised in the order of their declaration.
	const FString& Folder = Temporary.GetPath();
};
}

TEST_F(FileHelperTest, WriterPicksEightBitOrUtf16AndTheReaderGivesTheTextBack)
{
	// One character above 127 turns the whole text into UTF-16, which is why even the C in the
	// "Caf" row takes two bytes. For U+1F431, taking off 0x10000 leaves 0xF431: its upper ten bits
	// are 0x3D and its lower ten 0x31, so the code units are D83D and DC31, each written low byte
	// first.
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
		// The text is not empty beforehand, so the row with the empty file proves that a
		// successful read replaces it with nothing.
		FString Read(u"unchanged");
		ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Path));
		EXPECT_TRUE(Read.Equals(Case.Text));
	}
}

TEST_F(FileHelperTest, ReaderTellsEncodingsByTheirMarks)
{
	// A mark decides the encoding and is not part of the text; without one the bytes are read as
	// UTF-8. E2 82 AC gives the bits of 0x20AC, the same character as AC 20 after FF FE. Malformed
	// bytes do not fail the read: FF can never occur in UTF-8 and C3 lacks its second byte at the
	// end, so each becomes one U+FFFD.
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
	// A failed read leaves the caller's text as it was, so a default set beforehand survives.
	EXPECT_TRUE(Read.Equals(u"kept"));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Read, Folder)); // a folder is no file
	TArray<uint8> Raw;
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Raw, Folder + u"missing.bin"));

	// The writer makes the folders it needs.
	const FString Deep = Folder + u"a/b/c/save.txt";
	// None of the folders a, b and c exists yet, so one save has to create all three.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"x", Deep));
	EXPECT_TRUE(IFileManager::Get().FileExists(Deep));

	// Delete is quiet about missing files and takes read-only ones too.
	EXPECT_TRUE(IFileManager::Get().Delete(Folder + u"missing.txt"));
	// On this platform deleting a file needs write permission on its folder, not on the file, so
	// mode 0400 is no obstacle.
	chmod(Deep.ToUtf8().c_str(), 0400);
	EXPECT_TRUE(IFileManager::Get().Delete(Deep));
	EXPECT_FALSE(IFileManager::Get().FileExists(Deep));
}

TEST_F(FileHelperTest, AFailedSaveLeavesTheTargetAndNoTemporaryFile)
{
	// A folder in the target's place: the final rename fails.
	const FString Target = Folder + u"FuzzleSave.txt";
	// A file cannot be renamed over a folder, so the save gets as far as its last step and then
	// has to remove the temporary file it already wrote.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(Target));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(u"new", Target));
	int Entries = 0;
	for (const auto& Entry : std::filesystem::directory_iterator(Folder.ToUtf8()))
	{
		++Entries;
		EXPECT_EQ(Entry.path().filename().string(), "FuzzleSave.txt");
	}
	// One entry with the target's name means that the folder still stands and nothing was added
	// beside it. The count also catches the case where the loop found nothing at all.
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
	// With both leftover names still occupied, the save must neither fail on them nor take their
	// torn bytes for its own.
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
	// Both texts are plain ASCII, one byte for each character, so writing 300000 of them is sure
	// to pass the limit of 65536 bytes. The old file is larger than that too, but it is written
	// before the limit exists.
	const FString New(300000, u'b');
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Old, Target));
	const pid_t Child = fork();
	ASSERT_GE(Child, 0);
	if (Child == 0)
	{
		// Soft and hard limit are set together. They hold only for the child process, so the
		// parent can still save the full text at the end.
		const rlimit Limit{64 * 1024, 64 * 1024};
		setrlimit(RLIMIT_FSIZE, &Limit);
		FFileHelper::SaveStringToFile(New, Target);
		// _exit ends the child at once. Returning from here would run the rest of the tests a
		// second time in the copied process.
		_exit(0);
	}
	int Status = 0;
	ASSERT_EQ(waitpid(Child, &Status, 0), Child);
	// This checks the premise first: had the child finished normally, an intact old file would
	// prove nothing about interrupted writes.
	ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGXFSZ) << "the write was not cut short";
	FString Read;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Read, Target));
	// A writer that overwrote the target in place would leave at most 65536 of the new characters
	// here instead of the 100000 old ones.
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
	// The bound is inclusive: ten bytes pass a limit of 10 and are refused at 9. The text reader
	// below keeps the same rule, counted in bytes of the file.
	EXPECT_TRUE(FFileHelper::LoadFileToArray(Raw, Path, 10));
	EXPECT_EQ(Raw.Num(), 10);
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Raw, Path, 9));
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, Path, 10));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, Path, 9));

	// Beyond what one array can hold even without a bound of the caller's: refused, not
	// an abort. Sparse, so the test writes nothing.
	const FString Huge = Folder + u"huge.bin";
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({'x'}), Huge));
	// Extending a file with truncate leaves a hole that takes no disk space. The size ends one
	// byte above the limit, and the cast comes first so that the addition is done in off_t.
	ASSERT_EQ(truncate(Huge.ToUtf8().c_str(), off_t(FFileHelper::MaxReadBytes) + 1), 0);
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Raw, Huge));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, Huge));
}

TEST_F(FileHelperTest, StatDataGivesSizeTimeAndKind)
{
	const FString Path = Folder + u"three.bin";
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({1, 2, 3}), Path));
	// Access and modification times differ, so reading the wrong one is noticed. The fraction is
	// 123456700 nanoseconds, which at 100 nanoseconds a tick makes the 1234567 ticks expected
	// below.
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

namespace
{
// A failed read returns a marker text, so the comparison in the calling test fails visibly instead
// of passing for an empty file.
std::string ReadNative(const std::string& Path)
{
	FString Text;
	return FFileHelper::LoadFileToString(Text, FString::FromUtf8(Path)) ? Text.ToUtf8() : std::string("<unreadable>");
}

// A failing ASSERT leaves only this helper and not the test that called it, so callers go on after
// it.
void WriteNative(const std::string& Path, const char* Text)
{
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString::FromUtf8(Text), FString::FromUtf8(Path)));
}

// Names created in a folder, from the kernel's file events.
std::vector<std::string> CreatedNames(int Inotify)
{
	std::vector<std::string> Out;
	// The bytes are read through an inotify_event pointer, so the buffer must have that type's
	// alignment.
	alignas(inotify_event) char Buffer[8192];
	ssize_t N = 0;
	// The loop ends when read gives zero or an error. The descriptor has to be non-blocking: an
	// emptied queue then gives -1, where a blocking one would wait for the next event.
	while ((N = read(Inotify, Buffer, sizeof(Buffer))) > 0)
	{
		for (ssize_t At = 0; At < N;)
		{
			const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + At);
			// Events without a name have len 0 and carry no name bytes to read, so they are
			// skipped.
			if ((Event->mask & IN_CREATE) && Event->len > 0)
			{
				Out.push_back(Event->name);
			}
			// Records vary in length: len counts the name together with its padding, so the next
			// header starts that far behind the fixed part.
			At += ssize_t(sizeof(inotify_event) + Event->len);
		}
	}
	return Out;
}
}

TEST_F(FileHelperTest, WriterInAFolderOthersCanWriteNeverUsesWhatWasPlantedThere)
{
	// The saved folder is open to everyone; what another user plants at the name the
	// writer used to pick (the target, ".tmp", the process id) must change nothing.
	const std::string Dir = Folder.ToUtf8() + "shared";
	ASSERT_EQ(mkdir(Dir.c_str(), 0777), 0);
	// The mode given to mkdir is reduced by the umask, for example from 0777 to 0755 with 022.
	// chmod sets it exactly.
	ASSERT_EQ(chmod(Dir.c_str(), 0777), 0);
	const std::string Target = Dir + "/FuzzleSave.txt";
	const std::string Predictable = Target + ".tmp" + std::to_string(getpid());
	// This file lies outside the shared folder and can be reached from there only through the
	// planted link.
	const std::string Victim = Folder.ToUtf8() + "victim.txt";
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"the player's other file", FString::FromUtf8(Victim)));
	const uid_t Other = 65534; // nobody
	// Only root can give a file away. Without root the second row still runs, but the planted file
	// stays the test's own and the owner expected at the end changes with it.
	const bool bCanChown = geteuid() == 0;

	struct FCase
	{
		const char* Name;
		bool bLink;
	} Cases[] = {{"a link to another file of the player", true}, {"a file of another user, open to all", false}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// This clears what the previous row planted. On the first round the name is free and the
		// call simply fails.
		unlink(Predictable.c_str());
		if (C.bLink)
		{
			ASSERT_EQ(symlink(Victim.c_str(), Predictable.c_str()), 0);
		}
		else
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(u"planted", FString::FromUtf8(Predictable)));
			ASSERT_EQ(chmod(Predictable.c_str(), 0666), 0);
			if (bCanChown)
			{
				ASSERT_EQ(chown(Predictable.c_str(), Other, Other), 0);
			}
		}
		const mode_t OldMask = umask(0); // a lax umask changes nothing either
		// The result is kept and checked only after the umask is back, because a failing ASSERT
		// leaves the test at once and would pass the lax umask on to later tests.
		const bool bWritten = FFileHelper::SaveStringToFile(u"v=3;new", FString::FromUtf8(Target));
		umask(OldMask);
		ASSERT_TRUE(bWritten);

		// A writer that opened the planted name would have followed the link and overwritten this
		// file.
		EXPECT_EQ(ReadNative(Victim), "the player's other file");
		struct stat Save{};
		// lstat makes sure that the target itself is a regular file; with stat, a link renamed
		// into its place would look like one.
		ASSERT_EQ(lstat(Target.c_str(), &Save), 0);
		EXPECT_TRUE(S_ISREG(Save.st_mode));
		EXPECT_EQ(Save.st_uid, geteuid()) << "the save is the player's own file";
		EXPECT_EQ(Save.st_mode & 07777, mode_t(0600));
		EXPECT_EQ(ReadNative(Target), "v=3;new");
		struct stat Planted{};
		ASSERT_EQ(lstat(Predictable.c_str(), &Planted), 0) << "what was planted is left where it was";
		if (C.bLink)
		{
			EXPECT_TRUE(S_ISLNK(Planted.st_mode));
		}
		else
		{
			EXPECT_EQ(ReadNative(Predictable), "planted");
			EXPECT_EQ(Planted.st_uid, bCanChown ? Other : geteuid());
		}
	}
	unlink(Predictable.c_str());
}

TEST_F(FileHelperTest, TemporaryNamesAreFreshAndUnguessableEachWrite)
{
	const FString Target = Folder + u"FuzzleSave.txt";
	const FString Source = Folder + u"source.txt";
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"three", Source));
	// Non-blocking mode is what lets CreatedNames stop once the queue is empty. Events stay queued
	// in the kernel, so reading them after all three writes loses none here.
	const int Inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	ASSERT_GE(Inotify, 0);
	ASSERT_GE(inotify_add_watch(Inotify, Folder.ToUtf8().c_str(), IN_CREATE), 0);
	// The three ways of writing, text, bytes and copy, each have to go through a temporary name of
	// their own.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"one", Target));
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes({'t', 'w', 'o'}), Target));
	ASSERT_TRUE(IFileManager::Get().Copy(Target, Source));
	const std::vector<std::string> Names = CreatedNames(Inotify);
	close(Inotify);

	std::vector<std::string> Temporaries;
	for (const std::string& Name : Names)
	{
		// rfind with position 0 can match only at the start, so this tests for a prefix. The final
		// rename reports a move and not a creation, so the target's own name does not have to
		// appear in the list.
		if (Name.rfind("FuzzleSave.txt.tmp", 0) == 0)
		{
			Temporaries.push_back(Name.substr(std::string("FuzzleSave.txt.tmp").size()));
		}
	}
	// This has to be an ASSERT, since elements 0 to 2 are read below.
	ASSERT_EQ(Temporaries.size(), 3u);
	for (const std::string& Suffix : Temporaries)
	{
		SCOPED_TRACE(Suffix);
		EXPECT_EQ(Suffix.size(), 12u);
		EXPECT_EQ(Suffix.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
			std::string::npos);
		EXPECT_EQ(Suffix.find(std::to_string(getpid())), std::string::npos);
		// The sweep's rule knows the writer's own names, and only for their target.
		EXPECT_TRUE(FFileHelper::IsTemporaryFileName(FString::FromUtf8("FuzzleSave.txt.tmp" + Suffix), u"FuzzleSave.txt"));
		// The name also begins with "FuzzleSave", but ".txt" follows there and not ".tmp", so a
		// shorter target name must not claim it.
		EXPECT_FALSE(FFileHelper::IsTemporaryFileName(FString::FromUtf8("FuzzleSave.txt.tmp" + Suffix), u"FuzzleSave"));
	}
	EXPECT_NE(Temporaries[0], Temporaries[1]);
	EXPECT_NE(Temporaries[1], Temporaries[2]);
}

TEST_F(FileHelperTest, ReaderRefusesAFifoOrADeviceWithoutWaiting)
{
	const std::string Fifo = Folder.ToUtf8() + "FuzzleSave.txt";
	ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
	// In a child with an alarm, so a reader that waits fails the test instead of hanging it.
	const pid_t Child = fork();
	ASSERT_GE(Child, 0);
	if (Child == 0)
	{
		// The alarm signal kills a process that does not handle it. A waiting reader thus ends by
		// a signal, which the parent tells from a normal exit.
		alarm(10);
		FString Text;
		TArray<uint8> Raw;
		// Copy takes the destination first and the source second. The chain stops at the first
		// call that succeeds, and any success turns into exit code 1.
		const bool bAnyRead = FFileHelper::LoadFileToString(Text, FString::FromUtf8(Fifo)) ||
							  FFileHelper::LoadFileToArray(Raw, FString::FromUtf8(Fifo)) ||
							  FFileHelper::LoadFileToString(Text, u"/dev/zero") ||
							  IFileManager::Get().Copy(Folder + u"copy.txt", FString::FromUtf8(Fifo));
		_exit(bAnyRead ? 1 : 0);
	}
	int Status = 0;
	ASSERT_EQ(waitpid(Child, &Status, 0), Child);
	ASSERT_TRUE(WIFEXITED(Status)) << "the reader waited on the FIFO until the alarm";
	EXPECT_EQ(WEXITSTATUS(Status), 0) << "something that is not a regular file was read";
	EXPECT_FALSE(IFileManager::Get().FileExists(Folder + u"copy.txt"));
}

TEST_F(FileHelperTest, CopyCanRefuseToReplaceAndContentsCompare)
{
	const FString A = Folder + u"a.txt";
	const FString B = Folder + u"b.txt";
	const FString C = Folder + u"c.txt";
	const FString Big(300000, u'z'); // more than one buffer
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Big, A));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"other", B));

	// With false as the last argument an existing destination is a failure, and its old text must
	// remain. Left out, as further down, the copy replaces it.
	EXPECT_FALSE(IFileManager::Get().Copy(B, A, false));
	EXPECT_EQ(ReadNative(B.ToUtf8()), "other");
	EXPECT_FALSE(IFileManager::Get().HaveSameContents(A, B));

	EXPECT_TRUE(IFileManager::Get().Copy(C, A, false));
	EXPECT_TRUE(IFileManager::Get().HaveSameContents(A, C));
	struct stat St{};
	ASSERT_EQ(stat(C.ToUtf8().c_str(), &St), 0);
	// The copy gets mode 0600 like any other save.
	EXPECT_EQ(St.st_mode & 07777, mode_t(0600));

	EXPECT_TRUE(IFileManager::Get().Copy(B, A));
	EXPECT_TRUE(IFileManager::Get().HaveSameContents(A, B));
	// The sizes are equal, so only comparing the bytes to the very end can find the difference.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Big.LeftChop(1) + u"y", C)); // same size, last byte differs
	EXPECT_FALSE(IFileManager::Get().HaveSameContents(A, C));
	EXPECT_FALSE(IFileManager::Get().HaveSameContents(A, Folder + u"missing"));
	// Even one and the same folder does not count as equal, because there are no file contents to
	// compare.
	EXPECT_FALSE(IFileManager::Get().HaveSameContents(Folder, Folder));
}

TEST_F(FileHelperTest, LinkOrCopyKeepsTheFileUnderASecondNameWithoutCopying)
{
	IFileManager& Files = IFileManager::Get();
	const FString Save = Folder + u"FuzzleSave.txt";
	const FString Kept = Folder + u"FuzzleSave.txt.bak";
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"v=9;refused", Save));

	// Linked means a second directory entry for the same file, so no bytes are copied and both
	// names lead to one inode.
	EXPECT_EQ(Files.LinkOrCopy(Kept, Save), ELinkOrCopy::Linked);
	EXPECT_TRUE(Files.IsSameFile(Kept, Save));
	EXPECT_TRUE(Files.IsPlainFile(Kept));
	// The next save replaces the name; the kept name still holds the old bytes.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"v=3;new", Save));
	// A save renames a new file over its target. The kept name still leads to the old inode;
	// writing in place would have changed both.
	EXPECT_FALSE(Files.IsSameFile(Kept, Save));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, Kept));
	EXPECT_EQ(Text.ToUtf8(), "v=9;refused");

	// A link at the source is followed: the second name is the file behind it.
	const FString Behind = Folder + u"behind.txt";
	const FString Linked = Folder + u"linked.txt";
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"behind", Behind));
	ASSERT_EQ(symlink(Behind.ToUtf8().c_str(), Linked.ToUtf8().c_str()), 0);
	// The new name belongs to the file behind the link and not to the link, so it counts as a
	// plain file while the source name does not.
	EXPECT_EQ(Files.LinkOrCopy(Folder + u"linked.txt.bak", Linked), ELinkOrCopy::Linked);
	EXPECT_TRUE(Files.IsPlainFile(Folder + u"linked.txt.bak"));
	EXPECT_TRUE(Files.IsSameFile(Folder + u"linked.txt.bak", Behind));
	EXPECT_FALSE(Files.IsPlainFile(Linked));

	// Whatever stands at the second name stays as it is.
	struct FTaken
	{
		const char* Name;
		// std::function is needed because one of the lambdas captures Save by reference; a plain
		// function pointer could not hold it.
		std::function<void(const std::string& Path)> Plant;
	} Taken[] = {
		{"a file", [](const std::string& Path) { WriteNative(Path, "mine"); }},
		{"a folder", [](const std::string& Path) { mkdir(Path.c_str(), 0700); }},
		{"a link to the source", [&](const std::string& Path) { symlink(Save.ToUtf8().c_str(), Path.c_str()); }},
		{"a dangling link", [](const std::string& Path) { symlink("/nonexistent/fuzzle", Path.c_str()); }},
	};
	for (const FTaken& Case : Taken)
	{
		SCOPED_TRACE(Case.Name);
		const std::string Path = Folder.ToUtf8() + "taken-" + Case.Name;
		Case.Plant(Path);
		struct stat Before{};
		ASSERT_EQ(lstat(Path.c_str(), &Before), 0);
		EXPECT_EQ(Files.LinkOrCopy(FString::FromUtf8(Path), Save), ELinkOrCopy::NameTaken);
		struct stat After{};
		ASSERT_EQ(lstat(Path.c_str(), &After), 0);
		// The same inode number from lstat shows that the entry itself is still there and was not
		// deleted and made again.
		EXPECT_EQ(After.st_ino, Before.st_ino);
		// A link to the source leads to the same file, so IsSameFile alone could not tell it from
		// a real second name. Only both answers together show that the file is kept.
		EXPECT_FALSE(Files.IsPlainFile(FString::FromUtf8(Path)) && Files.IsSameFile(FString::FromUtf8(Path), Save));
	}

	// Nothing to keep.
	EXPECT_EQ(Files.LinkOrCopy(Folder + u"none.bak", Folder + u"missing"), ELinkOrCopy::Failed);
	EXPECT_EQ(Files.LinkOrCopy(Folder + u"folder.bak", Folder), ELinkOrCopy::Failed);
	ASSERT_EQ(mkfifo((Folder + u"fifo").ToUtf8().c_str(), 0600), 0);
	EXPECT_EQ(Files.LinkOrCopy(Folder + u"fifo.bak", Folder + u"fifo"), ELinkOrCopy::Failed);
	// The refused FIFO must leave nothing behind under the second name.
	EXPECT_FALSE(Files.GetStatData(Folder + u"fifo.bak").bIsValid);
}

TEST_F(FileHelperTest, LinkOrCopyCopiesOnlyWhereNoLinkCanBeMade)
{
	// A file on another device (behind a link here) cannot get a second name in this
	// folder: it is copied, whole and private.
	const FScopedTemporaryFolder Shm("fuzzle-other-device-", OtherDeviceFolder(Folder));
	if (Shm.GetPath().IsEmpty())
	{
		GTEST_SKIP() << "no writable folder on another device";
	}
	const FString Elsewhere = Shm.GetPath() + u"save.txt";
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"v=9;elsewhere", Elsewhere));
	const FString Save = Folder + u"FuzzleSave.txt";
	ASSERT_EQ(symlink(Elsewhere.ToUtf8().c_str(), Save.ToUtf8().c_str()), 0);

	const FString Kept = Folder + u"FuzzleSave.txt.bak";
	// Behind the link in Save is a file on the other device. The result is a separate file with
	// equal contents, which the checks below tell apart from a link.
	EXPECT_EQ(IFileManager::Get().LinkOrCopy(Kept, Save), ELinkOrCopy::Copied);
	EXPECT_TRUE(IFileManager::Get().IsPlainFile(Kept));
	EXPECT_FALSE(IFileManager::Get().IsSameFile(Kept, Save));
	EXPECT_TRUE(IFileManager::Get().HaveSameContents(Kept, Save));
	struct stat St{};
	ASSERT_EQ(stat(Kept.ToUtf8().c_str(), &St), 0);
	EXPECT_EQ(St.st_mode & 07777, mode_t(0600));
	// Exclusive as the link: a second keep under the same name is refused.
	EXPECT_EQ(IFileManager::Get().LinkOrCopy(Kept, Save), ELinkOrCopy::NameTaken);
}

TEST_F(FileHelperTest, StaleTemporaryFilesOfOurOwnAreDeletedAndNothingElse)
{
	const std::string Dir = Folder.ToUtf8();
	// The kind decides how a row is planted. Links, folders and files of other users must stay
	// although their names have the form of a temporary file.
	enum class EKind : uint8
	{
		File,
		Link,
		Directory,
		OtherUsersFile,
	};
	// Age is counted back from now, so -3600 puts a file an hour into the future. That row is
	// deleted as well, while an age of 0 protects a file that may still be in use.
	struct FCase
	{
		const char* Name;
		time_t AgeSeconds;
		bool bDeleted;
		// Rows that leave out the last value get an ordinary file of this user.
		EKind Kind = EKind::File;
	} Cases[] = {
		{"FuzzleSave.txt.tmpQ3kZ90aBcDeF", 3600, true},
		{"CloudAuth.txt.tmpzzzzzzzzzzzz", 3600, true},
		{"FuzzleSave.txt.tmpFromTheFutur", -3600, true},
		// The player's own files, whatever ".tmp" they hold.
		{"report.tmpl", 3600, false},
		{"photo.tmp1", 3600, false},
		{"build.tmpABC", 3600, false},
		{"FuzzleSave.txt.tmp12345", 3600, false},          // not our suffix's length
		{"FuzzleSave.txt.tmpQ3kZ90aBcDe", 3600, false},    // one short
		{"FuzzleSave.txt.tmpQ3kZ90aBcDeFg", 3600, false},  // one long
		{"FuzzleSave.txt.tmpQ3kZ90aBc-eF", 3600, false},   // outside our alphabet
		{"FuzzleSave.txt.tmp", 3600, false},
		{"Notes.txt.tmpQ3kZ90aBcDeF", 3600, false},        // not a file the caller writes
		{"MyFuzzleSave.txt.tmpQ3kZ90aBcDeF", 3600, false}, // nor is this one
		{".tmpQ3kZ90aBcDeF", 3600, false},
		{"FuzzleSave.txt.tmpBeingWritten", 0, false},       // a second game writing right now
		{"FuzzleSave.txt.tmpLinkLinkLink", 3600, false, EKind::Link},
		{"CloudAuth.txt.tmpFolderFolder", 3600, false, EKind::Directory},
		{"FuzzleSave.txt.tmpOthersOthers", 3600, false, EKind::OtherUsersFile},
	};
	// The link row points here, and the file must still exist at the end: the sweep may not delete
	// through a link.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"x", Folder + u"Target.txt"));
	bool bOtherUser = false;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const std::string Path = Dir + Case.Name;
		switch (Case.Kind)
		{
		case EKind::Link:
			ASSERT_EQ(symlink((Dir + "Target.txt").c_str(), Path.c_str()), 0);
			break;
		case EKind::Directory:
			ASSERT_EQ(mkdir(Path.c_str(), 0700), 0);
			break;
		case EKind::File:
		case EKind::OtherUsersFile:
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(u"x", FString::FromUtf8(Path)));
			const timespec Times[2] = {{time(nullptr) - Case.AgeSeconds, 0}, {time(nullptr) - Case.AgeSeconds, 0}};
			ASSERT_EQ(utimensat(AT_FDCWD, Path.c_str(), Times, 0), 0);
			// This is assigned for every file row and the last one wins, so the row with the other
			// user's file has to stay last in the table. It becomes true only if root really gave
			// the file away.
			bOtherUser = Case.Kind == EKind::OtherUsersFile && geteuid() == 0 && chown(Path.c_str(), 65534, 65534) == 0;
			break;
		}
		}
	}

	// Only names built on these two targets count, and the last argument is the minimum age in
	// seconds: 3600 is well past it and 0 is not.
	const int32 Deleted = IFileManager::Get().DeleteStaleTemporaryFiles(Folder, {u"FuzzleSave.txt", u"CloudAuth.txt"}, 60.0);

	int32 Expected = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Without root no file of another user can be made; the case then is our own.
		const bool bDeleted = Case.bDeleted || (Case.Kind == EKind::OtherUsersFile && !bOtherUser);
		std::error_code Error;
		// symlink_status looks at the entry itself, so a link counts as present whatever it points
		// to. Passing an error code keeps a missing file from throwing.
		const bool bThere =
			std::filesystem::symlink_status(Dir + Case.Name, Error).type() != std::filesystem::file_type::not_found;
		EXPECT_EQ(bThere, !bDeleted);
		Expected += bDeleted ? 1 : 0;
	}
	EXPECT_TRUE(std::filesystem::exists(Dir + "Target.txt"));
	// The returned count must match what disappeared: three files, or four where the last row
	// could not be given to another user.
	EXPECT_EQ(Deleted, Expected);
	// A folder that does not exist is no error; there is just nothing to delete.
	EXPECT_EQ(IFileManager::Get().DeleteStaleTemporaryFiles(Folder + u"missing/", {u"FuzzleSave.txt"}, 60.0), 0);
}
