#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/Loop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlBackEnd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Fixtures.h"
#include "support/OffscreenScreen.h"

// Xlib's, last, for a test that destroys a window as another program does; its short macros go.
#include <SDL_syswm.h>
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
#undef Always

namespace Zorlo::Engine::Sdl {
namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& rgb, std::ostream* out) {
    *out << "(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
}

Texture& SolidTexture(int32_t width, int32_t height, Rgb color) {
    Texture& texture = Object::Create<Texture>();
    texture.width = width;
    texture.height = height;
    for (int32_t i = 0; i < width * height; ++i) {
        for (const int channel : {color.r, color.g, color.b, 255})
            texture.pixels.push_back(static_cast<uint8_t>(channel));
    }
    return texture;
}

Sprite& SpriteOver(Texture& texture) {
    Sprite& sprite = Object::Create<Sprite>();
    sprite.texture = texture;
    sprite.rect = {0, 0, texture.width, texture.height};
    return sprite;
}

/// A screen of 80 × 40 pixels drawn offscreen. An orthographic camera of size 1 shows 4 × 2 metres of it,
/// 20 pixels to the metre, and clears to blue.
class SdlBackEndTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Screen() = {80, 40};
        std::string why;
        if (!(m_backEnd = Testing::OpenBackEnd(why)))
            GTEST_SKIP() << Testing::kNoGlContext << why;
    }

    static Camera& MakeCamera() {
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().SetPosition({0, 0, -5});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 1;
        camera.backgroundColor = {0, 0, 1, 1};
        return camera;
    }

    static SpriteRenderer& MakeSprite(Sprite& sprite, Vector3 position) {
        SceneObject& object = SceneObject::Create("Sprite");
        object.GetTransform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        return renderer;
    }

    void DrawOneFrame() {
        m_backEnd->BeginFrame();
        Loop::Step();
        m_backEnd->Present();
    }

    /// From the bottom left of the screen.
    static Rgb ScreenPixel(int32_t x, int32_t y) {
        const Bytes pixel = ReadScreenPixels(x, y, 1, 1);
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::unique_ptr<SdlBackEnd> m_backEnd;
};

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

