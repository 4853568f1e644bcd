/// A pool of objects of several classes, told apart by their pool keys.
#pragma once

#include <concepts>
#include <memory>

#include "engine/base/Errors.h"
#include "framework/core/pools/IPoolHolder.h"
#include "framework/core/pools/IXPoolable.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class IXObjectPool {
public:
    virtual ~IXObjectPool() = default;

    /// One step of the sweep that ends idle objects.
    virtual void OnRun(int32_t deltaTimeMS) = 0;
    /// Takes back an object whose last reference was released.
    virtual void ReturnObject(std::shared_ptr<IXPoolable> obj) = 0;

    /// A renewed object with one reference; a new one is constructed from the pool's holder. A key out of
    /// range is logged and gives null; the key of another class throws CastError.
    template <std::derived_from<IXPoolable> T>
    std::shared_ptr<T> TakeObject(int32_t poolKey) {
        std::shared_ptr<IXPoolable> taken = TakeOrCreate(poolKey, &Create<T>);
        if (!taken)
            return nullptr;
        T* object = dynamic_cast<T*>(taken.get());
        if (!object)
            throw CastError("The pool key does not belong to " + TypeName(typeid(T)) + ".");
        return {std::move(taken), object};
    }

protected:
    /// Makes an object for the holder, in the blocks of `blocks`, or on the heap for null.
    using Factory = std::shared_ptr<IXPoolable> (*)(IPoolHolder& holder, ScriptPool* blocks);

    virtual std::shared_ptr<IXPoolable> TakeOrCreate(int32_t poolKey, Factory create) = 0;

private:
    template <class T>
    static std::shared_ptr<IXPoolable> Create(IPoolHolder& holder, ScriptPool* blocks) {
        return std::allocate_shared<T>(ScriptPool::BasicAllocator<T, false>(blocks), holder);
    }
};

}  // namespace Zorlo
