// Rooms/*.jpg: the four indoor rooms in daylight (the game dims them itself), drawn empty
// of everything the game places on top: no bowl, bag, bed, tray, tub or toy. The floor
// fills the bottom quarter; the middle third of the width stays plain floor and wall so a
// portrait screen, which shows only that part, still reads as the room.
#include <cmath>

#include "tools/artgen/ArtWriters.h"
#include "tools/artgen/Palette.h"

namespace ArtGen
{
	namespace
	{
		namespace P = Palette;

		constexpr int RoomW = 1920; // 16:9, pixels
		constexpr int RoomH = 1080;
		// Comes to 815.4, leaving 264.6 pixels of floor. Furniture that stands in the room has a
		// base a little below this line; a base above it would seem to float against the wall.
		constexpr double FloorTop = 0.755 * RoomH; // where the wall meets the floor
		constexpr int JpegQuality = 90;
		constexpr double Line = 3.0; // outline width of furniture, pixels

		// The outline is stroked at twice Line and centred on the edge, then the fill covers its
		// inner half. What remains is Line pixels outside the given rectangle, so neighbours need
		// that much clearance. The stroke has to preserve the path because the fill uses it again.
		// The other outlined furniture shapes repeat this pattern by hand.
		void Box(cairo_t* Cr, double X, double Y, double W, double H, double R, const FColor& C, double Light = 0.12, double Dark = 0.12)
		{
			cairo_new_path(Cr);
			RoundRectPath(Cr, X, Y, W, H, R);
			SetColor(Cr, Darker(C, 0.5));
			cairo_set_line_width(Cr, Line * 2);
			cairo_stroke_preserve(Cr);
			FillShaded(Cr, C, Light, Dark);
		}

		// Paints a vertical gradient, then stripes or hearts, then the boards along the bottom.
		// Call it before the floor: it fills the full width and its lowest row of hearts falls
		// below FloorTop, where only the floor covers it.
		void Wall(cairo_t* Cr, const FColor& Base, const FColor& Pattern, bool bStripes)
		{
			cairo_new_path(Cr);
			cairo_rectangle(Cr, 0, 0, RoomW, FloorTop);
			cairo_pattern_t* Grad = cairo_pattern_create_linear(0, 0, 0, FloorTop);
			const FColor Top = Darker(Base, 0.08), Bottom = Lighter(Base, 0.08);
			cairo_pattern_add_color_stop_rgb(Grad, 0, Top.R, Top.G, Top.B);
			cairo_pattern_add_color_stop_rgb(Grad, 1, Bottom.R, Bottom.G, Bottom.B);
			cairo_set_source(Cr, Grad);
			cairo_fill(Cr);
			// The context holds its own reference to the gradient, so ours can be released here;
			// skipping this would leak one pattern per wall.
			cairo_pattern_destroy(Grad);
			SetColor(Cr, Pattern);
			if (bStripes)
			{
				// Stripes are 40 wide with gaps of 56, and 20 of them fit the width exactly. The
				// colour set before the branch stays current through every fill.
				for (double X = 0; X < RoomW; X += 96)
				{
					cairo_new_path(Cr);
					cairo_rectangle(Cr, X, 0, 40, FloorTop);
					cairo_fill(Cr);
				}
			}
			else
			{
				for (int Row = 0; Row * 90 < FloorTop; ++Row)
					for (int Col = 0; Col * 110 < RoomW + 110; ++Col)
					{
						// Odd rows move half a step sideways for a staggered pattern. The column
						// limit runs one step past the right edge so the shifted rows still reach
						// it.
						const double X = Col * 110 + (Row % 2) * 55, Y = Row * 90 + 40;
						cairo_new_path(Cr);
						DrawHeart(Cr, X, Y, 22, Pattern, Pattern, 0);
					}
			}
			// Picture rail and skirting board.
			cairo_new_path(Cr);
			cairo_rectangle(Cr, 0, FloorTop - 34, RoomW, 34);
			SetColor(Cr, P::Cream);
			cairo_fill(Cr);
			cairo_new_path(Cr);
			cairo_rectangle(Cr, 0, FloorTop - 6, RoomW, 6);
			SetColor(Cr, P::CreamShade);
			cairo_fill(Cr);
		}

