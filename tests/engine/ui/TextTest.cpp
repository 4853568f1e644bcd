/*
 * Lays out a label under a canvas with scale factor 2 and checks that its preferred size is given
 * in canvas units while its characters are placed in pixels.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using TextTest = Testing::EngineTest;

TEST_F(TextTest, ATextLaysOutInItsRectangleAtTheCanvasScale) {
    const auto font = Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_NE(font, nullptr);
    Screen().width = 1280;
    Screen().height = 720;
    SceneObject& root = SceneObject::CreateWith<RectTransform>("Canvas");
    root.AddComponent<CanvasScaler>().scaleFactor = 2;
    Canvas& canvas = root.AddComponent<Canvas>();
    SceneObject& label = SceneObject::CreateWith<RectTransform>("Label");
    label.GetTransform().SetParent(root.GetTransform(), Transform::Keep::LocalPlacement);
    // The label keeps its local placement under the canvas, so this size is in canvas units: 100 ×
    // 50 units cover 200 × 100 pixels.
    static_cast<RectTransform&>(label.GetTransform()).SetSizeDelta({100, 50});
    Text& text = label.AddComponent<Text>();
    text.font = font.get();
    text.fontSize = 10;
    text.text = "Hi";
    text.color = {0, 0, 1, 1};
    canvas.Refresh();

    // Ten units at two pixels a unit are drawn at 20 pixels; the rectangle is 200 × 100 pixels about its
    // centre.
    const float width = font->GetGlyph(U'H', 20).advance + font->GetGlyph(U'i', 20).advance;
    // The glyphs were measured at 20 pixels, so their sum is halved to get back to units.
    EXPECT_NEAR(text.PreferredWidth(), width / 2, 1e-3f);
    EXPECT_NEAR(text.PreferredHeight(), font->Metrics(20).Height() / 2, 1e-3f);
    const TextGenerator& laidOut = text.Layout();
    // Two letters give three entries, so the count is one more than the length of the text.
    ASSERT_EQ(laidOut.CharacterCount(), 3);
    // The first cursor stands at the top left corner, measured from the centre: -200 / 2 and 100 /
    // 2.
    EXPECT_NEAR(laidOut.Characters()[0].cursorPos.x, -100, 1e-3f);
    EXPECT_NEAR(laidOut.Characters()[0].cursorPos.y, 50, 1e-3f);
    EXPECT_EQ(laidOut.Verts()[0].color, (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace Zorlo::Engine
