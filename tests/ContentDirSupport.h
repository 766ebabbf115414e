// A content folder of its own for a test: it is the content directory while it lives, and
// tests write the tiny images they need into its Art folder. The command line and the
// folder are put back and deleted however the test ends.
#pragma once

#include "engine/testkit/TestFixtures.h"

#include <string>
#include <vector>

class FScopedContentDir
{
public:
	FScopedContentDir();
	FScopedContentDir(const FScopedContentDir&) = delete;
	FScopedContentDir& operator=(const FScopedContentDir&) = delete;

	std::string Art(const std::string& Relative) const { return Path + "/Art/" + Relative; }

	// An RGBA PNG under Art; pixel (x, y) is (x, y, 200, 255) unless the pixels are given.
	// False when it could not be written.
	bool WritePng(const std::string& Relative, int W, int H, std::vector<unsigned char> Rgba = {}) const;
	bool WriteJpg(const std::string& Relative, int W, int H) const;
	void WriteBytes(const std::string& Relative, const std::string& Bytes) const;
	void Remove(const std::string& Relative) const;

private:
	void MakeFolder(const std::string& Relative) const;
	// First on the command line, so it wins over any -ContentDir= there; a -SavedDir= stays.
	FScopedOptionFolder Folder{u"-ContentDir=", "fuzzle-content-"};
	std::string Path = Folder.GetPath().LeftChop(1).ToUtf8(); // without the last "/"
};
