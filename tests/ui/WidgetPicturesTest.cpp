/*
 * Puts widgets through the real renderer on an offscreen screen and judges them by the colour of
 * single pixels or by counts of bright ones. The fixture hangs a canvas in the scene and fixes the
 * clock step, and a test then builds its objects, draws the frames the widget needs to start or
 * move, and ends with a named picture. Taking the picture draws one more frame, so it also moves
 * time on by a step and counts in the sums of the moving widgets. Pixel checks come last and read
 * the frame drawn most recently. Two background tests also depend on state outside their own
 * objects: process-wide figures in one, the main camera's tag in the other.
 */
#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/PngWriter.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/OffscreenScreen.h"
#include "ui/widgets/BgAdapt.h"
#include "ui/widgets/BgAutoFix.h"
#include "ui/widgets/Circle.h"
#include "ui/widgets/PhysicsMoveCtrl.h"
#include "ui/widgets/PlayUIAnimator.h"
#include "ui/widgets/RadarChart.h"
#include "ui/widgets/UIAutoScrollText.h"
#include "ui/widgets/UICircle.h"
#include "ui/widgets/UITemplateLoader.h"

namespace Zorlo::Testing {
namespace {

using namespace Engine;

// Both sides are even, so the centre falls on pixel (120, 80). The offsets and distances in the
// tests are worked out for this size and must be redone if it changes.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 160;
// The colour expected wherever no widget has drawn, so a blue pixel means bare screen.
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

/// Each widget drawn on a screen of 240 × 160 by the real renderer. With ZORLO_PICTURES naming a folder,
/// each test leaves its picture there as NAME.png, for a person to look at.
class WidgetPicturesTest : public OffscreenScreenTest {
protected:
    WidgetPicturesTest() : OffscreenScreenTest(kWidth, kHeight) {}

    void SetUp() override {
        OffscreenScreenTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // canvas would be built even in a skipped test.
        if (IsSkipped())
            return;
        // A frame is a tenth of a second: a speed of 200 a second moves a widget 20 units per
        // frame.
        Clock().SetStep(std::chrono::milliseconds(100));
        m_canvas = &SceneObject::CreateWith<RectTransform>("Canvas");
        m_canvas->AddComponent<Canvas>().Refresh();
    }

    /// Draws a frame and leaves its picture where ZORLO_PICTURES asks.
    void Draw(std::string_view name) {
        // Drawn before the variable is looked at, so that a test goes through the same number of
        // frames whether or not pictures are wanted.
        DrawOneFrame();
        const char* folder = std::getenv("ZORLO_PICTURES");
        if (!folder)
            return;
        const Bytes pixels = ReadScreenPixels(0, 0, kWidth, kHeight);
        Files::Replace(std::string(folder) + "/" + std::string(name) + ".png",
                       WritePng(kWidth, kHeight, pixels));
    }

    /// A rectangle at the centre of its parent.
    static RectTransform& Rect(const char* name, Transform& parent, Vector2 size, Vector2 position = {0, 0}) {
        SceneObject& object = SceneObject::CreateWith<RectTransform>(name);
        // The cast is unchecked and holds because the object was created with a RectTransform in
        // the line above.
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetParent(parent, Transform::Keep::LocalPlacement);
        // While both anchors sit at one point, the size delta is the size itself. If a caller
        // spreads the anchors afterwards, the same number is added to the stretched size, which is
        // why the loader test passes negative values.
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // An Image without a sprite, which shows as a plain rectangle of its colour.
    static Image& Box(const char* name, Transform& parent, Vector2 size, Color color,
                      Vector2 position = {0, 0}) {
        Image& image = Rect(name, parent, size, position).Owner().AddComponent<Image>();
        image.color = color;
        return image;
    }
    /// Left half red, right half green.
    static Sprite& HalvesSprite(int32_t width, int32_t height, float pixelsPerUnit) {
        Texture& texture = Object::Create<Texture>();
        texture.width = width;
        texture.height = height;
        // The product is taken in int32_t before the cast. The largest sprite here, 1334 × 750,
        // has 1,000,500 pixels, far below the limit.
        texture.pixels.resize(static_cast<size_t>(width * height) * Texture::kBytesPerPixel);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* pixel =
                    &texture.pixels[static_cast<size_t>((y * width + x) * Texture::kBytesPerPixel)];
                // Integer division gives an odd column to the green side: a width of 5 would make
                // 2 red columns and 3 green ones.
                const bool left = x < width / 2;
                pixel[0] = left ? 255 : 0;
                pixel[1] = left ? 0 : 255;
                pixel[2] = 0;
                pixel[3] = 255;
            }
        }
        Sprite& sprite = Object::Create<Sprite>();
        sprite.texture = texture;
        sprite.rect = {0, 0, width, height};
        sprite.pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }
    Transform& CanvasNode() const { return m_canvas->GetTransform(); }
    // Offsets count from the middle of the screen, with y upwards. Under a canvas without a scaler
    // a unit is a pixel, so a widget's anchored position can be passed as it is.
    static Rgb Centre(int32_t dx = 0, int32_t dy = 0) {
        return ScreenPixel(kWidth / 2 + dx, kHeight / 2 + dy);
    }

