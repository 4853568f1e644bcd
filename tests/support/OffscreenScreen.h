/// A screen of 80 × 40 pixels drawn offscreen by the real renderer, one sample a pixel, for the tests of what
/// it draws. An orthographic camera of size 1 looks at the plane z = 0 from in front: it shows 4 × 2 metres,
/// 20 pixels to the metre, centred on the origin, and clears to blue. A fixture may ask for another size; the
/// camera then shows 2 metres of its height.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "support/Fixtures.h"

namespace Zorlo::Engine {
class Camera;
namespace Sdl {
class SdlBackEnd;
}
}  // namespace Zorlo::Engine

namespace Zorlo::Testing {

/// The real back end, drawing offscreen unless asked for a window, without sound; null where this build or
/// machine cannot make its OpenGL ES 3 context, with the reason in `why`. A test skips then:
///
///     if (!(m_backEnd = OpenBackEnd(why)))
///         GTEST_SKIP() << kNoGlContext << why;
std::unique_ptr<Engine::Sdl::SdlBackEnd> OpenBackEnd(std::string& why, bool offscreen = true,
                                                     std::string title = "Zorlo");
inline constexpr std::string_view kNoGlContext =
    "No offscreen OpenGL ES 3 context in this build or machine: ";

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& rgb, std::ostream* out);

class OffscreenScreenTest : public EngineTest {
protected:
    OffscreenScreenTest();
    OffscreenScreenTest(int32_t width, int32_t height);
    ~OffscreenScreenTest() override;

    /// Skips the test where this build or machine has no offscreen OpenGL ES 3 context.
    void SetUp() override;
    void DrawOneFrame();
    /// From the bottom left of the screen.
    static Rgb ScreenPixel(int32_t x, int32_t y);
    /// Each channel within `tolerance` of the expected one.
    static void ExpectNear(Rgb actual, Rgb expected, int tolerance = 2);

    int32_t m_width = 80;
    int32_t m_height = 40;
    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_backEnd;
    Engine::Camera* m_camera = nullptr;
};

}  // namespace Zorlo::Testing
