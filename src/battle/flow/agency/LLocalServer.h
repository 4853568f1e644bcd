/// The source of frame messages for a battle that has neither a server nor a replay to grant its frames.
#pragma once

#include <cstdint>

#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class RootHolder;

class LLocalServer final : public IHolderWidget {
public:
    explicit LLocalServer(RootHolder& root) : m_root(root) {}

    void DoBegin() override;
    void DoEnd() override;

    void OnMsgStageReady() { m_bStageReady = true; }
    void OnMsgStageEnd(int32_t extTimeOutMS);

    /// Once the stage is ready it sends a frame at once, and then one whenever an interval has gathered. Time
    /// beyond that is dropped.
    void OnRun(int32_t deltaTimes);
    void SendFrameRes();
    /// The interval: as many whole rendered frames as fit into a logic frame.
    static int32_t GetFrameMS();

private:
    RootHolder& m_root;
    int32_t m_logicSyncCnt = 0;  ///< The frames sent.
    bool m_bStageReady = false;
    bool m_bSend = false;
    int32_t m_intervalMS = 0;
    int32_t m_pastMS = 0;
};

}  // namespace Zorlo