		// Darker at the wall and lighter toward the viewer, which adds depth to the converging
		// planks. It needs the wall in place already, because it covers whatever the wall pattern
		// spilled below FloorTop.
		void WoodFloor(cairo_t* Cr, const FColor& C)
		{
			cairo_new_path(Cr);
			cairo_rectangle(Cr, 0, FloorTop, RoomW, RoomH - FloorTop);
			cairo_pattern_t* Grad = cairo_pattern_create_linear(0, FloorTop, 0, RoomH);
			const FColor Far = Darker(C, 0.15), Near = Lighter(C, 0.06);
			cairo_pattern_add_color_stop_rgb(Grad, 0, Far.R, Far.G, Far.B);
			cairo_pattern_add_color_stop_rgb(Grad, 1, Near.R, Near.G, Near.B);
			cairo_set_source(Cr, Grad);
			cairo_fill(Cr);
			cairo_pattern_destroy(Grad);
			// Planks converge gently toward the middle of the wall.
			SetColor(Cr, WithAlpha(Darker(C, 0.4), 0.5));
			cairo_set_line_width(Cr, 2.5);
			// Planks are 95 apart at the wall and 190 at the bottom edge. Twelve on each side
			// reach 1140 pixels from the middle at the wall, more than the 960 needed, so the far
			// corners are not left bare.
			for (int i = -12; i <= 12; ++i)
			{
				cairo_new_path(Cr);
				cairo_move_to(Cr, RoomW / 2 + i * 95, FloorTop);
				cairo_line_to(Cr, RoomW / 2 + i * 190, RoomH);
				cairo_stroke(Cr);
			}
			for (int Row = 1; Row < 5; ++Row)
			{
				// Squaring the row makes the cross lines spread toward the viewer: they lie about
				// 10.6, 42.3, 95.3 and 169.3 pixels below the wall. The line width is still the
				// one set for the planks.
				const double Y = FloorTop + (RoomH - FloorTop) * (Row * Row) / 25.0;
				cairo_new_path(Cr);
				cairo_move_to(Cr, 0, Y);
				cairo_line_to(Cr, RoomW, Y);
				SetColor(Cr, WithAlpha(Darker(C, 0.35), 0.25));
				cairo_stroke(Cr);
			}
		}

		// Each tile is a four-sided shape between two row lines, wider along the lower one.
		// Neighbouring rows and columns compute their shared corners from the same formulas, so
		// the tiles meet without gaps.
		void TileFloor(cairo_t* Cr, const FColor& A, const FColor& B)
		{
			// A checkerboard in perspective: columns run toward a point above the middle.
			const int Rows = 5;
			// Gives 0, 0.1, 0.25, 0.45, 0.7 and 1 of the floor's depth for rows 0 to 5, so rows
			// deepen toward the viewer and the last ends exactly at RoomH.
			auto RowY = [&](int Row) { return FloorTop + (RoomH - FloorTop) * (Row * (Row + 3)) / double(Rows * (Rows + 3)); };
			// Column width grows in a straight line with Y, from 90 at the wall to about 328 at
			// the bottom, which keeps the column edges straight. They would meet 100 pixels above
			// FloorTop. At the wall 16 columns span 1440 pixels, enough for each half of the
			// picture.
			auto Size = [&](double Y) { return 90 + (Y - FloorTop) * 0.9; };
			for (int Row = 0; Row < Rows; ++Row)
			{
				const double Y0 = RowY(Row), Y1 = RowY(Row + 1);
				for (int Col = -16; Col < 16; ++Col)
				{
					cairo_new_path(Cr);
					cairo_move_to(Cr, RoomW / 2 + Col * Size(Y0), Y0);
					cairo_line_to(Cr, RoomW / 2 + (Col + 1) * Size(Y0), Y0);
					cairo_line_to(Cr, RoomW / 2 + (Col + 1) * Size(Y1), Y1);
					cairo_line_to(Cr, RoomW / 2 + Col * Size(Y1), Y1);
					cairo_close_path(Cr);
					// Compared with 0 because Col starts negative and C++ gives -1 for the
					// remainder of a negative odd number; a test for 1 would miss those tiles.
					SetColor(Cr, ((Col + Row) % 2 == 0) ? A : B);
					cairo_fill(Cr);
				}
			}
		}

