// SPDX-License-Identifier: GPL-3.0-or-later
// mapwatch: prints one line for every top-level window that becomes mapped on
// the display, at the moment the X server reports it:
//
//     <CLOCK_REALTIME ns> <window id> <_NET_WM_PID or 0> <width>x<height>
//
// The start-up benchmark starts this once, before any player, and reads the
// lines to learn when each player's first window went up. Being told by the
// server avoids the half-second steps of `xdotool search --sync` and the cost
// of forking a poller every few milliseconds while the player starts.
//
// Without a window manager top-level windows are children of the root, so
// SubstructureNotify on the root sees every MapNotify. Runs until killed or
// until the display goes away.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>

static unsigned long window_pid(Display *dpy, Window w, Atom pid_atom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = NULL;
    unsigned long pid = 0;
    if (XGetWindowProperty(dpy, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != NULL) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *(unsigned long *)data; // Xlib hands 32-bit items back as longs
        XFree(data);
    }
    return pid;
}

// A window destroyed before we ask about it must not end the watcher.
static int ignore_errors(Display *dpy, XErrorEvent *e) {
    (void)dpy;
    (void)e;
    return 0;
}

int main(void) {
    Display *dpy = XOpenDisplay(NULL);
    if (dpy == NULL) {
        fprintf(stderr, "mapwatch: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    printf("ready\n");
    fflush(stdout);

    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != MapNotify || ev.xmap.event != root)
            continue;
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        Window w = ev.xmap.window;
        XWindowAttributes attr;
        int width = 0, height = 0;
        if (XGetWindowAttributes(dpy, w, &attr)) {
            width = attr.width;
            height = attr.height;
        }
        printf("%lld %lu %lu %dx%d\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, (unsigned long)w,
               window_pid(dpy, w, pid_atom), width, height);
        fflush(stdout);
    }
}
