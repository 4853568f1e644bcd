/// The battle holders by key, and those that wait to be used again. Any thread may call it.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "framework/core/containers/XMap.h"

namespace Zorlo {

class RootHolder;
enum class LScriptRunningType : int32_t;

class HolderRegistry {
public:
    /// Makes and registers the displayed holder. The keys of the others follow on from `lastKey`.
    explicit HolderRegistry(int32_t lastKey = 0);

    const std::shared_ptr<RootHolder>& Displayed() const { return m_displayed; }

    /// A logic-only holder, registered under a new key: the one that has waited longest if it runs that kind
    /// of scripts, or else a new one.
    std::shared_ptr<RootHolder> Take(LScriptRunningType scriptRunning);
    /// The displayed holder is refused.
    void Put(std::shared_ptr<RootHolder> holder);

    /// An unknown key is logged and gives the displayed holder.
    std::shared_ptr<RootHolder> Find(int32_t holderKey) const;
    /// The displayed holder's key is ignored.
    void Remove(int32_t holderKey);
    std::vector<std::shared_ptr<RootHolder>> Snapshot() const;

private:
    int32_t NextKey();
    std::shared_ptr<RootHolder> TakeIdle();
    bool TryAdd(int32_t holderKey, const std::shared_ptr<RootHolder>& holder);
    std::shared_ptr<RootHolder> TryGet(int32_t holderKey) const;
    std::shared_ptr<RootHolder> TryRemove(int32_t holderKey);

    const std::shared_ptr<RootHolder> m_displayed;
    std::atomic<int32_t> m_autoKey;
    /// Never held while a holder is made or destroyed, or while logging: all three may come back here.
    mutable std::mutex m_lock;
    XMap<int32_t, std::shared_ptr<RootHolder>> m_dicHolders;
    std::deque<std::shared_ptr<RootHolder>> m_holderPool;
};

}  // namespace Zorlo
