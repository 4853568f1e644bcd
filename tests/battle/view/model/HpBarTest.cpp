#include "battle/view/model/HpBar.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {
namespace {

using Engine::SceneObject;

using HpBarTest = FrameworkTest;

TEST_F(HpBarTest, TheFillOfItsValueImageShowsTheShare) {
    SceneObject& bar = SceneObject::CreateWith<Engine::RectTransform>("bar");
    SceneObject& value = SceneObject::CreateWith<Engine::RectTransform>("Value");
    value.GetTransform().SetParent(bar.GetTransform());
    auto& image = value.AddComponent<Engine::Image>();
    auto& hpBar = bar.AddComponent<HpBar>();
    hpBar.UpdateHp(0.25f);
    EXPECT_EQ(image.fillAmount, 0.25f);

    // Without the dynamic canvas of a started window manager there is nowhere to follow the target to.
    SceneObject& unit = SceneObject::Create("unit");
    unit.GetTransform().SetPosition({5, 0, 5});
    bar.GetTransform().SetPosition({1, 2, 3});
    hpBar.Init(unit.GetTransform(), {0, 1, 0});
    StepFrames(1);
    EXPECT_EQ(bar.GetTransform().Position(), Engine::Vector3(1, 2, 3));
}

}  // namespace
}  // namespace Zorlo::Testing
