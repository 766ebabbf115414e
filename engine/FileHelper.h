// Whole-file reading and writing, in the engine's text encodings.
#pragma once

#include "engine/Containers.h"
#include "engine/DateTime.h"
#include "engine/FString.h"

struct FFileHelper
{
	// The most a whole-file read takes unless the caller bounds it lower: what one array
	// can hold.
	static constexpr int64 MaxReadBytes = (int64(1) << 31) - 1;

	// Reads a text file whole: FF FE means UTF-16LE, FE FF UTF-16BE, a UTF-8 mark is
	// skipped, anything else is UTF-8 (bad bytes become U+FFFD). False when missing,
	// unreadable, not a regular file (a FIFO or a device is refused without waiting on
	// it) or longer than MaxBytes; an empty file reads as "".
	static bool LoadFileToString(FString& Result, const FString& Filename, int64 MaxBytes = MaxReadBytes);
	// The most bytes a text of Chars characters takes in any encoding the reader decodes
	// to that many characters: UTF-8 after its mark, at most three bytes a character (a
	// pair of surrogates is four bytes for two). The writer's own encodings stay within it.
	static constexpr int64 MaxBytesOfChars(int64 Chars) { return 3 + 3 * Chars; }
	// Writes a text whole in the automatic encoding: 8-bit when every character is at
	// most 127, else UTF-16LE after the mark FF FE. The folder is created when missing.
	// The write goes to a temporary file in the same folder, is flushed to disk and then
	// renamed over the target, so a crash mid-write leaves the old file whole. The
	// temporary file has an unguessable name (see IsTemporaryFileName), is created
	// exclusively without following links, and is the user's alone (0600).
	static bool SaveStringToFile(const FString& Text, const FString& Filename);
	// Whether Name (a bare file name) is one the writer gives its temporary file for a
	// target named Target: Target, ".tmp", then exactly the writer's random suffix (12
	// ASCII letters or digits). Nothing else a person might name a file matches.
	static bool IsTemporaryFileName(const FString& Name, const FString& Target);
	// The exact bytes the writer would produce for this text.
	static TArray<uint8> EncodeAutomatic(const FString& Text);
	// Decodes bytes as LoadFileToString does.
	static FString DecodeText(const uint8* Bytes, size_t Count);

	// Reads a file's bytes whole; false when missing, unreadable or longer than MaxBytes.
	static bool LoadFileToArray(TArray<uint8>& Result, const FString& Filename, int64 MaxBytes = MaxReadBytes);
	// Writes bytes whole, atomically as SaveStringToFile writes. Without bReplace an
	// existing file is left as it is and the write fails.
	static bool SaveArrayToFile(const TArray<uint8>& Bytes, const FString& Filename, bool bReplace = true);
};

// What the file system says about one path (following a link); bIsValid false when
// there is nothing there.
struct FFileStatData
{
	FDateTime ModificationTime;
	int64 FileSize = -1;
	bool bIsDirectory = false;
	bool bIsValid = false;
};

// What LinkOrCopy did.
enum class ELinkOrCopy : uint8
{
	Linked,
	Copied,
	NameTaken, // something (a file, a folder, a link) already stands at Dest: left as it is
	Failed,    // Src is no regular file, or neither a link nor a copy could be made
};

struct IFileManager
{
	static IFileManager& Get();

	bool FileExists(const FString& Filename) const;
	// A regular file stands at the name itself: not a link (to a file or anywhere).
	bool IsPlainFile(const FString& Filename) const;
	FFileStatData GetStatData(const FString& Filename) const;
	// Deletes quietly: no error when missing; a read-only file is deleted too.
	bool Delete(const FString& Filename, bool bRequireExists = false, bool bEvenReadOnly = true, bool bQuiet = true);
	// Copies Src (a regular file) to Dest, atomically as SaveStringToFile writes. Without
	// bReplace an existing Dest is left as it is and the copy fails.
	bool Copy(const FString& Dest, const FString& Src, bool bReplace = true);
	// Keeps the file at Src (a regular file, a link to one is followed) also under Dest,
	// which must not exist: a hard link, so it costs neither space nor time and Dest keeps
	// the bytes whole when Src's name is later replaced; a copy (as Copy makes it) only
	// where the file system cannot link them.
	ELinkOrCopy LinkOrCopy(const FString& Dest, const FString& Src);
	// Both are regular files with the same bytes.
	bool HaveSameContents(const FString& A, const FString& B) const;
	// Both names lead (following links) to the very same file.
	bool IsSameFile(const FString& A, const FString& B) const;
	// Deletes the temporary files killed writes left in Folder: only names the writer
	// gives its temporary files for one of TargetNames (bare file names, see
	// FFileHelper::IsTemporaryFileName), plain files of this user, last modified at
	// least MinAgeSeconds ago (or in the future). Returns how many went.
	int32 DeleteStaleTemporaryFiles(const FString& Folder, const TArray<FString>& TargetNames, double MinAgeSeconds);
	bool MakeDirectory(const FString& Path, bool bTree = true);
};
