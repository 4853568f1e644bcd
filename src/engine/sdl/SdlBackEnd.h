/// The client's window onto the engine: a resizable window with an OpenGL ES 3 context, which draws each
/// frame of the scene as the engine's settings ask (samples a pixel, waiting for the display, the screen's
/// sleep), reports the mouse as the player's fingers and Escape, Backspace and a keyboard's back key as the
/// phone's back key (Escape), keeps the screen's size in step with the window, tells the engine when the
/// window is minimised (the application pauses) or restored, closes when the window is closed or the player
/// presses Ctrl+Q or Alt+F4, and plays the sound. Without a display, or when asked, the window is
/// drawn offscreen: the pictures are made all the same, and can be read back.
///
/// A frame whose picture would be the last one's is neither drawn nor shown again, so that a screen at rest
/// costs next to nothing; the window opens within the display's free area, in the game's shape.
///
/// One at a time, on the main thread. It installs itself as the engine's frame drawing, its screen
/// read-back and its sound device, and removes them all when it goes. The sound stays silent when muted,
/// and offscreen unless SDL_AUDIODRIVER names where it goes (such as "disk", into a file): a machine
/// without a display seldom has a speaker, and its sound library would only complain.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/platform/Input.h"
#include "engine/sdl/MouseTouches.h"

struct SDL_Window;
union SDL_Event;

namespace Zorlo::Engine::Sdl {

class GlRenderer;
class XWindowWatch;

struct BackEndOptions {
    /// Draw offscreen even when there is a display.
    bool headless = false;
    /// Leave the silent sound device in place.
    bool mute = false;
    std::string title = "Zorlo";
    /// What closing the window does: its close button, the system's quit, Ctrl+Q and Alt+F4, which a
    /// window manager may not take for itself. Without it the engine's loop is asked to end.
    Action onClose;
};

class SdlBackEnd {
public:
    /// Throws when no window with an OpenGL ES 3 context can be made.
    explicit SdlBackEnd(const BackEndOptions& options);
    ~SdlBackEnd();
    SdlBackEnd(const SdlBackEnd&) = delete;
    SdlBackEnd& operator=(const SdlBackEnd&) = delete;

    /// True when there is neither an X nor a Wayland display to open a window on.
    static bool HasNoDisplay();
    /// Gives Mesa's software rasteriser, which reads it as a context is made, a thread count for half the
    /// processors, unless the user set one. A change of the environment races with other threads reading
    /// it, so a program calls this before it starts any, and the back end, made later, leaves it be.
    static void SizeSoftwareRasteriser();

    /// Before each frame: takes the window's events and reports the fingers of the frame.
    void BeginFrame();
    /// After each frame: shows what it drew; offscreen, the picture only stays readable.
    void Present();

    bool IsOffscreen() const { return m_isOffscreen; }
    /// The last frame's draw list, as it was handed to the device.
    const DrawList& LastFrame() const { return m_frame; }

private:
    void DrawFrame();
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void Close();
    /// Window points to screen pixels, from the bottom left.
    glm::vec2 ToScreen(int32_t x, int32_t y) const;
    static glm::vec2 FingerOnScreen(const SDL_Event& event);
    void UpdateScreenSize();
    /// The waiting for the display's refresh and the screen's sleep, as the engine's settings say.
    void FollowSettings();

    bool m_isOffscreen = false;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<XWindowWatch> m_watch;
    /// Another program destroyed the window: nothing is shown in it any more.
    bool m_isWindowGone = false;
    void* m_context = nullptr;
    std::unique_ptr<GlRenderer> m_renderer;
    FrameDrawer m_drawer;
    DrawList m_frame;
    MouseTouches m_touches;
    Action m_onClose;
    bool m_hasClosed = false;
    /// The keys pressed since the last report.
    std::vector<KeyCode> m_keysDown;
    bool m_isMinimised = false;
    // A picture that the window has yet to show, or a window that has to show its picture again.
    bool m_hasNewPicture = true;
    /// The frame's minimising and restoring, told once the frame's events say that the window is still there.
    std::vector<bool> m_pauseNotices;
    // What the window was last set to; the swap interval starts at none.
    int32_t m_vSyncCount = 0;
    bool m_screenMaySleep = false;
    bool m_hasAudio = false;
};

}  // namespace Zorlo::Engine::Sdl
