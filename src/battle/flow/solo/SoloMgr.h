/// Solo performances. While a hero shows its big skill the battle's clock stands still, and only the hero,
/// its skill's scripts and what they create go on, on a clock of their own. Solos that overlap take turns.
#pragma once

#include <deque>
#include <optional>

#include "battle/flow/solo/SoloItem.h"
#include "battle/flow/timers/ITimerMgr.h"
#include "framework/core/events/TimeAxis.h"
#include "framework/core/tasks/ITaskHolder.h"

namespace Zorlo {

class BasicTimer;
class ILScript;
class ILScriptLco;
class IUIBaseObject;
namespace Config {
enum ECUnitType : int;
}

class SoloMgr final : public IHolderWidget, public ITaskHolder {
public:
    explicit SoloMgr(RootHolder& root);

    void DoBegin() override;
    void DoEnd() override;
    void Pause() {}
    void Resume() {}

    /// Goes up by one as each solo ends.
    int32_t version() const { return m_version; }
    bool IsActive() const { return m_curSolo != nullptr; }
    /// The running solo, or null.
    const SoloItem* Current() const { return m_curSolo.get(); }

    /// Starts the solo or queues it, and answers its version, which the performer gets too. The skill's
    /// script has to run on the axis that `timeAxis` has become.
    int32_t TryStartSolo(std::shared_ptr<LScriptObject> fightObj, int32_t timeoutMS, TimeAxis& timeAxis);
    /// Only if that is the running one. The next in the queue whose performer lives takes over.
    void TryStopSolo(int32_t soloVersion);
    /// For the end of the battle: the solos' timers are left where they are.
    void StopAllSolo();
    /// One logic frame. True while a solo runs, in which case the battle's own clock must not advance.
    bool OnRun(int32_t deltaTimes);

    // Taking part. Each does nothing unless the script belongs to a solo.

    bool IsSoloScript(const ILScript* script) const;
    /// The script has created a unit, a bullet or an effect.
    void TryAddObject(const ILScript* script, std::shared_ptr<LScriptObject> baseObj,
                      Config::ECUnitType unitType);
    void TryAddScript(const ILScript& script);
    void TryAddTask(const ILScriptLco& lco);
    /// Timers take part by being registered with a solo's manager.
    void TryAddTimer(const BasicTimer&) {}

    /// 0, or nothing, while no solo runs.
    int32_t GetCurSoloFightObjKey() const;
    std::optional<std::vector<int32_t>> GetUnitObjKeyList() const;
    std::optional<std::vector<int32_t>> GetParticleObjsKeyList() const;

    // Who has to wait. Nothing does while no solo runs.

    bool IsPauseUnit(const LScriptObject& fightObj) const { return IsActive() && !IsSoloUnit(fightObj); }
    bool IsPauseUnit(int32_t unitKey) const { return IsActive() && !m_curSolo->ContainsUnit(unitKey); }
    bool IsPauseParticle(const LScriptObject& baseObj) const {
        return IsActive() && !IsSoloParticle(baseObj);
    }
    bool IsPauseParticle(int32_t particleKey) const {
        return IsActive() && !m_curSolo->ContainsParticle(particleKey);
    }
    bool IsPauseScript(const ILScript& script) const { return IsActive() && !IsSoloScript(&script); }
    bool IsPauseTask(int32_t lcoKey) const override;
    bool IsPauseTimer(const BasicTimer&) const { return false; }

    // Clocks. There is none for RootAxis, for a missing script, or for the view of a battle that has no view.

    /// A solo flag wins over the others, and a strict flag over a lazy one.
    ITimerMgr* GetTimerMgr(TimeAxis timeAxis) const;
    ITimerMgr* GetTimerMgr(const ILScript* script) const;
    ITimerMgr* GetTimerMgr(int32_t scriptKey) const;
    ITimerMgr& SoloLogicTimerMgr() const { return *m_soloLogicTimerMgr; }
    /// Nothing advances it: its timers wait for the solo's end, and then move to the view's clock.
    ITimerMgr* SoloUITimerMgr() const { return m_soloUITimerMgr.get(); }

    TimeAxis GetTimeAxis(const LScriptObject* baseObj) const;
    TimeAxis GetTimeAxis(const IUIBaseObject* view) const;

private:
    /// In the logic holder's pool; the manager holds it alone.
    using ItemPtr = std::shared_ptr<SoloItem>;

    bool DoSolo(ItemPtr item);
    void StartNextSolo();
    void DropAllSolos();
    SoloItem* SoloOf(const ILScript* script) const;
    void AddObjToSoloItem(SoloItem& item, std::shared_ptr<LScriptObject> baseObj,
                          Config::ECUnitType unitType);
    bool IsSoloUnit(const LScriptObject& obj) const;
    bool IsSoloParticle(const LScriptObject& obj) const;
    ITimerMgr* NormalTimerMgr(TimeAxis timeAxis) const;

    RootHolder& m_root;
    std::unique_ptr<ITimerMgr> m_soloLogicTimerMgr;
    std::unique_ptr<ITimerMgr> m_soloUITimerMgr;
    ItemPtr m_curSolo;
    std::deque<ItemPtr> m_soloItems;  ///< Those that wait.
    int32_t m_version = 0;
};

}  // namespace Zorlo
