/* Marks the display as run by a window manager (_NET_SUPPORTING_WM_CHECK on
   the root window, naming the root itself) and leaves the input focus to the
   pointer's window. Without a window manager a program's window takes the
   input focus when it shows, and the window that loses it stops: two games
   on one display would take turns standing still. Usage: wm_mark */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "wm_mark: no display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace, (unsigned char*)&root, 1);
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