		// X, Y, W and H describe the glass alone. The finished window is larger: the rod reaches
		// 90 pixels past each side and 56 above, and the curtains hang 50 below. In the front
		// room, glass from 820 to 1120 takes up 730 to 1210, just clear of the picture at 1250.
		void Window(cairo_t* Cr, double X, double Y, double W, double H, const FColor& Curtain)
		{
			Box(Cr, X - 14, Y - 14, W + 28, H + 28, 10, P::Cream);
			cairo_new_path(Cr);
			cairo_rectangle(Cr, X, Y, W, H);
			cairo_pattern_t* Sky = cairo_pattern_create_linear(0, Y, 0, Y + H);
			cairo_pattern_add_color_stop_rgb(Sky, 0, 0.45, 0.72, 0.95);
			cairo_pattern_add_color_stop_rgb(Sky, 1, 0.78, 0.9, 1.0);
			cairo_set_source(Cr, Sky);
			cairo_fill(Cr);
			cairo_pattern_destroy(Sky);
			// Clouds and a hill outside.
			cairo_save(Cr);
			// The hill's centre is below the sill, so only its top belongs in the view. The clip
			// cuts off the rest and is dropped again before the glazing bars and curtains.
			cairo_rectangle(Cr, X, Y, W, H);
			cairo_clip(Cr);
			cairo_new_path(Cr);
			// The three puffs overlap, so they go into one path and one fill; filled separately,
			// the translucent white would be denser where they cross.
			for (int i = 0; i < 3; ++i)
				EllipsePath(Cr, X + W * (0.25 + 0.12 * i), Y + H * 0.3 - (i == 1 ? 14 : 0), W * 0.1, H * 0.07);
			SetColor(Cr, WithAlpha(P::White, 0.9));
			cairo_fill(Cr);
			cairo_new_path(Cr);
			EllipsePath(Cr, X + W * 0.6, Y + H * 1.1, W * 0.7, H * 0.38);
			SetColor(Cr, P::Leaf);
			cairo_fill(Cr);
			cairo_restore(Cr);
			cairo_new_path(Cr);
			cairo_rectangle(Cr, X + W / 2 - 6, Y, 12, H);
			cairo_rectangle(Cr, X, Y + H / 2 - 6, W, 12);
			SetColor(Cr, P::Cream);
			cairo_fill(Cr);
			// Curtains tied back.
			for (int Side = 0; Side < 2; ++Side)
			{
				const double Cx = Side == 0 ? X - 40 : X + W + 40;
				// Mirrors the curtain: each x offset is multiplied by Dir, so one outline serves
				// both sides. At the top it runs from 80 pixels outside the glass to 30 pixels
				// inside it.
				const double Dir = Side == 0 ? 1 : -1;
				cairo_new_path(Cr);
				cairo_move_to(Cr, Cx - 40 * Dir, Y - 40);
				cairo_line_to(Cr, Cx + 70 * Dir, Y - 40);
				cairo_curve_to(Cr, Cx + 60 * Dir, Y + H * 0.4, Cx + 10 * Dir, Y + H * 0.5, Cx + 30 * Dir, Y + H + 50);
				cairo_line_to(Cr, Cx - 40 * Dir, Y + H + 50);
				cairo_close_path(Cr);
				SetColor(Cr, Darker(Curtain, 0.4));
				cairo_set_line_width(Cr, Line * 2);
				cairo_stroke_preserve(Cr);
				FillShaded(Cr, Curtain, 0.15, 0.15);
			}
			// Painted after the curtains to hide their top edges, which lie at Y - 40 within the
			// rod's height.
			Box(Cr, X - 90, Y - 56, W + 180, 22, 11, P::WoodDark);
		}

		void Frame(cairo_t* Cr, double X, double Y, double W, double H, const FColor& Picture)
		{
			Box(Cr, X, Y, W, H, 6, P::GoldDeep);
			cairo_new_path(Cr);
			cairo_rectangle(Cr, X + 16, Y + 16, W - 32, H - 32);
			SetColor(Cr, Picture);
			cairo_fill(Cr);
			// Sized from the shorter side so the heart fits either way round: a 190 by 150 frame
			// gets a heart of 60.
			DrawHeart(Cr, X + W / 2, Y + H / 2, std::fmin(W, H) * 0.4, P::Pink, P::PinkDeep, 2);
		}

