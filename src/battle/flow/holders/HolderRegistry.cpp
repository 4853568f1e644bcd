/*
 * Hands out root holders under fresh keys and finds them again by key. Take prefers an idle holder
 * from the pool and otherwise makes one. Remove only drops the key and Put only fills the pool, so
 * a holder that is to be reused needs both. One lock guards the key table and the pool, and is
 * held just for the short steps on them.
 */
#include "battle/flow/holders/HolderRegistry.h"

#include "battle/flow/holders/LHolder.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

HolderRegistry::HolderRegistry(int32_t lastKey)
    : m_displayed(std::make_shared<RootHolder>(RootHolder::kDisplayedKey)), m_autoKey(lastKey) {
    m_dicHolders.Add(RootHolder::kDisplayedKey, m_displayed);
}

std::shared_ptr<RootHolder> HolderRegistry::Take(LScriptRunningType scriptRunning) {
    const int32_t key = NextKey();
    std::shared_ptr<RootHolder> holder = TakeIdle();
    // An idle holder of another running type is not put back: it has left the pool and is replaced
    // by a new one.
    if (holder && holder->LogicHolder().scriptRunning() == scriptRunning)
        holder->UpdateHolderKey(key);
    else
        holder = std::make_shared<RootHolder>(key);

    if (!TryAdd(key, holder))
        XLog::LogError("CreateHolder, s_dicHolders.TryAdd Error!" + std::to_string(key));
    return holder;
}

// Find answers the displayed holder for a stale key, so it is easily handed back by mistake. Under a new key
// it would be lost for good.
void HolderRegistry::Put(std::shared_ptr<RootHolder> holder) {
    if (!holder || holder == m_displayed) {
        XLog::LogError("PutHolder Error,only a logic-only holder can be reused");
        return;
    }
    const std::scoped_lock lock(m_lock);
    m_holderPool.push_back(std::move(holder));
}

std::shared_ptr<RootHolder> HolderRegistry::Find(int32_t holderKey) const {
    if (std::shared_ptr<RootHolder> holder = TryGet(holderKey))
        return holder;
    XLog::LogError("RootHolder not found in s_dicHolders!" + std::to_string(holderKey));
    return m_displayed;
}

void HolderRegistry::Remove(int32_t holderKey) {
    // The displayed holder's key is passed over without a message, so that holder stays
    // registered.
    if (holderKey != RootHolder::kDisplayedKey && !TryRemove(holderKey))
        XLog::LogError("StopBattle Error,holderKey not exist " + std::to_string(holderKey));
}

std::vector<std::shared_ptr<RootHolder>> HolderRegistry::Snapshot() const {
    const std::scoped_lock lock(m_lock);
    // The copies share ownership, so the caller can walk them without the lock even if a holder is
    // removed meanwhile.
    return m_dicHolders.Values();
}

int32_t HolderRegistry::NextKey() {
    const int32_t key = ++m_autoKey;
    // Steps over the displayed holder's key. If that were 0, a counter at -1 would reach 0 and
    // then give 1.
    return key == RootHolder::kDisplayedKey ? ++m_autoKey : key;
}

std::shared_ptr<RootHolder> HolderRegistry::TakeIdle() {
    const std::scoped_lock lock(m_lock);
    if (m_holderPool.empty())
        return nullptr;
    std::shared_ptr<RootHolder> holder = std::move(m_holderPool.front());
    // Put adds at the back, so the holder that has been idle longest goes first.
    m_holderPool.pop_front();
    return holder;
}

bool HolderRegistry::TryAdd(int32_t holderKey, const std::shared_ptr<RootHolder>& holder) {
    const std::scoped_lock lock(m_lock);
    // Test and insertion share one lock, so two callers can't both claim a key.
    if (m_dicHolders.ContainsKey(holderKey))
        return false;
    m_dicHolders.Add(holderKey, holder);
    return true;
}

std::shared_ptr<RootHolder> HolderRegistry::TryGet(int32_t holderKey) const {
    const std::scoped_lock lock(m_lock);
    const std::shared_ptr<RootHolder>* holder = m_dicHolders.Find(holderKey);
    // The shared pointer is copied under the lock, because the table's entry may vanish once it is
    // released.
    return holder ? *holder : nullptr;
}

std::shared_ptr<RootHolder> HolderRegistry::TryRemove(int32_t holderKey) {
    const std::scoped_lock lock(m_lock);
    std::shared_ptr<RootHolder> removed;
    if (std::shared_ptr<RootHolder>* holder = m_dicHolders.Find(holderKey)) {
        // Moved out and returned, so that if this was the last owner, the holder is destroyed in
        // Remove after the lock is released.
        removed = std::move(*holder);
        m_dicHolders.Remove(holderKey);
    }
    return removed;
}

}  // namespace Zorlo
