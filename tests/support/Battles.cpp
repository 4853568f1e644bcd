/*
 * Plugs parts into a battle that write their calls down as lines of text, so that a test can
 * compare the order of steps. The parts note into one process-wide Tracer, which TakeTrace
 * empties. During ties an action to a line, and Note runs it inside the very call that writes that
 * line. The makers have to be in HolderParts before a holder is created, which the fixture's
 * constructor sees to.
 */
#include "support/Battles.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/ILoadingMgr.h"
#include "battle/flow/parts/ITriggerMgr.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/timers/BasicTimerMgr.h"
#include "engine/base/ProcessWide.h"
#include "net/XProto.h"
#include "pathfinding/flock/XFlockMgr.h"

namespace Zorlo::Testing {

namespace {

// The actions are keyed by the exact text of the step they wait for.
struct Tracer {
    Trace steps;
    XMap<std::string, Action> actions;
};

template <class... Args>
void Note(fmt::format_string<Args...> format, Args&&... args) {
    TracedBattleTest::Note(fmt::format(format, std::forward<Args>(args)...));
}

// DoBegin and DoEnd do not call the interface's own, so a real class wrapped in this, like
// XFlockMgr, leaves out its work there. The name is only viewed, so it has to outlive the part, as
// a literal does.
template <class Interface>
class Traced : public Interface {
public:
    template <class... Args>
    explicit Traced(std::string_view name, Args&... args) : Interface(args...), m_name(name) {
        Note("{}.new", m_name);
    }

    void DoBegin() override { Note("{}.DoBegin", m_name); }
    void DoEnd() override { Note("{}.DoEnd", m_name); }

private:
    std::string_view m_name;
};

struct Loading final : Traced<ILoadingMgr> {
    explicit Loading(RootHolder&) : Traced("loading") {}
    void SetProgress(ResId resId, int32_t progress) override {
        Note("loading.{} {}", EnumName(resId), progress);
    }
};

struct GuideRunning {
    bool running = false;
};

struct Triggers final : Traced<ITriggerMgr> {
    explicit Triggers(GHolder&) : Traced("triggers") {}
    bool IsGuideRunning() const override { return ProcessWide<GuideRunning>().running; }
    // Answers false and drops the action that it is given without running it.
    bool DoTrigger(Config::ECTrgType condition, Action, std::span<const int32_t> args) override {
        Note("triggers.DoTrigger {} {}", static_cast<int32_t>(condition), fmt::join(args, ","));
        return false;
    }
};

struct Views final : IBattleClientMgr {
    void PrepareClientField() override { Note("views.Prepare"); }
    void OnRun(int32_t deltaTimeMS) override { Note("views.OnRun {}", deltaTimeMS); }
    std::shared_ptr<IUIBaseObject> GetObjectByKey(int32_t) override { return nullptr; }
    void ResumeObj(int32_t key, bool bFightObj) override { Note("views.Resume {} {}", key, bFightObj); }
    void AddSoloObjToShow(int32_t key, bool bFightObj, bool bSoloObj) override {
        Note("views.AddSolo {} {} {}", key, bFightObj, bSoloObj);
    }
};

class View final : public Traced<IUIHolder> {
public:
    // The base notes "view.new" before the timers are made, so an action tied to that line must
    // not use them.
    explicit View(RootHolder& root) : Traced("view", root), m_timers(root, TimeAxis::LazyAxis) {}

