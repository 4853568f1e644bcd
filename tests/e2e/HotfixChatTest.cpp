// The packed sample's chat window, drawn by the real renderer offscreen: the login window's Chat button
// opens it, its chat line shows Chinese text, two emoji of the sample's atlas and a map link after a pin, and
// a tap on the link, through the engine's pointer input, tells the window the link's cell; below it the small
// widgets show, the marquee's line clipped to its mask. With ZORLO_PICTURES naming a folder, the test leaves
// its pictures there.
#include <glm/geometric.hpp>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/graphics/PngWriter.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/sdl/SdlBackEnd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/app/GameEngineComponent.h"
#include "support/OffscreenScreen.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "ui/emoji/InlineText.h"
#include "ui/widgets/RadarChart.h"
#include "ui/widgets/UIAutoScrollText.h"

namespace Zorlo {
namespace {

using Testing::Control;
using Testing::IsLoginWindowShown;
using Testing::IsWindowShown;
using Testing::kChatWindow;
using Testing::TextOf;

struct Rgb {
    int r, g, b;
};

class HotfixChatTest : public Testing::SampleClientTest {
protected:
    HotfixChatTest() { Engine::Settings().antiAliasing = 0; }

    void SetUp() override {
        std::string why;
        if (!(m_backEnd = Testing::OpenBackEnd(why)))
            GTEST_SKIP() << Testing::kNoGlContext << why;
    }

    bool StepFramesUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 3000 && !done(); ++frame)
            DrawFrame();
        return done();
    }

    void DrawFrame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            m_backEnd->BeginFrame();
            StepFrames();
            m_backEnd->Present();
        }
    }

    static Rgb PixelAt(Engine::Vector2 point) {
        const Bytes pixel =
            Engine::ReadScreenPixels(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y), 1, 1);
        return {pixel[0], pixel[1], pixel[2]};
    }

    /// The screen point over a point of a rectangle: the inverse of the canvas's mapping, which is affine.
    static Engine::Vector2 ScreenPointOf(const Engine::Transform& rect, Engine::Vector2 local) {
        const Engine::Canvas& canvas = *Engine::Canvas::Of(rect);
        const Engine::Vector2 origin = canvas.ScreenToLocal(rect, {0, 0});
        const Engine::Vector2 x = canvas.ScreenToLocal(rect, {1, 0}) - origin;
        const Engine::Vector2 y = canvas.ScreenToLocal(rect, {0, 1}) - origin;
        const Engine::Vector2 to = local - origin;
        const float determinant = x.x * y.y - y.x * x.y;
        return {(to.x * y.y - y.x * to.y) / determinant, (x.x * to.y - to.x * x.y) / determinant};
    }

    static void SaveScreenshot(const std::string& name) {
        const char* folder = std::getenv("ZORLO_PICTURES");
        if (!folder)
            return;
        const Engine::ScreenSize screen = Engine::Screen();
        const Bytes pixels = Engine::ReadScreenPixels(0, 0, screen.width, screen.height);
        Files::Replace(std::filesystem::path(folder) / name,
                       Engine::WritePng(screen.width, screen.height, pixels));
    }

    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_backEnd;
};

TEST_F(HotfixChatTest, TheChatLineShowsItsEmojiAndATapOnItsLinkTellsTheCell) {
    GameEngineComponent::Boot();
    ASSERT_TRUE(StepFramesUntil(&IsLoginWindowShown));
    Testing::Tap(Testing::kLoginWindow, "Chat");
    ASSERT_TRUE(StepFramesUntil([] { return IsWindowShown(kChatWindow); }));
    // The text lays itself out as it is drawn, and its sprites follow after the next frame's updates.
    DrawFrame(3);

    const Handle<EmojiUI::InlineText> line =
        Control(kChatWindow, "ChatLine")->Owner().GetComponent<EmojiUI::InlineText>();
    ASSERT_TRUE(line);
    // Nothing in it is a listed word, so the filter handed it on as it was typed.
    EXPECT_EQ(line->text, "大家到123,45集合[1#EmojiB_01]出发[1#EmojiB_02]");
    EXPECT_THAT(line->OutputText(), testing::StartsWith("大家到111"));
    EXPECT_THAT(line->OutputText(), testing::HasSubstr("<color=#ffe050>(123,45)</color>集合111"));
    ASSERT_EQ(line->PopEmojiData().size(), 3U);

    // The pin is red and the face yellow, where the text left room for them.
    const auto middleOf = [&](size_t emoji) {
        const EmojiUI::QuadPositions& corners = line->PopEmojiData()[emoji]->pos();
        return ScreenPointOf(line->GetTransform(), Engine::Vector2(corners[0] + corners[2]) * 0.5f);
    };
    const Rgb pin = PixelAt(middleOf(0) + Engine::Vector2(0, 8));
    EXPECT_GT(pin.r, 180);
    EXPECT_LT(pin.g, 110);
    const Rgb face = PixelAt(middleOf(1) + Engine::Vector2(0, -12));
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 160);
    EXPECT_LT(face.b, 120);
    SaveScreenshot("chat-window.png");

    ASSERT_EQ(line->HrefInfos().size(), 1U);
    ASSERT_EQ(line->HrefInfos()[0].boxes.size(), 1U);
    const Engine::Rect box = line->HrefInfos()[0].boxes[0];
    Testing::TapAt(ScreenPointOf(line->GetTransform(), box.min + box.size * 0.5f));
    EXPECT_EQ(TextOf(kChatWindow, "Clicked"), "Go to (123, 45)");

    // The widgets below it: a marquee on its way in, a radar chart of six points, six dots on a ring.
    EXPECT_TRUE(Control(kChatWindow, "Marquee")->Owner().GetComponent<UI::UIAutoScrollText>()->isScrolling());
    EXPECT_EQ(Control(kChatWindow, "Radar")->Owner().GetComponent<UI::RadarChart>()->vertexes().size(), 6U);
    const Engine::Transform& ring = *Control(kChatWindow, "Ring");
    ASSERT_EQ(ring.ChildCount(), 6U);
    for (size_t i = 0; i < ring.ChildCount(); ++i)
        EXPECT_NEAR(glm::length(Engine::Vector2(ring.Child(i).LocalPosition())), 80, 0.01) << i;

    // Some seconds on, the marquee's line overhangs both edges of its mask and shows only inside it.
    DrawFrame(400);
    const auto& mask = static_cast<const Engine::RectTransform&>(*Control(kChatWindow, "Marquee"));
    const Engine::Vector2 low = ScreenPointOf(mask, mask.GetRect().min);
    const Engine::Vector2 high = ScreenPointOf(mask, mask.GetRect().Max());
    const auto lettered = [&](float left, float right) {
        const auto bottom = static_cast<int32_t>(low.y) + 6;
        const Bytes pixels =
            Engine::ReadScreenPixels(static_cast<int32_t>(left), bottom, static_cast<int32_t>(right - left),
                                     static_cast<int32_t>(high.y) - 6 - bottom);
        int count = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            count += pixels[i] > 180 && pixels[i + 1] > 150 && pixels[i + 2] < 170 ? 1 : 0;
        return count;
    };
    EXPECT_GT(lettered(low.x + 4, low.x + 150), 0);
    EXPECT_GT(lettered(high.x - 150, high.x - 4), 0);
    EXPECT_EQ(lettered(low.x - 150, low.x - 2), 0);
    EXPECT_EQ(lettered(high.x + 2, high.x + 150), 0);
    SaveScreenshot("chat-window-link.png");
}

}  // namespace
}  // namespace Zorlo
