/// A battle root's loading window: one total percentage, weighted over the steps of a loading group. Each
/// part of the client that does a step's work reports the step's percentage; when every step of the group
/// has reached 100 the window closes, the end is announced and the new scene's music starts.
///
/// Scene switches use the displayed holder's. Main thread only.
#pragma once

#include <memory>

#include "battle/flow/parts/ILoadingMgr.h"
#include "engine/base/Delegate.h"
#include "framework/core/containers/XMap.h"
#include "framework/scene/LoadingTypes.h"

namespace Zorlo {

class GameEventArgs;
class RootHolder;

/// What the loading window is given at every report; the manager keeps one and hands out the same.
struct LoadingValue {
    int32_t totalProgress = 0;  ///< From 0 to 100.
    LoadingStyle style = LoadingStyle::Background;
};

/// The running state of one step.
struct ResProgress {
    ResId loadingId;
    int32_t needTimeMS;
    float weight = 0;
    int32_t dealPercent = 0;  ///< From 0 to 100.
};

class LoadingMgr final : public ILoadingMgr, public std::enable_shared_from_this<LoadingMgr> {
public:
    /// The loading window's id in the window table.
    static constexpr int32_t kLoadingWindowId = 1005;
    static constexpr int32_t kFullPercent = 100;

    explicit LoadingMgr(RootHolder& holder);
    ~LoadingMgr() override;

    /// The displayed holder's. Throws NullError when the program has given holders no loading manager.
    static LoadingMgr& Displayed();
    /// Null instead.
    static LoadingMgr* FindDisplayed();

    void DoBegin() override {}
    void DoEnd() override {}

    /// Opens the loading window for a group, and runs `callback` once the window is open. Nothing happens
    /// for the group that is running; a group without steps is logged and refused. The manager has to be
    /// held by a shared pointer.
    void Start(LoadingGroupId groupId, LoadingStyle loadingStyle, Action callback = {});
    /// Adds to the step's percentage, up to 100, and reports the total. A step outside the running group is
    /// ignored.
    void SetProgress(ResId resId, int32_t progress) override;
    /// Ends the loading: announces it, closes the window and plays the shown scene's music.
    void Stop();
    /// The logout's: forgets the running loading without ending it.
    void ClearOnlyFromEngine();

private:
    void OnWindowOpen(LoadingGroupId groupId, const Action& callback);

    RootHolder& m_holder;
    XMap<ResId, ResProgress> m_dicResData;
    LoadingGroupId m_currLoadingGroup = LoadingGroupId::Undefined;
    LoadingStyle m_loadingStyle = LoadingStyle::Background;
    std::shared_ptr<LoadingValue> m_loadingValue = std::make_shared<LoadingValue>();
    /// Reused for every progress event, whose listeners keep no reference to it.
    std::shared_ptr<GameEventArgs> m_ie;
};

}  // namespace Zorlo