    std::string ToString() const override { return "View"; }
    ITimerMgr& timerMgr() const override { return m_timers; }
    IBattleClientMgr& BattleClientMgr() override { return m_views; }
    // Drives the timers without a note, so frames alone do not fill the trace.
    void OnRun(int32_t deltaTimes) override { m_timers.OnRun(deltaTimes); }
    void Pause() override { Note("view.Pause"); }
    void Resume() override { Note("view.Resume"); }
    void OnSoloBegin() override { Note("view.OnSoloBegin"); }
    void OnSoloEnd() override { Note("view.OnSoloEnd"); }
    void PlaySound(int32_t soundId, float delaySeconds) override {
        Note("view.PlaySound {} {:.1f}", soundId, delaySeconds);
    }
    void LeaveToScene(SceneType toScene) override { Note("view.LeaveToScene {}", EnumName(toScene)); }

private:
    mutable BasicTimerMgr m_timers;
    Views m_views;
};

// The generic parameter lets one maker serve parts that are owned by a RootHolder as well as by a
// GHolder.
template <class Part>
auto Maker() {
    return [](auto& owner) { return std::make_shared<Part>(owner); };
}

RootHolder& Begin(BattleMode mode) {
    RootHolder& root = *LInterface::CreateHolder(StartRecord(mode));
    // Drops what the parts noted while the holder was made, so a trace starts with what the test
    // does next. Actions tied to those steps have already run.
    ProcessWide<Tracer>().steps.clear();
    return root;
}

}  // namespace

// Each side gets one default hero, so neither list is empty.
std::shared_ptr<CPushBeginWar> StartRecord(BattleMode mode) {
    auto record = std::make_shared<CPushBeginWar>();
    record->SyncMode = mode;
    record->AUserId = 1;
    record->BUserId = 2;
    record->AHeroList = {std::make_shared<HeroInfo>()};
    record->BHeroList = {std::make_shared<HeroInfo>()};
    return record;
}

TracedBattleTest::TracedBattleTest() {
    XProto::InitOldProtos();
    PlugInParts();
}

void TracedBattleTest::SetGuideRunning(bool running) { ProcessWide<GuideRunning>().running = running; }

void TracedBattleTest::PlugInParts() {
    HolderParts& parts = HolderParts::Current();
    parts.uiHolder = Maker<View>();
    parts.triggerMgr = Maker<Triggers>();
    // The flag is process-wide, so it is reset here lest one test's setting reach the next.
    SetGuideRunning(false);
    parts.loadingMgr = Maker<Loading>();
    parts.flockMgr = [](RootHolder& root) { return std::make_shared<Traced<XFlockMgr>>("flocks", root); };
}

// The holders outlive the test, and its actions must not.
TracedBattleTest::~TracedBattleTest() {
    // Note removes an action once its step comes, so any key left names a step that never did. The
    // check does not leave the function when it fails, and the clearing still follows.
    EXPECT_THAT(ProcessWide<Tracer>().actions.Keys(), testing::IsEmpty()) << "These steps never came.";
    ProcessWide<Tracer>().actions.Clear();
}

void TracedBattleTest::Note(std::string step) {
    Tracer& tracer = ProcessWide<Tracer>();
    // Written before the action runs, so lines that the action causes come after the step that set
    // it off.
    tracer.steps.push_back(step);
    if (const Action* waiting = tracer.actions.Find(step)) {
        // The copy keeps the action alive when its entry is removed. Removing it before the call
        // makes it run once, and lets it wait for the same step anew.
        const Action action = *waiting;
        tracer.actions.Remove(step);
        action();
    }
}

Trace TracedBattleTest::TakeTrace() { return std::exchange(ProcessWide<Tracer>().steps, {}); }

void TracedBattleTest::During(std::string step, Action action) {
    ProcessWide<Tracer>().actions.Add(std::move(step), std::move(action));
}

RootHolder& TracedBattleTest::BeginDisplayed() { return Begin(BattleMode::ClientReplay); }
RootHolder& TracedBattleTest::BeginLogicOnly() { return Begin(BattleMode::AttackLand); }

void TracedBattleTest::RunLogicFrames(RootHolder& root, int count) {
    for (int frame = 0; frame < count; ++frame) {
        // Compares the coming frame, not the count of this call, so five frames and five more
        // change the location at the same point as ten at once.
        if (root.NowBigFrame() + 1 == LHolder::EMBATTLE_FRAME)
            root.SetLocation(PlayerState::BattleSendReport);
        root.RunLogicFrame();
    }
}

}  // namespace Zorlo::Testing
