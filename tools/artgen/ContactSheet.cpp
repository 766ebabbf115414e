// Contact sheets of a generated art folder: every atlas with its rectangles outlined and
// numbered, the rooms, the garden through the day and the title art. Numbers are drawn
// with a small built-in digit font so the sheets look the same on every machine.
#include "tools/artgen/ContactSheet.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ImageWrapper.h"
#include "game/FuzzleKindPoses.h"
#include "game/FuzzleKinds.h"
#include "tools/artgen/ArtCanvas.h"
#include "tools/artgen/Palette.h"

namespace ArtGen
{
	namespace
	{
		constexpr double LabelScale = 2; // pixels per digit-font pixel
		constexpr FColor SheetBack = Hex(0x2B1A14);
		constexpr FColor CheckA = Hex(0x3A2820);
		constexpr FColor CheckB = Hex(0x46322A);
		constexpr FColor Outline = Hex(0xF07C9E);
		constexpr FColor FootMark = Hex(0x7CE0FF);
		constexpr FColor LabelInk = Hex(0xFFF1DC);

		// 3 x 5 digits, one row per 3 bits, top row first.
		constexpr unsigned char Digits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
			{7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

		// Number must not be negative, because each character of its text is used as an index into
		// Digits.
		void DrawNumber(cairo_t* Cr, double X, double Y, int Number, const FColor& Ink)
		{
			const std::string Text = std::to_string(Number);
			cairo_new_path(Cr);
			SetColor(Cr, Hex(0x000000, 0.7));
			// A digit takes four cells, three columns and a gap: "12" at scale 2 gets a backing 2
			// * 4 * 2 + 1 = 17 wide and 12 high.
			cairo_rectangle(Cr, X - 1, Y - 1, Text.size() * 4 * LabelScale + 1, 5 * LabelScale + 2);
			cairo_fill(Cr);
			for (size_t i = 0; i < Text.size(); ++i)
			{
				const int D = Text[i] - '0';
				// Bit 4 is the left column and bit 1 the right, so a row value of 5 lights both
				// outer cells. The squares gather in one path that is filled once after the loops.
				for (int Row = 0; Row < 5; ++Row)
					for (int Col = 0; Col < 3; ++Col)
						if (Digits[D][Row] & (4 >> Col))
							cairo_rectangle(Cr, X + (i * 4 + Col) * LabelScale, Y + Row * LabelScale, LabelScale, LabelScale);
			}
			SetColor(Cr, Ink);
			cairo_fill(Cr);
		}

		// Owns its surface and frees it at the end of the scope. Pass it by reference, since a
		// copy would free the same surface again.
		struct FImage
		{
			cairo_surface_t* Surface = nullptr;
			int Width = 0, Height = 0;
			~FImage()
			{
				if (Surface)
					cairo_surface_destroy(Surface);
			}
		};

		// Reads a PNG or JPEG into a Cairo surface; false when it cannot be decoded.
		bool LoadImage(const std::string& Path, FImage& Out)
		{
			TArray<uint8> Rgba;
			int32 W = 0;
			int32 H = 0;
			if (!DecodeImageFile(FString::FromUtf8(Path), ERGBFormat::RGBA, Rgba, W, H))
			{
				std::fprintf(stderr, "fuzzle-artgen: cannot read %s\n", Path.c_str());
				return false;
			}
			const unsigned char* Pixels = Rgba.GetData();
			// Out must still be empty here, because a surface it already held would be lost
			// without being freed.
			Out.Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
			Out.Width = W;
			Out.Height = H;
			unsigned char* Data = cairo_image_surface_get_data(Out.Surface);
			const int Stride = cairo_image_surface_get_stride(Out.Surface);
			for (int Y = 0; Y < H; ++Y)
				for (int X = 0; X < W; ++X)
				{
					const unsigned char* P = Pixels + (static_cast<size_t>(Y) * W + X) * 4;
					const unsigned A = P[3];
					// Cairo wants colours premultiplied by alpha, the reverse of FSurface::ToRgba:
					// 128 at alpha 128 is stored as 64, which ToRgba turns back into 128.
					auto Pre = [A](unsigned C) { return (C * A + 127) / 255; };
					reinterpret_cast<std::uint32_t*>(Data + static_cast<size_t>(Y) * Stride)[X] =
						(A << 24) | (Pre(P[0]) << 16) | (Pre(P[1]) << 8) | Pre(P[2]);
				}
			// Tells Cairo the pixels were changed behind its back, so that it doesn't draw from
			// anything it cached earlier.
			cairo_surface_mark_dirty(Out.Surface);
			return true;
		}

		void Checker(cairo_t* Cr, double X, double Y, double W, double H)
		{
			SetColor(Cr, CheckA);
			cairo_rectangle(Cr, X, Y, W, H);
			cairo_fill(Cr);
			SetColor(Cr, CheckB);
			// Odd rows start one cell in, which makes the pattern alternate. The last cells are
			// trimmed to the area: with W 40 the third is 8 wide instead of 16.
			for (int j = 0; j * 16 < H; ++j)
				for (int i = (j % 2); i * 16 < W; i += 2)
					cairo_rectangle(Cr, X + i * 16, Y + j * 16, std::min(16.0, W - i * 16), std::min(16.0, H - j * 16));
			cairo_fill(Cr);
		}

		void StrokeRect(cairo_t* Cr, double X, double Y, double W, double H, const FColor& C)
		{
			cairo_new_path(Cr);
			// A line one pixel wide is sharp only when centred on pixel centres. X 10 and W 20 run
			// from 10.5 to 29.5 and colour columns 10 and 29, both inside the rectangle.
			cairo_rectangle(Cr, X + 0.5, Y + 0.5, W - 1, H - 1);
			SetColor(Cr, C);
			cairo_set_line_width(Cr, 1);
			cairo_stroke(Cr);
		}

		// Keeps only the low byte of each character, so the text must be plain ASCII, and it must
		// end in a zero.
		std::string Narrow(const TCHAR* Text)
		{
			std::string Out;
			for (; *Text; ++Text)
				Out += static_cast<char>(*Text);
			return Out;
		}

		constexpr int Margin = 16;

		bool KindSheet(const std::string& ArtDir, const std::string& OutDir, int KindIndex)
		{
			const FFuzzleKind& Kind = FuzzleKinds[KindIndex];
			FImage Atlas;
			if (!LoadImage(ArtDir + "/Fuzzles/" + Narrow(Kind.Id) + ".png", Atlas))
				return false;
			FSurface Sheet(Atlas.Width + 2 * Margin, Atlas.Height + 2 * Margin);
			cairo_t* Cr = Sheet.Cr;
			SetColor(Cr, SheetBack);
			cairo_paint(Cr);
			Checker(Cr, Margin, Margin, Atlas.Width, Atlas.Height);
			cairo_set_source_surface(Cr, Atlas.Surface, Margin, Margin);
			cairo_paint(Cr);
			// Each distinct rectangle once, labelled with the first frame that shows it.
			std::vector<int> Seen;
			for (int Frame = 0; Frame < Kind.NumFrames; ++Frame)
			{
				const FFuzzleFrame& F = Kind.Frames[Frame];
				bool bSeen = false;
				// Only the top left corner is compared, so frames that share it count as one
				// rectangle even if their sizes differ.
				for (int Other : Seen)
					bSeen |= Kind.Frames[Other].X == F.X && Kind.Frames[Other].Y == F.Y;
				if (bSeen)
					continue;
				Seen.push_back(Frame);
				StrokeRect(Cr, Margin + F.X, Margin + F.Y, F.W, F.H, Outline);
				cairo_new_path(Cr);
				// The foot point is relative to the frame, so the frame's place in the atlas and
				// the sheet's margin are added; the extra half puts the crossbar on the middle of
				// the pixel row.
				const double Fx = Margin + F.X + F.FootX, Fy = Margin + F.Y + F.FootY + 0.5;
				cairo_move_to(Cr, Fx - 4, Fy);
				cairo_line_to(Cr, Fx + 4, Fy);
				cairo_move_to(Cr, Fx, Fy - 4);
				cairo_line_to(Cr, Fx, Fy + 1);
				SetColor(Cr, FootMark);
				cairo_set_line_width(Cr, 1.5);
				cairo_stroke(Cr);
				DrawNumber(Cr, Margin + F.X + 2, Margin + F.Y + 2, Frame, LabelInk);
			}
			return WriteSurfacePng(OutDir + "/Sheet_" + Narrow(Kind.Id) + ".png", Sheet);
		}

		bool ItemSheet(const std::string& ArtDir, const std::string& OutDir)
		{
			FImage Atlas;
			if (!LoadImage(ArtDir + "/Items.png", Atlas))
				return false;
			FSurface Sheet(Atlas.Width + 2 * Margin, Atlas.Height + 2 * Margin);
			cairo_t* Cr = Sheet.Cr;
			SetColor(Cr, SheetBack);
			cairo_paint(Cr);
			Checker(Cr, Margin, Margin, Atlas.Width, Atlas.Height);
			cairo_set_source_surface(Cr, Atlas.Surface, Margin, Margin);
			cairo_paint(Cr);
			// The label is the index into ItemSprites, so a sprite seen on the sheet can be looked
			// up directly.
			for (int i = 0; i < ItemSpriteCount; ++i)
			{
				const FFuzzleItemSprite& Item = ItemSprites[i];
				StrokeRect(Cr, Margin + Item.X, Margin + Item.Y, Item.W, Item.H, Outline);
				DrawNumber(Cr, Margin + Item.X + 2, Margin + Item.Y + 2, i, LabelInk);
			}
			return WriteSurfacePng(OutDir + "/Sheet_Items.png", Sheet);
		}

		// A grid of images scaled to CellW x CellH, numbered from 0.
		bool GridSheet(const std::vector<std::string>& Paths, int Columns, int CellW, int CellH, const std::string& OutPath)
		{
			// Rounds up so that a part-filled last row still gets space: 18 images in 6 columns
			// give 23 / 6 = 3 rows.
			const int Rows = (static_cast<int>(Paths.size()) + Columns - 1) / Columns;
			FSurface Sheet(Margin + Columns * (CellW + Margin), Margin + Rows * (CellH + Margin));
			cairo_t* Cr = Sheet.Cr;
			SetColor(Cr, SheetBack);
			cairo_paint(Cr);
			for (size_t i = 0; i < Paths.size(); ++i)
			{
				FImage Image;
				// One unreadable image gives up the whole sheet, and nothing is written for it.
				if (!LoadImage(Paths[i], Image))
					return false;
				// Fills row by row: in 6 columns of 320 x 180 cells, image 7 lands in column 1 of
				// row 1, at X 352 and Y 212.
				const double X = Margin + (i % Columns) * (CellW + Margin), Y = Margin + (i / Columns) * (CellH + Margin);
				Checker(Cr, X, Y, CellW, CellH);
				cairo_save(Cr);
				cairo_translate(Cr, X, Y);
				// Each axis has its own scale, so an image of other proportions than the cell is
				// stretched to fill it.
				cairo_scale(Cr, double(CellW) / Image.Width, double(CellH) / Image.Height);
				cairo_set_source_surface(Cr, Image.Surface, 0, 0);
				cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_GOOD);
				cairo_paint(Cr);
				// Back to sheet units, or the number would be scaled and moved along with the
				// image.
				cairo_restore(Cr);
				DrawNumber(Cr, X + 3, Y + 3, static_cast<int>(i), LabelInk);
			}
			return WriteSurfacePng(OutPath, Sheet);
		}
	} // namespace

