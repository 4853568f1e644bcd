// How the device draws the looks of the interface: a disabled button and the grey material turn a coloured
// picture grey, keeping its brightness; a pressed button darkens what is on it and draws it larger; a shadow
// and an outline draw a text again behind itself in their colour.
#include "engine/base/Object.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "support/OffscreenScreen.h"

namespace Zorlo::Engine {
namespace {

using Testing::Rgb;

/// Orange, (200, 100, 30), whose mean is 110.
constexpr uint8_t kOrange[] = {200, 100, 30, 255};
constexpr int kOrangeMean = 110;

class GlRendererLooksTest : public Testing::OffscreenScreenTest {
protected:
    GlRendererLooksTest() {
        Texture& texture = Object::Create<Texture>();
        texture.width = 2;
        texture.height = 2;
        for (int pixel = 0; pixel < 4; ++pixel)
            texture.pixels.insert(texture.pixels.end(), std::begin(kOrange), std::end(kOrange));
        m_sprite = &Object::Create<Sprite>();
        m_sprite->texture = texture;
        m_sprite->rect = {0, 0, 2, 2};
    }

    void SetUp() override {
        OffscreenScreenTest::SetUp();
        if (IsSkipped())
            return;
        SceneObject& canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>().Refresh();
        m_canvas = &canvas.GetTransform();
        m_input = &SceneObject::Create("Events").AddComponent<PointerInput>();
    }

    /// An orange image of that size, centred that far from the screen's middle.
    Image& Picture(const char* name, Transform& parent, Vector2 at, Vector2 size) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>(name);
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetParent(parent, Transform::Keep::LocalPlacement);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        Image& image = object.AddComponent<Image>();
        image.sprite = *m_sprite;
        return image;
    }

    Sprite* m_sprite = nullptr;
    Transform* m_canvas = nullptr;
    PointerInput* m_input = nullptr;
};

// Three orange boxes of 20 x 20 pixels: on a button at rest, on a disabled button, and with the grey
// material.
TEST_F(GlRendererLooksTest, ADisabledButtonAndTheGreyMaterialDrawTheirPicturesGrey) {
    Picture("Rest", *m_canvas, {-25, 0}, {20, 20}).Owner().AddComponent<Button>();
    Image& disabled = Picture("Disabled", *m_canvas, {0, 0}, {20, 20});
    Button& off = disabled.Owner().AddComponent<Button>();
    off.SetEnabled(false);
    Material& grey = Object::Create<Material>();
    grey.shader = Material::kInterfaceGreyShader;
    Picture("Grey", *m_canvas, {25, 0}, {20, 20}).material = grey;

    DrawOneFrame();
    ExpectNear(ScreenPixel(15, 20), {200, 100, 30});
    const int dimmed = static_cast<int>(kOrangeMean * off.disabledColor.r + 0.5f);
    ExpectNear(ScreenPixel(40, 20), {dimmed, dimmed, dimmed});
    ExpectNear(ScreenPixel(65, 20), {kOrangeMean, kOrangeMean, kOrangeMean});

    // Switched on, the button draws its picture as it is.
    off.SetEnabled(true);
    DrawOneFrame();
    ExpectNear(ScreenPixel(40, 20), {200, 100, 30});
}

// A box of 20 x 20 pixels on a button with a smaller box on it: held, both are darker and the button spreads
// a pixel past each of its edges for each 10 %.
TEST_F(GlRendererLooksTest, APressedButtonDrawsWhatIsOnItDarkerAndLarger) {
    Image& face = Picture("Button", *m_canvas, {0, 0}, {20, 20});
    Button& button = face.Owner().AddComponent<Button>();
    button.pressedScale = 1.2f;
    Picture("Inner", face.GetTransform(), {0, 0}, {4, 4});
    // Just outside the button's left edge at rest, and inside once it is 20 % larger.
    const Rgb background{0, 0, 255};
    DrawOneFrame();
    ExpectNear(ScreenPixel(29, 20), background);
    ExpectNear(ScreenPixel(35, 20), {200, 100, 30});

    m_input->Feed({0, TouchPhase::Began, {40, 20}});
    DrawOneFrame();
    const auto dark = [&](int channel) { return static_cast<int>(channel * button.pressedColor.r + 0.5f); };
    ExpectNear(ScreenPixel(29, 20), {dark(200), dark(100), dark(30)});
    ExpectNear(ScreenPixel(40, 20), {dark(200), dark(100), dark(30)});

    m_input->Feed({0, TouchPhase::Ended, {40, 20}});
    DrawOneFrame();
    ExpectNear(ScreenPixel(29, 20), background);
    ExpectNear(ScreenPixel(40, 20), {200, 100, 30});
}

// A mask that clips what is on the button grows with it, so that a pressed button is not cut back to its size
// at rest.
TEST_F(GlRendererLooksTest, AMaskOnAPressedButtonGrowsWithIt) {
    Image& face = Picture("Button", *m_canvas, {0, 0}, {20, 20});
    face.Owner().AddComponent<RectMask>();
    Button& button = face.Owner().AddComponent<Button>();
    button.pressedScale = 1.2f;
    m_input->Feed({0, TouchPhase::Began, {40, 20}});
    DrawOneFrame();
    const auto dark = [&](int channel) { return static_cast<int>(channel * button.pressedColor.r + 0.5f); };
    ExpectNear(ScreenPixel(29, 20), {dark(200), dark(100), dark(30)});
    ExpectNear(ScreenPixel(51, 20), {dark(200), dark(100), dark(30)});
}

// A white letter on the blue screen, with a green shadow 4 pixels to its right and below, then a green
// outline 4 pixels out on each diagonal.
TEST_F(GlRendererLooksTest, AShadowAndAnOutlineDrawTheTextAgainBehindIt) {
    const auto font = Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_NE(font, nullptr);
    SceneObject& object = SceneObject::CreateWith<RectTransform>("Label");
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetParent(*m_canvas, Transform::Keep::LocalPlacement);
    rect.SetSizeDelta({40, 40});
    Text& text = object.AddComponent<Text>();
    text.font = font.get();
    text.fontSize = 24;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1, 1, 1, 1};
    text.text = "I";
    const auto greenPixels = [] {
        const Bytes pixels = ReadScreenPixels(0, 0, 80, 40);
        int count = 0;
        int leftmost = 80;
        int rightmost = -1;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 80; ++x) {
                const uint8_t* pixel = &pixels[static_cast<size_t>((y * 80 + x) * 4)];
                if (pixel[1] > 150 && pixel[0] < 100) {
                    ++count;
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        return std::tuple{count, leftmost, rightmost};
    };
    DrawOneFrame();
    EXPECT_EQ(std::get<0>(greenPixels()), 0);

    Shadow& shadow = object.AddComponent<Shadow>();
    shadow.effectColor = {0, 1, 0, 1};
    shadow.effectDistance = {4, -4};
    DrawOneFrame();
    const auto [shadowed, shadowLeft, shadowRight] = greenPixels();
    EXPECT_GT(shadowed, 10);
    // The letter covers its own shadow's left part; what shows lies right of the middle.
    EXPECT_GE(shadowLeft, 40);

    shadow.SetEnabled(false);
    Outline& outline = object.AddComponent<Outline>();
    outline.effectColor = {0, 1, 0, 1};
    outline.effectDistance = {4, -4};
    DrawOneFrame();
    const auto [outlined, outlineLeft, outlineRight] = greenPixels();
    EXPECT_GT(outlined, shadowed);
    EXPECT_LT(outlineLeft, 40);
    EXPECT_GE(outlineRight, 40);
}

}  // namespace
}  // namespace Zorlo::Engine
