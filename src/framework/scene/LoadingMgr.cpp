/*
 * Runs a loading from the opening of its window to the music of the new scene. Start opens the
 * window, and only when it is open does OnWindowOpen fill the step table and run the caller's
 * callback. SetProgress then adds up the reports, sends the total to listeners and calls Stop once
 * all steps are full. An empty table and an Undefined group mean that nothing is running.
 */
#include "framework/scene/LoadingMgr.h"

#include <algorithm>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/PubWidget.h"
#include "config/PBData.h"
#include "config/proto/Presentation.pb.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/LoadingGroup.h"
#include "framework/scene/MusicMgr.h"
#include "framework/scene/SceneMgr.h"
#include "math/SaturatingCast.h"
#include "script/events/LEventMgr.h"
#include "ui/ColdWindow.h"

namespace Zorlo {

LoadingMgr::LoadingMgr(RootHolder& holder) : m_holder(holder), m_ie(std::make_shared<GameEventArgs>()) {}

LoadingMgr::~LoadingMgr() = default;

LoadingMgr* LoadingMgr::FindDisplayed() {
    return dynamic_cast<LoadingMgr*>(LInterface::DefaultBattle().Pub().LoadingMgr());
}

LoadingMgr& LoadingMgr::Displayed() {
    LoadingMgr* loading = FindDisplayed();
    if (!loading)
        throw NullError("The displayed battle has no loading manager.");
    return *loading;
}

// A group without steps could never end, and would keep the window open for good.
void LoadingMgr::Start(LoadingGroupId groupId, LoadingStyle loadingStyle, Action callback) {
    // While idle the current group is Undefined, so a call with Undefined also ends here.
    if (groupId == m_currLoadingGroup)
        return;
    const auto groups = LoadingGroup::AllGroup();
    if (std::ranges::none_of(groups,
                             [groupId](const LoadingGroup& group) { return group.groupId == groupId; })) {
        XLog::LogError("A loading of the group " + EnumName(groupId) + " has no steps, and does not start.");
        return;
    }
    m_loadingStyle = loadingStyle;
    // The window is handed this same object, so it is reset before the window opens and shows
    // nothing of the previous loading.
    m_loadingValue->style = loadingStyle;
    m_loadingValue->totalProgress = 0;
    ColdWindow::OpenWindow(kLoadingWindowId, m_loadingValue,
                           [self = weak_from_this(), groupId, callback = std::move(callback)](WindowPtr) {
                               if (const std::shared_ptr<LoadingMgr> loading = self.lock())
                                   loading->OnWindowOpen(groupId, callback);
                           });
}

void LoadingMgr::OnWindowOpen(LoadingGroupId groupId, const Action& callback) {
    m_dicResData.Clear();
    // Group and steps are in place before the callback runs, so progress it reports at once is
    // counted.
    m_currLoadingGroup = groupId;
    const auto groups = LoadingGroup::AllGroup();
    // Start has already made sure that the group is in the table, so the search finds one.
    const auto group =
        std::ranges::find_if(groups, [groupId](const LoadingGroup& each) { return each.groupId == groupId; });
    int32_t totalTimeMS = 0;
    // The sum is taken in 64 bits, so a huge report cannot overflow before the clamp. A step at 90
    // that gets 20 more ends at 100, and a negative report lowers it, though not below 0.
    for (const LoadingRes& res : group->resList) {
        m_dicResData.Set(res.id, ResProgress{res.id, res.duration});
        totalTimeMS += res.duration;
    }
    // Needs the finished sum, hence a second pass. Two steps of 500 ms give 500 / 1000 = 0.5 each.
    for (auto& [resId, progress] : m_dicResData)
        progress.weight = static_cast<float>(progress.needTimeMS) / static_cast<float>(totalTimeMS);
    if (callback)
        callback();
}

void LoadingMgr::SetProgress(ResId resId, int32_t progress) {
    ResProgress* step = m_dicResData.Find(resId);
    if (!step)
        return;
    // Reports add up; a percentage stays between nothing and done, whatever a script reports.
    step->dealPercent =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{step->dealPercent} + progress, 0, kFullPercent));

    // With two steps of weight 0.5 at 100 and 30, the total is 50 + 15 = 65 and one step is
    // complete.
    int32_t total = 0;
    int32_t completed = 0;
    for (const auto& [id, each] : m_dicResData) {
        total += SaturatingCast<int32_t>(each.weight * static_cast<float>(each.dealPercent));
        if (each.dealPercent == kFullPercent)
            ++completed;
    }
    m_loadingValue->totalProgress = total;
    m_loadingValue->style = m_loadingStyle;
    m_ie->SetData(m_loadingValue);
    ColdEvent::SendEvent(ColdEventId::OnSetLoadingProgress, m_ie);
    if (completed == m_dicResData.Count())
        Stop();
}

void LoadingMgr::Stop() {
    // The event carries the group that has ended, so it is made before the group is reset.
    m_holder.LogicHolder().SendEvent(
        std::make_shared<GameEventArgs>(ColdEventId::LoadingComplete, m_currLoadingGroup));
    m_currLoadingGroup = LoadingGroupId::Undefined;
    m_dicResData.Clear();
    m_holder.LogicHolder().EventMgr().OnEvent(LEventIdEnum::EVENT_ENTER_COPY, nullptr);
    ColdWindow::CloseWindow(kLoadingWindowId, CloseFlag::DefaultHide);
    const SceneType shown = GUInterface::SceneMgr().rightType();
    // A scene without a row in the table leaves the music as it is.
    if (const auto& row = Config::PBData::SceneDataDic().TryGetValue(static_cast<int32_t>(shown)))
        GUInterface::MusicMgr().PlayBGM(row->bgmid(), true, true);
}

// Sends no event and leaves the window and the music alone. Reports that still arrive find no step
// and are ignored.
void LoadingMgr::ClearOnlyFromEngine() {
    m_currLoadingGroup = LoadingGroupId::Undefined;
    m_dicResData.Clear();
}

}  // namespace Zorlo
