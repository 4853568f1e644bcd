/*
 * Makes a set of UI widgets usable from Lua, along with the masking of sensitive words. Many
 * methods are bound straight from their classes; adapters cover public fields, Lua lists,
 * callbacks and an empty child handle. The field setters here store a value and do nothing more,
 * so drawing or laying out again is left to the widget or to bound methods such as DrawCircle and
 * Reposition. Functions that take or return lists work directly on the Lua stack.
 */
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/text/Utf.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bind/Protected.h"
#include "hotfix/bindings/Bindings.h"
#include "ui/SensitiveWordMgr.h"
#include "ui/widgets/BgAdapt.h"
#include "ui/widgets/BgAutoFix.h"
#include "ui/widgets/Circle.h"
#include "ui/widgets/PhysicsMoveCtrl.h"
#include "ui/widgets/PlayUIAnimator.h"
#include "ui/widgets/RadarChart.h"
#include "ui/widgets/UIAutoScrollText.h"
#include "ui/widgets/UICircle.h"
#include "ui/widgets/UITemplateLoader.h"

namespace Zorlo::Bindings {

namespace {

using namespace UI;

// An empty tag type: scripts see the name SensitiveWordMgr with one static function, and the
// singleton itself stays in C++.
struct SensitiveWordMgrFacade {};

/// The mask is the first UTF-16 unit of `replace`, a text of one character.
void ReplaceFilter(std::string input, SensitiveWordMgr::FilterCallback onFilter, std::string_view replace) {
    // The text `*` converts to one unit, which becomes the mask; `*#` gives two units, of which
    // only `*` is used. The mask therefore has to be a character that fits into a single UTF-16
    // unit.
    const std::u16string units = Utf::ToUtf16(replace);
    // Checked before anything is moved, so with an empty text the filter does not start and
    // onFilter is not handed over. Without the check units[0] would be the string's terminating
    // null character, and that would become the mask.
    if (units.empty())
        throw std::invalid_argument("ReplaceFilter needs a character to mask with.");
    SensitiveWordMgr::instance().ReplaceFilter(std::move(input), std::move(onFilter), units[0]);
}

/// chart:Init(nowValues, maxValue, maxPoints, color), the three lists as Lua arrays.
int InitRadarChart(lua_State* L) {
    RadarChart& chart = HotBind::Get<RadarChart&>(L, 1);
    // The lists start at index 2 because the chart is argument 1 of the colon call. Unlike the
    // tutorial bindings, these calls do not pass the flag for a list that may be nil.
    auto values = HotBind::ListAt<float>(L, 2);
    auto maxValues = HotBind::ListAt<float>(L, 3);
    auto maxPoints = HotBind::ListAt<Handle<Engine::RectTransform>>(L, 4);
    const Engine::Color color = HotBind::Get<Engine::Color>(L, 5);
    HotBind::Guard(L,
                   [&] { chart.Init(std::move(values), std::move(maxValues), std::move(maxPoints), color); });
    // No results: a script gets nothing back from Init.
    return 0;
}

// Returns the colour by value, so changing a component of the result leaves the circle as it was;
// the whole colour has to be assigned back.
Engine::Color CircleColorOf(const Circle& circle) { return circle.color; }
void SetCircleColorOf(Circle& circle, Engine::Color color) { circle.color = color; }

// The field pointer is a template argument, so each field gets a plain function of its own that
// Property can take.
template <auto Field>
auto FieldOf(const UICircle& circle) {
    return circle.*Field;
}
// On an lvalue `circle.*Field` has a reference type: for a float field decltype gives `float&`,
// and remove_reference_t brings it back to float, so that the setter takes its argument by value.
template <auto Field>
void SetFieldOf(UICircle& circle, std::remove_reference_t<decltype(std::declval<UICircle&>().*Field)> value) {
    circle.*Field = value;
}
// Replaces the callback set before. Neither this one nor onCustomSort has a getter here, and they
// are stored without the logging wrapper of the input listeners, so an exception thrown in one
// reaches the code that calls it.
void SetOnReposition(UICircle& circle, Action action) { circle.onReposition = std::move(action); }
void SetOnCustomSort(UICircle& circle, UICircle::Comparison comparison) {
    circle.onCustomSort = std::move(comparison);
}
int32_t GetCircleIndex(const UICircle& circle, Handle<Engine::Transform> child) {
    // The handle is tested before `*child` dereferences it, so an empty one gives -1. For a real
    // child the answer is whatever the circle's own GetIndex returns.
    return child ? circle.GetIndex(*child) : -1;
}

/// circle:GetChildList(): the children that the layout places, in its order, as a Lua array.
int GetCircleChildList(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const std::vector<Handle<Engine::Transform>> children =
            HotBind::Get<const UICircle&>(L, 1).GetChildList();
        // A circle without placed children gives an empty table, not nil.
        lua_createtable(L, static_cast<int>(children.size()), 0);
        for (size_t i = 0; i < children.size(); ++i) {
            HotBind::Push(L, children[i]);
            // Three children at 0, 1 and 2 end up at 1, 2 and 3 in Lua. The store pops the pushed
            // child, which leaves the table on top for the next round and, at the end, as the
            // single result.
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        return 1;
    });
}

Handle<Engine::RectTransform> MaskOf(const UIAutoScrollText& marquee) { return marquee.Mask; }
void SetMaskOf(UIAutoScrollText& marquee, Handle<Engine::RectTransform> mask) { marquee.Mask = mask; }
Handle<Engine::Text> TextOf(const UIAutoScrollText& marquee) { return marquee.Text; }
void SetTextOf(UIAutoScrollText& marquee, Handle<Engine::Text> text) { marquee.Text = text; }
float DifferenceOf(const UIAutoScrollText& marquee) { return marquee.Difference; }
void SetDifferenceOf(UIAutoScrollText& marquee, float difference) { marquee.Difference = difference; }
float ScrollSpeedOf(const UIAutoScrollText& marquee) { return marquee.ScrollSpeed; }
void SetScrollSpeedOf(UIAutoScrollText& marquee, float speed) { marquee.ScrollSpeed = speed; }

EAdaptType AdaptTypeOf(const BgAdapt& adapt) { return adapt.AdaptType; }
void SetAdaptTypeOf(BgAdapt& adapt, EAdaptType type) { adapt.AdaptType = type; }

Handle<Engine::SceneObject> TemplateOf(const UITemplateLoader& loader) { return loader.Template; }
void SetTemplateOf(UITemplateLoader& loader, Handle<Engine::SceneObject> asset) { loader.Template = asset; }
// Has no setter to match: scripts can look at the clone but not swap it, while Template can be
// assigned.
Handle<Engine::SceneObject> CloneOf(const UITemplateLoader& loader) { return loader.Clone; }

}  // namespace

