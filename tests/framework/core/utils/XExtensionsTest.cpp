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
    EXPECT_EQ(FindEx(std::vector{5}, above6), 0);
    EXPECT_TRUE(ExistEx(std::vector{7}, above6));
}

TEST_F(XExtensionsTest, AConditionMayChangeTheListThatIsSearched) {
    std::vector numbers{1, 2};
    const auto grow = [&](int32_t number) {
        numbers.resize(numbers.size() + 100, 9);
        return number == 9;
    };
    EXPECT_FALSE(ExistEx(numbers, grow));

    const auto empty = [&](int32_t) {
        numbers.clear();
        return false;
    };
    EXPECT_THROW(ExistEx(numbers, empty), std::out_of_range);
}

TEST_F(XExtensionsTest, AttachDropsTheChildsOwnPlacement) {
    Engine::Transform& parent = SceneObject::Create("parent").GetTransform();
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalScale(Vector3(2));
    Engine::Transform& child = SceneObject::Create("child").GetTransform();
    child.SetLocalRotation(Engine::FromEulerDegrees({0, 90, 0}));

    Attach(child, parent);

    EXPECT_EQ(child.TransformPoint({1, 0, 0}), Vector3(3, 2, 3));
}

TEST_F(XExtensionsTest, AComponentIsAddedOnceAndOnlyToALiveObject) {
    const Handle<SceneObject> go = SceneObject::Create("go");
    const XBehaviour& added = GetSafeComponent<XBehaviour>(go);
    EXPECT_EQ(&GetSafeComponent<XBehaviour>(go), &added);

    XObject::Destroy(go);
    EXPECT_TRUE(IsDestroyed(go));
    StepFrames();
    EXPECT_THROW(GetSafeComponent<XBehaviour>(go), NullError);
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
    EXPECT_THAT(words, ElementsAre("3", "1", "2"));

    Sort(words, std::greater());
    Sort(numbers, std::minus());
    EXPECT_THAT(words, ElementsAre("3", "2", "1"));
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
}

TEST_F(XExtensionsTest, AMessageIsDumpedWithItsDefaultsAndReadableText) {
    google::protobuf::EnumValue message;
    message.set_name("<中>");
    EXPECT_EQ(PrintToJson(message), R"({"name":"<中>","number":0,"options":[]})");
}

}  // namespace
}  // namespace Zorlo::XExtensions
