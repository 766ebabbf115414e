// fuzzle-cloudserver: the loopback cloud test server as a program, with its controls
// under /__test/ (see README.md). Prints its base URL on the first line of standard
// output once it serves, then runs until SIGTERM or SIGINT or the time limit.
#include "tools/cloudserver/CloudTestServer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <string>

namespace
{
constexpr double DefaultTimeLimitSeconds = 600; // a forgotten server goes away by itself

int Usage()
{
	std::fprintf(stderr,
		"usage: fuzzle-cloudserver [--address ADDR] [--port PORT] [--time-limit SECONDS]\n"
		"  --address ADDR        a loopback address to bind (default 127.0.0.1)\n"
		"  --port PORT           the port (default 0: a free one)\n"
		"  --time-limit SECONDS  stop after this long (default 600)\n");
	return 2;
}

bool ParseNumber(const char* Text, double& Out)
{
	char* End = nullptr;
	Out = std::strtod(Text, &End);
	return End && End != Text && *End == 0;
}
}

int main(int Argc, char** Argv)
{
	std::string Address = "127.0.0.1";
	double Port = 0;
	double TimeLimit = DefaultTimeLimitSeconds;
	for (int I = 1; I < Argc; ++I)
	{
		const std::string Arg = Argv[I];
		const bool bHasValue = I + 1 < Argc;
		if (Arg == "--address" && bHasValue)
		{
			Address = Argv[++I];
		}
		else if (Arg == "--port" && bHasValue)
		{
			if (!ParseNumber(Argv[++I], Port) || Port < 0 || Port > 65535 || Port != int(Port))
			{
				return Usage();
			}
		}
		else if (Arg == "--time-limit" && bHasValue)
		{
			if (!ParseNumber(Argv[++I], TimeLimit) || !(TimeLimit > 0))
			{
				return Usage();
			}
		}
		else
		{
			return Usage();
		}
	}

	// Blocked before any thread starts, so every thread inherits the mask and the signals
	// are taken only by the wait below.
	sigset_t Stops;
	sigemptyset(&Stops);
	sigaddset(&Stops, SIGTERM);
	sigaddset(&Stops, SIGINT);
	pthread_sigmask(SIG_BLOCK, &Stops, nullptr);

	FCloudTestServer Server;
	Server.EnableControlEndpoints(true);
	if (!Server.Start(Address, int(Port)))
	{
		std::fprintf(stderr, "fuzzle-cloudserver: cannot serve on %s port %d (loopback addresses only)\n",
			Address.c_str(), int(Port));
		return 1;
	}
	std::printf("%s\n", Server.GetBaseUrl().c_str());
	std::fflush(stdout);

	timespec Limit{};
	Limit.tv_sec = time_t(TimeLimit);
	Limit.tv_nsec = long((TimeLimit - double(Limit.tv_sec)) * 1e9);
	int Signal = -1;
	do
	{
		Signal = sigtimedwait(&Stops, nullptr, &Limit);
	} while (Signal < 0 && errno == EINTR);
	Server.Stop();
	return 0;
}
