// Contact sheets: overview pictures of a generated art folder, for people to look at.
#pragma once

#include <string>

namespace ArtGen
{
	// Writes into OutDir: Sheet_<Kind>.png (each kind's atlas with its frame rectangles outlined
	// and numbered), Sheet_Items.png (the item atlas with its thirty rectangles), Sheet_Rooms.png
	// (the four rooms) and Sheet_Garden.png (the thirty garden frames through the day, with the
	// title frames). Returns false when an image of ArtDir cannot be read or a sheet not written.
	bool WriteContactSheets(const std::string& ArtDir, const std::string& OutDir);
} // namespace ArtGen