	bool WriteContactSheets(const std::string& ArtDir, const std::string& OutDir)
	{
		if (!MakeDirectories(OutDir))
			return false;
		bool bOk = true;
		// The &= operator still evaluates its right side after a failure, so one bad atlas doesn't
		// keep the remaining sheets from being tried.
		for (int Kind = 0; Kind < FuzzleKindCount; ++Kind)
			bOk &= KindSheet(ArtDir, OutDir, Kind);
		bOk &= ItemSheet(ArtDir, OutDir);
		std::vector<std::string> Rooms;
		// The order here decides the numbers on the sheet, from 0 for FrontRoom to 3 for Bathroom.
		for (const char* Room : {"FrontRoom", "Kitchen", "Bedroom", "Bathroom"})
			Rooms.push_back(ArtDir + "/Rooms/" + Room + ".jpg");
		bOk &= GridSheet(Rooms, 2, 640, 360, OutDir + "/Sheet_Rooms.png");
		std::vector<std::string> Garden, Menu;
		char Name[64];
		for (int i = 0; i < 30; ++i)
		{
			std::snprintf(Name, sizeof(Name), "/Garden/Garden_%02d.png", i);
			Garden.push_back(ArtDir + Name);
		}
		bOk &= GridSheet(Garden, 6, 320, 180, OutDir + "/Sheet_Garden.png");
		// The logo takes cell 0, so each menu picture is labelled one above its file number:
		// Menu_00 shows as 1 and Menu_16 as 17.
		Menu.push_back(ArtDir + "/Menu/Logo.png");
		for (int i = 0; i < 17; ++i)
		{
			std::snprintf(Name, sizeof(Name), "/Menu/Menu_%02d.png", i);
			Menu.push_back(ArtDir + Name);
		}
		bOk &= GridSheet(Menu, 6, 320, 180, OutDir + "/Sheet_Menu.png");
		return bOk;
	}
} // namespace ArtGen
