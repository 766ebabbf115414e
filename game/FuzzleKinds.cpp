// The kind table and the item table. Frame rectangles come from FuzzleKindFrames.cpp.
#include "game/FuzzleKinds.h"

#include "game/FuzzleKindFrames.h"
#include "game/FuzzleKindPoses.h"

// Entries are filled by position, so the order of the kinds is fixed by the constants that index
// it: Cat must stay at 1 and Snowman at 5. Inside an entry the eight animation rows follow
// EFuzzleAnimRow, each as first frame, frame count, seconds per frame and flag, and each starts
// where the previous one ends. Cat sleep is {30, 2, 0.85f, 1}: frames 30 and 31, 1.7 seconds for
// one pass. Inserting a frame therefore shifts the first frame of every later row. The last two
// texts must match names in ItemSprites exactly.
const FFuzzleKind FuzzleKinds[FuzzleKindCount] = {
	{u"Vimbo", u"VIMBO", u"VIMBO", VimboAtlasW, VimboAtlasH, 22.f, 89, VimboFrames, VimboFrameCount,
	 {{0, 19, 0.15f, 0}, {19, 8, 0.11f, 0}, {27, 4, 0.09f, 0}, {31, 4, 0.f, 0},
	  {35, 2, 0.9f, 0}, {37, 2, 0.22f, 0}, {39, 8, 0.14f, 0}, {47, 4, 0.25f, 0}},
	 {u"VIMBO!", u"VIMBO?", u"MOO!"}, u"PurpleCushion", u"BeachBall"},
	{u"Cat", u"CAT", u"SNOWBALL", CatAtlasW, CatAtlasH, 24.f, 104, CatFrames, CatFrameCount,
	 {{0, 12, 0.15f, 1}, {12, 10, 0.09f, 1}, {22, 4, 0.08f, 1}, {26, 4, 0.f, 1},
	  {30, 2, 0.85f, 1}, {32, 2, 0.25f, 1}, {34, 11, 0.14f, 1}, {45, 4, 0.25f, 1}},
	 {u"MEOW!", u"PURR!", u"MROW!"}, u"PinkBed", u"RedYarn"},
	{u"Dog", u"DOG", u"BISCUIT", DogAtlasW, DogAtlasH, 24.f, 97, DogFrames, DogFrameCount,
	 {{0, 10, 0.15f, 1}, {10, 10, 0.09f, 1}, {20, 4, 0.08f, 1}, {24, 4, 0.f, 1},
	  {28, 4, 0.7f, 1}, {32, 2, 0.25f, 1}, {34, 8, 0.14f, 1}, {42, 4, 0.25f, 1}},
	 {u"WOOF!", u"ARF!", u"BARK!"}, u"Basket", u"Bone"},
	{u"Dragon", u"DRAGON", u"EMBER", DragonAtlasW, DragonAtlasH, 25.f, 100, DragonFrames, DragonFrameCount,
	 {{0, 13, 0.15f, 1}, {13, 10, 0.09f, 1}, {23, 4, 0.08f, 1}, {27, 4, 0.f, 1},
	  {31, 4, 0.7f, 1}, {35, 2, 0.25f, 1}, {37, 9, 0.14f, 1}, {46, 4, 0.25f, 1}},
	 {u"RAWR!", u"ROAR!", u"GRR!"}, u"Cave", u"BlueYarn"},
	{u"Slime", u"SLIME", u"JELLY", SlimeAtlasW, SlimeAtlasH, 17.f, 81, SlimeFrames, SlimeFrameCount,
	 {{0, 15, 0.15f, 0}, {15, 10, 0.09f, 0}, {25, 2, 0.11f, 1}, {27, 4, 0.f, 0},
	  {31, 6, 0.7f, 0}, {37, 2, 0.22f, 0}, {39, 6, 0.14f, 0}, {45, 4, 0.25f, 0}},
	 {u"BLORP!", u"BLOOP!", u"SPLAT!"}, u"PinkCushion", u"Duck"},
	{u"Snowman", u"SNOWMAN", u"FROSTY", SnowmanAtlasW, SnowmanAtlasH, 27.f, 104, SnowmanFrames, SnowmanFrameCount,
	 {{0, 18, 0.15f, 0}, {18, 7, 0.11f, 1}, {25, 2, 0.11f, 0}, {27, 4, 0.f, 0},
	  {31, 2, 0.9f, 0}, {33, 2, 0.22f, 0}, {35, 6, 0.14f, 0}, {41, 2, 0.3f, 0}},
	 {u"BRRR!", u"HO HO!", u"CHILLY!"}, u"Igloo", u"BlueYarn"},
	{u"Spider", u"SPIDER", u"WEBSTER", SpiderAtlasW, SpiderAtlasH, 22.f, 104, SpiderFrames, SpiderFrameCount,
	 {{0, 10, 0.16f, 1}, {10, 8, 0.09f, 1}, {18, 8, 0.05f, 1}, {26, 5, 0.f, 1},
	  {31, 14, 0.4f, 1}, {45, 2, 0.22f, 1}, {47, 10, 0.13f, 1}, {57, 6, 0.2f, 1}},
	 {u"TIK TIK!", u"SKITTER!", u"HISS!"}, u"Hammock", u"ToyMouse"},
};

