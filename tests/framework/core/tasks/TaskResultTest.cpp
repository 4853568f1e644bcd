/*
 * Pins down which values a result slot records as errors, and when reading it as another type
 * converts or throws.
 */
#include "engine/scene/SceneObject.h"
#include "framework/core/tasks/TaskResult.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using TaskResultTest = Testing::EngineTest;

TEST_F(TaskResultTest, EveryKindOfNullIsAnError) {
    TaskResult slot;
    slot.SetResult(false);
    EXPECT_FALSE(slot.IsError());
    slot.SetResult(nullptr);
    slot.SetResult(std::shared_ptr<int>());
    slot.SetResult(Handle<Engine::SceneObject>());
    // Each null appends its message to Error instead of replacing it, so three nulls leave the
    // text three times.
    EXPECT_EQ(slot.Error, " result is null result is null result is null");
    EXPECT_EQ(slot.GetResult<int>(), 0);

    slot.SetResult(5);
    slot.Reset();
    EXPECT_FALSE(slot.IsError());
    EXPECT_EQ(slot.GetResult<int>(), 0);
}

TEST_F(TaskResultTest, AResultIsReadOnlyAsWhatItIs) {
    TaskResultOf<std::string> slot;
    slot.SetResult("text");
    EXPECT_EQ(slot.Result(), "text");
    EXPECT_THROW(slot.GetResult<bool>(), CastError);
    EXPECT_THROW(slot.GetResult<Handle<Engine::Object>>(), CastError);

    const Handle<Engine::SceneObject> object = Engine::SceneObject::Create();
    slot.SetResult(Handle<Engine::Object>(object));
    // Stored under the base handle type, the value still reads back as a SceneObject because the
    // object is one; as a Component it throws.
    EXPECT_EQ(slot.GetResult<Handle<Engine::SceneObject>>(), object);
    EXPECT_THROW(slot.GetResult<Handle<Engine::Component>>(), CastError);
}

}  // namespace
}  // namespace Zorlo
