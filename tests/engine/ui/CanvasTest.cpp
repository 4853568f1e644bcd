/*
 * Checks how a canvas gets its scale and what that does to the rectangles and screen points under
 * it. The scaler's arithmetic is tested on bare scalers with no scene; the other tests build a
 * canvas tree, set the global screen size and refresh the canvas before reading sizes. The scale
 * links the two spaces: screen pixels divided by it give canvas units.
 */
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using CanvasTest = Testing::EngineTest;

TEST(CanvasScalerTest, ScaleFollowsTheScreenFromAReferenceResolution) {
    struct Case {
        Vector2 reference;
        Vector2 screen;
        // 0 follows the width's ratio, 1 the height's, and values between blend the two
        // geometrically. In the last case the ratios are 2 and 0.5, which blend to 1, where a
        // plain average would give 1.25.
        float match;
        float scale;
    };
    // 2340 / 1334 = 1.754123 and 1080 / 750 = 1.44, whose geometric mean is 1.589320.
    const Case cases[] = {
        {{1920, 1080}, {1280, 720}, 0, 2.0f / 3},    {{1920, 1080}, {1280, 720}, 0.5f, 2.0f / 3},
        {{1920, 1080}, {1280, 720}, 1, 2.0f / 3},    {{1334, 750}, {2340, 1080}, 0, 1.754123f},
        {{1334, 750}, {2340, 1080}, 0.5f, 1.58932f}, {{1334, 750}, {2340, 1080}, 1, 1.44f},
        {{800, 600}, {1600, 300}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.scaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f)
            << c.screen.x << " x " << c.screen.y << " at " << c.match;
    }

    // Expanding keeps the whole reference on the screen, whatever the match says.
    const struct {
        Vector2 screen;
        // The smaller of the two ratios: for 800 x 1280 they are 800 / 1334 = 0.5997 and 1280 /
        // 750 = 1.7067, so the width decides.
        float scale;
    } expanding[] = {
        {{2340, 1080}, 1.44f}, {{1024, 768}, 1024.0f / 1334}, {{1334, 750}, 1}, {{800, 1280}, 0.5997f}};
    for (const auto& c : expanding) {
        CanvasScaler scaler;
        scaler.scaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1334, 750};
        scaler.screenMatchMode = ScreenMatchMode::Expand;
        scaler.matchWidthOrHeight = 0.5f;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << " x " << c.screen.y;
    }

    // With its mode left at the default, the scaler returns its fixed factor and the screen size
    // plays no part.
    CanvasScaler constant;
    constant.scaleFactor = 2;
    EXPECT_EQ(constant.ScaleFor({1280, 720}), 2);
}

TEST_F(CanvasTest, TheCanvasCoversTheScreenInScaledUnits) {
    Screen().width = 1280;
    Screen().height = 720;
    SceneObject& object = SceneObject::CreateWith<RectTransform>("Canvas");
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.scaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 0.5f;
    Canvas& canvas = object.AddComponent<Canvas>();
    SceneObject& panel = SceneObject::CreateWith<RectTransform>("Panel");
    panel.GetTransform().SetParent(object.GetTransform(), Transform::Keep::LocalPlacement);
    auto& panelRect = static_cast<RectTransform&>(panel.GetTransform());
    // Anchors on opposite corners stretch the panel over its parent, so its size reads back the
    // canvas's own: 1280 / (2/3) = 1920 by 720 / (2/3) = 1080.
    panelRect.SetAnchorMin({0, 0});
    panelRect.SetAnchorMax({1, 1});

    // Refreshing applies the scale at once, with no frame run.
    canvas.Refresh();
    EXPECT_NEAR(canvas.ScaleFactor(), 2.0f / 3, 1e-6f);
    EXPECT_EQ(panelRect.GetRect().size, Vector2(1920, 1080));
    EXPECT_EQ(canvas.Rect().LocalScale(), Vector3(canvas.ScaleFactor()));

    // The screen's centre is the canvas's pivot; its bottom left corner is the canvas's.
    const Vector2 centre = canvas.ScreenToLocal(panelRect, {640, 360});
    // Measured from the centre and divided by the scale: (0 - 640) / (2/3) = -960 and (0 - 360) /
    // (2/3) = -540.
    const Vector2 corner = canvas.ScreenToLocal(panelRect, {0, 0});
    EXPECT_LT(glm::distance(centre, Vector2(0, 0)), 1e-3f);
    EXPECT_LT(glm::distance(corner, Vector2(-960, -540)), 1e-3f);

    // A new screen reaches the canvas with the next frame.
    Screen().width = 1920;
    Screen().height = 1080;
    StepFrames();
    // The screen now equals the reference, so the scale is 1 and the panel keeps its 1920 x 1080
    // units.
    EXPECT_NEAR(canvas.ScaleFactor(), 1, 1e-6f);
    EXPECT_EQ(panelRect.GetRect().size, Vector2(1920, 1080));
}

TEST_F(CanvasTest, ACanvasInsideAnotherBelongsToTheOuterTree) {
    Screen().width = 1280;
    Screen().height = 720;
    SceneObject& outer = SceneObject::CreateWith<RectTransform>("Outer");
    outer.AddComponent<CanvasScaler>().scaleFactor = 2;
    outer.AddComponent<Canvas>();
    SceneObject& inner = SceneObject::CreateWith<RectTransform>("Inner");
    inner.GetTransform().SetParent(outer.GetTransform(), Transform::Keep::LocalPlacement);
    auto& innerRect = static_cast<RectTransform&>(inner.GetTransform());
    innerRect.SetSizeDelta({100, 50});
    Canvas& innerCanvas = inner.AddComponent<Canvas>();
    // An order of its own does not make the inner canvas a separate entry in the drawing order;
    // the list below holds the outer one alone.
    innerCanvas.SetSortingOrder(5);

    innerCanvas.Refresh();
    // The inner canvas has no scaler and reports the outer one's factor, while its rectangle keeps
    // the 100 x 50 it was given instead of covering the screen.
    EXPECT_EQ(innerCanvas.ScaleFactor(), 2);
    EXPECT_EQ(innerRect.GetRect().size, Vector2(100, 50));
    EXPECT_THAT(Canvas::InDrawingOrder(), testing::ElementsAre(outer.GetComponent<Canvas>()));
    // The screen's top right corner is (320, 180) from the outer canvas's centre, in units of 2 pixels.
    EXPECT_LT(glm::distance(innerCanvas.ScreenToLocal(innerRect, {1280, 720}), Vector2(320, 180)), 1e-3f);
}

}  // namespace
}  // namespace Zorlo::Engine
