/*
 * Advances the clock in fixed steps and compares tweened values and completion calls with figures
 * worked out by hand. A tween is made by a free function, moves once per frame, and is gone after
 * it completes or is killed, which is why the tests hold a Handle where they ask about it
 * afterwards. Completions made by Note write their name and frame to a shared trace, so a missing,
 * doubled or late one shows. Sequences run tweens one after another and are held, killed and
 * completed in the same way.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::Trace;

// Under quadratic ease-out a tween has covered 1 - (1 - t)^2 of its way at t: 0.4375 at a quarter of its
// time, 0.75 at half, all of it at the end.

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-5f; }

class EngineTweenTest : public Testing::EngineTest {
protected:
    // Four frames make one second, so a one-second tween stands at quarters of its time. The eased
    // shares 0.4375, 0.75 and 0.9375 are exact in binary, which lets the tests compare floats with
    // EXPECT_EQ.
    EngineTweenTest() { Clock().SetStep(250ms); }

    /// A completion that notes the frame in which it runs.
    Action Note(std::string what) {
        return [this, what] { m_trace.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }

    static Transform& NewTransform(Vector3 position = {}) {
        Transform& transform = SceneObject::Create().GetTransform();
        transform.SetPosition(position);
        return transform;
    }

    Trace m_trace;
};

TEST_F(EngineTweenTest, PositionEasesOutAndCompletesOnce) {
    Transform& moved = NewTransform({2, 0, -4});
    const Handle<Tween> tween = MoveTo(moved, {10, 4, 0}, 1);
    tween->SetOnComplete(Note("done"));

    StepFrames();
    // The way is (8, 4, 4): 0.4375 of it is (3.5, 1.75, 1.75), added to the start (2, 0, -4).
    EXPECT_EQ(moved.Position(), Vector3(5.5f, 1.75f, -2.25f));
    StepFrames();
    EXPECT_EQ(moved.Position(), Vector3(8, 3, -1));
    StepFrames();
    // After three of four frames the tween is alive and silent; the fourth sets the exact end,
    // runs the completion and empties the handle.
    EXPECT_THAT(m_trace, IsEmpty());
    EXPECT_TRUE(tween);
    StepFrames();
    EXPECT_EQ(moved.Position(), Vector3(10, 4, 0));
    EXPECT_THAT(m_trace, ElementsAre("done@4"));
    EXPECT_FALSE(tween);
    StepFrames(2);
    EXPECT_THAT(m_trace, ElementsAre("done@4"));
}

TEST_F(EngineTweenTest, EachTweenChangesWhatItNames) {
    Transform& parent = NewTransform({100, 0, 0});
    Transform& local = NewTransform();
    // The parent at x = 100 tells the spaces apart: the local position goes to 3 while the world
    // position reads 103.
    local.SetParent(parent, Transform::Keep::LocalPlacement);
    Transform& lifted = NewTransform({1, 2, 3});
    Transform& uniform = NewTransform();
    Transform& stretched = NewTransform();
    Image& image = SceneObject::Create().AddComponent<Image>();
    int32_t count = 0;

    MoveLocalTo(local, {4, 0, 0}, 1);
    // Just the named axis moves: y goes from 2 to -2, three quarters of which is -1, while x and z
    // keep 1 and 3.
    MoveAxisTo(lifted, Axis::Y, -2, 1);
    ScaleTo(uniform, 3, 1);
    ScaleTo(stretched, {3, 5, 1}, 1);
    ColorTo(image, {0, 0, 0, 0.1f}, 1);
    TweenValue<int32_t>([&] { return count; }, [&](int32_t value) { count = value; }, 10, 1);
    StepFrames(2);

    EXPECT_EQ(local.LocalPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(local.Position(), Vector3(103, 0, 0));
    EXPECT_EQ(lifted.Position(), Vector3(1, -1, 3));
    EXPECT_EQ(uniform.LocalScale(), Vector3(2.5f));
    EXPECT_EQ(stretched.LocalScale(), Vector3(2.5f, 4, 1));
    EXPECT_EQ(image.color.r, 0.25f);
    EXPECT_EQ(image.color.b, 0.25f);
    // Alpha has its own end value: from 1 towards 0.1 it has lost 0.75 of 0.9.
    EXPECT_FLOAT_EQ(image.color.a, 0.325f);
    EXPECT_EQ(count, 8);  // 7.5, to the even neighbour
}

TEST_F(EngineTweenTest, SequenceWaitsThenStartsEachStepWhereThePreviousEnded) {
    Transform& rig = NewTransform();
    Tween& out = MoveAxisTo(rig, Axis::Z, 4, 0.5f);
    out.SetOnComplete(Note("out"));
    Sequence& sweep = NewSequence();
    // The delay fills frames 1 and 2, the way out frames 3 and 4, the way back frames 5 and 6.
    // Half a second is two frames, so each way shows its 0.75 mark and then its end.
    sweep.AppendDelay(0.5f).Append(out).Append(MoveAxisTo(rig, Axis::Z, 0, 0.5f));
    sweep.SetOnComplete(Note("sweep"));
    // The sequence is gone once it has completed, so the question afterwards goes to a handle and
    // not to the reference.
    const Handle<Tween> handle = sweep;

    std::vector<float> depths;
    for (int frame = 1; frame <= 7; ++frame) {
        StepFrames();
        depths.push_back(rig.Position().z);
    }
    // The way back starts from 4, where the way out ended, and not from 0, where the rig was when it was
    // made.
    EXPECT_THAT(depths, ElementsAre(0, 0, 3, 4, 1, 0, 0));
    EXPECT_THAT(m_trace, ElementsAre("out@4", "sweep@6"));
    EXPECT_FALSE(handle);
}

TEST_F(EngineTweenTest, PausingATargetHoldsItsTweensAndSequences) {
    Transform& rig = NewTransform();
    Tween& single = MoveAxisTo(rig, Axis::X, 8, 1);
    Sequence& sequence = NewSequence();
    sequence.Append(ScaleTo(rig, 3, 1));
    Transform& other = NewTransform();
    MoveAxisTo(other, Axis::X, 8, 1);

    StepFrames();
    // Holds the sequence as well, though the rig is named only by the tween inside it. The rig
    // stays at its first frame, 8 * 0.4375 = 3.5, while the other transform runs on to its third.
    PauseTweensOf(rig);
    StepFrames(2);
    EXPECT_EQ(rig.Position().x, 3.5f);
    EXPECT_EQ(rig.LocalScale(), Vector3(1.875f));
    EXPECT_EQ(other.Position().x, 8 * 0.9375f);

    // Time spent paused does not count: the next frame is the tween's second, and 8 * 0.75 = 6.
    PlayTweensOf(rig);
    StepFrames();
    EXPECT_EQ(rig.Position().x, 6);
    // Pausing one tween leaves others of the same target alone: the scale goes on to 1 + 2 *
    // 0.9375.
    single.Pause();
    StepFrames();
    EXPECT_EQ(rig.Position().x, 6);
    EXPECT_EQ(rig.LocalScale(), Vector3(2.875f));
}

// Through (0, 0, 0), (1, 0, 0), (1, 1, 0) and (0, 1, 0) the middle stretch has real neighbours on both sides:
// halfway along it the curve is 0.5 (2 P1 + (P2 - P0) / 2 + (2 P0 - 5 P1 + 4 P2 - P3) / 4 + (3 P1 - P0 - 3 P2
// + P3) / 8) = (1.125, 0.5, 0). The path is its own mirror image across y = 0.5, so that point is also
// halfway along the whole path, which the easing reaches at t = 1 - sqrt(1/2).
TEST_F(EngineTweenTest, PathFollowsTheCurveThroughItsWaypoints) {
    Transform& rig = NewTransform();
    MoveAlongPath(rig, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1).SetOnComplete(Note("path"));
    Transform& still = NewTransform({5, 5, 5});
    // One waypoint and no duration: nothing to interpolate and nothing to divide by. It must
    // finish in its first frame and leave the transform where it is.
    MoveAlongPath(still, {{5, 5, 5}}, 0).SetOnComplete(Note("still"));

    // This is 1 - sqrt(1/2) of a second, so the first frame lands on the halfway point worked out
    // above.
    Clock().SetStep(292'893'219ns);
    StepFrames();
    EXPECT_THAT(rig.Position(), IsNear(Vector3(1.125f, 0.5f, 0)));
    EXPECT_EQ(still.Position(), Vector3(5, 5, 5));
    EXPECT_THAT(m_trace, ElementsAre("still@1"));

    // Three such steps make 0.879 s and four 1.17 s; the path thus ends in frame 4, exactly on the
    // last waypoint and not beyond it.
    StepFrames(3);
    EXPECT_EQ(rig.Position(), Vector3(0, 1, 0));
    EXPECT_THAT(m_trace, ElementsAre("still@1", "path@4"));
}

TEST_F(EngineTweenTest, EndlessSwingGoesBackAndForthUntilKilled) {
    float alpha = 1;
    ValueTween<float>& pulse =
        TweenValue<float>([&] { return alpha; }, [&](float value) { alpha = value; }, 0, 0.5f);
    pulse.SetSwings(ValueTween<float>::kEndless);
    pulse.SetOnComplete(Note("pulse"));

    std::vector<float> alphas;
    for (int frame = 1; frame <= 5; ++frame) {
        StepFrames();
        alphas.push_back(alpha);
    }
    // The way back retraces the eased curve in reverse, so halfway back alpha is 0.25 again. A
    // fresh ease-out from 0 to 1 would give 0.75 there.
    EXPECT_THAT(alphas, ElementsAre(0.25f, 0, 0.25f, 1, 0.25f));
    // A plain Kill leaves the value where it stands and runs no completion.
    pulse.Kill();
    StepFrames();
    EXPECT_EQ(alpha, 0.25f);
    EXPECT_THAT(m_trace, IsEmpty());
}

// The parameter is what KillTweensOf gets as its second argument: whether to jump to the end
// values and run the completions.
class EngineTweenKillTest : public EngineTweenTest, public testing::WithParamInterface<bool> {};

TEST_P(EngineTweenKillTest, KillingATargetsTweensLeavesOthersRunning) {
    const bool complete = GetParam();
    Transform& rig = NewTransform();
    const Handle<Tween> move = MoveTo(rig, {4, 0, 0}, 1);
    move->SetOnComplete(Note("move"));
    Sequence& pulse = NewSequence();
    pulse.Append(ScaleTo(rig, 3, 1)).SetOnComplete(Note("pulse"));
    const Handle<Tween> sequence = pulse;
    Transform& other = NewTransform();
    MoveTo(other, {4, 0, 0}, 1).SetOnComplete(Note("other"));

    StepFrames();
    // Takes effect within the call, with no frame needed. With completion the values jump to their
    // ends and both notes carry frame 1; without it they stay at 0.4375 of the way and nothing is
    // noted.
    KillTweensOf(rig, complete);
    EXPECT_FALSE(move);
    EXPECT_FALSE(sequence);
    if (complete) {
        EXPECT_EQ(rig.Position(), Vector3(4, 0, 0));
        EXPECT_EQ(rig.LocalScale(), Vector3(3));
        EXPECT_THAT(m_trace, ElementsAre("move@1", "pulse@1"));
    } else {
        EXPECT_EQ(rig.Position(), Vector3(1.75f, 0, 0));
        EXPECT_EQ(rig.LocalScale(), Vector3(1.875f));
        EXPECT_THAT(m_trace, IsEmpty());
    }
    // Emptied so that the last check would catch a completion that runs a second time.
    m_trace.clear();

    StepFrames();
    EXPECT_EQ(rig.Position().x, complete ? 4 : 1.75f);
    EXPECT_EQ(other.Position().x, 3);
    // Also without completion: the other transform stays at 3, short of its 4, and stays silent.
    KillAllTweens();
    StepFrames(3);
    EXPECT_EQ(other.Position().x, 3);
    EXPECT_THAT(m_trace, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCompletion, EngineTweenKillTest, testing::Bool());

TEST_F(EngineTweenTest, TweenOfADestroyedObjectStopsQuietly) {
    SceneObject& doomed = SceneObject::Create();
    Image& image = doomed.AddComponent<Image>();
    const Handle<Tween> fade = ColorTo(image, {}, 1);
    fade->SetOnComplete(Note("fade"));
    Transform& rig = NewTransform();
    Sequence& sweep = NewSequence();
    // The first step ends with frame 1, so the sequence loses its target during the second one. It
    // must end without completing, and what the first step did to the rig stays.
    sweep.Append(MoveAxisTo(rig, Axis::X, 1, 0.25f)).Append(ScaleTo(doomed.GetTransform(), 2, 1));
    sweep.SetOnComplete(Note("sweep"));
    const Handle<Tween> sequence = sweep;

    StepFrames();
    Destroy(doomed);
    StepFrames(5);
    EXPECT_FALSE(fade);
    EXPECT_FALSE(sequence);
    EXPECT_THAT(m_trace, IsEmpty());
    EXPECT_EQ(rig.Position().x, 1);
}

TEST_F(EngineTweenTest, CompletionMayKillItsTweenAndOthersAndDestroyItsTarget) {
    SceneObject& first = SceneObject::Create();
    Transform& second = NewTransform();
    Transform& third = NewTransform();
    const Handle<Tween> other = MoveAxisTo(second, Axis::X, 4, 1);
    other->SetOnComplete(Note("other"));
    // Lasts a single frame, so its completion runs while the engine is still working through that
    // frame's tweens.
    const Handle<Tween> self = MoveAxisTo(first.GetTransform(), Axis::X, 1, 0.25f);
    self->SetOnComplete([&, self] {
        // The closure kills the tween that owns it and destroys that tween's target, yet must run
        // to its last line. Completing the other tween runs that one's completion inside this
        // call, so "other@1" comes ahead of "self".
        self->Kill();
        other->Kill(true);
        first.DestroyNow();
        MoveAxisTo(third, Axis::X, 4, 1).SetOnComplete(Note("third"));
        m_trace.push_back("self");
    });

    StepFrames();
    EXPECT_FALSE(self);
    EXPECT_THAT(m_trace, ElementsAre("other@1", "self"));
    EXPECT_EQ(second.Position().x, 4);
    // A tween that a completion starts does not move in the frame that made it.
    EXPECT_EQ(third.Position().x, 0);
    StepFrames();
    EXPECT_EQ(third.Position().x, 1.75f);
}

TEST_F(EngineTweenTest, TweenWhoseValueThrowsIsLoggedAndKilledAlone) {
    // The setter throws at the first value. Four frames leave one log entry, so the tween is
    // dropped after its first failure, and its neighbour still reaches 8.
    const Handle<Tween> broken = TweenValue<float>(
        [] { return 0.0f; }, [](float) { throw std::runtime_error("no such property"); }, 1, 1);
    broken->SetOnComplete(Note("broken"));
    Transform& moved = NewTransform();
    MoveAxisTo(moved, Axis::X, 8, 1);

    StepFrames(4);
    EXPECT_FALSE(broken);
    EXPECT_THAT(m_trace, IsEmpty());
    EXPECT_EQ(moved.Position().x, 8);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("no such property")));
}

}  // namespace
}  // namespace Zorlo::Engine
