#include "engine/sdl/SdlBackEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/Loop.h"
#include "engine/audio/AudioDevice.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/sdl/DriverAllocations.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/GraphicsFacts.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/WindowSize.h"
#include "engine/sdl/XWindowWatch.h"

namespace Zorlo::Engine::Sdl {

namespace {

constexpr const char* kOffscreenDriver = "offscreen";

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value != '\0';
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Mesa's software rasteriser starts a thread for each processor, and the threads of one frame wait for each
// other; past about half of the processors they draw a frame no sooner (docs/performance.md), and the rest of
// the processors are the game's and the machine's.
constexpr unsigned kMostRasteriserThreads = 8;

// A window opens within the part of the display that panels and docks leave free. Offscreen there is no
// display to fit, and the picture keeps the size asked for.
ScreenSize FitOnDisplay(ScreenSize wanted) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return wanted;
    return OpeningWindowSize(wanted, {usable.w, usable.h});
}

// The window manager's frame, once known, is inside the free part of the display too.
void FitFrameOnDisplay(SDL_Window* window) {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_Rect usable{};
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
        SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &usable) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const ScreenSize fit =
        OpeningWindowSize({width, height}, {usable.w - left - right, usable.h - top - bottom});
    if (fit.width == width && fit.height == height)
        return;
    SDL_SetWindowSize(window, fit.width, fit.height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

bool SdlBackEnd::HasNoDisplay() { return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"); }

void SdlBackEnd::SizeSoftwareRasteriser() {
    if (std::getenv("LP_NUM_THREADS"))
        return;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMostRasteriserThreads);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

SdlBackEnd::SdlBackEnd(const BackEndOptions& options) : m_onClose(options.onClose) {
    m_isOffscreen = options.headless || HasNoDisplay();
    const DriverAllocations driver;
    // Asked for, offscreen goes over SDL_VIDEODRIVER too, which would otherwise open a window or find no
    // display. Without a display the environment may still name a driver that needs none. A window takes
    // the environment's choice, also after an offscreen one.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (m_isOffscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver,
                                options.headless ? SDL_HINT_OVERRIDE : SDL_HINT_NORMAL);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        Fail("no video");
    try {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        const ScreenSize size = m_isOffscreen ? Screen() : FitOnDisplay(Screen());
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    size.width, size.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window)
            Fail("no window");
        m_watch = std::make_unique<XWindowWatch>(m_window);
        if (!m_isOffscreen)
            FitFrameOnDisplay(m_window);
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context)
            Fail("no OpenGL ES 3 context");
        // Offscreen there is no display to wait for; a window waits as the settings ask, from the first
        // frame on.
        SDL_GL_SetSwapInterval(0);
        // Offscreen, nothing looks at the screen but a read of it.
        m_renderer = std::make_unique<GlRenderer>(m_isOffscreen);
        ReadGraphicsFacts();
    } catch (...) {
        m_renderer.reset();
        if (m_context)
            SDL_GL_DeleteContext(m_context);
        if (m_window)
            SDL_DestroyWindow(m_window);
        m_watch.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    UpdateScreenSize();
    m_screenMaySleep = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    SetScreenSource(m_renderer.get());
    Loop::SetFrameDraw([this] { DrawFrame(); });
    if (!options.mute && (!m_isOffscreen || IsSet("SDL_AUDIODRIVER"))) {
        if (std::unique_ptr<SdlAudio> audio = SdlAudio::Open()) {
            SetAudio(std::move(audio));
            m_hasAudio = true;
        }
    }
}

SdlBackEnd::~SdlBackEnd() {
    if (m_hasAudio)
        SetAudio(nullptr);
    Loop::SetFrameDraw(nullptr);
    SetScreenSource(nullptr);
    const DriverAllocations driver;
    m_renderer.reset();
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    m_watch.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackEnd::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    if (width > 0 && height > 0)
        Screen() = {width, height};
}

glm::vec2 SdlBackEnd::ToScreen(int32_t x, int32_t y) const {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(m_window, &pointsWide, &pointsHigh);
    const ScreenSize& screen = Screen();
    const float scaleX =
        pointsWide > 0 ? static_cast<float>(screen.width) / static_cast<float>(pointsWide) : 1;
    const float scaleY =
        pointsHigh > 0 ? static_cast<float>(screen.height) / static_cast<float>(pointsHigh) : 1;
    return {static_cast<float>(x) * scaleX,
            static_cast<float>(screen.height) - static_cast<float>(y) * scaleY};
}

// A finger's place comes as a share of the window's width and height, from its top left.
glm::vec2 SdlBackEnd::FingerOnScreen(const SDL_Event& event) {
    const ScreenSize& screen = Screen();
    return {event.tfinger.x * static_cast<float>(screen.width),
            (1 - event.tfinger.y) * static_cast<float>(screen.height)};
}

// A closed window reports its close and then the system's quit: the window closes once.
void SdlBackEnd::Close() {
    if (std::exchange(m_hasClosed, true))
        return;
    if (m_onClose)
        m_onClose();
    else
        Loop::RequestQuit();
}

// A desktop player leaves with Ctrl+Q or Alt+F4 where no window manager takes them, and steps back with
// Escape or Backspace, which a phone's game hears as its back key. A bare letter does nothing: it is too
// easily struck to end the game.
void SdlBackEnd::HandleKey(const SDL_Event& event) {
    if (event.key.repeat != 0)
        return;
    const SDL_Keycode key = event.key.keysym.sym;
    const Uint16 modifiers = event.key.keysym.mod;
    const bool isCtrl = (modifiers & KMOD_CTRL) != 0;
    const bool isAlt = (modifiers & KMOD_ALT) != 0;
    if ((key == SDLK_q && isCtrl && !isAlt) || (key == SDLK_F4 && isAlt && !isCtrl)) {
        Close();
        return;
    }
    if (!isCtrl && !isAlt && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK))
        m_keysDown.push_back(KeyCode::Escape);
}