    // Set in SetUp and null until then, so CanvasNode must not be called from a constructor.
    SceneObject* m_canvas = nullptr;
};

TEST_F(WidgetPicturesTest, ARadarChartFillsItsSixPointsInItsColour) {
    RectTransform& chartRect = Rect("Radar", CanvasNode(), {160, 160});
    std::vector<Handle<RectTransform>> markers;
    for (int i = 0; i < 6; ++i) {
        // Starts at the top and turns left: marker 0 stands at 90°, marker 1 at 150° and marker 3
        // at 270°, straight down.
        const float angle = glm::radians(90.0f + 60.0f * static_cast<float>(i));
        // The markers have no size and no image. They lend the chart their positions alone, 70
        // units from its centre.
        markers.emplace_back(&Rect("max", chartRect, {0, 0}, {70 * std::cos(angle), 70 * std::sin(angle)}));
    }
    chartRect.Owner().AddComponent<UI::RadarChart>().Init({1, 0.8f, 0.6f, 0.9f, 0.5f, 0.7f},
                                                          {1, 1, 1, 1, 1, 1}, markers, {0, 1, 0, 1});
    Draw("RadarChart");
    ExpectNear(Centre(), kGreen);
    // The first point, at the top, reaches its marker; the fourth, at the bottom, 0.9 of the way.
    ExpectNear(Centre(0, 65), kGreen);
    // The fourth value, 0.9 of 1, puts its corner 0.9 × 70 = 63 units down, so 55 lies inside the
    // shape and 70, the marker's own place, outside it.
    ExpectNear(Centre(0, -55), kGreen);
    ExpectNear(Centre(0, -70), kBlue);
    ExpectNear(ScreenPixel(2, 2), kBlue);
}

TEST_F(WidgetPicturesTest, ACircleIsAFanOfTrianglesAroundItsObject) {
    // The orthographic size is half the height of the view, so 160 pixels show 24 units, or about
    // 6.7 pixels to a unit.
    m_camera->orthographicSize = 12;
    SceneObject& dot = SceneObject::Create("Dot");
    auto& circle = dot.AddComponent<UI::Circle>();
    circle.color = {1, 0, 0, 1};
    // The circle gets its renderer when it starts, in this first frame. A material can be assigned
    // only after that, and a further frame lets the circle put its colour on it.
    DrawOneFrame();
    ASSERT_TRUE(circle.meshRenderer);
    Material& material = Object::Create<Material>();
    material.shader = "Unlit";
    circle.meshRenderer->sharedMaterials = {material};
    DrawOneFrame();
    Draw("Circle");
    // Radius 10 of 24 m in 160 pixels: 66 pixels.
    ExpectNear(Centre(), kRed);
    // With ten segments the straight edges come nearest to the centre at 10 × cos 18° = 9.5 units,
    // about 63 pixels, so 60 is inside in any direction.
    ExpectNear(Centre(60, 0), kRed);
    ExpectNear(Centre(0, 75), kBlue);
}

TEST_F(WidgetPicturesTest, ACircularLayoutSpreadsItsChildrenOverTheTurn) {
    RectTransform& ring = Rect("Ring", CanvasNode(), {0, 0});
    // None of the six is blue, so a dot can't be mistaken for bare screen.
    const Color colours[] = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1},
                             {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}};
    for (const Color& colour : colours)
        Box("Dot", ring, {16, 16}, colour);
    auto& circle = ring.Owner().AddComponent<UI::UICircle>();
    circle.radius = 60;
    circle.clockwise = false;
    // Places the children that exist at this moment, so the dots have to be added first.
    circle.Reposition();
    Draw("UICircle");
    // The first of six at a seventh of the turn from the top, to the left: (-46.9, 37.4).
    ExpectNear(Centre(-47, 37), kRed);
    // The sixth dot, at six sevenths of the turn, mirrors the first: (46.9, 37.4).
    ExpectNear(Centre(47, 37), kWhite);
    // Never at the sector's ends.
    ExpectNear(Centre(0, 60), kBlue);
    ExpectNear(Centre(), kBlue);
}

