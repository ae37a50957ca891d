// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the X server for the shape changes of every window created after it started and
// prints one line per change of a window's bounding shape, with the server's time stamp:
//   shape WINDOW TIME_MS X,Y,W,H
// so that a test can see when a window changed its outline, independently of the program.
// It prints "ready" once it watches, and runs until killed.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    int shapeEvent = 0;
    int shapeError = 0;
    if (!XShapeQueryExtension(display, &shapeEvent, &shapeError))
        return 1;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            XShapeSelectInput(display, event.xcreatewindow.window, ShapeNotifyMask);
            continue;
        }
        if (event.type != shapeEvent + ShapeNotify)
            continue;
        const auto& shape = reinterpret_cast<const XShapeEvent&>(event);
        if (shape.kind != ShapeBounding)
            continue;
        std::printf("shape %lu %lu %d,%d,%u,%u\n", shape.window, shape.time, shape.x, shape.y,
                    shape.width, shape.height);
        std::fflush(stdout);
    }
}
