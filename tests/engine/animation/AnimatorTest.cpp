/*
 * Plays a small character out of a bundle built in memory and checks states, poses and frames
 * after steps of a quarter second. The fixture opens the bundle, instantiates the template and
 * keeps handles to its animator and sprite renderer; Body, Blade, Frame and Current read the
 * results. Calls such as Play and CrossFade choose the state, and StepFrames then moves time on
 * and applies the pose. The later tests cover culling against cameras, the sampling of keys, and
 * files that must be refused.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateHash.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ResourceBundle.h"
#include "support/Fixtures.h"
#include "support/TestBundles.h"

namespace Zorlo::Engine {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using Testing::BundleFiles;

// States are addressed by the hash of their name; StateHash is constexpr, so these are computed at
// compile time.
constexpr int32_t kWait = StateHash("wait");
constexpr int32_t kAttack = StateHash("atk");
constexpr int32_t kRun = StateHash("run");
constexpr int32_t kDie = StateHash("die");

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the bound allows about 0.16 degrees.
MATCHER_P(IsNearRotation, expected, "") { return std::abs(glm::dot(arg, expected)) > 1 - 1e-6f; }

// A man who waits (a looping second in which his body walks 4 m along x), attacks (half a second of two
// frames that swings his body to x = 10 and puts his blade away at 0.4 s, then waits again), runs (by the
// parameter "dir": left for 0, right for 1) and dies (two seconds in which his body turns 90 degrees).
const BundleFiles kMan = {
    {"art/frames.png", Testing::PngOf(5, 1)},
    {"art/frames.png.import", R"({"sprites": [{"name": "wait", "rect": [0, 0, 1, 1]},
        {"name": "swing", "rect": [1, 0, 1, 1]}, {"name": "strike", "rect": [2, 0, 1, 1]},
        {"name": "left", "rect": [3, 0, 1, 1]}, {"name": "right", "rect": [4, 0, 1, 1]}]})"},
    {"units/wait.anim", R"({"length": 1, "loop": true,
        "sprites": [{"path": "", "keys": [{"time": 0, "sprite": "art/frames.png#wait"}]}],
        "curves": [{"path": "body", "property": "LocalPosition",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}]})"},
    {"units/atk.anim", R"({"length": 0.5,
        "sprites": [{"path": "", "keys": [{"time": 0, "sprite": "art/frames.png#swing"},
                                          {"time": 0.25, "sprite": "art/frames.png#strike"}]}],
        "curves": [{"path": "body", "property": "LocalPosition", "keys": [{"time": 0, "value": [10, 0, 0]}]}],
        "activations": [{"path": "body/blade", "keys": [{"time": 0, "value": true},
                                                        {"time": 0.4, "value": false}]}]})"},
    {"units/left.anim", R"({"loop": true,
        "sprites": [{"path": "", "keys": [{"time": 0, "sprite": "art/frames.png#left"}]}]})"},
    {"units/right.anim", R"({"loop": true,
        "sprites": [{"path": "", "keys": [{"time": 0, "sprite": "art/frames.png#right"}]}]})"},
    {"units/die.anim", R"({"length": 2, "curves": [{"path": "body", "property": "LocalRotation",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}]}]})"},
    {"units/man.controller", R"({"defaultState": "wait",
        "parameters": [{"name": "dir"}, {"name": "Blend", "defaultValue": 0.5}],
        "states": [{"name": "atk", "clip": "units/atk.anim", "next": "wait"},
                   {"name": "wait", "clip": "units/wait.anim"},
                   {"name": "run", "speed": 2, "blendParameter": "dir", "blendClips": [
                       {"threshold": 0, "clip": "units/left.anim"}, {"threshold": 1, "clip": "units/right.anim"}]},
                   {"name": "die", "clip": "units/die.anim"}]})"},
    {"units/man.template", R"({"components": [{"type": "SpriteRenderer"},
        {"type": "Animator", "controller": "units/man.controller"}],
        "children": [{"name": "body", "children": [{"name": "blade", "active": false}]}]})"},
};

class AnimatorTest : public Testing::EngineTest {
protected:
    AnimatorTest() {
        // Every length used here is a multiple of or a simple fraction of this step, so times and
        // positions can be worked out by hand and mostly compared exactly.
        Clock().SetStep(250ms);
        m_bundle = ResourceBundle::Open(m_packaged.Write("man", Testing::BundleOf(kMan)));
        SceneObject& man = Instantiate(*m_bundle->Load<SceneObject>("units/man.template"));
        // The tests work on the instance, not on the template that the bundle loaded.
        m_man = man;
        m_animator = man.GetComponent<Animator>();
        m_sprite = man.GetComponent<SpriteRenderer>();
    }

    Transform& Body() const { return *m_man->GetTransform().Find("body"); }
    // The template has the blade switched off, and Find must still return it; the attack's
    // activation track is what turns it on.
    SceneObject& Blade() const { return m_man->GetTransform().Find("body/blade")->Owner(); }
    std::string Frame() const { return m_sprite->sprite ? m_sprite->sprite->Name() : "none"; }
    AnimatorStateInfo Current() const { return m_animator->GetCurrentStateInfo(0); }

    Handle<ResourceBundle> m_bundle;
    Handle<SceneObject> m_man;
    Handle<Animator> m_animator;
    Handle<SpriteRenderer> m_sprite;
};

TEST_F(AnimatorTest, ALoopingStateRunsOnInGameTimeTimesItsSpeed) {
    // The default state is in place before the first frame.
    EXPECT_EQ(Current().shortNameHash, kWait);
    EXPECT_EQ(Current().length, 1);
    EXPECT_TRUE(Current().loop);

    StepFrames();
    EXPECT_EQ(Current().normalizedTime, 0.25f);
    EXPECT_EQ(Body().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(Frame(), "wait");

    StepFrames(4);
    // Normalized time counts whole rounds too: 1.25 is a quarter into the second round, and the
    // pose wraps back to x = 1.
    EXPECT_EQ(Current().normalizedTime, 1.25f);
    EXPECT_EQ(Body().LocalPosition(), Vector3(1, 0, 0));

    // The animator's speed scales the step: a quarter second becomes half of the one-second clip,
    // from 1.25 to 1.75, where x is 3.
    m_animator->speed = 2;
    StepFrames();
    EXPECT_EQ(Current().normalizedTime, 1.75f);
    EXPECT_EQ(Body().LocalPosition(), Vector3(3, 0, 0));

    m_animator->speed = 0;
    StepFrames(3);
    EXPECT_EQ(Current().normalizedTime, 1.75f);
    EXPECT_EQ(Body().LocalPosition(), Vector3(3, 0, 0));
}

TEST_F(AnimatorTest, AStateThatEndsGoesOnToItsNextWithTheTimeLeftOver) {
    m_animator->Play(kAttack);
    StepFrames();
    EXPECT_EQ(Current().shortNameHash, kAttack);
    // A quarter of the attack's half second is normalized 0.5. That is exactly the time of the
    // strike key, and a key is in force from its own time on; the blade's key at 0.4 s is still
    // ahead.
    EXPECT_EQ(Current().normalizedTime, 0.5f);
    EXPECT_EQ(Frame(), "strike");
    EXPECT_EQ(Body().LocalPosition(), Vector3(10, 0, 0));
    EXPECT_TRUE(Blade().IsActiveSelf());

    // 0.125 s of attack are left, whose end puts the blade away; the other 0.125 s go to the wait.
    m_animator->Play(kAttack, 0, 0.75f);
    // The attack's last moment must be applied before moving on, or its key at 0.4 s would be
    // skipped: the wait has no activation track that would put the blade away. The wait's share of
    // 0.125 s gives x = 0.5.
    StepFrames();
    EXPECT_EQ(Current().shortNameHash, kWait);
    EXPECT_EQ(Current().normalizedTime, 0.125f);
    EXPECT_EQ(Body().LocalPosition(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(Frame(), "wait");
    EXPECT_FALSE(Blade().IsActiveSelf());
}

TEST_F(AnimatorTest, AStateWithoutNextHoldsItsLastFrameWhileItsTimeGoesOn) {
    m_animator->Play(kDie);
    // One second of two is half the turn, 45 degrees.
    StepFrames(4);
    EXPECT_EQ(Current().normalizedTime, 0.5f);
    EXPECT_THAT(Body().LocalRotation(), IsNearRotation(FromEulerDegrees({0, 45, 0})));

    // Three seconds in all give a normalized time of 1.5. The time runs on past the end while the
    // pose stays at the last key.
    StepFrames(8);
    EXPECT_EQ(Current().shortNameHash, kDie);
    EXPECT_EQ(Current().normalizedTime, 1.5f);
    EXPECT_THAT(Body().LocalRotation(), IsNearRotation(FromEulerDegrees({0, 90, 0})));
}

TEST_F(AnimatorTest, ACrossFadeMixesTheTwoStatesOverAShareOfTheCurrentOnesLength) {
    StepFrames();
    // Half the wait's second: two frames of fading.
    m_animator->CrossFade(kAttack, 0.5f);
    EXPECT_TRUE(m_animator->IsInTransition());
    EXPECT_EQ(m_animator->GetNextStateInfo().shortNameHash, kAttack);

    // The wait is at 0.5 (x = 2), the attack at x = 10, the fade half done; the attack leads the frames.
    StepFrames();
    EXPECT_EQ(Current().shortNameHash, kWait);
    EXPECT_EQ(m_animator->GetNextStateInfo().normalizedTime, 0.5f);
    // The mean of 2 and 10. Frames cannot be mixed, so the sprite comes from one state alone.
    EXPECT_EQ(Body().LocalPosition(), Vector3(6, 0, 0));
    EXPECT_EQ(Frame(), "strike");

    StepFrames();
    EXPECT_FALSE(m_animator->IsInTransition());
    EXPECT_EQ(Current().shortNameHash, kAttack);
    // The attack has just used up its half second and is still the current state: no time is left
    // over to carry into the wait. Without a fade the next state's hash reads 0.
    EXPECT_EQ(Current().normalizedTime, 1);
    EXPECT_EQ(m_animator->GetNextStateInfo().shortNameHash, 0);
}

TEST_F(AnimatorTest, ACrossFadeThatCutsIntoAnotherFadesFromWhereThatOneWasGoing) {
    // The last argument starts the attack halfway in; one frame adds another half, so it stands at
    // 1 while the one-second fade is a quarter done.
    m_animator->CrossFade(kAttack, 1, 0, 0.5f);
    StepFrames();
    // The second fade makes the attack current at once and drops the wait, without stepping a
    // frame. A quarter of half a second is 0.125 s, less than one frame.
    m_animator->CrossFade(kDie, 0.25f);
    EXPECT_EQ(Current().shortNameHash, kAttack);
    EXPECT_EQ(Current().normalizedTime, 1);
    EXPECT_EQ(m_animator->GetNextStateInfo().shortNameHash, kDie);

    // A quarter of the attack's half second.
    StepFrames();
    EXPECT_FALSE(m_animator->IsInTransition());
    EXPECT_EQ(Current().shortNameHash, kDie);

    // A fade of no length is a plain switch and takes effect within the call.
    m_animator->CrossFade(kWait, 0);
    EXPECT_FALSE(m_animator->IsInTransition());
    EXPECT_EQ(Current().shortNameHash, kWait);
}

TEST_F(AnimatorTest, ParametersChooseTheClipOfAState) {
    // The parameters come in the order of the controller file.
    EXPECT_THAT(m_animator->Parameters(), ElementsAre(Field(&AnimatorParameter::nameHash, StateHash("dir")),
                                                      AllOf(Field(&AnimatorParameter::name, "Blend"),
                                                            Field(&AnimatorParameter::value, 0.5f))));

    m_animator->Play(kRun);
    StepFrames();
    EXPECT_EQ(Frame(), "left");
    // The clips of this state name no length and count as one second: 0.25 s at the state's speed
    // of 2 gives 0.5.
    EXPECT_EQ(Current().normalizedTime, 0.5f);

    // At 0.8 the clip with threshold 1 is chosen, at 0.2 the one with threshold 0. The name and
    // its hash reach the same parameter.
    m_animator->SetFloat("dir", 0.8f);
    StepFrames();
    EXPECT_EQ(Frame(), "right");
    m_animator->SetFloat(StateHash("dir"), 0.2f);
    StepFrames();
    EXPECT_EQ(Frame(), "left");
    EXPECT_EQ(m_animator->GetFloat(StateHash("dir")), 0.2f);
    EXPECT_EQ(m_animator->GetFloat("Blend"), 0.5f);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersAreLoggedAndChangeNothing) {
    // Gives the refused calls a state to disturb; it must still be the current one at the end.
    m_animator->Play(kAttack);
    m_animator->Play(StateHash("fly"));
    m_animator->CrossFade(StateHash("fly"), 0.5f);
    // The state exists, but the controller has no layer 1, so this is reported as an unknown state
    // too.
    m_animator->Play(kDie, 1);
    m_animator->SetFloat("speed", 3);
    EXPECT_EQ(m_animator->GetFloat("speed"), 0);
    EXPECT_FALSE(m_animator->HasState(0, StateHash("fly")));
    EXPECT_FALSE(m_animator->HasState(1, kDie));
    EXPECT_TRUE(m_animator->HasState(0, kDie));
    EXPECT_EQ(Current().shortNameHash, kAttack);
    // One message for each of the five failed calls, in their order; the HasState questions are
    // answered without one.
    EXPECT_THAT(m_log.TakeOthers(),
                ElementsAre(HasSubstr("no state"), HasSubstr("no state"), HasSubstr("no state"),
                            HasSubstr("no parameter"), HasSubstr("no parameter")));
}

TEST_F(AnimatorTest, WithoutAControllerEveryCallIsHarmless) {
    // An animator with nothing to play answers with zeros and empty lists, and unlike one asked
    // for an unknown state it logs nothing.
    Animator& bare = SceneObject::Create().AddComponent<Animator>();
    bare.Play(kWait);
    bare.CrossFade(kWait, 0.5f);
    bare.SetFloat("dir", 1);
    StepFrames();
    EXPECT_EQ(bare.GetCurrentStateInfo().shortNameHash, 0);
    EXPECT_FALSE(bare.IsInTransition());
    EXPECT_THAT(bare.Parameters(), IsEmpty());
    EXPECT_FALSE(bare.HasState(0, kWait));
    EXPECT_EQ(bare.GetFloat("dir"), 0);
    EXPECT_THAT(m_log.TakeOthers(), IsEmpty());
}

TEST_F(AnimatorTest, TurnedOffItForgetsWhereItWasAndStartsAgainFromTheDefaultState) {
    m_animator->Play(kDie, 0, 0.5f);
    // Moves the parameter off its default of 0.5, so that the check below shows it was reset along
    // with the state and its time.
    m_animator->SetFloat("Blend", 1);
    m_man->SetActive(false);
    m_man->SetActive(true);
    EXPECT_EQ(Current().shortNameHash, kWait);
    EXPECT_EQ(Current().normalizedTime, 0);
    EXPECT_EQ(m_animator->GetFloat("Blend"), 0.5f);

    m_animator->Play(kDie);
    // Disabling the component alone has the same effect as deactivating its object.
    m_animator->SetEnabled(false);
    m_animator->SetEnabled(true);
    EXPECT_EQ(Current().shortNameHash, kWait);
}

TEST_F(AnimatorTest, CullingLeavesTheTransformsAloneWhileNoCameraSeesIt) {
    m_animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    // The renderer gets its frame from the animation only once a frame has run; set by hand, it
    // has something to be seen by in the first one.
    m_sprite->sprite = m_bundle->Load<Sprite>("art/frames.png#wait");
    SceneObject& eye = SceneObject::Create("eye");
    Camera& camera = eye.AddComponent<Camera>();
    eye.GetTransform().SetPosition({0, 0, -10});

    // The camera looks along +z at the man, then away from him, then through a mask without his layer.
    StepFrames();
    EXPECT_EQ(Body().LocalPosition(), Vector3(1, 0, 0));
    // Out of sight, time and sprite go on while the body is held: the attack would put it at x =
    // 10, but it stays at 1.
    eye.GetTransform().SetRotation(FromEulerDegrees({0, 180, 0}));
    m_animator->Play(kAttack);
    StepFrames();
    EXPECT_EQ(Body().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(Frame(), "strike");
    EXPECT_EQ(Current().normalizedTime, 0.5f);

    eye.GetTransform().SetRotation(kNoRotation);
    // The man is back in view but on a layer the mask leaves out, which counts as unseen. The wait
    // moves from 0.25 to 0.5 and the body keeps x = 1.
    camera.cullingMask = ~LayerBit(0);
    m_animator->Play(kWait, 0, 0.25f);
    StepFrames();
    EXPECT_EQ(Body().LocalPosition(), Vector3(1, 0, 0));
    camera.cullingMask = kAllLayers;
    // Seen again, the body takes the pose of the present time at once: 0.75 of the wait, x = 3,
    // with no catching up step by step.
    StepFrames();
    EXPECT_EQ(Body().LocalPosition(), Vector3(3, 0, 0));

    m_animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // With AlwaysAnimate no camera is needed. The wait reaches 1, which wraps to its start, so the
    // body moves from 3 to 0.
    eye.SetActive(false);
    StepFrames();
    EXPECT_EQ(Body().LocalPosition(), Vector3(0, 0, 0));
}

TEST_F(AnimatorTest, CullingLooksForARendererBelowItThatIsOnInABranchThatIsOn) {
    m_animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    SceneObject& eye = SceneObject::Create("eye");
    eye.AddComponent<Camera>();
    eye.GetTransform().SetPosition({0, 0, -10});
    const Handle<Sprite> frame = m_bundle->Load<Sprite>("art/frames.png#wait");

    // His own sprite is off, and the blade's branch is switched off.
    m_sprite->SetEnabled(false);
    // This renderer is enabled, but its object is inactive, so it must not make the man count as
    // visible.
    Blade().AddComponent<SpriteRenderer>().sprite = frame;
    StepFrames();
    EXPECT_EQ(Body().LocalPosition(), Vector3(0, 0, 0));

    // The body is an active child with an enabled renderer, which is enough. Time has run on
    // meanwhile, so the second frame gives x = 2 and not 1.
    Body().Owner().AddComponent<SpriteRenderer>().sprite = frame;
    StepFrames();
    EXPECT_EQ(Body().LocalPosition(), Vector3(2, 0, 0));
}

// A mesh's sphere reaches as far as its farthest vertex, scaled with the man; an orthographic camera sees
// it up to the edge of its picture; a camera whose mask leaves out the man's layer never sees him.
TEST_F(AnimatorTest, CullingMeetsAMeshsSphereWithTheEdgeOfAnOrthographicPicture) {
    m_animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    m_sprite->SetEnabled(false);
    Mesh& mesh = Object::Create<Mesh>();
    // The vertex farthest from the origin is 0.5 away, in a direction where the mesh has nothing
    // on the opposite side.
    mesh.vertices = {{0.3f, 0, 0}, {0, -0.5f, 0}};
    m_man->AddComponent<MeshFilter>().sharedMesh = mesh;
    m_man->AddComponent<MeshRenderer>();
    m_man->GetTransform().SetLocalScale({1, 2, 1});

    SceneObject& flat = SceneObject::Create("flat");
    Camera& camera = flat.AddComponent<Camera>();
    camera.orthographic = true;
    // The picture reaches 3 up and down from its middle, so a sphere of radius 1 touches it as
    // long as its centre is less than 4 away.
    camera.orthographicSize = 3;
    flat.GetTransform().SetPosition({0, 0, -10});
    SceneObject& blind = SceneObject::Create("blind");
    // This camera stands at the height of the round that must stay unseen, so that round would
    // fail if its mask were ignored.
    blind.AddComponent<Camera>().cullingMask = ~LayerBit(0);
    blind.GetTransform().SetPosition({0, 4, -10});

    // The sphere's radius is 0.5 times the scale's 2: its edge lies a metre from the man.
    for (const auto& [height, seen] :
         {std::pair{3.9f, true}, std::pair{4.1f, false}, std::pair{-3.9f, true}}) {
        m_man->GetTransform().SetPosition({0, height, 0});
        // Puts the body and the wait back to the start, so that one frame gives x = 1 if the
        // transforms were applied and 0 if they were held.
        Body().SetLocalPosition({0, 0, 0});
        m_animator->Play(kWait, 0, 0);
        StepFrames();
        EXPECT_EQ(Body().LocalPosition(), seen ? Vector3(1, 0, 0) : Vector3(0, 0, 0)) << height;
    }
    // Now the edge lies 1 from the middle; the sphere around 1.9 begins at 0.9 and still reaches
    // in.
    camera.orthographicSize = 1;
    m_man->GetTransform().SetPosition({0, 1.9f, 0});
    Body().SetLocalPosition({0, 0, 0});
    m_animator->Play(kWait, 0, 0);
    StepFrames();
    EXPECT_EQ(Body().LocalPosition(), Vector3(1, 0, 0));
}

TEST(AnimationClipTest, TracksGiveTheKeyInForceAndCurvesRunStraightBetweenKeys) {
    AnimationClip::TransformCurve curve;
    curve.keys = {{0.5f, {2, 0, 0}}, {1.5f, {4, 2, 0}}};
    // Before the first key and after the last the curve holds the nearest key. At time 1, halfway
    // between the two, it is (3, 1, 0).
    const std::pair<float, Vector3> expected[] = {
        {0, {2, 0, 0}}, {0.5f, {2, 0, 0}}, {1, {3, 1, 0}}, {1.5f, {4, 2, 0}}, {3, {4, 2, 0}}};
    for (const auto& [time, value] : expected)
        EXPECT_EQ(curve.At(time), value) << time;
    // A curve without keys gives zero and does not fail.
    EXPECT_EQ(AnimationClip::TransformCurve().At(1), Vector3(0));

    AnimationClip::ActiveTrack track;
    track.keys = {{0.25f, false}, {0.75f, true}};
    // A track hands out a pointer to the key in force, and before the first key that is the first
    // one. The pointer is null for a track without keys, so callers must check it.
    EXPECT_FALSE(track.At(0)->value);
    EXPECT_FALSE(track.At(0.5f)->value);
    EXPECT_TRUE(track.At(0.75f)->value);
    EXPECT_TRUE(track.At(5)->value);
    EXPECT_EQ(AnimationClip::ActiveTrack().At(0), nullptr);
}

class AnimationFilesTest : public Testing::EngineTest {};

TEST_F(AnimationFilesTest, FilesWhoseStatesOrKeysDoNotFitAreRefused) {
    // In order: a clip of no length, keys running backwards, a key at 2 s in a clip of 1 s, a
    // doubled state name, an empty one, then next, blendParameter and defaultState naming
    // something that is not there, and a doubled parameter name.
    const std::pair<std::string, std::string> refused[] = {
        {"a.anim", R"({"length": 0})"},
        {"a.anim", R"({"length": 1, "curves": [{"keys": [{"time": 0.5}, {"time": 0.25}]}]})"},
        {"a.anim", R"({"length": 1, "sprites": [{"keys": [{"time": 2}]}]})"},
        {"a.controller", R"({"states": [{"name": "a"}, {"name": "a"}]})"},
        {"a.controller", R"({"states": [{"name": ""}]})"},
        {"a.controller", R"({"states": [{"name": "a", "next": "b"}]})"},
        {"a.controller", R"({"states": [{"name": "a", "blendParameter": "b"}]})"},
        {"a.controller", R"({"states": [{"name": "a"}], "defaultState": "b"})"},
        {"a.controller", R"({"parameters": [{"name": "a"}, {"name": "a"}]})"},
    };
    int index = 0;
    for (const auto& [path, content] : refused) {
        // Several cases share a path, so the running number gives each bundle a name of its own.
        const std::string name = "bundle" + std::to_string(index++);
        const auto bundle =
            ResourceBundle::Open(m_packaged.Write(name, Testing::BundleOf({{path, content}})));
        // The bundle itself opens; the refusal comes on loading, as an empty handle and one logged
        // error that names the file.
        EXPECT_FALSE(bundle->Load<Asset>(path)) << content;
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(path))) << content;
    }
}

}  // namespace
}  // namespace Zorlo::Engine
