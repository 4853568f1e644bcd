/// A displayed battle whose view holder is no more than a clock of rendered frames, for the components on
/// unit models, and models with animators to put them on.
#pragma once

#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/timers/BasicTimerMgr.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {

class FrameClockHolder final : public IUIHolder {
public:
    explicit FrameClockHolder(RootHolder& root) : IUIHolder(root), m_timers(root, TimeAxis::LazyAxis) {}

    std::string ToString() const override { return "FrameClockHolder"; }
    ITimerMgr& timerMgr() const override { return m_timers; }
    void DoBegin() override {}
    void DoEnd() override {}
    IBattleClientMgr& BattleClientMgr() override { return m_views; }
    void OnRun(int32_t deltaTimes) override { m_timers.OnRun(deltaTimes); }
    void LeaveToScene(SceneType) override {}
    void PlaySound(int32_t, float) override {}

private:
    struct NoViews final : IBattleClientMgr {
        void PrepareClientField() override {}
        void OnRun(int32_t) override {}
        std::shared_ptr<IUIBaseObject> GetObjectByKey(int32_t) override { return nullptr; }
        void ResumeObj(int32_t, bool) override {}
        void AddSoloObjToShow(int32_t, bool, bool) override {}
    };

    NoViews m_views;
    mutable BasicTimerMgr m_timers;
};

class ModelTest : private ViewHolderOf<FrameClockHolder>, public ShownBattleTest {
protected:
    /// Milliseconds of a rendered frame in the tests: the stepped clock's sixtieth of a second, truncated.
    static constexpr int32_t kFrameMS = 16;

    IUIHolder& View() const { return *m_root.ClientHolder(); }

    /// A rendered frame: the view holder's clock first, as the frame loop has it, then the scene's updates.
    void RenderFrames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            View().OnRun(kFrameMS);
            StepFrames(1);
        }
    }

    /// A controller whose states each play a looping clip of a second, and whose parameters are the
    /// direction of sprite models first and "Blend".
    static Engine::AnimatorController& UnitController() {
        auto& clip = Engine::Object::Create<Engine::AnimationClip>();
        clip.loop = true;
        auto& controller = Engine::Object::Create<Engine::AnimatorController>();
        for (const char* name : {"wait", "run", "atk", "die", "born", "victory"})
            controller.states.push_back({.name = name, .clip = clip});
        controller.parameters = {{.name = "direction"}, {.name = "Blend"}};
        controller.clips = {clip};
        return controller;
    }

    /// A model with an animator; a sprite model has its sprite on a child.
    static Engine::SceneObject& Model(std::string name, bool sprite = false) {
        Engine::SceneObject& model = Engine::SceneObject::Create(std::move(name));
        model.AddComponent<Engine::Animator>().controller = UnitController();
        if (sprite) {
            Engine::SceneObject& body = Engine::SceneObject::Create("body");
            body.GetTransform().SetParent(model.GetTransform(), Engine::Transform::Keep::LocalPlacement);
            body.AddComponent<Engine::SpriteRenderer>();
        }
        return model;
    }
};

}  // namespace Zorlo::Testing
