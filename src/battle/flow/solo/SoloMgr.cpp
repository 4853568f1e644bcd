/*
 * Plays solos one at a time. TryStartSolo starts one at once when none is active and otherwise
 * queues it; OnRun passes time to the current solo until that solo reports its end, and
 * TryStopSolo then clears it and lets StartNextSolo take the next from the queue.
 */
#include "battle/flow/solo/SoloMgr.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/timers/BasicTimerMgr.h"
#include "script/LScriptObject.h"

namespace Zorlo {

SoloMgr::SoloMgr(RootHolder& root)
    : m_root(root), m_soloLogicTimerMgr(std::make_unique<BasicTimerMgr>(root, TimeAxis::SoloStrict)) {
    if (root.IsDefaultHolder())
        m_soloUITimerMgr = std::make_unique<BasicTimerMgr>(root, TimeAxis::SoloLazy);
}

void SoloMgr::DoBegin() {
    DropAllSolos();
    m_version = 1;
    BeginWidgets({&SoloLogicTimerMgr(), SoloUITimerMgr()});
}

void SoloMgr::DoEnd() {
    DropAllSolos();
    m_version = 0;
    EndWidgets({SoloUITimerMgr(), &SoloLogicTimerMgr()});
}

int32_t SoloMgr::TryStartSolo(std::shared_ptr<LScriptObject> fightObj, int32_t timeoutMS,
                              TimeAxis& timeAxis) {
    timeAxis = timeAxis | TimeAxis::SoloStrict;
    const int32_t ahead = static_cast<int32_t>(m_soloItems.size()) + (IsActive() ? 1 : 0);
    // Counts the solos ahead: with m_version 1 and none active, a solo gets 2, and one queued
    // behind it gets 1 + 1 + 1 = 3.
    const int32_t soloVersion = m_version + ahead + 1;
    if (fightObj)
        fightObj->SetSoloVersion(soloVersion);

    auto item =
        m_root.LogicHolder().ScriptPool().Make<SoloItem>(m_root, std::move(fightObj), timeoutMS, soloVersion);
    if (IsActive())
        m_soloItems.push_back(std::move(item));
    else
        DoSolo(std::move(item));
    return soloVersion;
}

bool SoloMgr::DoSolo(ItemPtr item) {
    // A performer may die while its solo waits; such an item is dropped and m_curSolo stays as it
    // was.
    if (!item->HasLivingPerformer())
        return false;
    m_curSolo = std::move(item);
    m_curSolo->Start();
    if (IUIHolder* view = m_root.ClientHolder())
        view->OnSoloBegin();
    return true;
}

bool SoloMgr::OnRun(int32_t deltaTimes) {
    if (!IsActive())
        return false;
    // The step that ends the solo does not reach its logic timers.
    if (m_curSolo->OnRun(deltaTimes))
        m_soloLogicTimerMgr->OnRun(deltaTimes);
    else
        TryStopSolo(m_curSolo->version);
    // Also true when TryStopSolo has just started the next solo.
    return IsActive();
}

void SoloMgr::TryStopSolo(int32_t soloVersion) {
    // A late request for a solo that is no longer current must not stop its successor.
    if (!IsActive() || soloVersion != m_curSolo->version)
        return;
    // The view still asks for the solo's keys.
    if (IUIHolder* view = m_root.ClientHolder())
        view->OnSoloEnd();
    if (m_soloUITimerMgr)
        m_soloUITimerMgr->MoveToNormalHolder();
    m_soloLogicTimerMgr->MoveToNormalHolder();

    m_curSolo.reset();
    ++m_version;
    StartNextSolo();
}

void SoloMgr::StartNextSolo() {
    // Passes over items that DoSolo turns down, until one starts or the queue is empty.
    while (!m_soloItems.empty()) {
        ItemPtr next = std::move(m_soloItems.front());
        m_soloItems.pop_front();
        if (DoSolo(std::move(next)))
            return;
    }
}

void SoloMgr::StopAllSolo() {
    if (IUIHolder* view = m_root.ClientHolder())
        view->OnSoloEnd();
    DropAllSolos();
}

void SoloMgr::DropAllSolos() {
    m_curSolo.reset();
    m_soloItems.clear();
}

}  // namespace Zorlo
