/// One timer of a battle. It fires at most once in a run and drops the time beyond its duration, so on
/// 100 ms frames a timer of 150 ms fires every second frame.
#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/containers/IXSafeLoopItem.h"

namespace Zorlo {

class RootHolder;

class BasicTimer final : public IXSafeLoopItem<int32_t> {
public:
    BasicTimer(RootHolder& holder, int32_t key) : m_holder(holder), m_key(key) {}

    /// Makes a timer that no loop holds any more a new one under `key`, as if just made.
    void Renew(int32_t key);
    /// A duration below 1 ms is logged and refused. A `maxCnt` below 1 means without end.
    bool Init(int32_t duration, Action callback, int32_t maxCnt);

    int32_t GetTimerKey() const { return m_key; }
    bool IsStop() const { return m_bStop; }

    int32_t key() const override { return m_key; }
    bool OnRun(int32_t deltaTimes) override;
    /// A solo holds a timer up by not running its manager.
    bool IsPauseLoop() const override { return false; }
    void Release() override;

private:
    void Fire();

    RootHolder& m_holder;
    Action m_callback;
    int32_t m_key;
    int32_t m_duration = 1;
    int32_t m_addUpTimeMS = 0;  ///< Since the last firing.
    int32_t m_curCnt = 0;
    int32_t m_maxCnt = 1;
    bool m_bStop = false;
};

}  // namespace Zorlo
