/// What pooled objects and the containers built on them need of the battle that they belong to.
#pragma once

#include <cstdint>

namespace Zorlo {

class XLogInAbstract;
class XObjectPool;

/// The battle's root. Its containers keep a plain reference to it, which their destructors never follow.
class IPoolRoot {
public:
    virtual XLogInAbstract& Logger() const = 0;
    virtual XObjectPool& ObjectPool() const = 0;

protected:
    virtual ~IPoolRoot() = default;
};

/// The battle's logic or view holder: the root's services, and a clock of its own.
class IPoolHolder : public IPoolRoot {
public:
    virtual int32_t NowTimeMS() const = 0;
};

}  // namespace Zorlo
