/*
 * Checks the UI helpers on objects built by hand: colours, sprites with their fallbacks, greying,
 * click sounds, rich tags, the green frame and the alpha test behind a click. The fixture packages
 * a few small files, starts the assets and then loads the sound table that points to one of them.
 * Tests that provoke errors take them out of m_log, so later checks of the log see only their own.
 */
#include "assets/AssetsFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "support/RecordingAudio.h"
#include "support/Tables.h"
#include "ui/ImageRaycastFilter.h"
#include "ui/TextExt.h"
#include "ui/TextureE.h"
#include "ui/UIExtend.h"

namespace Zorlo::Testing {
namespace {

using Engine::SceneObject;
using testing::ElementsAre;
using testing::HasSubstr;

class UIExtendTest : public AssetsFixture {
protected:
    UIExtendTest() {
        // Each picture has its own size, so the width of a sprite tells which file it came from: 8
        // for hall, 6 for gate, 3 for btn_ok.
        Package("ui.asset", {{"Shaders/UI_Gray.mat", "{}"},
                             {"uisystem/BigTexture/hall.png", PngOf(8, 4)},
                             {"uisystem/BigTexture/gate.jpg", PngOf(6, 6)},
                             {"uisystem/common/atlas/btn_ok.png", PngOf(3, 2)},
                             {"sound/click.wav", WaveOf(800, 1)}});
        Start();
        LoadConfig(R"(CfgSoundList { Id: 101 AudioPath: "sound/click.wav" Volume: 100 })");
    }

    static SceneObject& Child(std::string name, SceneObject& parent) {
        SceneObject& child = SceneObject::CreateWith<Engine::RectTransform>(std::move(name));
        child.GetTransform().SetParent(parent.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        return child;
    }
};

TEST_F(UIExtendTest, ColoursComeFrom255Steps) {
    auto& image = SceneObject::Create("img").AddComponent<Engine::Image>();
    UI::UIExtend::SetColor(image, 255, 128, 0, 255);
    // 128 / 255 = 0.50196, so a step of 128 is slightly more than a half.
    EXPECT_NEAR(image.color.g, 0.50196f, 1e-5f);
    EXPECT_EQ(image.color.r, 1);
    EXPECT_EQ(image.color.b, 0);
    // 51 / 255 = 0.2. Only the alpha changes; the colour set before stays.
    UI::UIExtend::SetAlpha(image, 51);
    EXPECT_FLOAT_EQ(image.color.a, 0.2f);
    EXPECT_EQ(image.color.r, 1);
}

TEST_F(UIExtendTest, ABigTextureFallsBackFromPngToJpgToTheOtherName) {
    auto& image = SceneObject::CreateWith<Engine::RectTransform>("img").AddComponent<Engine::Image>();
    // There is no gate.png, so gate.jpg is taken, and the other name is not reached: hall would
    // give a width of 8.
    UI::UIExtend::SetBigUISprite(image, "gate", true, "hall");
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->rect.z, 6);
    // Neither a PNG nor a JPG has this name, so the other name is used.
    UI::UIExtend::SetBigUISprite(image, "nowhere", false, "hall");
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->rect.z, 8);
    m_log.TakeErrors();

