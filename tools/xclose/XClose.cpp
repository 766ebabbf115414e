// fuzzle-xclose: asks the X window whose title is given to close, the way a window
// manager's close button does (a WM_DELETE_WINDOW client message). The window tests
// run under a bare X server with no window manager, so they need this.
//
//   fuzzle-xclose <window title> [timeout seconds]
// Exits 0 once the message was sent, 1 when no such window appeared in time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{
Window FindByTitle(Display* Dpy, Window Root, const char* Title)
{
	char* Name = nullptr;
	if (XFetchName(Dpy, Root, &Name) && Name)
	{
		const bool bMatch = std::strcmp(Name, Title) == 0;
		XFree(Name);
		if (bMatch)
		{
			return Root;
		}
	}
	Window RootReturn, ParentReturn;
	Window* Children = nullptr;
	unsigned int Count = 0;
	if (!XQueryTree(Dpy, Root, &RootReturn, &ParentReturn, &Children, &Count))
	{
		return 0;
	}
	Window Found = 0;
	for (unsigned int I = 0; I < Count && !Found; ++I)
	{
		Found = FindByTitle(Dpy, Children[I], Title);
	}
	if (Children)
	{
		XFree(Children);
	}
	return Found;
}
}

int main(int Argc, char** Argv)
{
	if (Argc < 2)
	{
		std::fprintf(stderr, "usage: fuzzle-xclose <window title> [timeout seconds]\n");
		return 2;
	}
	const double Timeout = Argc > 2 ? std::atof(Argv[2]) : 10.0;
	Display* Dpy = XOpenDisplay(nullptr);
	if (!Dpy)
	{
		std::fprintf(stderr, "fuzzle-xclose: cannot open the display\n");
		return 1;
	}
	const auto Start = std::chrono::steady_clock::now();
	Window Target = 0;
	while (!(Target = FindByTitle(Dpy, DefaultRootWindow(Dpy), Argv[1])))
	{
		if (std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() > Timeout)
		{
			std::fprintf(stderr, "fuzzle-xclose: no window titled \"%s\"\n", Argv[1]);
			XCloseDisplay(Dpy);
			return 1;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
	}
	XEvent Event{};
	Event.xclient.type = ClientMessage;
	Event.xclient.window = Target;
	Event.xclient.message_type = XInternAtom(Dpy, "WM_PROTOCOLS", False);
	Event.xclient.format = 32;
	Event.xclient.data.l[0] = long(XInternAtom(Dpy, "WM_DELETE_WINDOW", False));
	Event.xclient.data.l[1] = CurrentTime;
	XSendEvent(Dpy, Target, False, NoEventMask, &Event);
	XFlush(Dpy);
	XCloseDisplay(Dpy);
	return 0;
}
