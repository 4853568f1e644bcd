#include "engine/sdl/XWindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace Zorlo::Engine::Sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib calls its error handler without a context, so the one watch keeps its state here.
struct Watched {
    Display* display = nullptr;
    Window window = 0;
    bool isGone = false;
    XErrorHandler previous = nullptr;
};

Watched g_watched;

int OnXError(Display* display, XErrorEvent* error) {
    const bool isAboutTheWindow =
        g_watched.window != 0 && error->resourceid == g_watched.window &&
        (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch);
    if (isAboutTheWindow) {
        g_watched.isGone = true;
        return 0;
    }
    return g_watched.previous ? g_watched.previous(display, error) : 0;
}

}  // namespace

XWindowWatch::XWindowWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    g_watched = {.display = info.info.x11.display, .window = info.info.x11.window};
    g_watched.previous = XSetErrorHandler(&OnXError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// The failures of what was asked about the window until now, its own destruction among them, come in before
// the handler goes.
XWindowWatch::~XWindowWatch() {
    if (g_watched.window == 0)
        return;
    XSync(g_watched.display, False);
    XSetErrorHandler(g_watched.previous);
    g_watched = {};
}

bool XWindowWatch::IsGone() const { return g_watched.isGone; }

void XWindowWatch::Notice(const SDL_SysWMmsg& message) {
    if (g_watched.window == 0 || message.subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& event = message.msg.x11.event;
    if (event.type == DestroyNotify && event.xdestroywindow.window == g_watched.window)
        g_watched.isGone = true;
}

#else

XWindowWatch::XWindowWatch(SDL_Window*) {}
XWindowWatch::~XWindowWatch() = default;
bool XWindowWatch::IsGone() const { return false; }
void XWindowWatch::Notice(const SDL_SysWMmsg&) {}

#endif

}  // namespace Zorlo::Engine::Sdl