TEST_F(SdlBackEndTest, ASpriteAndAnImageAndATextOnACanvasAreDrawnWhereTheyStand) {
    const auto font = Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_NE(font, nullptr);
    MakeCamera();
    // A metre by half a metre at the centre: pixels 30 to 50 across and 15 to 25 up.
    MakeSprite(SpriteOver(SolidTexture(100, 50, kRed)), {0, 0, 0});

    SceneObject& canvasObject = SceneObject::CreateWith<RectTransform>("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.Refresh();
    const auto place = [&](const char* name, Vector2 anchor, Vector2 size) -> SceneObject& {
        SceneObject& object = SceneObject::CreateWith<RectTransform>(name);
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetParent(canvasObject.GetTransform(), Transform::Keep::LocalPlacement);
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetPivot(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition({0, 0});
        return object;
    };
    // 20 × 10 pixels in the bottom left corner.
    place("Image", {0, 0}, {20, 10}).AddComponent<Image>().color = {0, 1, 0, 1};
    // A white square glyph in the top right corner.
    Text& text = place("Text", {1, 1}, {30, 20}).AddComponent<Text>();
    text.font = font.get();
    text.fontSize = 16;
    text.text = "■";
    text.alignment = TextAnchor::MiddleCenter;

    DrawOneFrame();
    EXPECT_EQ(ScreenPixel(40, 20), kRed);
    EXPECT_EQ(ScreenPixel(31, 16), kRed);
    EXPECT_EQ(ScreenPixel(28, 20), kBlue);
    EXPECT_EQ(ScreenPixel(40, 27), kBlue);
    EXPECT_EQ(ScreenPixel(5, 5), kGreen);
    EXPECT_EQ(ScreenPixel(22, 5), kBlue);
    EXPECT_EQ(ScreenPixel(5, 30), kBlue);

    // The glyph's quad, from its layout, is in pixels from the text's pivot at the top right corner.
    const std::vector<TextVertex>& verts = text.CurrentLayout().Verts();
    ASSERT_GE(verts.size(), 4U);
    const Vector2 centre = (verts[0].position + verts[2].position) * 0.5f + Vector2(80, 40);
    EXPECT_GT(centre.x, 50);
    EXPECT_GT(centre.y, 20);
    const Rgb glyph = ScreenPixel(static_cast<int32_t>(centre.x), static_cast<int32_t>(centre.y));
    EXPECT_GT(glyph.r, 200);
    EXPECT_GT(glyph.g, 200);
    EXPECT_EQ(ScreenPixel(50, 39), kBlue);

    // The last frame stays readable after it was shown, drawn with several samples a pixel or one.
    m_backEnd->Present();
    EXPECT_EQ(ScreenPixel(40, 20), kRed);
    Settings().antiAliasing = 0;
    DrawOneFrame();
    EXPECT_EQ(ScreenPixel(40, 20), kRed);
    EXPECT_EQ(ScreenPixel(5, 5), kGreen);
    EXPECT_EQ(ScreenPixel(28, 20), kBlue);
}

// Four metres by one, standing on the centre line: the upper half of the picture.
TEST_F(SdlBackEndTest, ACameraThatDrawsIntoATextureFillsItsPixelsFromTheTopRow) {
    Camera& camera = MakeCamera();
    camera.backgroundColor = {1, 0, 0, 1};
    Texture& target = Object::Create<Texture>();
    target.width = 8;
    target.height = 4;
    camera.targetTexture = target;
    MakeSprite(SpriteOver(SolidTexture(400, 100, kGreen)), {0, 0.5f, 0});

    DrawOneFrame();
    ASSERT_EQ(target.pixels.size(), 8U * 4 * 4);
    const auto pixel = [&](int32_t x, int32_t row) {
        const uint8_t* at = &target.pixels[(static_cast<size_t>(row) * 8 + x) * 4];
        return Rgb{at[0], at[1], at[2]};
    };
    for (const int32_t x : {0, 4, 7}) {
        EXPECT_EQ(pixel(x, 0), kGreen) << x;
        EXPECT_EQ(pixel(x, 1), kGreen) << x;
        EXPECT_EQ(pixel(x, 2), kRed) << x;
        EXPECT_EQ(pixel(x, 3), kRed) << x;
    }
}

// Offscreen the screen may be drawn only when it is read; what is read is still the frame as it was handed
// over, whatever became of its textures since, and a camera's texture is filled at once, for the frames
// that draw with it.
TEST_F(SdlBackEndTest, AReadAfterTheFrameShowsTheFrameAsItWasDrawn) {
    Camera& screenCamera = MakeCamera();
    screenCamera.depth = 1;
    Camera& textureCamera = MakeCamera();
    textureCamera.backgroundColor = {0, 1, 0, 1};
    Texture& target = Object::Create<Texture>();
    target.width = 8;
    target.height = 4;
    textureCamera.targetTexture = target;
    textureCamera.cullingMask = 0;
    // A metre by half a metre at the centre; the camera's green picture, 1.6 by 0.8 metres, at the left.
    Texture& red = SolidTexture(100, 50, kRed);
    SpriteRenderer& shown = MakeSprite(SpriteOver(red), {0, 0, 0});
    MakeSprite(SpriteOver(target), {-1.5f, 0, 0}).Owner().GetTransform().SetLocalScale({20, 20, 1});

    DrawOneFrame();
    ASSERT_EQ(target.pixels.size(), 8U * 4 * 4);
    EXPECT_EQ((Rgb{target.pixels[0], target.pixels[1], target.pixels[2]}), kGreen);
    std::fill(red.pixels.begin(), red.pixels.end(), uint8_t{255});
    ++red.revision;
    shown.Owner().DestroyNow();
    red.DestroyNow();
    Object::FreeDestroyed();

    EXPECT_EQ(ScreenPixel(40, 20), kRed);
    EXPECT_EQ(ScreenPixel(10, 20), kGreen);
    EXPECT_EQ(ScreenPixel(70, 20), kBlue);

    // The next frame draws without them.
    DrawOneFrame();
    EXPECT_EQ(ScreenPixel(40, 20), kBlue);
    EXPECT_EQ(ScreenPixel(10, 20), kGreen);
}

// The window is made larger: the screen takes its size, and the next frame fills all of it.
TEST_F(SdlBackEndTest, AResizedWindowIsTheScreensNewSize) {
    MakeCamera();
    DrawOneFrame();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 120, 60);
    DrawOneFrame();
    EXPECT_EQ(Screen().width, 120);
    EXPECT_EQ(Screen().height, 60);
    EXPECT_EQ(ScreenPixel(119, 59), kBlue);
    EXPECT_EQ(ScreenPixel(0, 0), kBlue);
}

// Asked to draw offscreen, the back end does so whatever video driver the environment names.
class SdlBackEndOffscreenTest : public Testing::EngineTest {};

TEST_F(SdlBackEndOffscreenTest, HeadlessIsOffscreenWhateverTheEnvironmentNames) {
    Screen() = {80, 40};
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::unique_ptr<SdlBackEnd> backEnd;
    std::string failure;
    try {
        backEnd = std::make_unique<SdlBackEnd>(BackEndOptions{.headless = true, .mute = true});
    } catch (const std::exception& error) {
        failure = error.what();
    }
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(backEnd) << failure;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
}

struct PauseListener final : Component {
    void OnApplicationPause(bool isPause) override { notices.push_back(isPause); }
    std::vector<bool> notices;
};

void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&event);
}

