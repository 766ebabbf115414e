// The image writers of the art generator, one per kind of picture. Each writes its files
// under the art folder it is given and returns false (after saying why) on failure.
#pragma once

#include <string>

namespace ArtGen
{
	bool WritePetAtlases(const std::string& ArtDir); // Fuzzles/<Id>.png
	bool WriteItemAtlas(const std::string& ArtDir);  // Items.png
	bool WriteRooms(const std::string& ArtDir);      // Rooms/<Room>.jpg
	bool WriteGarden(const std::string& ArtDir);     // Garden/Garden_00..29.png
	bool WriteMenuArt(const std::string& ArtDir);    // Menu/Logo.png, Menu/Menu_00..16.png
	bool WriteIcons(const std::string& ArtDir);      // Icons/Icon_<size>.png, one per IconSizes

	// The application icon's sizes in pixels (square): the build's list, which its install
	// rules follow too.
	inline constexpr int IconSizes[] = {FUZZLE_ICON_SIZES};
} // namespace ArtGen