void BindUiWidgets(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<SensitiveWordMgrFacade>(L, "SensitiveWordMgr").Static<&ReplaceFilter>("ReplaceFilter");

    // Gives scripts names for the enum values, for example those of EAdaptType that BgAdapt's
    // AdaptType property takes.
    HotBind::BindEnum<Arrangement>(L, "Arrangement");
    HotBind::BindEnum<Sorting>(L, "Sorting");
    HotBind::BindEnum<EAdaptType>(L, "EAdaptType");

    ClassBinder<RadarChart>(L, "RadarChart")
        .Base<Engine::Graphic>()
        .AsComponent()
        .Raw("Init", &InitRadarChart)
        .Method<&RadarChart::refresh>("refresh");
    ClassBinder<Circle>(L, "Circle")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&Circle::DrawCircle>("DrawCircle")
        .Property<&CircleColorOf, &SetCircleColorOf>("color");
    // GetIndex, SetOnReposition and SetOnCustomSort are free functions bound as Static with the
    // circle as first parameter, so `circle:GetIndex(child)` fits them. The fields from clockwise
    // to keepRotation each name their member twice, in the getter and in the setter, and both have
    // to point to the same one.
    ClassBinder<UICircle>(L, "UICircle")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&UICircle::Reposition>("Reposition")
        .Raw("GetChildList", &GetCircleChildList)
        .Method<&UICircle::GetChild>("GetChild")
        .Static<&GetCircleIndex>("GetIndex")
        .Method<&UICircle::TweenToDestination>("TweenToDestination")
        .Static<&UICircle::SortByName>("SortByName")
        .Static<&UICircle::GetActive>("GetActive")
        .Property<&FieldOf<&UICircle::clockwise>, &SetFieldOf<&UICircle::clockwise>>("clockwise")
        .Property<&FieldOf<&UICircle::arrangement>, &SetFieldOf<&UICircle::arrangement>>("arrangement")
        .Property<&FieldOf<&UICircle::sorting>, &SetFieldOf<&UICircle::sorting>>("sorting")
        .Property<&FieldOf<&UICircle::Sector>, &SetFieldOf<&UICircle::Sector>>("Sector")
        .Property<&FieldOf<&UICircle::radius>, &SetFieldOf<&UICircle::radius>>("radius")
        .Property<&FieldOf<&UICircle::angleOffset>, &SetFieldOf<&UICircle::angleOffset>>("angleOffset")
        .Property<&FieldOf<&UICircle::hideInactive>, &SetFieldOf<&UICircle::hideInactive>>("hideInactive")
        .Property<&FieldOf<&UICircle::keepRotation>, &SetFieldOf<&UICircle::keepRotation>>("keepRotation")
        .Static<&SetOnReposition>("SetOnReposition")
        .Static<&SetOnCustomSort>("SetOnCustomSort");
    ClassBinder<UIAutoScrollText>(L, "UIAutoScrollText")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&UIAutoScrollText::JudgeScroll>("JudgeScroll")
        .Property<&MaskOf, &SetMaskOf>("Mask")
        .Property<&TextOf, &SetTextOf>("Text")
        .Property<&DifferenceOf, &SetDifferenceOf>("Difference")
        .Property<&ScrollSpeedOf, &SetScrollSpeedOf>("ScrollSpeed");
    ClassBinder<BgAdapt>(L, "BgAdapt")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&BgAdapt::AdaptScale>("AdaptScale")
        .Method<&BgAdapt::AdaptSize>("AdaptSize")
        .Property<&AdaptTypeOf, &SetAdaptTypeOf>("AdaptType");
    // Binds no members of its own, so scripts know the type and use it through its Component base.
    ClassBinder<BgAutoFix>(L, "BgAutoFix").Base<Engine::Component>().AsComponent();
    ClassBinder<PhysicsMoveCtrl>(L, "PhysicsMoveCtrl")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&PhysicsMoveCtrl::StartMove>("StartMove")
        .Method<&PhysicsMoveCtrl::Reset>("Reset");
    ClassBinder<PlayUIAnimator>(L, "PlayUIAnimator")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&PlayUIAnimator::Play>("Play");
    ClassBinder<UITemplateLoader>(L, "UITemplateLoader")
        .Base<Engine::Component>()
        .AsComponent()
        .Method<&UITemplateLoader::LoadBy>("LoadBy")
        .Method<&UITemplateLoader::Load>("Load")
        .Method<&UITemplateLoader::Save>("Save")
        .Method<&UITemplateLoader::Delete>("Delete")
        .Property<&TemplateOf, &SetTemplateOf>("Template")
        .Property<&CloneOf>("Clone");
}

}  // namespace Zorlo::Bindings
