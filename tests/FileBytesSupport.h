// A whole file read or written as raw bytes, for tests that check or plant exact file
// contents (the save, the sign-in file, hostile images).
#pragma once

#include <fstream>
#include <iterator>
#include <string>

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
