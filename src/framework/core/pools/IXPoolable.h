/// An object that a holder's pool recycles. It lives as long as a shared_ptr to it does; its reference
/// count only says when the pool may hand it to someone else.
#pragma once

#include <cstdint>

namespace Zorlo {

class IXPoolable {
public:
    /// How long, on its holder's clock, an object may lie in the pool.
    static constexpr int64_t kLongestIdleMS = 6000;

    virtual ~IXPoolable() = default;

    /// One key for each pooled class: see XObjectPoolKey::Of.
    virtual int32_t GetPoolKey() const = 0;
    /// The pool is about to hand the object out.
    virtual void Renew() = 0;
    virtual void Acquire() = 0;
    /// The last release returns the object to the pool.
    virtual void Release() = 0;
    virtual bool IsRelease() const = 0;
    /// The pool's sweep has given the object up.
    virtual void Destroy() = 0;
    /// Whether it has been idle for too long.
    virtual bool NeedDestroy() const = 0;
};

}  // namespace Zorlo
