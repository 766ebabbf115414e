// Garden/Garden_00..29.png: the garden through the day as small pixel art (drawn nearest),
// one frame per step of the game's time-of-day track. Each frame carries its own light:
// day, sunset, evening, night and dawn; neighbouring frames differ only gently. The grass
// where the mouse-hunt holes open stays plain.
//
// The game cross-fades each frame into the next, so a thing drawn at two places in two
// neighbouring frames would show twice, half transparent. Everything therefore keeps its
// place from frame to frame: the sun stands still all day and only sinks (and rises again)
// a few pixels a frame behind the far hills, the moon stands still all night and fades in
// and out, and the clouds sway a pixel a frame on a loop that closes from frame 29 to 0.
#include <cmath>
#include <cstdio>

#include "tools/artgen/ArtWriters.h"
#include "tools/artgen/Palette.h"

namespace ArtGen
{
	namespace
	{
		constexpr int GardenW = 320; // 16:9, pixels; the game scales it up nearest
		constexpr int GardenH = 180;
		constexpr int GardenFrames = 30;
		constexpr int HorizonY = 112;  // where the far hills meet the sky
		constexpr int GrassTop = 136;  // the lawn (floor) starts here, about 75 % down
		constexpr int PlainTop = 140;  // rows PlainTop..PlainBottom stay plain grass for the hunt holes
		constexpr int PlainBottom = 164;

		// The sun's one place: inside the middle third, so a portrait screen shows it too.
		constexpr double SunX = 150;
		constexpr double SunDayY = 84;   // where it stands from frame 0 to frame SunSetFirst
		constexpr double SunDownY = 126; // with its glow just hidden behind the far hills there
		constexpr double SunRadius = 9, SunGlowRadius = 13;
		constexpr int SunSetFirst = 5, SunSetLast = 12;  // it sinks over these frames (15:20 to 19:00)
		constexpr int SunRiseFirst = 23;                 // and rises from here back to frame 0 (05:15 to 07:00)
		constexpr double MoonX = 188, MoonY = 26, MoonRadius = 8, MoonGlowRadius = 12;
		constexpr double CloudSway = 6; // pixels either way over the day's loop

		// Game hour at which each frame starts (the track is uneven: long days, quick fades).
		double FrameHour(int Frame)
		{
			if (Frame < 6)
				return 7 + Frame * (100.0 / 60);
			if (Frame < 12)
				return 17 + (Frame - 6) / 3.0;
			if (Frame < 17)
				return 19 + (Frame - 12);
			if (Frame < 22)
				return 24 + (Frame - 17);
			return 29 + (Frame - 22) * 0.25; // 05:00 of the next day, kept past 24 for interpolation
		}

		struct FSkyKey
		{
			double Hour;
			FColor Top, Bottom, Light;
			double Stars;
		};

		// Hours 7..31 (31 = 07:00 of the next day, equal to 7 so the loop closes).
		const FSkyKey SkyKeys[] = {
			{7.0, Hex(0x6FB6F0), Hex(0xCDEBFF), Hex(0xFFFFFF), 0},
			{12.0, Hex(0x4AA6F0), Hex(0xBDE6FF), Hex(0xFFFFFF), 0},
			{16.0, Hex(0x5AAEF0), Hex(0xD6EEFF), Hex(0xFFF8EE), 0},
			{17.0, Hex(0x7AA6DE), Hex(0xFFDF8A), Hex(0xFFEBC8), 0},
			{17.67, Hex(0x8A7AC4), Hex(0xFFA050), Hex(0xF8C8A0), 0},
			{18.33, Hex(0x6A4A96), Hex(0xF0605A), Hex(0xD89A98), 0.05},
			{18.8, Hex(0x3A2F6E), Hex(0xA05A98), Hex(0x9C7CA8), 0.2},
			{19.5, Hex(0x1C2458), Hex(0x3C4080), Hex(0x6A70A8), 0.45},
			{21.0, Hex(0x10163A), Hex(0x232C60), Hex(0x4C5690), 0.8},
			{24.0, Hex(0x0A0F2A), Hex(0x1A2048), Hex(0x3E4A80), 1},
			{28.0, Hex(0x0E1434), Hex(0x222A58), Hex(0x46508A), 0.9},
			{29.0, Hex(0x1B2350), Hex(0x3A3F7A), Hex(0x5A6098), 0.6},
			{29.5, Hex(0x3A3580), Hex(0x9A6AB0), Hex(0x8A80B0), 0.3},
			{30.0, Hex(0x5A5AA8), Hex(0xF08AA0), Hex(0xD0A8C0), 0.1},
			{30.5, Hex(0x7FA8E0), Hex(0xFFB070), Hex(0xF0D0B8), 0},
			{31.0, Hex(0x6FB6F0), Hex(0xCDEBFF), Hex(0xFFFFFF), 0},
		};

