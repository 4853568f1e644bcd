/*
 * Drives three widgets and the word filter from an interpreted script and checks the outcome
 * natively. The fixture loads the script's class for each test; the test then builds its scene
 * objects, hands them over as handles and runs the script's functions through Call. Results come
 * back as lines in Trace and as state read straight from the widgets, because script and test work
 * on the same objects.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hotfix/HotfixFixture.h"
#include "ui/SensitiveWordMgr.h"
#include "ui/widgets/RadarChart.h"
#include "ui/widgets/UIAutoScrollText.h"
#include "ui/widgets/UICircle.h"

namespace Zorlo {
namespace {

using namespace testing;
using Engine::SceneObject;

// A window lays a ring out, fills a radar chart and filters what its player typed.
constexpr std::string_view kWidgets = R"lua(
Trace = {}
local M = class("ZHotfix.Widgets")
function M.Ring(root)
    local circle = root:AddComponent(UICircle)
    circle.clockwise = false
    circle.radius = 10
    circle.arrangement = Arrangement.right
    circle.Sector = 180
    UICircle.SetOnReposition(circle, function() Trace[#Trace + 1] = "repositioned" end)
    circle:Reposition()
    local child = circle:GetChild(1)
    local p = child:LocalPosition()
    Trace[#Trace + 1] = string.format("%.1f %.1f %d", p.x, p.y, UICircle.GetIndex(circle, child))
    circle.sorting = Sorting.Alphabetic
    local names = {}
    for _, placed in ipairs(circle:GetChildList()) do names[#names + 1] = placed:GetName() end
    Trace[#Trace + 1] = table.concat(names, " ")
end
function M.Marquee(marquee, mask, label)
    marquee.Mask = mask
    marquee.Text = label
    marquee.Difference = 10
    marquee:JudgeScroll()
    Trace[#Trace + 1] = marquee.Mask:GetName() .. " " .. marquee.Text:GetName()
end
function M.Radar(chart, marker)
    local markers = {marker, marker, marker, marker, marker, marker}
    chart:Init({1, 2, 3, 4, 5, 6}, {2, 2, 6, 4, 10, 6}, markers, Color.New(0, 1, 0, 1))
end
function M.Filter()
    SensitiveWordMgr.ReplaceFilter("q x 1", function(text) Trace[#Trace + 1] = text end, "#")
end
)lua";

class UiWidgetsBindingTest : public Testing::HotfixTest {
protected:
    UiWidgetsBindingTest() { Load(kWidgets); }
    // The word manager is reached through a global instance, so it is told of a logout after each
    // test rather than left with words that one of them loaded.
    ~UiWidgetsBindingTest() override { SensitiveWordMgr::instance().OnLogout(); }

    // The values in args become the parameters of the Lua function in the same order, so each must
    // hold the handle type that the function expects.
    void Call(const char* method, std::vector<std::any> args = {}) {
        m_impl.Invoke("ZHotfix.Widgets", method, {}, args);
    }
};

TEST_F(UiWidgetsBindingTest, TheLayerLaysOutARingAndFillsARadarChart) {
    SceneObject& root = SceneObject::Create("Ring");
    // The names are attached out of order on purpose: "a" is child 1 as placed, and the later list
    // "a b c" can only come from the alphabetic sorting.
    for (const char* name : {"c", "a", "b"})
        SceneObject::Create(name).GetTransform().SetParent(root.GetTransform());
    Call("Ring", {Handle<SceneObject>(root)});
    // From the right, turning left by 90°: straight up.
    EXPECT_THAT(Trace(), ElementsAre("repositioned", "0.0 10.0 1", "a b c"));
    // The script added this component itself, by passing the bound class to AddComponent.
    ASSERT_TRUE(root.GetComponent<UI::UICircle>());

    SceneObject& chartObject = SceneObject::CreateWith<Engine::RectTransform>("Radar");
    auto& chart = chartObject.AddComponent<UI::RadarChart>();
    SceneObject& marker = SceneObject::CreateWith<Engine::RectTransform>("Max");
    // One marker serves all six axes, so the vertexes differ only by the ratio of value to
    // maximum. For the first, 1 of 2 gives half of (10, 20), which is (5, 10); for the fifth, 5 of
    // 10 gives the same point.
    static_cast<Engine::RectTransform&>(marker.GetTransform()).SetAnchoredPosition({10, 20});
    Call("Radar",
         {Handle<UI::RadarChart>(chart),
          Handle<Engine::RectTransform>(&static_cast<Engine::RectTransform&>(marker.GetTransform()))});
    ASSERT_EQ(chart.vertexes().size(), 6u);
    EXPECT_EQ(chart.vertexes()[0], Engine::Vector3(5, 10, 0));
    EXPECT_EQ(chart.vertexes()[4], Engine::Vector3(5, 10, 0));
    EXPECT_EQ(chart.chartColor(), Engine::Color(0, 1, 0, 1));
}

// A marquee that found no text under it takes the mask and the text that the layer gives it.
TEST_F(UiWidgetsBindingTest, TheLayerGivesAMarqueeItsMaskAndText) {
    auto& marquee =
        SceneObject::CreateWith<Engine::RectTransform>("Marquee").AddComponent<UI::UIAutoScrollText>();
    SceneObject& mask = SceneObject::CreateWith<Engine::RectTransform>("Mask");
    auto& label = SceneObject::CreateWith<Engine::RectTransform>("Label").AddComponent<Engine::Text>();
    // The field has to start empty, or the checks after the call would not show that the script
    // filled it.
    ASSERT_FALSE(marquee.Text);
    Call("Marquee", {Handle<UI::UIAutoScrollText>(marquee),
                     Handle<Engine::RectTransform>(&static_cast<Engine::RectTransform&>(mask.GetTransform())),
                     Handle<Engine::Text>(label)});
    EXPECT_THAT(Trace(), ElementsAre("Mask Label"));
    EXPECT_EQ(marquee.Text, Handle<Engine::Text>(label));
    // Nothing is wider than an empty mask with a margin to spare.
    EXPECT_TRUE(marquee.isScrolling());
}

TEST_F(UiWidgetsBindingTest, TheLayerFiltersTypedTextWithTheCharacterItChooses) {
    // The word list, here the single word "x", has to be in the package before the filter is asked
    // for.
    m_packaged.Write("sensitiveWords.bytes", "x");
    Call("Filter");
    // The filter answers through a callback, so frames are stepped before Trace is read. From "q x
    // 1" the "x" comes back as "#", and neither the spaces nor the digit come back.
    for (int frame = 0; frame < 5; ++frame)
        StepFrames();
    EXPECT_THAT(Trace(), ElementsAre("q#"));
}

}  // namespace
}  // namespace Zorlo
