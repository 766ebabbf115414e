// fuzzle-window-measure: the figures of the real window that the benchmark cannot take,
// measured under a display (bench/measure-window.sh runs it in a virtual X server):
// - start-up: exec to the first presented frame, the game against fuzzle-bare-window
//   (the same SDL set-up and renderer choice, one cleared frame), in alternate rounds,
//   with the medians and their ratio, and the steps on the way (libraries loaded, SDL
//   started, window open, renderer made) to show where the rest of the game's start goes;
// - a windowed session (1280 x 720, or the size given), the title screen for ten seconds
//   and then play with actions, room changes and a hunt: the peak resident memory
//   (VmHWM), the frame intervals in play (median, 99th percentile, longest), and the
//   longest frame after entering play, a room change and starting the hunt.
// The programs are not changed: a preloaded probe (PresentProbe.c) notes their presents.
//
// Usage: fuzzle-window-measure [--rounds N] [--session SECONDS] [--size WxH] [BIN_DIR]
// (--rounds 0: the session alone).
// (BIN_DIR: where fuzzle, fuzzle-bare-window and the probe are; default: beside this tool).
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int TitleSeconds = 10;
constexpr int ChildTimeoutSeconds = 30;
constexpr int DesignWidth = 1280; // the window's first size, in which the clicks are given
constexpr int DesignHeight = 720;
constexpr double MomentWindowMs = 1500.0; // after an input, the frames that answer it

// Inputs whose frames are watched for a long one.
enum class EMoment : int
{
	EnterPlay,
	RoomChange,
	HuntStart,
};
struct FEvent
{
	EMoment Moment;
	double Ms;
};

double NowMs()
{
	timespec Now{};
	clock_gettime(CLOCK_MONOTONIC, &Now);
	return double(Now.tv_sec) * 1e3 + double(Now.tv_nsec) * 1e-6;
}

double Median(std::vector<double> Values)
{
	if (Values.empty())
	{
		return 0.0;
	}
	std::sort(Values.begin(), Values.end());
	return Values[Values.size() / 2];
}

// The value below which Fraction of the values lie (1.0: the largest).
double Percentile(std::vector<double> Values, double Fraction)
{
	if (Values.empty())
	{
		return 0.0;
	}
	std::sort(Values.begin(), Values.end());
	return Values[std::min(Values.size() - 1, size_t(Fraction * double(Values.size())))];
}

std::vector<double> ReadPresents(const std::string& Path)
{
	std::vector<double> Out;
	std::ifstream In(Path);
	long long Ns = 0;
	while (In >> Ns)
	{
		Out.push_back(double(Ns) * 1e-6);
	}
	return Out;
}

// Starts Program with the probe preloaded (noting the steps of its start in PhasesOut
// when given); returns the child's pid (or -1).
pid_t Launch(const std::string& Program, const std::vector<std::string>& Arguments, const std::string& Probe,
	const std::string& ProbeOut, const char* ExitAfter, const std::string& PhasesOut = std::string())
{
	const pid_t Child = fork();
	if (Child == 0)
	{
		setenv("LD_PRELOAD", Probe.c_str(), 1);
		setenv("FUZZLE_PROBE_OUT", ProbeOut.c_str(), 1);
		if (!PhasesOut.empty())
		{
			setenv("FUZZLE_PROBE_PHASES", PhasesOut.c_str(), 1);
		}
		if (ExitAfter)
		{
			setenv("FUZZLE_PROBE_EXIT_AFTER", ExitAfter, 1);
		}
		std::vector<char*> Argv;
		Argv.push_back(const_cast<char*>(Program.c_str()));
		for (const std::string& A : Arguments)
		{
			Argv.push_back(const_cast<char*>(A.c_str()));
		}
		Argv.push_back(nullptr);
		execv(Program.c_str(), Argv.data());
		_exit(127);
	}
	return Child;
}

bool WaitFor(pid_t Child, int Seconds)
{
	for (int I = 0; I < Seconds * 100; ++I)
	{
		int Status = 0;
		if (waitpid(Child, &Status, WNOHANG) == Child)
		{
			return true;
		}
		usleep(10000);
	}
	kill(Child, SIGKILL);
	waitpid(Child, nullptr, 0);
	return false;
}

// The steps of a start, in ms from the exec, in the order they happen.
constexpr const char* StartSteps[] = {"linked", "sdl_init", "window", "renderer", "present"};
constexpr const char* StartStepNames[] = {"program and libraries loaded", "SDL started", "window open",
	"renderer made", "first frame presented"};
constexpr size_t NumStartSteps = sizeof(StartSteps) / sizeof(StartSteps[0]);
using FStartSteps = std::vector<double>; // NumStartSteps values

