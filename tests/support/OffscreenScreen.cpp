/*
 * Opens the SDL back end and builds a fixture that draws the engine's frames with it and reads
 * single pixels back. SetUp makes the back end and the camera, and DrawOneFrame needs both: it
 * runs one step of the engine's loop between the back end's BeginFrame and Present. Where no back
 * end can be made, SetUp skips the test before it creates the camera.
 */
#include "support/OffscreenScreen.h"

#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlBackEnd.h"

namespace Zorlo::Testing {

void PrintTo(const Rgb& rgb, std::ostream* out) {
    *out << "(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
}

std::unique_ptr<Engine::Sdl::SdlBackEnd> OpenBackEnd(std::string& why, bool offscreen, std::string title) {
    try {
        return std::make_unique<Engine::Sdl::SdlBackEnd>(
            Engine::Sdl::BackEndOptions{.headless = offscreen, .mute = true, .title = std::move(title)});
    } catch (const std::exception& error) {
        why = error.what();
        return nullptr;
    }
}

// Defined here, where SdlBackEnd is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
OffscreenScreenTest::OffscreenScreenTest() = default;
OffscreenScreenTest::OffscreenScreenTest(int32_t width, int32_t height) : m_width(width), m_height(height) {}
OffscreenScreenTest::~OffscreenScreenTest() = default;

void OffscreenScreenTest::SetUp() {
    using namespace Engine;
    Screen() = {m_width, m_height};
    Settings().antiAliasing = 0;
    std::string why;
    if (!(m_backEnd = OpenBackEnd(why)))
        GTEST_SKIP() << kNoGlContext << why;
    SceneObject& object = SceneObject::Create("Camera");
    object.GetTransform().SetPosition({0, 0, -5});
    m_camera = &object.AddComponent<Camera>();
    m_camera->orthographic = true;
    // Half the height shown, so y runs from -1 to 1. On 40 pixels, a point at y = 0.5 lies 1.5 ×
    // 20 = 30 pixels above the bottom.
    m_camera->orthographicSize = 1;
    m_camera->backgroundColor = {0, 0, 1, 1};
}

void OffscreenScreenTest::DrawOneFrame() {
    m_backEnd->BeginFrame();
    Engine::Loop::Step();
    m_backEnd->Present();
}

Rgb OffscreenScreenTest::ScreenPixel(int32_t x, int32_t y) {
    const Bytes pixel = Engine::ReadScreenPixels(x, y, 1, 1);
    // Widened from bytes to int, so that a failed check prints numbers instead of characters.
    return {pixel[0], pixel[1], pixel[2]};
}

void OffscreenScreenTest::ExpectNear(Rgb actual, Rgb expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual.r;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual.g;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual.b;
}

}  // namespace Zorlo::Testing