		// Floor is the y of the pot's base. Leaves fan out from a point 100 * Scale above it, and
		// the pot, 120 * Scale high, is painted last to cover where they join. The tallest leaf
		// ends 240 * Scale up, which is 312 pixels at scale 1.3.
		void Plant(cairo_t* Cr, double X, double Floor, double Scale)
		{
			for (int i = 0; i < 7; ++i)
			{
				// The middle leaf points straight up and each neighbour turns a further 0.32
				// radians, so the outer ones lean 0.96 to either side.
				const double A = -M_PI / 2 + (i - 3) * 0.32;
				cairo_new_path(Cr);
				cairo_save(Cr);
				cairo_translate(Cr, X, Floor - 100 * Scale);
				cairo_rotate(Cr, A + M_PI / 2);
				EllipsePath(Cr, 0, -70 * Scale, 22 * Scale, 70 * Scale);
				// Ends the leaf's rotation but keeps its path, so the outline and the shading that
				// follow work in room coordinates.
				cairo_restore(Cr);
				SetColor(Cr, P::LeafDeep);
				cairo_set_line_width(Cr, Line * 2);
				cairo_stroke_preserve(Cr);
				FillShaded(Cr, P::Leaf, 0.2, 0.2);
			}
			cairo_new_path(Cr);
			cairo_move_to(Cr, X - 60 * Scale, Floor - 120 * Scale);
			cairo_line_to(Cr, X + 60 * Scale, Floor - 120 * Scale);
			cairo_line_to(Cr, X + 45 * Scale, Floor);
			cairo_line_to(Cr, X - 45 * Scale, Floor);
			cairo_close_path(Cr);
			SetColor(Cr, Darker(P::Orange, 0.5));
			cairo_set_line_width(Cr, Line * 2);
			cairo_stroke_preserve(Cr);
			FillShaded(Cr, P::Orange);
		}

		// A translucent ellipse, to be drawn after the floor and before the object that stands on
		// it.
		void Shadow(cairo_t* Cr, double Cx, double Y, double Rx, double Ry)
		{
			cairo_new_path(Cr);
			EllipsePath(Cr, Cx, Y, Rx, Ry);
			SetColor(Cr, Hex(0x2A1610, 0.18));
			cairo_fill(Cr);
		}

		// Like the other rooms, this is plain back-to-front painting in picture pixels: wall,
		// floor, then furniture, each piece after its shadow. With no depth other than call order,
		// a moved line can put one object in front of another.
		void FrontRoom(cairo_t* Cr)
		{
			Wall(Cr, Hex(0xF6D9B8), Hex(0xF2C9A4), false);
			WoodFloor(Cr, P::Wood);
			Window(Cr, 820, 170, 300, 330, P::Pink);
			Frame(Cr, 1250, 200, 190, 150, P::Sky);
			// Sofa on the left.
			Shadow(Cr, 330, FloorTop + 60, 330, 30);
			Box(Cr, 40, 430, 580, 260, 60, P::Red);
			Box(Cr, 20, 560, 120, 240, 40, P::RedDeep);
			Box(Cr, 520, 560, 120, 240, 40, P::RedDeep);
			// The seat comes after the back and the arms, and overlaps each arm by 30 pixels, so
			// it looks set in front of them. The cushions follow and rest on its top edge.
			Box(Cr, 110, 600, 440, 180, 30, P::Red);
			Box(Cr, 160, 490, 150, 120, 40, P::Gold);
			Box(Cr, 350, 480, 150, 130, 40, P::Cream);
			// Rug in the middle of the floor.
			cairo_new_path(Cr);
			// Centred on the picture and kept on the floor: it runs from about 870 to 1060,
			// between FloorTop at 815.4 and the bottom at 1080.
			EllipsePath(Cr, RoomW / 2, FloorTop + 150, 620, 95);
			SetColor(Cr, Darker(P::Pink, 0.4));
			cairo_set_line_width(Cr, Line * 2);
			cairo_stroke_preserve(Cr);
			FillShaded(Cr, P::PinkLight, 0.1, 0.1);
			cairo_new_path(Cr);
			EllipsePath(Cr, RoomW / 2, FloorTop + 150, 520, 72);
			SetColor(Cr, WithAlpha(P::Pink, 0.6));
			cairo_set_line_width(Cr, 8);
			cairo_stroke(Cr);
			// Lamp and plant on the right.
			Shadow(Cr, 1560, FloorTop + 50, 120, 18);
			// The pole goes first so that the shade covers its top and the foot its lower end.
			Box(Cr, 1545, 420, 30, 400, 10, P::WoodDark);
			cairo_new_path(Cr);
			cairo_move_to(Cr, 1480, 420);
			cairo_line_to(Cr, 1640, 420);
			cairo_line_to(Cr, 1600, 300);
			cairo_line_to(Cr, 1520, 300);
			cairo_close_path(Cr);
			SetColor(Cr, Darker(P::Gold, 0.5));
			cairo_set_line_width(Cr, Line * 2);
			cairo_stroke_preserve(Cr);
			FillShaded(Cr, P::Gold);
			Box(Cr, 1490, 800, 130, 24, 10, P::WoodDark);
			Plant(Cr, 1790, FloorTop + 40, 1.3);
		}

