/*
 * Renders the frame rate label for real and judges it by counting green pixels. SetUp opens an
 * offscreen back end, packages a font and starts the assets; each test then makes a reporter, sets
 * the rate and draws one frame. The counts rely on a background that is not green and on a label
 * rectangle that starts in the top left corner.
 */
#include <chrono>
#include <cstdlib>

#include "assets/AssetsFixture.h"
#include "engine/Loop.h"
#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PngWriter.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlBackEnd.h"
#include "framework/devtools/GamePref.h"
#include "net/debug/UdpCollector.h"
#include "support/OffscreenScreen.h"
#include "ui/TextExt.h"

namespace Zorlo::DevTools {
namespace {

using namespace Engine;

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 120;
// The font is read from the machine that runs the tests, so it has to be installed at this path.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// The reporter on a real offscreen screen, with the game's shared font in a packaged bundle. With
/// ZORLO_PICTURES naming a folder, each picture is left there as NAME.png, for a person to look at.
class GamePrefPictureTest : public Testing::AssetsFixture {
protected:
    void SetUp() override {
        // The size is set before the back end opens, and Draw reads back exactly this many pixels.
        Screen() = {kWidth, kHeight};
        Settings().antiAliasing = 0;
        std::string why;
        // A skip in SetUp also keeps the test body from running, so the body may count on a back
        // end being there.
        if (!(m_backEnd = Testing::OpenBackEnd(why)))
            GTEST_SKIP() << Testing::kNoGlContext << why;
        Clock().SetStep(std::chrono::milliseconds(16));
        auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
        // Plain blue has no green in it, so CountGreen never counts the background.
        camera.backgroundColor = {0, 0, 1, 1};
        // The bundle must be written before Start, so that the font is there when the reporter
        // asks for it.
        Package("ui.asset",
                {{std::string(UI::TextExt::kFontPath), std::string(AsText(Files::Read(kFontFile)))}});
        Start();
    }

    GamePref& Reporter() {
        SceneObject& object = SceneObject::Create("pref");
        // The component is added to an inactive object, so it does not wake until the address and
        // port are set.
        object.SetActive(false);
        GamePref& pref = object.AddComponent<GamePref>();
        pref.Ip = "127.0.0.1";
        pref.Port = m_collector.Port();
        object.SetActive(true);
        return pref;
    }

    /// The pixels of one frame, top row first.
    Bytes Draw(const std::string& name) {
        m_backEnd->BeginFrame();
        Loop::Step();
        m_backEnd->Present();
        // The pixels are read back only once the whole frame has been drawn.
        Bytes pixels = ReadScreenPixels(0, 0, kWidth, kHeight);
        if (const char* folder = std::getenv("ZORLO_PICTURES"))
            Files::Replace(std::string(folder) + "/" + name + ".png", WritePng(kWidth, kHeight, pixels));
        return pixels;
    }

    struct GreenPixels {
        int inside = 0;
        int outside = 0;
    };
    /// Pixels more green than anything else, inside and outside the label's rectangle at the top left.
    static GreenPixels CountGreen(const Bytes& pixels) {
        GreenPixels green;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                // Four bytes make a pixel and rows follow each other from the top: x 10, y 2
                // starts at byte (2 * 320 + 10) * 4 = 2600.
                const uint8_t* pixel = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
                // Green must reach 96 and exceed both red and blue. White, with all three equal,
                // is therefore not counted, nor are the faint edges of a glyph.
                if (pixel[1] < 96 || pixel[1] <= pixel[0] || pixel[1] <= pixel[2])
                    continue;
                const bool inLabel = x < GamePref::kLabelWidth && y < GamePref::kLabelHeight;
                ++(inLabel ? green.inside : green.outside);
            }
        }
        return green;
    }

    std::unique_ptr<Sdl::SdlBackEnd> m_backEnd;
    Testing::UdpCollector m_collector;
};

TEST_F(GamePrefPictureTest, TheFrameRateIsAGreenLabelAtTheTopLeft) {
    const GamePref& pref = Reporter();
    // The rate is a static field, set by hand here and still unchanged when the single frame is
    // drawn.
    GamePref::Fps = 7;
    const GreenPixels oneDigit = CountGreen(Draw("FpsOneDigit"));
    EXPECT_GT(oneDigit.inside, 10);
    EXPECT_EQ(oneDigit.outside, 0);

    GamePref::Fps = 88888;
    const GreenPixels fiveDigits = CountGreen(Draw("FpsFiveDigits"));
    EXPECT_EQ(fiveDigits.outside, 0);
    // Five wide digits must leave more than three times the pixels of one narrow 7, which a label
    // cut off after a few digits would not.
    EXPECT_GT(fiveDigits.inside, oneDigit.inside * 3);
    const auto* label = pref.Owner().Child(0).Child(0).GetComponent<UI::TextExt>().Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "88888");
}

}  // namespace
}  // namespace Zorlo::DevTools