TEST_F(WidgetPicturesTest, AMarqueeTextRunsThroughItsMaskFromTheRight) {
    const auto font = Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_NE(font, nullptr);
    // A middle grey, dark enough to stay under the threshold that tells letters from their
    // background below.
    Image& mask = Box("Mask", CanvasNode(), {200, 40}, {0.5f, 0.5f, 0.5f, 1});
    mask.Owner().AddComponent<RectMask>();
    RectTransform& label = Rect("Label", mask.GetTransform(), {0, 40});
    Text& text = label.Owner().AddComponent<Text>();
    text.font = font.get();
    text.fontSize = 24;
    text.alignment = TextAnchor::MiddleLeft;
    text.text = "跑马灯 scrolls through its mask";
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Hung on the mask's left edge, so that the text's left edge is where its position puts it.
    label.SetAnchorMin({0, 0.5f});
    label.SetAnchorMax({0, 0.5f});
    label.SetPivot({0, 0.5f});
    // The anchors now coincide, so this is the label's full width. It must follow the font, the
    // size and the words, which decide the preferred width.
    label.SetSizeDelta({text.PreferredWidth(), 40});
    ASSERT_GT(text.PreferredWidth(), 300);
    // The widget judges the text as it is added, so the label needs its final words and width by
    // now. The check below relies on this, as it comes before any frame.
    auto& marquee = mask.Owner().AddComponent<UI::UIAutoScrollText>();
    marquee.ScrollSpeed = 200;
    ASSERT_TRUE(marquee.isScrolling());
    // How many letter pixels a block of the screen holds.
    const auto lettered = [](int32_t left, int32_t bottom, int32_t width, int32_t height) {
        const Bytes pixels = ReadScreenPixels(left, bottom, width, height);
        int count = 0;
        // A pixel takes four bytes and the first is its red. The blue screen has none and the grey
        // mask about half, so a value above 200 belongs to a letter.
        for (size_t i = 0; i < pixels.size(); i += 4)
            count += pixels[i] > 200 ? 1 : 0;
        return count;
    };
    // The mask covers columns 20 to 219 and rows 60 to 99. Blocks 30 high starting at row 65 keep
    // clear of its top and bottom edges.
    const int32_t maskLeft = kWidth / 2 - 100;
    const int32_t maskRight = kWidth / 2 + 100;
    const int32_t row = kHeight / 2 - 15;

    // Four frames at 20 units each: the text's left edge has come 80 units in from the mask's right edge. Its
    // first letters show in the mask's right half; its left half is still bare, and the rest of the line,
    // out past the mask's right edge, is not drawn.
    for (int frame = 0; frame < 4; ++frame)
        DrawOneFrame();
    // This block spans columns 25 to 114, while the text begins at 20 + 200 - 80 = 140. The next
    // block, 125 to 219, takes in that start.
    EXPECT_EQ(lettered(maskLeft + 5, row, 90, 30), 0);
    EXPECT_GT(lettered(kWidth / 2 + 5, row, 95, 30), 0);
    EXPECT_EQ(lettered(maskRight, 0, kWidth - maskRight, kHeight), 0);

    // Mid-way the line fills the mask and overhangs both of its edges, and shows only inside it.
    for (int frame = 0; frame < 11; ++frame)
        DrawOneFrame();
    // This is the sixteenth frame, so the text has come 16 × 20 = 320 units from the mask's right
    // edge, and its left edge lies at 200 - 320 = -120, well out on the left.
    Draw("UIAutoScrollText");
    EXPECT_GT(lettered(maskLeft + 5, row, 90, 30), 0);
    EXPECT_GT(lettered(kWidth / 2 + 5, row, 90, 30), 0);
    EXPECT_EQ(lettered(0, 0, maskLeft, kHeight), 0);
    EXPECT_EQ(lettered(maskRight, 0, kWidth - maskRight, kHeight), 0);
    // Columns 19 and 220 are the first ones outside the mask on either side.
    ExpectNear(ScreenPixel(maskLeft - 1, kHeight / 2), kBlue);
    ExpectNear(ScreenPixel(maskRight, kHeight / 2), kBlue);
}