// Exec to each step of the start, up to the end of the first present; empty when it did
// not present. A step noted twice (a renderer tried, then another) counts at its last.
FStartSteps TimeStart(const std::string& Program, const std::vector<std::string>& Arguments, const std::string& Probe,
	const std::string& Dir)
{
	const std::string Out = Dir + "/presents.txt";
	const std::string Phases = Dir + "/phases.txt";
	std::remove(Out.c_str());
	std::remove(Phases.c_str());
	const double Start = NowMs();
	const pid_t Child = Launch(Program, Arguments, Probe, Out, "1", Phases);
	if (Child < 0 || !WaitFor(Child, ChildTimeoutSeconds))
	{
		return {};
	}
	const std::vector<double> Presents = ReadPresents(Out);
	if (Presents.empty())
	{
		return {};
	}
	FStartSteps Steps(NumStartSteps, -1.0);
	Steps[NumStartSteps - 1] = Presents.front() - Start;
	std::ifstream In(Phases);
	std::string Step;
	long long Ns = 0;
	while (In >> Step >> Ns)
	{
		for (size_t I = 0; I + 1 < NumStartSteps; ++I)
		{
			if (Step == StartSteps[I])
			{
				Steps[I] = double(Ns) * 1e-6 - Start;
			}
		}
	}
	return Steps;
}

double MedianOfStep(const std::vector<FStartSteps>& Runs, size_t Step)
{
	std::vector<double> Values;
	for (const FStartSteps& Run : Runs)
	{
		if (Run[Step] >= 0.0)
		{
			Values.push_back(Run[Step]);
		}
	}
	return Median(Values);
}

std::string Run(const std::string& Command)
{
	std::string Out;
	if (FILE* Pipe = popen(Command.c_str(), "r"))
	{
		char Buffer[256];
		while (fgets(Buffer, sizeof Buffer, Pipe))
		{
			Out += Buffer;
		}
		pclose(Pipe);
	}
	return Out;
}

long PeakResidentKb(pid_t Pid)
{
	std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
	std::string Line;
	while (std::getline(Status, Line))
	{
		if (Line.rfind("VmHWM:", 0) == 0)
		{
			return std::strtol(Line.c_str() + 6, nullptr, 10);
		}
	}
	return -1;
}

void Click(const std::string& Window, int X, int Y)
{
	Run("xdotool mousemove --window " + Window + " " + std::to_string(X) + " " + std::to_string(Y) + " click 1");
}
}

