// The one palette of the art set. It leans on the game's UI colours (warm dark brown,
// gold, cream, pink) so pets, items and rooms sit together on screen.
#pragma once

#include "tools/artgen/ArtCanvas.h"

namespace ArtGen::Palette
{
	// UI family
	inline constexpr FColor Ink = Hex(0x2A1610);       // outlines and eyes: warm near-black
	inline constexpr FColor InkSoft = Hex(0x4A2C22);   // softer outline for light things
	// The title background stars repeat this value as a literal in Menu.cpp, so changing it here
	// recolours the logo but not those stars.
	inline constexpr FColor Gold = Hex(0xF2C14E);
	// In the logo this lies under Gold as a shaded edge. Its stroke is 104 wide and 8 down, Gold's
	// is 83.2 wide and 2 up, so a horizontal bar shows about 20 pixels of it below and almost none
	// above. It has to stay darker than Gold for the letters to look raised.
	inline constexpr FColor GoldDeep = Hex(0xD08A1E);
	// Used for the thin logo highlight; the paler menu stars carry the same value as their own
	// literal.
	inline constexpr FColor Cream = Hex(0xFFF1DC);
	inline constexpr FColor CreamShade = Hex(0xEBD3B4);
	inline constexpr FColor Pink = Hex(0xF07C9E);
	inline constexpr FColor PinkLight = Hex(0xFFB3C7);
	// The menu hearts use this same value at 0.45 alpha, also written as a literal there.
	inline constexpr FColor PinkDeep = Hex(0xC94F76);
	// The one palette entry that is not opaque: at 0.55 alpha the colour beneath shows through, so
	// the result depends on what it is painted over.
	inline constexpr FColor Blush = Hex(0xFF8FA8, 0.55);
	inline constexpr FColor BrownDark = Hex(0x3B2218);
	inline constexpr FColor Brown = Hex(0x7A4A30);
	inline constexpr FColor BrownLight = Hex(0xB07A52);
	inline constexpr FColor White = Hex(0xFFFFFF);
	inline constexpr FColor Mouth = Hex(0x6E2431);
	inline constexpr FColor Tongue = Hex(0xF27A8E);

	// Pets
	inline constexpr FColor Lilac = Hex(0xC6A6EC);
	inline constexpr FColor LilacDeep = Hex(0x9372C9);
	inline constexpr FColor CatWhite = Hex(0xFBF8F4);
	inline constexpr FColor CatGrey = Hex(0xC9C1BC);
	inline constexpr FColor Tan = Hex(0xE0A867);
	inline constexpr FColor TanDeep = Hex(0xA8683A);
	inline constexpr FColor TanLight = Hex(0xF7DDB6);
	inline constexpr FColor DragonRed = Hex(0xEE5F3A);
	inline constexpr FColor DragonDeep = Hex(0xB83A26);
	inline constexpr FColor DragonBelly = Hex(0xFFD08A);
	inline constexpr FColor DragonWing = Hex(0xF79A5A);
	inline constexpr FColor SlimeGreen = Hex(0x6BDB6A);
	inline constexpr FColor SlimeDeep = Hex(0x2E9A4A);
	inline constexpr FColor Snow = Hex(0xF6FAFF);
	inline constexpr FColor SnowShade = Hex(0xBFD3EA);
	inline constexpr FColor Scarf = Hex(0xE0434C);
	// Same value as Cream but a separate constant, so a change to one does not reach the other.
	inline constexpr FColor ScarfStripe = Hex(0xFFF1DC);
	inline constexpr FColor Carrot = Hex(0xF58A2E);
	// Same value as Brown, kept separate in the same way.
	inline constexpr FColor Twig = Hex(0x7A4A30);
	inline constexpr FColor SpiderPurple = Hex(0x4B2E6B);
	inline constexpr FColor SpiderDeep = Hex(0x2C1A40);
	inline constexpr FColor SpiderMark = Hex(0xB58BE0);

	// Things and places
	inline constexpr FColor Wood = Hex(0xB9804F);
	inline constexpr FColor WoodDark = Hex(0x8A5634);
	inline constexpr FColor WoodLight = Hex(0xD9A676);
	inline constexpr FColor Steel = Hex(0xC9D3DE);
	inline constexpr FColor SteelDark = Hex(0x8D9AA8);
	inline constexpr FColor Sky = Hex(0x9FD8FF);
	inline constexpr FColor SkyDeep = Hex(0x5AA9E6);
	inline constexpr FColor Leaf = Hex(0x6CBF4C);
	inline constexpr FColor LeafDeep = Hex(0x3E8A35);
	// Equal to Scarf today; retuning one leaves the other as it is.
	inline constexpr FColor Red = Hex(0xE0434C);
	inline constexpr FColor RedDeep = Hex(0xA82A36);
	inline constexpr FColor Blue = Hex(0x4E8FE0);
	inline constexpr FColor BlueDeep = Hex(0x2F5FA8);
	inline constexpr FColor Yellow = Hex(0xFFD84A);
	inline constexpr FColor Orange = Hex(0xF5923A);
	inline constexpr FColor Purple = Hex(0x9B6BD6);
	inline constexpr FColor PurpleDeep = Hex(0x6B44A8);
	inline constexpr FColor Stone = Hex(0x9C948E);
	inline constexpr FColor StoneDark = Hex(0x6C6460);
	inline constexpr FColor Water = Hex(0x7CC8F0);
} // namespace ArtGen::Palette