TEST_F(WidgetPicturesTest, ABackgroundCoversANarrowerScreenAndIsCutAtBothSides) {
    const ScreenSize screen = Screen();
    // BgAdapt keeps these figures for the whole process, and -1 makes it work them out anew.
    // Otherwise it would use those of a screen from an earlier test.
    UI::BgAdapt::s_aspectRatio = UI::BgAdapt::s_bgScale = UI::BgAdapt::s_canvaasScale = -1;
    auto& scaler = m_canvas->AddComponent<CanvasScaler>();
    scaler.scaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1334, 750};
    m_canvas->GetComponent<Canvas>()->Refresh();
    // The ratio of 2 to 1 is what counts. The size itself is replaced: the canvas scale is 240 /
    // 1334 = 0.18, so a height of 160 pixels needs 889.3 units and the width becomes 1778.7, or
    // 320 pixels.
    Image& background = Box("Bg", CanvasNode(), {100, 50}, {1, 1, 1, 1});
    background.sprite = HalvesSprite(2, 1, 100);
    background.Owner().AddComponent<UI::BgAdapt>().AdaptType = UI::EAdaptType::Size;
    DrawOneFrame();
    Draw("BgAdapt");
    // Shared state is put back before the checks, which read the frame already drawn.
    UI::BgAdapt::s_aspectRatio = UI::BgAdapt::s_bgScale = UI::BgAdapt::s_canvaasScale = -1;
    Screen() = screen;
    // The widget reports its figures as errors; they are expected here and taken out of the log.
    m_log.TakeErrors();
    // 320 × 160 pixels over 240 × 160: the edges are cut, and each half keeps 80 pixels of its 160.
    for (const auto& [x, y, colour] : {std::tuple{1, 1, kRed},
                                       {1, kHeight - 2, kRed},
                                       {kWidth - 2, 1, kGreen},
                                       {kWidth - 2, kHeight - 2, kGreen}})
        ExpectNear(ScreenPixel(x, y), colour);
}

TEST_F(WidgetPicturesTest, ABackgroundSpriteOfTheDesignSizeFillsTheCamerasView) {
    // The widget looks for the camera under this tag.
    m_camera->Owner().SetTag(std::string(kMainCameraTag));
    SceneObject& background = SceneObject::Create("Bg");
    // At 100 pixels to a unit the sprite measures 13.34 × 7.5 units.
    background.AddComponent<SpriteRenderer>().sprite = HalvesSprite(1334, 750, 100);
    background.AddComponent<UI::BgAutoFix>();
    DrawOneFrame();
    Draw("BgAutoFix");
    // Width and height are scaled apart, so the sprite is squeezed to the view's 3 to 2 and meets
    // all four corners with nothing cut off.
    for (const auto& [x, y, colour] : {std::tuple{1, 1, kRed},
                                       {1, kHeight - 2, kRed},
                                       {kWidth - 2, 1, kGreen},
                                       {kWidth - 2, kHeight - 2, kGreen}})
        ExpectNear(ScreenPixel(x, y), colour);
}

