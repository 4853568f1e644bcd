/// Where static facades keep their state. Unlike a plain static, it ends at a moment of our choosing:
/// the client tears it down in order before main returns, and every test starts without any.
#pragma once

#include <atomic>
#include <mutex>

namespace Zorlo {

namespace Detail {

template <class T>
inline std::atomic<T*> g_processWide = nullptr;

std::recursive_mutex& ProcessWideLock();
void AtProcessReset(void (*destroy)());

template <class T>
[[gnu::noinline]] T& CreateProcessWide() {
    const std::scoped_lock lock(ProcessWideLock());
    if (!g_processWide<T>) {
        g_processWide<T> = new T();
        AtProcessReset([] { delete g_processWide<T>.exchange(nullptr); });
    }
    return *g_processWide<T>;
}

}  // namespace Detail

/// The one T if it exists. Destructors use this: asking for it outright would make a new one during a reset.
template <class T>
T* ExistingProcessWide() {
    return Detail::g_processWide<T>.load(std::memory_order_acquire);
}

/// The one T, made at first use on any thread. T's constructor must not come back here for T.
template <class T>
T& ProcessWide() {
    T* existing = ExistingProcessWide<T>();
    return existing ? *existing : Detail::CreateProcessWide<T>();
}

/// Destroys all of them, newest first. The owner of a thread joins it in its destructor.
void ResetProcessWideState();

}  // namespace Zorlo