		FSkyKey SkyAt(double Hour)
		{
			const int Count = sizeof(SkyKeys) / sizeof(SkyKeys[0]);
			for (int i = 0; i + 1 < Count; ++i)
				if (Hour <= SkyKeys[i + 1].Hour)
				{
					const FSkyKey& A = SkyKeys[i];
					const FSkyKey& B = SkyKeys[i + 1];
					const double T = (Hour - A.Hour) / (B.Hour - A.Hour);
					return {Hour, Mix(A.Top, B.Top, T), Mix(A.Bottom, B.Bottom, T), Mix(A.Light, B.Light, T), A.Stars + (B.Stars - A.Stars) * T};
				}
			return SkyKeys[Count - 1];
		}

		FColor Lit(const FColor& C, const FColor& Light)
		{
			return {C.R * Light.R, C.G * Light.G, C.B * Light.B, C.A};
		}

		void Disc(FPixels& Px, double Cx, double Cy, double R, const FColor& C)
		{
			for (int Y = static_cast<int>(Cy - R - 1); Y <= Cy + R + 1; ++Y)
				for (int X = static_cast<int>(Cx - R - 1); X <= Cx + R + 1; ++X)
					if ((X + 0.5 - Cx) * (X + 0.5 - Cx) + (Y + 0.5 - Cy) * (Y + 0.5 - Cy) <= R * R)
						Px.Set(X, Y, C);
		}

		// A crescent: the disc of radius R at (Cx, Cy) without the disc of radius Cut at (Kx, Ky).
		void Crescent(FPixels& Px, double Cx, double Cy, double R, double Kx, double Ky, double Cut, const FColor& C)
		{
			for (int Y = static_cast<int>(Cy - R - 1); Y <= Cy + R + 1; ++Y)
				for (int X = static_cast<int>(Cx - R - 1); X <= Cx + R + 1; ++X)
				{
					const double Dx = X + 0.5 - Cx, Dy = Y + 0.5 - Cy;
					const double Ex = X + 0.5 - Kx, Ey = Y + 0.5 - Ky;
					if (Dx * Dx + Dy * Dy <= R * R && Ex * Ex + Ey * Ey > Cut * Cut)
						Px.Set(X, Y, C);
				}
		}

		// Height of the sun's centre in a frame: still by day, a seventh of the way down (or
		// up) each frame at dusk (and dawn), below the hills at night.
		double SunY(int Frame)
		{
			if (Frame <= SunSetFirst)
				return SunDayY;
			if (Frame <= SunSetLast)
				return SunDayY + (SunDownY - SunDayY) * (Frame - SunSetFirst) / (SunSetLast - SunSetFirst);
			if (Frame < SunRiseFirst)
				return SunDownY;
			return SunDownY + (SunDayY - SunDownY) * (Frame - SunRiseFirst) / (GardenFrames - SunRiseFirst);
		}

		// A blob with a one-pixel dark rim and a lighter top, the look of every bush and tree crown.
		void Blob(FPixels& Px, double Cx, double Cy, double R, const FColor& C, const FColor& Light)
		{
			Disc(Px, Cx, Cy, R + 1, Lit(Darker(C, 0.55), Light));
			Disc(Px, Cx, Cy, R, Lit(C, Light));
			Disc(Px, Cx - R * 0.3, Cy - R * 0.3, R * 0.55, Lit(Lighter(C, 0.18), Light));
		}