		void Kitchen(cairo_t* Cr)
		{
			Wall(Cr, Hex(0xDFF0E0), Hex(0xCFE6D2), true);
			TileFloor(Cr, Hex(0xF2E6D0), Hex(0xD9C6A8));
			// Tiled splash-back and counters on the right; the left-centre floor stays clear
			// for the food bag and the bowl.
			Box(Cr, 1180, 340, 740, 170, 0, Hex(0xFFFFFF));
			// Tiles of 58 by 52 on a grid of 62 by 56 leave 4 pixels of the white box showing as
			// grout. The twelfth column ends at 1926 and is cropped by the picture's edge.
			for (int i = 0; i < 12; ++i)
				for (int j = 0; j < 3; ++j)
				{
					cairo_new_path(Cr);
					cairo_rectangle(Cr, 1186 + i * 62, 346 + j * 56, 58, 52);
					SetColor(Cr, (i + j) % 2 ? Hex(0xBFE3F0) : Hex(0xE6F5FA));
					cairo_fill(Cr);
				}
			Shadow(Cr, 1540, FloorTop + 40, 420, 24);
			// The worktop overlaps the last 10 pixels of the splash-back, so no gap shows between
			// them. The cupboard begins where the worktop ends, at 540.
			Box(Cr, 1160, 500, 800, 40, 8, P::WoodLight);
			Box(Cr, 1180, 540, 760, 290, 6, Hex(0x8FC7A8));
			for (int i = 0; i < 3; ++i)
			{
				Box(Cr, 1205 + i * 250, 565, 220, 240, 10, Hex(0xA8D8BC));
				// A handle 40 wide starts 90 pixels into a door of 220, which centres it. Doors
				// and handles share the step of 250, so change both together.
				Box(Cr, 1295 + i * 250, 590, 40, 14, 7, P::Gold);
			}
			// Hob and kettle on the counter.
			Box(Cr, 1300, 488, 220, 16, 6, P::SteelDark);
			Box(Cr, 1360, 420, 110, 70, 30, P::Red);
			Box(Cr, 1395, 400, 40, 26, 10, P::RedDeep);
			// Fridge on the far left.
			Shadow(Cr, 200, FloorTop + 40, 200, 20);
			Box(Cr, 60, 250, 300, 590, 30, Hex(0xF4F8FA));
			// The upper door is laid over the full-height body, and its lower edge at 450 forms
			// the split between the two doors. One handle lies on each side of it.
			Box(Cr, 60, 250, 300, 200, 30, Hex(0xE8F0F4));
			Box(Cr, 310, 320, 16, 90, 8, P::SteelDark);
			Box(Cr, 310, 500, 16, 140, 8, P::SteelDark);
			DrawHeart(Cr, 150, 330, 40, P::Pink, P::PinkDeep, 2);
			Box(Cr, 200, 360, 60, 44, 6, P::Yellow);
			// Window and hanging pans above the counter.
			Window(Cr, 830, 160, 260, 250, P::Yellow);
			for (int i = 0; i < 3; ++i)
			{
				const double X = 1400 + i * 130;
				StrokeLine(Cr, X, 150, X, 210, P::SteelDark, 5);
				cairo_new_path(Cr);
				// Radii shrink from 42 to 36 to 30, so the pans look like a set.
				EllipsePath(Cr, X, 250, 42 - i * 6, 42 - i * 6);
				SetColor(Cr, P::Ink);
				cairo_set_line_width(Cr, Line * 2);
				cairo_stroke_preserve(Cr);
				FillShaded(Cr, i == 1 ? P::Orange : P::Steel);
			}
			Box(Cr, 1350, 130, 420, 20, 10, P::WoodDark);
		}

