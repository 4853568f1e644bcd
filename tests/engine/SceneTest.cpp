/*
 * Drives real scene objects through frames and compares the notices their components receive, in
 * order, with the expected list. Spawn makes an object with a Probe on it, each Probe appends its
 * notices to the fixture's shared trace, and TakeTrace hands that trace over and empties it, so
 * every check sees just what happened since the last one. A Probe's hook lets a test act from
 * inside a notice. The later tests cover delayed calls, replacing the scene and the arithmetic of
 * nested transforms.
 */
#include "engine/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::Trace;

/// Records its notices, and runs `hook` after each.
class Probe final : public Component {
public:
    explicit Probe(Trace& trace) : m_trace(trace) {}
    Delegate<void(std::string_view)> hook;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool isPause) override { Note(isPause ? "pause" : "resume"); }

    void Note(std::string_view notice) {
        // The notice is recorded before the hook runs, so a hook that throws or destroys its own
        // probe still leaves its entry in the trace.
        m_trace.push_back(Name() + " " + std::string(notice));
        if (hook)
            hook(notice);
    }

    Trace& m_trace;
};

class SceneTest : public Testing::EngineTest {
protected:
    Probe& Spawn(std::string name, Handle<Component> parent = {}) {
        SceneObject& object = SceneObject::Create(std::move(name));
        // The object gets its place in the hierarchy before the probe is added, so the probe's
        // first notices already come from there.
        if (parent)
            object.GetTransform().SetParent(parent->GetTransform());
        return object.AddComponent<Probe>(m_trace);
    }
    Trace TakeTrace() { return std::exchange(m_trace, {}); }

    Trace m_trace;
};

// Also used for Euler angles, where the tolerance is a thousandth of a degree and 359.999 is not
// near 0.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(SceneTest, NoticesFollowAComponentsLife) {
    Probe& parent = Spawn("a");
    const Handle<Probe> child = Spawn("b", parent);
    EXPECT_THAT(TakeTrace(), ElementsAre("a create", "a enable", "b create", "b enable"));

    // The phases do not interleave: both starts come before the first update, and both updates
    // before the first late update.
    StepFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("a start", "b start", "a update", "b update", "a late", "b late"));

    // Switching off the parent disables the child too, and after that neither the pause nor a
    // frame reaches them.
    parent.Owner().SetActive(false);
    Loop::NotifyPause(true);
    StepFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("a disable", "b disable"));

    // Disabling a component on an inactive object gives no notice, but it is remembered: on
    // activation only b is enabled. The resume still reaches a, which is disabled on an active
    // object.
    parent.SetEnabled(false);
    parent.Owner().SetActive(true);
    Loop::NotifyPause(false);
    // Destroy waits for the frame to run its course: b still updates, then is disabled, and the
    // destroy notices follow with the parent first.
    Destroy(parent.Owner());
    EXPECT_TRUE(child);
    StepFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("b enable", "a resume", "b resume", "b update", "b late",
                                         "b disable", "a destroy", "b destroy"));

    // A new object may take over the storage of a destroyed one; the old handle must stay empty
    // and not point at the newcomer.
    Spawn("takes a freed slot");
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Name(), NullError);
}

TEST_F(SceneTest, NothingOutsideTheSceneIsActive) {
    SceneObject& object = SceneObject::Create("t", SceneObject::Home::Outside);
    // Outside the scene even the create notice is held back; it comes with the enable once the
    // object is hung below a scene root.
    object.AddComponent<Probe>(m_trace);
    StepFrames();
    EXPECT_THAT(TakeTrace(), IsEmpty());
    EXPECT_FALSE(Scene::Find("t"));

    object.GetTransform().SetParent(SceneObject::Create("root").GetTransform());
    EXPECT_THAT(TakeTrace(), ElementsAre("t create", "t enable"));
    EXPECT_EQ(Scene::Find("root/t"), object);
}