void SdlBackEnd::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Close(); break;
        case SDL_SYSWMEVENT: m_watch->Notice(*event.syswm.msg); break;
        case SDL_KEYDOWN: HandleKey(event); break;
        // The mouse that the system makes of a touch screen's finger would be that finger once more.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                m_touches.MouseMoved(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                m_touches.ButtonDown(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                m_touches.ButtonUp(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN: m_touches.FingerDown(event.tfinger.fingerId, FingerOnScreen(event)); break;
        case SDL_FINGERMOTION: m_touches.FingerMoved(event.tfinger.fingerId, FingerOnScreen(event)); break;
        case SDL_FINGERUP: m_touches.FingerUp(event.tfinger.fingerId, FingerOnScreen(event)); break;
        case SDL_MOUSEWHEEL: {
            const float notches = event.wheel.preciseY;
            m_touches.Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    m_hasNewPicture = true;
                    break;
                // What the window showed may be gone, though the picture is the same.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN: m_hasNewPicture = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!m_isMinimised)
                        m_pauseNotices.push_back(true);
                    m_isMinimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (m_isMinimised)
                        m_pauseNotices.push_back(false);
                    m_isMinimised = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE: Close(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlBackEnd::BeginFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event);
    // A window that another program destroyed has been closed all the same. It was unmapped on its way out,
    // which is no trip to the background: the game hears only the close.
    if (!m_isWindowGone && m_watch->IsGone()) {
        m_isWindowGone = true;
        m_pauseNotices.clear();
        Close();
    }
    for (const bool isPause : std::exchange(m_pauseNotices, {}))
        Loop::NotifyPause(isPause);
    m_touches.Report(Input());
    Input().keysDown = std::exchange(m_keysDown, {});
}

void SdlBackEnd::DrawFrame() {
    m_drawer.Collect(m_frame);
    // The driver compiles what it draws with on first use, and keeps that as it keeps its settings.
    const DriverAllocations driver;
    if (m_renderer->Draw(m_frame))
        m_hasNewPicture = true;
}

// The settings may change at any frame; the window follows what it can of them.
void SdlBackEnd::FollowSettings() {
    const EngineSettings& settings = Settings();
    if (!m_isOffscreen && settings.vSyncCount != m_vSyncCount) {
        m_vSyncCount = settings.vSyncCount;
        // Not every driver waits for more than one refresh.
        const int interval = std::max(m_vSyncCount, 0);
        if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 1)
            SDL_GL_SetSwapInterval(1);
    }
    if (settings.screenMaySleep != m_screenMaySleep) {
        m_screenMaySleep = settings.screenMaySleep;
        if (m_screenMaySleep)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
    }
}

// An offscreen window is shown nowhere, and the read-back takes the picture from the renderer's own screen:
// copying it into the window and swapping would only cost processor time. A window shows the picture that it
// was last given for as long as it is not uncovered, so the same picture is not given again.
void SdlBackEnd::Present() {
    FollowSettings();
    if (m_isOffscreen || m_isWindowGone || !m_hasNewPicture)
        return;
    m_hasNewPicture = false;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    const DriverAllocations driver;
    m_renderer->CopyToWindow(width, height);
    SDL_GL_SwapWindow(m_window);
}

}  // namespace Zorlo::Engine::Sdl