int main(int Argc, char** Argv)
{
	int Rounds = 15;
	int SessionSeconds = 60;
	int Width = DesignWidth;
	int Height = DesignHeight;
	std::string BinDir;
	for (int I = 1; I < Argc; ++I)
	{
		const std::string A = Argv[I];
		if (A == "--rounds" && I + 1 < Argc)
		{
			Rounds = std::max(0, std::atoi(Argv[++I])); // 0: the session alone
		}
		else if (A == "--size" && I + 1 < Argc && std::sscanf(Argv[I + 1], "%dx%d", &Width, &Height) == 2)
		{
			++I;
		}
		else if (A == "--session" && I + 1 < Argc)
		{
			SessionSeconds = std::max(TitleSeconds + 40, std::atoi(Argv[++I]));
		}
		else
		{
			BinDir = A;
		}
	}
	if (BinDir.empty())
	{
		const std::string Self = Argv[0];
		BinDir = Self.find('/') == std::string::npos ? "." : Self.substr(0, Self.rfind('/'));
	}
	const std::string Game = BinDir + "/fuzzle";
	const std::string Bare = BinDir + "/fuzzle-bare-window";
	const std::string Probe = BinDir + "/libfuzzle_present_probe.so";
	char Pattern[] = "/tmp/fuzzle-measure-XXXXXX";
	if (!mkdtemp(Pattern))
	{
		std::perror("mkdtemp");
		return 1;
	}
	const std::string Dir = Pattern;

	// Start-up, in alternate rounds, each game start on an empty saved folder.
	std::vector<FStartSteps> GameRuns;
	std::vector<FStartSteps> BareRuns;
	for (int Round = 0; Round < Rounds; ++Round)
	{
		FStartSteps BareRun = TimeStart(Bare, {}, Probe, Dir);
		const std::string Saved = Dir + "/saved-" + std::to_string(Round) + "/";
		FStartSteps GameRun = TimeStart(Game, {"-SavedDir=" + Saved}, Probe, Dir);
		if (!BareRun.empty() && !GameRun.empty())
		{
			BareRuns.push_back(std::move(BareRun));
			GameRuns.push_back(std::move(GameRun));
		}
	}
	if (Rounds > 0)
	{
		std::printf("start-up, exec to the first presented frame (%zu rounds), medians in ms\n", GameRuns.size());
		std::printf("  %-30s %8s %8s %8s\n", "", "bare", "game", "more");
		for (size_t I = 0; I < NumStartSteps; ++I)
		{
			const double B = MedianOfStep(BareRuns, I);
			const double G = MedianOfStep(GameRuns, I);
			std::printf("  %-30s %8.1f %8.1f %8.1f\n", StartStepNames[I], B, G, G - B);
		}
		const double BarePresent = MedianOfStep(BareRuns, NumStartSteps - 1);
		const double GamePresent = MedianOfStep(GameRuns, NumStartSteps - 1);
		std::printf("  ratio of the first presents  %8.2f\n", BarePresent > 0.0 ? GamePresent / BarePresent : 0.0);
	}

	// The session: one pet, so the title's PLAY leads to its slot and from there to play.
	const std::string Saved = Dir + "/session/";
	Run("mkdir -p " + Saved);
	{
		std::ofstream Save(Saved + "FuzzleSave.txt");
		Save << "v=3;game=1;active=0;silver=50;gold=5;orient=0;sfx=0.80;music=0.65;sfxm=0;musicm=0;huntbest=0;"
				"s0.game=1;s0.pet=Cat;s0.room=0;s0.hunger=60.00;s0.energy=85.00;s0.toilet=90.00;s0.fun=70.00;"
				"s0.health=100.00;s0.level=1;s0.xp=0;s0.messes=;s0.name=MOCHI;s0.ts="
			 << std::time(nullptr) << ";s1.game=0;s2.game=0";
	}
	const std::string Out = Dir + "/session-presents.txt";
	const std::string SpansOut = Dir + "/session-spans.txt";
	setenv("FUZZLE_PROBE_SPANS", SpansOut.c_str(), 1);
	const pid_t Child = Launch(Game, {"-SavedDir=" + Saved}, Probe, Out, nullptr);
	unsetenv("FUZZLE_PROBE_SPANS");
	std::string Window;
	for (int I = 0; I < 300 && Window.empty(); ++I)
	{
		std::istringstream Found(Run("xdotool search --name '^Fuzzle$' 2>/dev/null"));
		Found >> Window;
		if (Window.empty())
		{
			usleep(100000);
		}
	}
	if (Window.empty())
	{
		std::fprintf(stderr, "no game window\n");
		kill(Child, SIGKILL);
		waitpid(Child, nullptr, 0);
		return 1;
	}
	if (Width != DesignWidth || Height != DesignHeight)
	{
		Run("xdotool windowsize " + Window + " " + std::to_string(Width) + " " + std::to_string(Height));
	}
	const double Shown = NowMs();
	const double Scale = double(Width) / DesignWidth; // window points per canvas unit at 1280 x 720
	const auto At = [&](int X, int Y) { return std::make_pair(int(X * Scale), int(Y * Scale)); };
	std::vector<FEvent> Events;
	const auto Note = [&](EMoment Moment) { Events.push_back({Moment, NowMs()}); };
	const auto ClickAt = [&](int X, int Y) {
		const auto [Px, Py] = At(X, Y);
		Click(Window, Px, Py);
	};
	const auto Key = [&](const char* Name) { Run(std::string("xdotool key ") + Name); };
	const auto SleepMs = [](double Ms) { usleep(useconds_t(std::max(0.0, Ms) * 1000.0)); };
	SleepMs(TitleSeconds * 1000.0);
	ClickAt(640, 461); // PLAY: the slots screen
	SleepMs(1000);
	const double EnteredPlay = NowMs();
	Note(EMoment::EnterPlay);
	ClickAt(275, 553); // the first card's PLAY
	const double End = Shown + SessionSeconds * 1000.0;
	// Play: petting, a room change, feeding (which walks to the kitchen), the hunt with
	// clicks at its holes, then room changes until the end.
	SleepMs(3000);
	Key("space");
	SleepMs(2000);
	Note(EMoment::RoomChange);
	Key("d");
	SleepMs(3000);
	Key("f");
	SleepMs(6000);
	Note(EMoment::RoomChange);
	Key("a");
	SleepMs(3000);
	Note(EMoment::HuntStart);
	Key("7");
	SleepMs(2200);
	const double HuntEnd = NowMs() + 8000.0;
	while (NowMs() < HuntEnd)
	{
		for (const int X : {332, 601, 768, 934, 1190})
		{
			ClickAt(X, 600);
		}
	}
	Key("Escape");
	SleepMs(2000);
	for (int Step = 0; NowMs() + 3000.0 < End; ++Step)
	{
		Note(EMoment::RoomChange);
		Key(Step % 2 ? "a" : "d");
		SleepMs(3000);
	}
	while (NowMs() < End)
	{
		usleep(100000);
	}
	const long PeakKb = PeakResidentKb(Child);
	kill(Child, SIGTERM);
	WaitFor(Child, ChildTimeoutSeconds);

	const std::vector<double> Presents = ReadPresents(Out);
	// Each present's start and end, in the same order (the display server's share), and the
	// time asleep before it.
	std::vector<double> PresentMs;
	std::vector<double> SleptMs;
	{
		const std::vector<double> Spans = ReadPresents(SpansOut);
		double Slept = 0.0;
		for (size_t I = 0; I + 1 < Spans.size(); I += 2)
		{
			if (Spans[I] < 0.0)
			{
				Slept += Spans[I] - Spans[I + 1];
				continue;
			}
			PresentMs.push_back(Spans[I + 1] - Spans[I]);
			SleptMs.push_back(Slept);
			Slept = 0.0;
		}
	}
	const auto PresentMsBefore = [&](size_t I) { return I < PresentMs.size() ? PresentMs[I] : 0.0; };
	const auto SleptMsBefore = [&](size_t I) { return I < SleptMs.size() ? SleptMs[I] : 0.0; };
	std::vector<double> PlayGaps;
	double Longest[3] = {0.0, 0.0, 0.0};
	for (size_t I = 1; I < Presents.size(); ++I)
	{
		const double Gap = Presents[I] - Presents[I - 1];
		for (const FEvent& E : Events)
		{
			if (Presents[I] > E.Ms && Presents[I - 1] < E.Ms + MomentWindowMs)
			{
				Longest[int(E.Moment)] = std::max(Longest[int(E.Moment)], Gap);
			}
		}
		if (Presents[I - 1] > EnteredPlay + 1000.0)
		{
			PlayGaps.push_back(Gap);
		}
	}
	std::printf("windowed session, %d s at %d x %d (title %d s, then play: actions, room changes, a hunt)\n",
		SessionSeconds, Width, Height, TitleSeconds);
	std::printf("  peak resident memory            %8.1f MB\n", double(PeakKb) / 1024.0);
	std::printf("  frame interval in play          %8.1f ms p50, %.1f ms p99, %.1f ms max (%zu frames)\n",
		Percentile(PlayGaps, 0.5), Percentile(PlayGaps, 0.99), Percentile(PlayGaps, 1.0), PlayGaps.size());
	// Where the longest ones fall, for looking into them.
	struct FSlow
	{
		double Ms;
		double At;        // its end, s after entering play
		double PresentMs; // of it, in the present
		double SleptMs;   // of it, asleep between frames
		bool operator<(const FSlow& O) const { return Ms < O.Ms; }
	};
	std::vector<FSlow> Slowest;
	for (size_t I = 1; I < Presents.size(); ++I)
	{
		if (Presents[I - 1] > EnteredPlay)
		{
			Slowest.push_back({Presents[I] - Presents[I - 1], (Presents[I] - EnteredPlay) / 1000.0, PresentMsBefore(I),
				SleptMsBefore(I)});
		}
	}
	std::sort(Slowest.rbegin(), Slowest.rend());
	std::printf("  longest frames (ms: presenting/asleep/the rest, at s after entering play):\n   ");
	for (size_t I = 0; I < std::min<size_t>(Slowest.size(), 12); ++I)
	{
		const FSlow& S = Slowest[I];
		std::printf(" %.1f(%.1f/%.1f/%.1f)@%.2f", S.Ms, S.PresentMs, S.SleptMs, S.Ms - S.PresentMs - S.SleptMs, S.At);
	}
	std::printf("\n");
	std::printf("  longest frame entering play     %8.1f ms\n", Longest[int(EMoment::EnterPlay)]);
	std::printf("  longest frame on a room change  %8.1f ms\n", Longest[int(EMoment::RoomChange)]);
	std::printf("  inputs (s after entering play):");
	for (const FEvent& E : Events)
	{
		std::printf(" %s@%.2f", E.Moment == EMoment::EnterPlay ? "play" : E.Moment == EMoment::RoomChange ? "room" : "hunt",
			(E.Ms - EnteredPlay) / 1000.0);
	}
	std::printf("\n");
	std::printf("  longest frame starting the hunt %8.1f ms (each within %.0f ms of the input)\n",
		Longest[int(EMoment::HuntStart)], MomentWindowMs);
	Run("rm -rf " + Dir);
	return 0;
}
