// A whole file read or written as raw bytes, for tests that check or plant exact file
// contents (the save, the sign-in file, hostile images); and a full disk.
#pragma once

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>

// The file's bytes, or nothing when it cannot be opened.
inline std::string ReadFileBytes(const std::string& Path)
{
	std::ifstream In(Path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Replaces the file with exactly these bytes.
inline void WriteFileBytes(const std::string& Path, const std::string& Bytes)
{
	std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
	Out << Bytes;
}

// Runs Body while no file may grow beyond Bytes, as on a full disk: a write gets that far
// and then fails (EFBIG) instead of ending the process.
inline void WithFilesOfAtMost(rlim_t Bytes, const std::function<void()>& Body)
{
	rlimit Saved{};
	getrlimit(RLIMIT_FSIZE, &Saved);
	const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
	rlimit Small = Saved;
	Small.rlim_cur = Bytes;
	setrlimit(RLIMIT_FSIZE, &Small);
	Body();
	setrlimit(RLIMIT_FSIZE, &Saved);
	std::signal(SIGXFSZ, OldHandler);
}
