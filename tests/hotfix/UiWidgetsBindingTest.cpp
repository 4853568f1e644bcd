#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "hotfix/HotfixFixture.h"
#include "ui/SensitiveWordMgr.h"
#include "ui/widgets/RadarChart.h"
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
    ~UiWidgetsBindingTest() override { SensitiveWordMgr::instance().OnLogout(); }

    void Call(const char* method, std::vector<std::any> args = {}) {
        m_impl.Invoke("ZHotfix.Widgets", method, {}, args);
    }
};

TEST_F(UiWidgetsBindingTest, TheLayerLaysOutARingAndFillsARadarChart) {
    SceneObject& root = SceneObject::Create("Ring");
    for (const char* name : {"a", "b", "c"})
        SceneObject::Create(name).GetTransform().SetParent(root.GetTransform());
    Call("Ring", {Handle<SceneObject>(root)});
    // From the right, turning left by 90°: straight up.
    EXPECT_THAT(Trace(), ElementsAre("repositioned", "0.0 10.0 1"));
    ASSERT_TRUE(root.GetComponent<UI::UICircle>());

    SceneObject& chartObject = SceneObject::CreateWith<Engine::RectTransform>("Radar");
    auto& chart = chartObject.AddComponent<UI::RadarChart>();
    SceneObject& marker = SceneObject::CreateWith<Engine::RectTransform>("Max");
    static_cast<Engine::RectTransform&>(marker.GetTransform()).SetAnchoredPosition({10, 20});
    Call("Radar",
         {Handle<UI::RadarChart>(chart),
          Handle<Engine::RectTransform>(&static_cast<Engine::RectTransform&>(marker.GetTransform()))});
    ASSERT_EQ(chart.vertexes().size(), 6u);
    EXPECT_EQ(chart.vertexes()[0], Engine::Vector3(5, 10, 0));
    EXPECT_EQ(chart.vertexes()[4], Engine::Vector3(5, 10, 0));
    EXPECT_EQ(chart.chartColor(), Engine::Color(0, 1, 0, 1));
}

TEST_F(UiWidgetsBindingTest, TheLayerFiltersTypedTextWithTheCharacterItChooses) {
    m_packaged.Write("sensitiveWords.bytes", "x");
    Call("Filter");
    for (int frame = 0; frame < 5; ++frame)
        StepFrames();
    EXPECT_THAT(Trace(), ElementsAre("q#"));
}

}  // namespace
}  // namespace Zorlo
