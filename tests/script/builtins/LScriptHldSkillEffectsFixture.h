/// Battles for the skill built-ins of bullets, effects and view signals, and a displayed battle whose views
/// note what they are asked: "2000001 PlayAnimation 1.5 -4123 0.2", after the key of the object shown.
#pragma once

#include <fmt/format.h>

#include <algorithm>

#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/timers/BasicTimerMgr.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/skills/LBulletObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/base/ProcessWide.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {

/// A test's scripts call `keep` on what they make, and the test reads it back.
class SkillEffectsTest : public BattleTest {
protected:
    explicit SkillEffectsTest(View view = View::None) : BattleTest(view) {
        Define("keep", [this](const BuiltinCall& call) {
            const LRV& value = call.args[0];
            m_kept = value.IsUndefined() ? LRObj() : LRObj::ParseFrom(value);
        });
        Define("enemy", [this](const BuiltinCall& call) { call.rc.Finish(Shared(HeroB())); });
    }

    /// Runs the body on the unit, and answers what it kept last: undefined for a call that answers nothing.
    LRObj Evaluate(LScriptObject& owner, const Body& body) {
        m_kept = {};
        Play(owner, {{"init", body}});
        return std::exchange(m_kept, {});
    }

    template <class T>
    std::shared_ptr<T> Made(LScriptObject& owner, const Json& call) {
        return Evaluate(owner, {Call("keep", {call})}).GetValue<T>();
    }

    /// What the interpreter logs when it hands on the answer of a call that answered nothing.
    static constexpr std::string_view kNothingHandedOn = "LRObj rvType is undefined!";

    /// Whether the call answers nothing, and the tag goes on after it.
    bool AnswersNothing(LScriptObject& owner, const Json& call) {
        const bool answeredNothing = Evaluate(owner, {Call("keep", {call}), Call("trace")}).IsUndefined();
        return answeredNothing && RunFrames(0).size() == 1;
    }

    /// Whether the tag went on after the last statement of the body.
    bool GoesOn(LScriptObject& owner, Body body) {
        body.push_back(Call("trace", {Text("went on")}));
        Play(owner, {{"init", body}});
        return !RunFrames(0).empty();
    }

    static Json At(int x, int y, int z) { return Call("CreateVector", {x, y, z}); }

private:
    LRObj m_kept;
};

/// What the views have been asked, and the objects that they do not show.
struct ViewLog {
    Trace calls;
    std::vector<int32_t> hidden;
};

inline ViewLog& Views() { return ProcessWide<ViewLog>(); }

template <class Interface>
class NotedView : public Interface {
public:
    NotedView(int32_t objectKey, Config::ECUnitType unitType)
        : m_objectKey(objectKey), m_unitType(unitType) {}

    bool IsDestroyed() const override { return false; }
    Config::ECUnitType GetUnitType() const override { return m_unitType; }
    int32_t GetObjectKey() const override { return m_objectKey; }

    void PlayAnimation(float speed, int32_t stateName, float transitionDuration) override {
        Note("PlayAnimation {} {} {}", speed, stateName, transitionDuration);
    }
    void SetTowerAtkLine(IUIBaseObject& scrObj, IUIBaseObject& targetObj) override {
        Note("SetTowerAtkLine {} {}", scrObj.GetObjectKey(), targetObj.GetObjectKey());
    }
    void CloseTowerAtkLine() override { Note("CloseTowerAtkLine"); }
    void SetModelPart(bool value, IUIBaseObject& scrObj, std::string_view partName) override {
        Note("SetModelPart {} {} {}", value, scrObj.GetObjectKey(), partName);
    }

protected:
    template <class... Args>
    void Note(fmt::format_string<Args...> format, Args&&... args) const {
        Views().calls.push_back(
            fmt::format("{} {}", m_objectKey, fmt::format(format, std::forward<Args>(args)...)));
    }

private:
    int32_t m_objectKey;
    Config::ECUnitType m_unitType;
};

class NotedEffectView final : public NotedView<IUIEffectObject> {
public:
    explicit NotedEffectView(int32_t objectKey) : NotedView(objectKey, Config::UtEffect) {}

    void InitOther(int32_t effectId, float size, int32_t inSkillID, int32_t inSkillLevel,
                   int32_t inRotate) override {
        Note("InitOther {} {} {} {} {}", effectId, size, inSkillID, inSkillLevel, inRotate);
    }
};

/// A unit's view for each unit, and an effect's for anything else, but none for the hidden.
class NotedViews final : public IBattleClientMgr {
public:
    explicit NotedViews(RootHolder& root) : m_root(root) {}

    void PrepareClientField() override {}
    void OnRun(int32_t) override {}
    std::shared_ptr<IUIBaseObject> GetObjectByKey(int32_t objectKey) override {
        if (std::ranges::find(Views().hidden, objectKey) != Views().hidden.end())
            return nullptr;
        if (const auto unit = m_root.LogicHolder().BattleServerMgr().GetObjectByKey(objectKey))
            return std::make_shared<NotedView<IUIBaseObject>>(objectKey, unit->GetUnitType());
        return std::make_shared<NotedEffectView>(objectKey);
    }
    void ResumeObj(int32_t, bool) override {}
    void AddSoloObjToShow(int32_t, bool, bool) override {}

private:
    RootHolder& m_root;
};

class NotedViewHolder final : public IUIHolder {
public:
    explicit NotedViewHolder(RootHolder& root)
        : IUIHolder(root), m_views(root), m_timers(root, TimeAxis::LazyAxis) {}

    std::string ToString() const override { return "NotedViewHolder"; }
    ITimerMgr& timerMgr() const override { return m_timers; }
    void DoBegin() override {}
    void DoEnd() override {}
    IBattleClientMgr& BattleClientMgr() override { return m_views; }
    void OnRun(int32_t deltaTimes) override { m_timers.OnRun(deltaTimes); }
    void LeaveToScene(SceneType) override {}
    void PlaySound(int32_t, float) override {}

private:
    NotedViews m_views;
    mutable BasicTimerMgr m_timers;
};

/// The displayed battle, with views.
class WatchedEffectsTest : private ViewHolderOf<NotedViewHolder>, public SkillEffectsTest {
protected:
    WatchedEffectsTest() : SkillEffectsTest(View::Shown) {}

    static void Hide(const LBaseObject& object) { Views().hidden.push_back(object.GetObjectKey()); }
    static Trace TakeViewCalls() { return std::exchange(Views().calls, {}); }
};

}  // namespace Zorlo::Testing