    UI::UIExtend::SetUISprite(image, "common", "btn_missing", false);
    // A sprite that is not found clears the image; the hall picture from before does not stay.
    EXPECT_FALSE(image.sprite);
    m_log.TakeErrors();
    UI::UIExtend::SetUISprite(image, "common", "btn_ok", true);
    ASSERT_TRUE(image.sprite);
    // With the last argument true, the image takes the size of its sprite, 3 x 2.
    EXPECT_EQ(static_cast<Engine::RectTransform&>(image.GetTransform()).SizeDelta(), Engine::Vector2(3, 2));
}

TEST_F(UIExtendTest, GreyingANodeGreysItsImagesAndTexts) {
    SceneObject& panel = SceneObject::CreateWith<Engine::RectTransform>("panel");
    auto& image = Child("icon", panel).AddComponent<Engine::Image>();
    auto& label = Child("label", panel).AddComponent<UI::TextExt>();
    label.color = {1, 0.5f, 0, 1};
    SceneObject& hidden = Child("hidden", panel);
    auto& hiddenImage = hidden.AddComponent<Engine::Image>();
    hidden.SetActive(false);

    UI::UIExtend::SetGrayFromNode(panel, true);
    EXPECT_EQ(image.material, UI::UIExtend::uiGray());
    EXPECT_TRUE(image.material);
    // The text turns to the mean of its channels, (1 + 0.5 + 0) / 3 = 0.5, while an image gets the
    // shared grey material and keeps its colour field out of it.
    EXPECT_FLOAT_EQ(label.color.r, 0.5f);
    // Inactive children are passed over, so one that is shown later is not grey.
    EXPECT_FALSE(hiddenImage.material);
    UI::UIExtend::SetGrayFromNode(panel, false);
    EXPECT_FALSE(image.material);
    EXPECT_EQ(label.color, (Engine::Color{1, 0.5f, 0, 1}));

    auto& button = panel.AddComponent<Engine::Button>();
    // The button sits on the panel and the image on a child, so the greying reaches down from the
    // button's node. The same call switches the button off, and the call back switches it on.
    UI::UIExtend::SetButtonGray(button, true, true);
    EXPECT_TRUE(image.material);
    EXPECT_FALSE(button.IsEnabled());
    UI::UIExtend::SetButtonGray(button, false, true);
    EXPECT_TRUE(button.IsEnabled());
}

TEST_F(UIExtendTest, AClickSoundReplacesTheListenersOnlyForAnAction) {
    Trace heard;
    Engine::SetAudio(std::make_unique<RecordingAudio>(heard));
    auto& button = SceneObject::Create("btn").AddComponent<Engine::Button>();
    int32_t old = 0;
    button.AddClickListener([&old] { ++old; });
    // Without an action the call leaves the listeners alone, so the old one is still there.
    UI::UIExtend::ClickSound(button, nullptr);
    EXPECT_EQ(button.ClickListenerCount(), 1u);

    std::vector<int32_t> got;
    UI::UIExtend::ClickSound<int32_t>(
        button, [&got](int32_t value) { got.push_back(value); }, 7);
    // Still one listener, but a new one: the click below reaches the action with its bound 7, and
    // old stays 0.
    EXPECT_EQ(button.ClickListenerCount(), 1u);
    button.OnPointer(Engine::PointerEventKind::Click, {});
    StepFrames();
    EXPECT_EQ(got, std::vector<int32_t>{7});
    EXPECT_EQ(old, 0);
    // The 800 is that of the packaged wave, and the table's volume of 100 arrives as 1.000.
    EXPECT_EQ(heard, Trace{"play 800 1.000"});
    // The recorder writes into the local trace, so it must be gone before the trace is.
    Engine::SetAudio(nullptr);
}

TEST_F(UIExtendTest, RichTagsAreStripped) {
    EXPECT_EQ(UI::UIExtend::filterTextRich("<color=#ffe050>(120,45)</color>"), "(120,45)");
    // A lone < with no closing > is plain text and stays.
    EXPECT_EQ(UI::UIExtend::filterTextRich("a < b"), "a < b");
    EXPECT_EQ(UI::UIExtend::filterTextRich(""), "");
}

TEST_F(UIExtendTest, AHighlightIsACopyWithAGreenFrame) {
    auto& red = Engine::Object::Create<Engine::Texture>();
    red.width = 5;
    red.height = 6;
    for (int i = 0; i < 30; ++i)
        red.pixels.insert(red.pixels.end(), {255, 0, 0, 255});
    const Engine::Texture& marked = UI::TextureE::HightLight(red);
    const auto pixel = [&marked](int x, int y) {
        // Pixels lie row by row with four bytes each, so (2, 1) in a width of 5 starts at byte 28.
        const size_t at = static_cast<size_t>(y * marked.width + x) * 4;
        return std::vector<uint8_t>(marked.pixels.begin() + static_cast<ptrdiff_t>(at),
                                    marked.pixels.begin() + static_cast<ptrdiff_t>(at) + 4);
    };
    const std::vector<uint8_t> green{0, 255, 0, 255};
    const std::vector<uint8_t> kept{255, 0, 0, 255};
    EXPECT_EQ(pixel(2, 2), kept);
    EXPECT_EQ(pixel(2, 3), kept);
    // The frame is two pixels wide on each side. Of 5 x 6 pixels only (2, 2) and (2, 3) lie inside
    // it, and those are the two checked above.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 3}, {3, 2}, {4, 5}, {2, 1}, {2, 4}})
        EXPECT_EQ(pixel(x, y), green) << x << "," << y;
    EXPECT_EQ(red.pixels[4 * 7], 255);  // the original is untouched

    // Without a texture the result is a blank one of 120 x 120.
    const Engine::Texture& blank = UI::TextureE::HightLight({});
    EXPECT_EQ(blank.width, 120);
    EXPECT_EQ(blank.height, 120);
}

// The screen is 1280 x 720 at scale 1; the image, 100 x 100, lies at its centre.
TEST_F(UIExtendTest, TheRaycastFilterTestsThePixelsAlpha) {
    Engine::Screen().width = 1280;
    Engine::Screen().height = 720;
    SceneObject& canvas = SceneObject::CreateWith<Engine::RectTransform>("canvas");
    canvas.AddComponent<Engine::Canvas>();
    SceneObject& icon = Child("icon", canvas);
    static_cast<Engine::RectTransform&>(icon.GetTransform()).SetSizeDelta({100, 100});
    auto& image = icon.AddComponent<Engine::Image>();
    image.imageType = Engine::ImageType::Sliced;
    auto& texture = Engine::Object::Create<Engine::Texture>();
    texture.width = texture.height = 4;
    auto& sprite = Engine::Object::Create<Engine::Sprite>();
    sprite.texture = texture;
    sprite.rect = {0, 0, 4, 4};
    image.sprite = sprite;
    auto& filter = icon.AddComponent<UI::ImageRaycastFilter>();
    // Adding the filter alone switches the image from Sliced to Simple.
    EXPECT_EQ(image.imageType, Engine::ImageType::Simple);

    struct Case {
        uint8_t alpha;
        bool reversed;
        bool hits;
    };
    // An alpha of 13 is about 0.05 and one of 26 about 0.10. The first misses in both modes, so
    // reversed is not the plain opposite: it hits at 0 and no longer at 13.
    for (const Case& c : {Case{0, false, false}, Case{13, false, false}, Case{26, false, true},
                          Case{0, true, true}, Case{13, true, false}}) {
        // 64 bytes are 4 x 4 pixels of four bytes. All of them get the value, so it does not
        // matter which pixel the ray meets.
        texture.pixels.assign(64, c.alpha);
        filter.reversed = c.reversed;
        EXPECT_EQ(static_cast<bool>(Engine::PointerInput::Raycast({640, 360})), c.hits)
            << int(c.alpha) << " " << c.reversed;
    }
    // Outside the image the filter is not asked; a texture without pixels lets the click through.
    EXPECT_FALSE(Engine::PointerInput::Raycast({900, 360}));
    texture.pixels.clear();
    EXPECT_TRUE(Engine::PointerInput::Raycast({640, 360}));
    // Exactly one entry, so the raycasts before this one logged nothing.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("ImageRaycastFilter.exception")));
}

}  // namespace
}  // namespace Zorlo::Testing
