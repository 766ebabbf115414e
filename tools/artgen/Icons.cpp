// Icons/: the application icon, the cat on a rounded sky tile, at the sizes of the desktop's
// hicolor theme. The same files serve the installed desktop entry and the window's icon.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/ArtWriters.h"
#include "tools/artgen/PetArt.h"

namespace ArtGen
{
	namespace
	{
		constexpr double CatHeight = 0.62;   // of the icon, for the about 100 units tall cat
		constexpr double CatFootY = 0.84;    // of the icon, from the top
		constexpr double CornerRadius = 0.2; // of the icon

		void DrawIcon(cairo_t* Cr, int Size)
		{
			const double S = Size;
			const double Margin = std::fmax(1.0, S / 32);
			cairo_new_path(Cr);
			RoundRectPath(Cr, Margin, Margin, S - 2 * Margin, S - 2 * Margin, S * CornerRadius);
			cairo_pattern_t* Sky = cairo_pattern_create_linear(0, Margin, 0, S - Margin);
			cairo_pattern_add_color_stop_rgb(Sky, 0, 0.53, 0.79, 0.95);
			cairo_pattern_add_color_stop_rgb(Sky, 0.7, 0.80, 0.92, 0.98);
			cairo_pattern_add_color_stop_rgb(Sky, 0.7, 0.55, 0.80, 0.42);
			cairo_pattern_add_color_stop_rgb(Sky, 1, 0.40, 0.66, 0.30);
			cairo_set_source(Cr, Sky);
			cairo_fill(Cr);
			cairo_pattern_destroy(Sky);

			cairo_save(Cr);
			cairo_translate(Cr, S / 2, S * CatFootY);
			cairo_scale(Cr, S * CatHeight / 100, S * CatHeight / 100);
			DrawCat(Cr, DescribePose(EFuzzlePose::Stand, 4));
			cairo_restore(Cr);
		}
	} // namespace

	bool WriteIcons(const std::string& ArtDir)
	{
		if (!MakeDirectories(ArtDir + "/Icons"))
			return false;
		bool bOk = true;
		for (const int Size : IconSizes)
		{
			FSurface Icon(Size, Size);
			DrawIcon(Icon.Cr, Size);
			char Name[64];
			std::snprintf(Name, sizeof(Name), "/Icons/Icon_%d.png", Size);
			bOk &= WriteSurfacePng(ArtDir + Name, Icon);
		}
		return bOk;
	}
} // namespace ArtGen
