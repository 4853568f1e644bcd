#include "engine/graphics/ScreenCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/OffscreenScreen.h"

namespace Zorlo::Engine {
namespace {

using Testing::Rgb;

class GlRendererClipTest : public Testing::OffscreenScreenTest {
protected:
    static RectTransform& Rect(const char* name, Transform& parent, Vector2 size) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>(name);
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetParent(parent, Transform::Keep::LocalPlacement);
        rect.SetSizeDelta(size);
        return rect;
    }

    /// How many pixels of the screen's rows from `bottom` to `top` are bright, inside the columns from `left`
    /// to `right` and outside them.
    static std::pair<int, int> BrightPixels(int left, int right, int bottom, int top) {
        const Bytes pixels = ReadScreenPixels(0, 0, 80, 40);
        std::pair<int, int> bright;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 80; ++x) {
                const uint8_t* pixel = &pixels[static_cast<size_t>((y * 80 + x) * 4)];
                if (pixel[0] < 200 || pixel[1] < 200)
                    continue;
                const bool inside = x >= left && x < right && y >= bottom && y < top;
                ++(inside ? bright.first : bright.second);
            }
        }
        return bright;
    }
};

// A line of text far wider than its mask; the mask, a grey box of 40 × 20 pixels at the centre of the
// 80 × 40 screen, takes up the columns 20 to 59 and the rows 10 to 29. A darker box with a mask of its own
// lies over the columns 40 to 59 and the rows 10 to 49.
TEST_F(GlRendererClipTest, AClippedTextDrawsNothingOutsideItsMask) {
    const auto font = Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_NE(font, nullptr);
    SceneObject& canvas = SceneObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>().Refresh();
    RectTransform& mask = Rect("Mask", canvas.GetTransform(), {40, 20});
    mask.Owner().AddComponent<Image>().color = {0.5f, 0.5f, 0.5f, 1};
    RectMask& clip = mask.Owner().AddComponent<RectMask>();
    Text& text = Rect("Line", mask, {40, 40}).Owner().AddComponent<Text>();
    text.font = font.get();
    text.fontSize = 30;
    text.alignment = TextAnchor::MiddleCenter;
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    text.verticalOverflow = VerticalWrapMode::Overflow;
    text.text = "MMMMMMMMMMMM";
    RectTransform& inner = Rect("Inner", mask, {20, 40});
    inner.SetAnchoredPosition({10, 10});
    inner.Owner().AddComponent<RectMask>();
    inner.Owner().AddComponent<Image>().color = {0.25f, 0.25f, 0.25f, 1};

    DrawOneFrame();
    const auto [inside, outside] = BrightPixels(20, 60, 10, 30);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    // The inner box shows only where the two masks meet.
    ExpectNear(ScreenPixel(50, 35), {0, 0, 255});
    ExpectNear(ScreenPixel(50, 25), {64, 64, 64});
    ExpectNear(ScreenPixel(59, 29), {64, 64, 64});
    ExpectNear(ScreenPixel(60, 20), {0, 0, 255});

    // Without the mask the text runs out over the screen, and the camera still clears all of it.
    clip.SetEnabled(false);
    DrawOneFrame();
    EXPECT_GT(BrightPixels(20, 60, 10, 30).second, 200);
    ExpectNear(ScreenPixel(50, 35), {64, 64, 64});
    clip.SetEnabled(true);
    DrawOneFrame();
    EXPECT_EQ(BrightPixels(20, 60, 10, 30).second, 0);
}

}  // namespace
}  // namespace Zorlo::Engine
