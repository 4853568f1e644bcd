/*
 * Checks the helpers for lists, scene objects, buttons and protobuf messages, each through the
 * effect a caller would see. The scene tests build small object trees in the engine that the
 * fixture provides. Destroyed objects, throwing comparisons and conditions that change their own
 * list are covered as well, since callers may rely on how those end.
 */
#include <google/protobuf/type.pb.h>

#include <list>

#include "framework/core/facades/XBehaviour.h"
#include "framework/core/proto/ProtoExtensions.h"
#include "framework/core/utils/SceneExtensions.h"
#include "framework/core/utils/SequenceExtensions.h"
#include "support/Fixtures.h"

namespace Zorlo::XExtensions {
namespace {

using Engine::SceneObject;
using Engine::Vector3;
using testing::ElementsAre;

using XExtensionsTest = Testing::EngineTest;

TEST_F(XExtensionsTest, SearchesStopAtTheFirstMatchInListsAndSequences) {
    const auto above6 = [](int32_t number) { return number > 6; };
    EXPECT_EQ(IndexOf(std::vector{5, 7, 9}, above6), 1);
    EXPECT_EQ(IndexOf(std::list{5, 6, 9}, above6), 2);
    EXPECT_EQ(IndexOf(std::list<int32_t>{}, above6), -1);
    EXPECT_EQ(FindEx(std::list{5, 7, 9}, above6), 7);
    // Without a match the result is a value-initialised element, so a 0 that was found and a 0 for
    // nothing found look the same.
    EXPECT_EQ(FindEx(std::vector{5}, above6), 0);
    EXPECT_TRUE(ExistEx(std::vector{7}, above6));
}

TEST_F(XExtensionsTest, AConditionMayChangeTheListThatIsSearched) {
    std::vector numbers{1, 2};
    const auto grow = [&](int32_t number) {
        // The growth moves the elements to new storage, so the search cannot hold an iterator or a
        // reference across the call. The parameter is a copy and stays valid.
        numbers.resize(numbers.size() + 100, 9);
        return number == 9;
    };
    // The count is taken before the first call: only 1 and 2 are tested, and the appended nines
    // are never reached.
    EXPECT_FALSE(ExistEx(numbers, grow));

    const auto empty = [&](int32_t) {
        numbers.clear();
        return false;
    };
    // The first call empties the list, and the search still goes on to its second position, where
    // the checked access throws.
    EXPECT_THROW(ExistEx(numbers, empty), std::out_of_range);
}

TEST_F(XExtensionsTest, AttachDropsTheChildsOwnPlacement) {
    Engine::Transform& parent = SceneObject::Create("parent").GetTransform();
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalScale(Vector3(2));
    Engine::Transform& child = SceneObject::Create("child").GetTransform();
    child.SetLocalRotation(Engine::FromEulerDegrees({0, 90, 0}));

    Attach(child, parent);

    // With no rotation or offset of its own, the child's point (1, 0, 0) is doubled by the
    // parent's scale and moved by (1, 2, 3), which gives (3, 2, 3). Had the 90 degrees been kept,
    // the point would have left the x axis.
    EXPECT_EQ(child.TransformPoint({1, 0, 0}), Vector3(3, 2, 3));
}

TEST_F(XExtensionsTest, AComponentIsAddedOnceAndOnlyToALiveObject) {
    const Handle<SceneObject> go = SceneObject::Create("go");
    const XBehaviour& added = GetSafeComponent<XBehaviour>(go);
    EXPECT_EQ(&GetSafeComponent<XBehaviour>(go), &added);

    XObject::Destroy(go);
    // The object counts as destroyed straight after the call, before any frame has run.
    EXPECT_TRUE(IsDestroyed(go));
    StepFrames();
    EXPECT_THROW(GetSafeComponent<XBehaviour>(go), NullError);
}

Engine::RectTransform& MakeRect(Engine::Vector2 size, Engine::Vector2 at,
                                Engine::Transform* parent = nullptr) {
    SceneObject& object = SceneObject::CreateWith<Engine::RectTransform>();
    auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
    // The parent comes first, so that the size and position set below are relative to it.
    if (parent)
        rect.SetParent(*parent, Engine::Transform::Keep::LocalPlacement);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

// Centred pivots and anchors: the children stay where they are while the wrapper's size changes.
TEST_F(XExtensionsTest, AWrapperTakesTheSizeOfTheActiveElementsBelowIt) {
    Engine::RectTransform& wrapper = MakeRect({500, 500}, {0, 0});
    MakeRect({100, 40}, {0, 0}, &wrapper);  // x -50..50, y -20..20
    Engine::RectTransform& badge = MakeRect({20, 20}, {0, 0}, &wrapper);
    MakeRect({20, 20}, {90, 40}, &badge);  // x 80..100, y 30..50
    MakeRect({900, 900}, {0, 0}, &wrapper).Owner().SetActive(false);

    // The union runs from x -50 to 100 and from y -20 to 50, hence 150 by 70. The badge's child
    // counts too, while the inactive element and the wrapper's own 500 by 500 do not.
    EXPECT_EQ(UpdateWrapBound(&wrapper), Engine::Vector2(150, 70));
    EXPECT_EQ(wrapper.SizeDelta(), Engine::Vector2(150, 70));

    Engine::Transform& plain = SceneObject::Create("plain").GetTransform();
    EXPECT_EQ(UpdateWrapBound(&plain), Engine::Vector2(0));
    EXPECT_EQ(UpdateWrapBound(nullptr), Engine::Vector2(0));
}

TEST_F(XExtensionsTest, AButtonGivenAClickActionDropsTheOnesBefore) {
    auto& button = SceneObject::Create("button").AddComponent<Engine::Button>();
    std::vector<std::string> trace;
    button.AddClickListener([&] { trace.emplace_back("old"); });
    // Every listener already on the button goes, including the one added directly and not through
    // this helper.
    SetButtonOnclick(button, [&] { trace.emplace_back("first"); });
    SetButtonOnclick(button, [&] { trace.emplace_back("second"); });

    button.OnPointer(Engine::PointerEventKind::Click, {});
    EXPECT_THAT(trace, ElementsAre("second"));
}

TEST_F(XExtensionsTest, SortsRepeatedFieldsUnlessTheComparisonThrows) {
    google::protobuf::RepeatedField<int32_t> numbers;
    google::protobuf::RepeatedPtrField<std::string> words;
    for (const int32_t number : {3, 1, 2}) {
        numbers.Add(number);
        words.Add(std::to_string(number));
    }

    const auto failsAt2 = [](const std::string& a, const std::string& b) {
        return a == "2" ? throw std::runtime_error("no") : a.compare(b);
    };
    EXPECT_THROW(Sort(words, failsAt2), std::runtime_error);
    // A comparison that throws leaves the field in its old order, not half sorted.
    EXPECT_THAT(words, ElementsAre("3", "1", "2"));

    // The comparison may return a bool, meaning that the first goes before the second, or a signed
    // number as std::minus does: 1 - 2 is negative, so 1 comes first.
    Sort(words, std::greater());
    Sort(numbers, std::minus());
    EXPECT_THAT(words, ElementsAre("3", "2", "1"));
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
}

TEST_F(XExtensionsTest, AMessageIsDumpedWithItsDefaultsAndReadableText) {
    google::protobuf::EnumValue message;
    message.set_name("<中>");
    // Fields that were never set appear with their defaults, and neither the angle brackets nor
    // the Chinese character is escaped.
    EXPECT_EQ(PrintToJson(message), R"({"name":"<中>","number":0,"options":[]})");
}

}  // namespace
}  // namespace Zorlo::XExtensions