// The window is 80 × 40 points of one pixel each; its y runs down from the top.
TEST_F(SdlBackEndTest, TheWindowsEventsBecomeFingersPausesAndTheQuit) {
    const PauseListener& listener = SceneObject::Create("Listener").AddComponent<PauseListener>();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 5;
    SDL_PushEvent(&press);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    m_backEnd->BeginFrame();
    ASSERT_EQ(Input().touches.size(), 1U);
    EXPECT_EQ(Input().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input().touches[0].position, glm::vec2(10, 35));
    EXPECT_EQ(listener.notices, std::vector<bool>{true});

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    m_backEnd->BeginFrame();
    EXPECT_EQ(listener.notices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Loop::IsQuitRequested());

    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    m_backEnd->BeginFrame();
    EXPECT_TRUE(Loop::IsQuitRequested());
}

void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
}

// Escape, Backspace and a keyboard's back key are the phone's back key, each press in the frame that took
// it; a held key's repeats, a bare letter and the shortcuts of a modifier are nothing. Ctrl+Q, Alt+F4 and
// the window's own close close it, once, by what the program asked for.
TEST_F(SdlBackEndTest, KeysBecomeThePhonesBackKeyAndTheQuitKeysCloseTheWindowOnce) {
    int closes = 0;
    m_backEnd.reset();
    m_backEnd = std::make_unique<SdlBackEnd>(
        BackEndOptions{.headless = true, .mute = true, .onClose = [&closes] { ++closes; }});
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK})
        PushKey(key);
    m_backEnd->BeginFrame();
    EXPECT_EQ(Input().keysDown, std::vector<KeyCode>(3, KeyCode::Escape));
    EXPECT_TRUE(Input().GetKeyDown(KeyCode::Escape));

    PushKey(SDLK_ESCAPE, KMOD_NONE, 1);
    PushKey(SDLK_q);
    PushKey(SDLK_ESCAPE, KMOD_LALT);
    PushKey(SDLK_BACKSPACE, KMOD_LCTRL);
    PushKey(SDLK_q, KMOD_LCTRL | KMOD_LALT);
    PushKey(SDLK_F4);
    PushKey(SDLK_F4, KMOD_RCTRL | KMOD_LALT);
    m_backEnd->BeginFrame();
    EXPECT_FALSE(Input().GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(closes, 0);

    PushKey(SDLK_q, KMOD_RCTRL);
    m_backEnd->BeginFrame();
    EXPECT_EQ(closes, 1);
    PushKey(SDLK_F4, KMOD_RALT);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    m_backEnd->BeginFrame();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Loop::IsQuitRequested());
}

// Each of the ways to close the window, on a window of its own.
TEST_F(SdlBackEndTest, AltF4AndTheSystemsQuitCloseTheWindowToo) {
    const std::function<void()> closings[] = {
        [] { PushKey(SDLK_F4, KMOD_LALT); },
        [] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        },
    };
    for (const auto& close : closings) {
        int closes = 0;
        m_backEnd.reset();
        m_backEnd = std::make_unique<SdlBackEnd>(
            BackEndOptions{.headless = true, .mute = true, .onClose = [&closes] { ++closes; }});
        close();
        m_backEnd->BeginFrame();
        EXPECT_EQ(closes, 1);
    }
}