TEST_F(SceneTest, ANoticeMayThrowOrDestroyAnything) {
    Probe& thrower = Spawn("thrower");
    Probe& parent = Spawn("parent");
    Probe& child = Spawn("child", parent);
    Probe& rescued = Spawn("rescued", parent);
    StepFrames();

    thrower.hook = [](std::string_view notice) {
        if (notice == "update")
            throw std::runtime_error("boom");
    };
    // Three destructions nest inside one update: the child's destroy notice destroys the parent,
    // whose destroy notice moves rescued out to the top level. Rescued is disabled with the
    // parent, enabled again on leaving, and still gets its update in the same frame.
    child.hook = [&](std::string_view notice) {
        if (notice == "update")
            child.Owner().DestroyNow();
        if (notice == "destroy")
            parent.Owner().DestroyNow();
    };
    parent.hook = [&](std::string_view notice) {
        if (notice == "destroy")
            rescued.GetTransform().SetParent({});
    };
    TakeTrace();
    StepFrames();

    EXPECT_THAT(TakeTrace(),
                ElementsAre("thrower update", "parent update", "child update", "child disable",
                            "child destroy", "parent disable", "rescued disable", "parent destroy",
                            "rescued enable", "rescued update", "thrower late", "rescued late"));
    // The exception is logged and costs the thrower nothing more: it still gets its late update.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("boom")));
    EXPECT_THAT(Scene::Roots(), ElementsAre(Handle(thrower.Owner()), Handle(rescued.Owner())));
}

TEST_F(SceneTest, DelaysCountGameTime) {
    Probe& caller = Spawn("caller");
    const Handle<SceneObject> doomed = Spawn("doomed").Owner();
    int calls = 0;
    // The caller is switched off right after asking, and its call still comes. The call of the
    // doomed object would add 100, but dies with it.
    caller.CallAfter(0.09f, [&] { ++calls; });
    caller.Owner().SetActive(false);
    doomed->GetComponent<Probe>()->CallAfter(0.2f, [&] { calls += 100; });
    Destroy(doomed, 0.09f);

    // Five frames fall short of 0.09 s and the sixth reaches it, so a frame lasts at least 0.015 s
    // and the 26 frames in all go well past 0.2 s.
    StepFrames(5);
    EXPECT_TRUE(doomed);
    EXPECT_EQ(calls, 0);
    StepFrames();
    EXPECT_FALSE(doomed);
    StepFrames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneTest, ReplacingTheSceneSparesWhatIsKeptAlive) {
    Probe& kept = Spawn("kept");
    const Handle<Probe> child = Spawn("child", kept);
    const Handle<Probe> other = Spawn("other");
    // Keeping an object alive covers its children. The other object is gone as soon as Replace
    // returns, without a frame in between.
    Scene::KeepAlive(kept.Owner());
    Scene::Replace("next");
    EXPECT_TRUE(child);
    EXPECT_FALSE(other);
    EXPECT_EQ(Scene::Name(), "next");
}

TEST_F(SceneTest, TransformsComposeThroughTheHierarchy) {
    Transform& parent = SceneObject::Create().GetTransform();
    Transform& child = SceneObject::Create().GetTransform();
    child.SetLocalPosition({0, 0, 1});
    child.SetParent(parent, Transform::Keep::LocalPlacement);
    ExpectNear(child.Position(), {0, 0, 1});

    // A quarter turn about y brings forward to the right.
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(FromEulerDegrees({0, 90, 0}));
    parent.SetLocalScale(Vector3(2));
    // The local (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 to x = 12.
    ExpectNear(child.Position(), {12, 0, 0});

    child.SetPosition({10, 4, -6});
    // The way back undoes these in reverse: less the parent's position it is (0, 4, -6), turned
    // back (6, 4, 0), halved (3, 2, 0).
    ExpectNear(child.LocalPosition(), {3, 2, 0});
    // A transform cannot hang below its own child; that would close a loop.
    EXPECT_THROW(parent.SetParent(child), std::invalid_argument);

    // Without Keep::LocalPlacement the world placement is kept, so the parent's turn and scale
    // pass into the child's local values.
    child.SetParent({});
    ExpectNear(child.LocalPosition(), {10, 4, -6});
    ExpectNear(child.LocalScale(), Vector3(2));
    ExpectNear(ToEulerDegrees(child.LocalRotation()), {0, 90, 0});
    // Angles come back without a sign: -20 reads as 340.
    ExpectNear(ToEulerDegrees(FromEulerDegrees({-20, 130, 45})), {340, 130, 45});
}

}  // namespace
}  // namespace Zorlo::Engine