		void Bedroom(cairo_t* Cr)
		{
			Wall(Cr, Hex(0xE4DAF6), Hex(0xD8CCF0), false);
			WoodFloor(Cr, Hex(0xC7956A));
			Window(Cr, 360, 170, 300, 330, P::Purple);
			// Nightstand with a lamp and a clock, right of where the bed goes.
			Shadow(Cr, 1560, FloorTop + 40, 140, 18);
			// The stand comes before its drawers, and the drawers before their knobs, because each
			// lies on the one before. The lamp's stem ends at 560, exactly on the stand's top.
			Box(Cr, 1450, 560, 220, 270, 14, P::Wood);
			Box(Cr, 1470, 600, 180, 90, 10, P::WoodLight);
			Box(Cr, 1470, 710, 180, 90, 10, P::WoodLight);
			Box(Cr, 1545, 635, 30, 14, 7, P::Gold);
			Box(Cr, 1545, 745, 30, 14, 7, P::Gold);
			Box(Cr, 1500, 460, 40, 100, 10, P::Cream);
			cairo_new_path(Cr);
			cairo_move_to(Cr, 1450, 470);
			cairo_line_to(Cr, 1590, 470);
			cairo_line_to(Cr, 1560, 380);
			cairo_line_to(Cr, 1480, 380);
			cairo_close_path(Cr);
			SetColor(Cr, Darker(P::PinkLight, 0.5));
			cairo_set_line_width(Cr, Line * 2);
			cairo_stroke_preserve(Cr);
			FillShaded(Cr, P::PinkLight);
			cairo_new_path(Cr);
			EllipsePath(Cr, 1625, 515, 36, 36);
			SetColor(Cr, P::Ink);
			cairo_set_line_width(Cr, Line * 2);
			cairo_stroke_preserve(Cr);
			FillShaded(Cr, P::Cream);
			// Both hands start at the centre of the face and must follow its fill. The longer one
			// points straight up for 23 pixels, the shorter to the right and slightly down.
			StrokeLine(Cr, 1625, 515, 1625, 492, P::Ink, 4);
			StrokeLine(Cr, 1625, 515, 1642, 522, P::Ink, 4);
			// Stars on the wall and a shelf with books.
			for (int i = 0; i < 5; ++i)
				DrawSparkle(Cr, 900 + i * 120, 180 + (i % 2) * 60, 26, P::Gold);
			Box(Cr, 880, 380, 460, 20, 8, P::WoodDark);
			const FColor Books[5] = {P::Red, P::Blue, P::Gold, P::Leaf, P::Pink};
			// What is added to the top of every second book is taken off its height, so 290 + 90
			// and 302 + 78 both end at 380, the top of the shelf.
			for (int i = 0; i < 5; ++i)
				Box(Cr, 920 + i * 46, 290 + (i % 2) * 12, 38, 90 - (i % 2) * 12, 4, Books[i]);
			// Rug under where the bed goes.
			cairo_new_path(Cr);
			// Centred at 1150 rather than mid-picture and clear of the skirting, spanning 670 to
			// 1630 across the floor.
			EllipsePath(Cr, 1150, FloorTop + 160, 480, 80);
			SetColor(Cr, Darker(P::Purple, 0.4));
			cairo_set_line_width(Cr, Line * 2);
			cairo_stroke_preserve(Cr);
			FillShaded(Cr, Hex(0xC9B0EE), 0.1, 0.1);
			Plant(Cr, 120, FloorTop + 40, 1.1);
		}

