/// Under X another program may destroy the client's window outright (`xdotool windowclose`, `xkill -id`
/// with its frame, a window manager that crashes) instead of asking it to close. Every later request about
/// the window then fails, and Xlib's default answer to such a failure ends the process at once, before the
/// quit and the preferences. The watch takes the failures about its window for the window's close, and
/// swallows them until the window is gone; failures about anything else keep the answer they had. The X
/// server's own word that the window was destroyed, which comes with the events, tells it sooner.
///
/// One at a time, on the main thread. It goes after its window, before the display closes.
#pragma once

struct SDL_Window;
struct SDL_SysWMmsg;

namespace Zorlo::Engine::Sdl {

class XWindowWatch {
public:
    /// Watches nothing when the window is not an X one (offscreen, Wayland).
    explicit XWindowWatch(SDL_Window* window);
    ~XWindowWatch();
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;

    /// The X server has told of a request about the window that failed because the window is no more.
    bool IsGone() const;

    /// Takes in one of the window system's own events; the window's destruction is among them.
    void Notice(const SDL_SysWMmsg& message);
};

}  // namespace Zorlo::Engine::Sdl