		void DrawFrame(FPixels& Px, int Frame)
		{
			const double Hour = FrameHour(Frame);
			const FSkyKey Sky = SkyAt(Hour);
			const FColor& L = Sky.Light;

			// Sky in bands of four rows, the pixel-art way.
			for (int Y = 0; Y < GrassTop; ++Y)
			{
				const double T = std::floor(Y / 4.0) * 4 / HorizonY;
				const FColor C = Mix(Sky.Top, Sky.Bottom, std::fmin(T, 1.0));
				Px.Fill(0, Y, GardenW, 1, C);
			}

			// Stars: fixed places, each twinkling on its own beat.
			FRandom StarRng(1234);
			for (int i = 0; i < 70; ++i)
			{
				const int X = static_cast<int>(StarRng.Range(0, GardenW));
				const int Y = static_cast<int>(StarRng.Range(2, HorizonY - 10));
				const double Beat = StarRng.Unit();
				const double Twinkle = 0.75 + 0.25 * std::sin(2 * M_PI * (Beat + Frame * 0.37));
				const double A = Sky.Stars * Twinkle * (Y < HorizonY - 30 ? 1 : 0.5);
				if (A > 0.02)
				{
					Px.Set(X, Y, Hex(0xFFF6D8, A));
					if (i % 9 == 0)
					{
						Px.Set(X - 1, Y, Hex(0xFFF6D8, A * 0.5));
						Px.Set(X + 1, Y, Hex(0xFFF6D8, A * 0.5));
						Px.Set(X, Y - 1, Hex(0xFFF6D8, A * 0.5));
						Px.Set(X, Y + 1, Hex(0xFFF6D8, A * 0.5));
					}
				}
			}

			// The sun, warmer the lower it stands; the hills drawn after it hide it at night.
			const double SunHeight = SunY(Frame);
			if (SunHeight < SunDownY)
			{
				const double Up = (SunDownY - SunHeight) / (SunDownY - SunDayY);
				const FColor Sun = Mix(Hex(0xFF9A3A), Hex(0xFFF2A0), std::fmin(1.0, std::fmax(0.0, 1.6 * Up - 0.3)));
				Disc(Px, SunX, SunHeight, SunGlowRadius, WithAlpha(Sun, 0.25));
				Disc(Px, SunX, SunHeight, SunRadius, Sun);
			}
			// The moon comes out with the stars and goes with them.
			const double MoonA = std::fmin(1.0, std::fmax(0.0, 2 * Sky.Stars - 0.2));
			if (MoonA > 0.02)
			{
				Disc(Px, MoonX, MoonY, MoonGlowRadius, Hex(0xFFF4C8, 0.18 * MoonA));
				Crescent(Px, MoonX, MoonY, MoonRadius, MoonX + 3, MoonY - 2, MoonRadius - 1, Hex(0xFFF0C0, MoonA));
			}

			// Clouds by day and at sunset.
			const double CloudA = 1 - Sky.Stars;
			if (CloudA > 0.05)
			{
				const FColor Cloud = WithAlpha(Lit(Hex(0xFFFFFF), Mix(L, Sky.Bottom, 0.3)), 0.9 * CloudA);
				const double Drift = CloudSway * std::sin(2 * M_PI * Frame / GardenFrames);
				for (int c = 0; c < 3; ++c)
				{
					const double Cx = 30 + c * 110 + Drift, Cy = 28 + (c % 2) * 18;
					Disc(Px, Cx, Cy, 7, Cloud);
					Disc(Px, Cx + 9, Cy - 3, 9, Cloud);
					Disc(Px, Cx + 19, Cy, 7, Cloud);
				}
			}

			// Far hills, a cottage, the near hill.
			for (int X = 0; X < GardenW; ++X)
			{
				const int Far = HorizonY - static_cast<int>(10 + 8 * std::sin(X * 0.025 + 1) + 4 * std::sin(X * 0.07));
				for (int Y = Far; Y < GrassTop; ++Y)
					Px.Set(X, Y, Lit(Y == Far ? Hex(0x8CC0A0) : Hex(0x76AE8C), L));
			}
			const int HouseX = 232, HouseY = HorizonY - 26;
			Px.Fill(HouseX, HouseY + 8, 24, 16, Lit(Hex(0xF2E2C8), L));
			for (int i = 0; i < 10; ++i)
				Px.Fill(HouseX - 2 + i, HouseY + 8 - i, 28 - 2 * i, 1, Lit(Hex(0xC85A4A), L));
			const bool bLampLit = Sky.Stars > 0.15;
			Px.Fill(HouseX + 4, HouseY + 12, 5, 5, bLampLit ? Hex(0xFFD86A) : Lit(Hex(0x7AB8E0), L));
			Px.Fill(HouseX + 15, HouseY + 14, 5, 10, Lit(Hex(0x8A5634), L));
			for (int X = 0; X < GardenW; ++X)
			{
				const int Near = HorizonY + 4 - static_cast<int>(6 * std::sin(X * 0.018 + 2.5));
				for (int Y = Near; Y < GrassTop; ++Y)
					Px.Set(X, Y, Lit(Y == Near ? Hex(0x86CC5E) : Hex(0x6ABA4E), L));
			}

			// A tree on the left.
			Px.Fill(26, 70, 8, GrassTop - 66, Lit(Hex(0x7A4A30), L));
			Px.Fill(26, 70, 2, GrassTop - 66, Lit(Hex(0x5A3420), L));
			Blob(Px, 30, 62, 22, Hex(0x4FA644), L);
			Blob(Px, 14, 72, 13, Hex(0x4FA644), L);
			Blob(Px, 46, 74, 13, Hex(0x4FA644), L);
			for (int i = 0; i < 5; ++i)
				Px.Fill(22 + i * 7, 58 + (i % 2) * 12, 2, 2, Lit(Hex(0xF06A6A), L)); // apples

			// Picket fence along the back of the lawn.
			for (int X = 4; X < GardenW; X += 12)
			{
				Px.Fill(X, 116, 6, GrassTop - 114, Lit(Hex(0xFFF1DC), L));
				Px.Fill(X + 1, 115, 4, 1, Lit(Hex(0xFFF1DC), L));
				Px.Fill(X + 5, 116, 1, GrassTop - 114, Lit(Hex(0xCFB89A), L));
			}
			Px.Fill(0, 121, GardenW, 3, Lit(Hex(0xEAD8BC), L));
			Px.Fill(0, 130, GardenW, 3, Lit(Hex(0xEAD8BC), L));

			// Two bushes in front of the fence, darker than the hill behind so they read as
			// solid; the lawn drawn next gives them a flat foot.
			Blob(Px, 300, 127, 12, Hex(0x3E9440), L);
			Blob(Px, 283, 131, 8, Hex(0x3E9440), L);

			// The lawn: plain where the holes open, tufts and flowers only above and below.
			for (int Y = GrassTop; Y < GardenH; ++Y)
			{
				const double T = double(Y - GrassTop) / (GardenH - GrassTop);
				Px.Fill(0, Y, GardenW, 1, Lit(Mix(Hex(0x68C050), Hex(0x58B040), T), L));
			}
			Px.Fill(0, GrassTop, GardenW, 2, Lit(Hex(0x4E9E3C), L));
			FRandom GrassRng(99);
			for (int i = 0; i < 260; ++i)
			{
				const int X = static_cast<int>(GrassRng.Range(0, GardenW));
				const int Y = static_cast<int>(GrassRng.Range(GrassTop + 2, GardenH));
				if (Y >= PlainTop && Y <= PlainBottom)
					continue;
				Px.Set(X, Y, Lit(Hex(0x4A9A38), L));
				Px.Set(X, Y - 1, Lit(Hex(0x7ED060), L));
			}
			FRandom FlowerRng(42);
			const FColor Petals[4] = {Hex(0xFF8FB0), Hex(0xFFFFFF), Hex(0xFFD84A), Hex(0xB58BE0)};
			for (int i = 0; i < 18; ++i)
			{
				const int X = static_cast<int>(FlowerRng.Range(4, GardenW - 4));
				const int Y = i % 3 == 0 ? static_cast<int>(FlowerRng.Range(GrassTop + 1, PlainTop - 1))
										 : static_cast<int>(FlowerRng.Range(PlainBottom + 4, GardenH - 2));
				const FColor C = Lit(Petals[i % 4], L);
				Px.Set(X, Y + 1, Lit(Hex(0x3E8A35), L));
				Px.Set(X - 1, Y, C);
				Px.Set(X + 1, Y, C);
				Px.Set(X, Y - 1, C);
				Px.Set(X, Y, Lit(Hex(0xFFE070), L));
			}
		}
	} // namespace

	bool WriteGarden(const std::string& ArtDir)
	{
		if (!MakeDirectories(ArtDir + "/Garden"))
			return false;
		bool bOk = true;
		for (int Frame = 0; Frame < GardenFrames; ++Frame)
		{
			FPixels Px(GardenW, GardenH);
			DrawFrame(Px, Frame);
			char Name[64];
			std::snprintf(Name, sizeof(Name), "/Garden/Garden_%02d.png", Frame);
			bOk &= WritePng(ArtDir + Name, GardenW, GardenH, Px.Rgba);
		}
		return bOk;
	}
} // namespace ArtGen