		void Bathroom(cairo_t* Cr)
		{
			// Tiled wall to the rail, paint above.
			Wall(Cr, Hex(0xDDF1F7), Hex(0xCDE8F1), true);
			// Each tile fills 74 by 58 of an 80 by 64 cell, and the 6 pixels between tiles leave
			// the wall visible as grout. Twenty-four columns fit the width exactly; the fifth row
			// ends at 767, above the skirting board.
			for (int i = 0; i * 80 < RoomW; ++i)
				for (int j = 0; j < 5; ++j)
				{
					cairo_new_path(Cr);
					cairo_rectangle(Cr, i * 80 + 3, 450 + j * 64 + 3, 74, 58);
					SetColor(Cr, (i + j) % 2 ? Hex(0xFFFFFF) : Hex(0xE3F4FA));
					cairo_fill(Cr);
				}
			cairo_new_path(Cr);
			// The rail ends at 452, one pixel above the first row of tiles, and closes off the
			// tiled part.
			cairo_rectangle(Cr, 0, 436, RoomW, 16);
			SetColor(Cr, P::SkyDeep);
			cairo_fill(Cr);
			TileFloor(Cr, Hex(0xBFE0EA), Hex(0x9CCAD8));
			// Sink and mirror on the left.
			Box(Cr, 230, 150, 300, 300, 150, Hex(0xCFEFFF));
			cairo_new_path(Cr);
			EllipsePath(Cr, 330, 250, 60, 30);
			SetColor(Cr, WithAlpha(P::White, 0.6));
			cairo_fill(Cr);
			Shadow(Cr, 380, FloorTop + 30, 140, 16);
			// Pedestal, basin and tap share the centre line x = 380. The basin is painted over the
			// pedestal's top 20 pixels, and the tap over the basin's rim.
			Box(Cr, 350, 560, 60, 270, 20, P::White);
			Box(Cr, 220, 480, 320, 100, 40, P::White);
			Box(Cr, 360, 450, 40, 40, 10, P::Steel);
			// Towel rail and a shelf with bottles.
			Box(Cr, 1480, 300, 300, 16, 8, P::Steel);
			// Towels start at 310, inside the rail's 300 to 316, and are painted after it, so they
			// seem to hang over the front.
			Box(Cr, 1530, 310, 90, 200, 12, P::Pink);
			Box(Cr, 1640, 310, 90, 170, 12, P::Gold);
			Box(Cr, 900, 330, 320, 18, 8, P::White);
			// The three bottles differ in height but each ends at 330, the top of the shelf. Keep
			// y plus height at that sum when changing one.
			Box(Cr, 930, 250, 40, 80, 10, P::Leaf);
			Box(Cr, 1000, 270, 36, 60, 10, P::Purple);
			Box(Cr, 1070, 240, 46, 90, 12, P::Orange);
			// Bath mat.
			Box(Cr, 820, FloorTop + 110, 300, 70, 30, P::PinkLight, 0.05, 0.05);
			// Bubbles in the air.
			for (int i = 0; i < 6; ++i)
			{
				// Only stroked, so the wall shows through. Heights repeat every three bubbles and
				// sizes every two, which hides the even spacing of 150.
				cairo_new_path(Cr);
				EllipsePath(Cr, 700 + i * 150, 140 + (i % 3) * 70, 18 + (i % 2) * 10, 18 + (i % 2) * 10);
				SetColor(Cr, WithAlpha(P::SkyDeep, 0.5));
				cairo_set_line_width(Cr, 4);
				cairo_stroke(Cr);
			}
		}
	} // namespace

	// Paints the rooms one by one into ArtDir/Rooms and returns true only if the folder and every
	// picture were written. Without the folder it stops before drawing anything.
	bool WriteRooms(const std::string& ArtDir)
	{
		if (!MakeDirectories(ArtDir + "/Rooms"))
			return false;
		// Pairs a file name with its painter. Name becomes the JPEG's file name, so renaming an
		// entry renames the output; a new room needs only a function and a row in the table.
		struct FRoom
		{
			const char* Name;
			void (*Draw)(cairo_t*);
		};
		static constexpr FRoom Rooms[] = {{"FrontRoom", FrontRoom}, {"Kitchen", Kitchen}, {"Bedroom", Bedroom}, {"Bathroom", Bathroom}};
		bool bOk = true;
		for (const FRoom& Room : Rooms)
		{
			// A new surface for each room, so no colour, line width or clip carries over from the
			// one before.
			FSurface Image(RoomW, RoomH);
			Room.Draw(Image.Cr);
			// Combines results without leaving the loop: one failed write makes the final answer
			// false, but the remaining rooms are still drawn and written.
			bOk &= WriteJpeg(ArtDir + "/Rooms/" + Room.Name + ".jpg", RoomW, RoomH, Image.ToRgba(), JpegQuality);
		}
		return bOk;
	}
} // namespace ArtGen
