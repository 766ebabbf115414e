// fuzzle-artgen: draws the game's whole art set into an art folder.
//
//   fuzzle-artgen <art dir> [pets|items|rooms|garden|menu|icons ...]   write the art (all by default)
//   fuzzle-artgen --contact-sheet <art dir> <out dir>            write overview sheets of the art
//   fuzzle-artgen --measure                                      print pose sizes that fit the drawings
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/artgen/ArtCanvas.h"
#include "tools/artgen/ArtWriters.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/PetArt.h"

namespace
{
	int Usage()
	{
		std::fprintf(stderr,
			"usage: fuzzle-artgen <art dir> [pets|items|rooms|garden|menu|icons ...]\n"
			"       fuzzle-artgen --contact-sheet <art dir> <out dir>\n"
			"       fuzzle-artgen --measure\n");
		return 2;
	}
} // namespace

int main(int Argc, char** Argv)
{
	if (Argc >= 2 && std::strcmp(Argv[1], "--measure") == 0)
	{
		ArtGen::PrintMeasuredPoseSizes();
		return 0;
	}
	if (Argc >= 2 && std::strcmp(Argv[1], "--contact-sheet") == 0)
	{
		if (Argc != 4)
			return Usage();
		return ArtGen::WriteContactSheets(Argv[2], Argv[3]) ? 0 : 1;
	}
	if (Argc < 2 || Argv[1][0] == '-')
		return Usage();

	const std::string ArtDir = Argv[1];
	auto Wanted = [&](const char* Part) {
		if (Argc == 2)
			return true;
		for (int i = 2; i < Argc; ++i)
			if (std::strcmp(Argv[i], Part) == 0)
				return true;
		return false;
	};
	if (!ArtGen::MakeDirectories(ArtDir))
		return 1;
	bool bOk = true;
	if (Wanted("pets"))
		bOk &= ArtGen::WritePetAtlases(ArtDir);
	if (Wanted("items"))
		bOk &= ArtGen::WriteItemAtlas(ArtDir);
	if (Wanted("rooms"))
		bOk &= ArtGen::WriteRooms(ArtDir);
	if (Wanted("garden"))
		bOk &= ArtGen::WriteGarden(ArtDir);
	if (Wanted("menu"))
		bOk &= ArtGen::WriteMenuArt(ArtDir);
	if (Wanted("icons"))
		bOk &= ArtGen::WriteIcons(ArtDir);
	return bOk ? 0 : 1;
}