const FFuzzleKind& GetFuzzleKind(int32 KindIndex)
{
	// Negative indices give entry 0 and indices past the end give the last entry, so -1 reads
	// Vimbo and 7 reads Spider. An out-of-range index does not fall back to DefaultFuzzleKind.
	const int32 Clamped = KindIndex < 0 ? 0 : (KindIndex < FuzzleKindCount ? KindIndex : FuzzleKindCount - 1);
	// The reference points into the constant table, so it stays valid while the program runs and
	// the caller has nothing to free.
	return FuzzleKinds[Clamped];
}

// Each entry is a name, then left, top, width and height in atlas pixels. Neighbours are kept two
// pixels apart: PinkBed spans 568 to 690 and RedYarn starts at 692. The Icon entries are separate
// small drawings whose longer side is 48. The array size is fixed by ItemSpriteCount, so an extra
// entry does not compile until the count is raised, while a missing one leaves a last entry with a
// null name.
const FFuzzleItemSprite ItemSprites[ItemSpriteCount] = {
	{u"BowlFull", 506, 102, 100, 74},
	{u"BowlEmpty", 608, 102, 100, 73},
	{u"WaterBowl", 710, 102, 89, 72},
	{u"PinkBed", 568, 2, 122, 89},
	{u"PurpleCushion", 178, 102, 128, 80},
	{u"PinkCushion", 810, 2, 128, 88},
	{u"Igloo", 2, 2, 117, 98},
	{u"Cave", 121, 2, 116, 98},
	{u"Basket", 308, 102, 116, 79},
	{u"Hammock", 2, 102, 115, 88},
	{u"LitterTray", 131, 192, 102, 65},
	{u"FoodBag", 288, 2, 77, 96},
	{u"FuzzleTub", 2, 192, 127, 69},
	{u"Bone", 801, 102, 78, 71},
	{u"ToyMouse", 359, 192, 68, 45},
	{u"Duck", 881, 102, 73, 71},
	{u"BeachBall", 426, 102, 78, 78},
	{u"RedYarn", 692, 2, 116, 89},
	{u"BlueYarn", 367, 2, 114, 91},
	{u"Mouse", 235, 192, 63, 55},
	{u"TreatJar", 119, 102, 57, 86},
	{u"Shampoo", 239, 2, 47, 97},
	{u"Brush", 483, 2, 83, 90},
	{u"IconBowlFull", 529, 192, 48, 36},
	{u"IconPinkBed", 579, 192, 48, 35},
	{u"IconLitterTray", 629, 192, 48, 31},
	{u"IconRedYarn", 479, 192, 48, 37},
	{u"IconShampoo", 300, 192, 23, 48},
	{u"IconTreatJar", 325, 192, 32, 48},
	{u"IconMouse", 429, 192, 48, 42},
};