// Another program may destroy the window outright (xdotool windowclose does); the window is unmapped on its
// way out, which SDL tells as a minimising. The game hears the close alone: no trip to the background, whose
// steps would run on a game that is quitting. Needs an X display; a window manager may be there or not.
TEST_F(SdlBackEndTest, AWindowThatAnotherProgramDestroysIsClosedWithoutAPause) {
    const char* display = std::getenv("DISPLAY");
    if (!display || *display == '\0')
        GTEST_SKIP() << "No X display to open a window on";
    const PauseListener& listener = SceneObject::Create("Listener").AddComponent<PauseListener>();
    int closes = 0;
    m_backEnd.reset();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string savedDriver = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    try {
        m_backEnd = std::make_unique<SdlBackEnd>(
            BackEndOptions{.mute = true, .title = "Doomed", .onClose = [&closes] { ++closes; }});
    } catch (const std::exception& error) {
        savedDriver.empty() ? unsetenv("SDL_VIDEODRIVER") : setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
        GTEST_SKIP() << "No X window: " << error.what();
    }
    savedDriver.empty() ? unsetenv("SDL_VIDEODRIVER") : setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    // The back end draws with a context of its window's.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    for (int frame = 0; frame < 10; ++frame)
        DrawOneFrame();

    // As another program does, on a connection of its own.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, info.info.x11.window);
    XCloseDisplay(other);
    for (int frame = 0; frame < 300 && closes == 0; ++frame) {
        DrawOneFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(listener.notices, std::vector<bool>{});
}

/// The sound device on SDL's disk driver, which writes what would be heard into a file as fast as it is fed,
/// rather than at the pace of a speaker.
class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        m_audio = SdlAudio::Open();
        unsetenv("SDL_AUDIODRIVER");
        if (!m_audio)
            GTEST_SKIP() << "SDL's disk audio driver is missing from this build";
    }

    /// A tenth of a second of one value, in one channel.
    static AudioClip& SteadyClip(int16_t value) {
        AudioClip& clip = Object::Create<AudioClip>();
        clip.frequency = SdlAudio::kFrequency;
        clip.data.assign(4410, value);
        return clip;
    }

    /// The driver needs no more than a moment for a tenth of a second.
    void PlayToTheEnd(const AudioClip& clip, float volume) {
        const AudioDevice::Voice voice = m_audio->Play(clip, volume, false);
        ASSERT_NE(voice, 0U);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_audio->IsPlaying(voice) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        EXPECT_FALSE(m_audio->IsPlaying(voice));
    }

    /// The 16-bit samples that were not silence, once the device is closed.
    std::vector<int16_t> Heard() {
        m_audio.reset();
        std::ifstream heard(m_file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(heard), {}};
        std::vector<int16_t> samples;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            int16_t sample = 0;
            std::memcpy(&sample, &bytes[i], 2);
            if (sample != 0)
                samples.push_back(sample);
        }
        return samples;
    }

    Testing::TempFolder m_folder;
    std::string m_file = m_folder.Path() + "/heard.raw";
    std::unique_ptr<SdlAudio> m_audio;
};

// 16-bit stereo: the clip's value, at full volume, in both channels, for each of its samples. The mixer may
// round the last few by one.
TEST_F(SdlAudioTest, WhatIsPlayedReachesTheDiskDriversFile) {
    PlayToTheEnd(SteadyClip(12000), 1);
    const std::vector<int16_t> heard = Heard();
    EXPECT_EQ(heard.size(), 4410U * 2);
    for (const int16_t sample : heard)
        EXPECT_NEAR(sample, 12000, 1);
}

// The second voice gets the channel that the first, louder one had, and is heard at its own volume from its
// first sample on: a quarter of 12000.
TEST_F(SdlAudioTest, AVoiceIsHeardAtItsOwnVolumeFromItsFirstSample) {
    PlayToTheEnd(SteadyClip(12000), 1);
    PlayToTheEnd(SteadyClip(12000), 0.25f);
    const std::vector<int16_t> heard = Heard();
    ASSERT_EQ(heard.size(), 4410U * 2 * 2);
    for (size_t i = 4410 * 2; i < heard.size(); ++i)
        ASSERT_NEAR(heard[i], 3000, 1) << "sample " << i;
}

}  // namespace
}  // namespace Zorlo::Engine::Sdl