TEST_F(WidgetPicturesTest, AFlingMovesABoxThatSlowsToAStop) {
    Image& box = Box("Box", CanvasNode(), {20, 20}, {1, 1, 0, 1}, {-80, 0});
    auto& rect = static_cast<RectTransform&>(box.GetTransform());
    auto& mover = box.Owner().AddComponent<UI::PhysicsMoveCtrl>();
    // Both callbacks hold references to locals of this test, so the fling has to end before the
    // test returns.
    bool stopped = false;
    // 400 a second, capped at 300, worn away by 600 a second: 240, 180, 120 and 60 for a tenth each.
    mover.StartMove(
        {200, 0, 0}, 0.5f, 300, 600,
        [&](Vector3 delta) { rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2(delta)); },
        [&] { stopped = true; });
    // Four frames move the box and the fifth uses up the speed; the others are to spare.
    for (int frame = 0; frame < 7; ++frame)
        DrawOneFrame();
    Draw("PhysicsMoveCtrl");
    EXPECT_TRUE(stopped);
    // 24 + 18 + 12 + 6 = 60 units from -80.
    EXPECT_NEAR(rect.AnchoredPosition().x, -20, 1);
    ExpectNear(Centre(-20, 0), {255, 255, 0});
    ExpectNear(Centre(-80, 0), kBlue);
}

TEST_F(WidgetPicturesTest, AnAnimatorSwitchShowsTheClipOfItsIndex) {
    auto& controller = Object::Create<AnimatorController>();
    controller.parameters.push_back({"index", 0});
    AnimatorController::State state;
    state.name = "Show";
    state.blendParameter = "index";
    for (const bool green : {false, true}) {
        auto& clip = Object::Create<AnimationClip>();
        // Both clips set both objects. If a clip switched on its own box alone, the box shown
        // before would stay active after a switch.
        clip.activations.push_back({"Red", {{0, !green}}});
        clip.activations.push_back({"Green", {{0, green}}});
        state.blendClips.push_back({green ? 1.0f : 0.0f, clip});
    }
    // The state is copied into the controller, so its clips must be complete by now.
    controller.states.push_back(state);
    RectTransform& root = Rect("Switch", CanvasNode(), {60, 60});
    // The names have to match those in the clips' activations, which look for them below the
    // animator.
    Box("Red", root, {60, 60}, {1, 0, 0, 1});
    Box("Green", root, {60, 60}, {0, 1, 0, 1});
    root.Owner().AddComponent<Animator>().controller = controller;
    auto& animatorSwitch = root.Owner().AddComponent<UI::PlayUIAnimator>();
    DrawOneFrame();
    // Green comes later among the children and covers the same square, so red can show only while
    // green is hidden.
    ExpectNear(Centre(), kRed);
    animatorSwitch.Play(1);
    DrawOneFrame();
    Draw("PlayUIAnimator");
    ExpectNear(Centre(), kGreen);
}

TEST_F(WidgetPicturesTest, ALoadedCopyFillsTheLoadersRectangle) {
    // The template is not put under the canvas. What the pixels show is the copy made by the
    // loader.
    SceneObject& badge = SceneObject::CreateWith<RectTransform>("Badge", SceneObject::Home::Outside);
    badge.AddComponent<Image>().color = {1, 1, 0, 1};
    Box("Dot", badge.GetTransform(), {10, 10}, {1, 0, 0, 1});
    // A loader stretched over the canvas, 60 units in from its sides and 50 from its top and bottom, gives
    // its place to the copy.
    RectTransform& loaderRect = Rect("Loader", CanvasNode(), {-120, -100});
    loaderRect.SetAnchorMin({0, 0});
    loaderRect.SetAnchorMax({1, 1});
    auto& loader = loaderRect.Owner().AddComponent<UI::UITemplateLoader>();
    loader.Template = badge;
    // With true the copy replaces the loader in its parent, so the loader must not be used after
    // this call.
    ASSERT_TRUE(loader.Load(true));
    Draw("UITemplateLoader");
    ExpectNear(Centre(), kRed);
    // The copy is 240 - 120 = 120 wide and 160 - 100 = 60 high. (55, 25) is just inside its
    // corner, while 65 across and 35 up are just outside.
    ExpectNear(Centre(55, 25), {255, 255, 0});
    ExpectNear(Centre(65, 0), kBlue);
    ExpectNear(Centre(0, 35), kBlue);
}

}  // namespace
}  // namespace Zorlo::Testing
