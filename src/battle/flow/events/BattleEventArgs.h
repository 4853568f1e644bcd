/// The base of the records with which a battle's logic tells its view what happened. The kinds are in
/// FieldEvents.h and ObjectEvents.h. Only a displayed battle makes any:
///
///     if (holder.NeedUIDisplay()) {
///         const auto args = BattleEventArgs_SetSize::Take(holder);
///         args->m_size = size;
///         SendEvent(ColdEventId::BaseObject_SetSize, args);
///     }
///
/// The listener that consumes a record may release it for reuse. One that nobody releases is simply freed.
#pragma once

#include "framework/core/events/GameEventArgs.h"
#include "framework/core/pools/XObjectPool.h"
#include "framework/core/pools/XObjectPoolKey.h"

namespace Zorlo {

class BattleEventArgs : public GameEventArgs,
                        public IXPoolable,
                        public std::enable_shared_from_this<BattleEventArgs> {
public:
    /// The kind's own fields keep their last values.
    void Renew() override;
    void Acquire() final { ++m_refCount; }
    /// A release too many is ignored.
    void Release() override;
    /// Goes by the time of the release, so one at time 0 does not show.
    bool IsRelease() const final { return m_releaseTimeMS > 0; }
    void Destroy() override {}
    bool NeedDestroy() const final { return m_holder.NowTimeMS() - m_releaseTimeMS > kLongestIdleMS; }

    /// How many records the calling thread has taken from pools, of every kind: none while only battles that
    /// are not displayed run on it.
    static int64_t TakenOnThisThread();

protected:
    static void CountTaken();

    BattleEventArgs(IPoolHolder& holder, ColdEventId eventId) : GameEventArgs(eventId), m_holder(holder) {}

private:
    IPoolHolder& m_holder;
    int32_t m_refCount = 0;
    int32_t m_releaseTimeMS = 0;
};

/// Gives a kind its event id and its place in the pools.
template <class Kind, ColdEventId kEventId>
class PooledEventArgs : public BattleEventArgs {
public:
    explicit PooledEventArgs(IPoolHolder& holder) : BattleEventArgs(holder, kEventId) {}

    static int32_t PoolKey() { return XObjectPoolKey::Of<Kind>(); }
    int32_t GetPoolKey() const final { return PoolKey(); }

    /// From the holder's pool, acquired once. Never null.
    static std::shared_ptr<Kind> Take(IPoolHolder& holder) {
        std::shared_ptr<Kind> args = holder.ObjectPool().TakeObject<Kind>(PoolKey());
        if (!args)
            throw NullError("The pool has no room for " + TypeName(typeid(Kind)) + ".");
        CountTaken();
        return args;
    }

    /// A record that does not come from the pool. Nobody has acquired it, so a release does nothing.
    static std::shared_ptr<Kind> New(IPoolHolder& holder) { return std::make_shared<Kind>(holder); }
};

}  // namespace Zorlo
