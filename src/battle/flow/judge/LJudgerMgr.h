/// Takes the digests by which peers notice that their battles have drifted apart. The battlefield keeps them,
/// and compares them with the peer's.
#pragma once

#include <cstdint>

#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class RootHolder;

class LJudgerMgr final : public IHolderWidget {
public:
    /// In battle frames.
    static constexpr int32_t SyncIntervalFrame = 30;

    explicit LJudgerMgr(RootHolder& holder) : m_holder(holder) {}

    void DoBegin() override { m_syncLastFrame = 0; }
    void DoEnd() override { m_syncLastFrame = 0; }
    void Destroy() {}

    /// Takes a digest exactly one interval after the last. Once a fast-forward has passed that frame, the
    /// battle gets no more.
    void OnRun();
    /// Takes one now, and sends it to the peer unless the battle is a replay.
    void ForceSync();

private:
    RootHolder& m_holder;
    int32_t m_syncLastFrame = 0;
};

}  // namespace Zorlo
