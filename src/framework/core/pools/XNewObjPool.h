/// A holder's store of released objects of one class, such as the stacks of tasks and of script statements.
#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "framework/core/pools/IHolderWidget.h"
#include "framework/core/pools/XRelease.h"

namespace Zorlo {

template <std::derived_from<XRelease> T>
class XNewObjPool final : public IHolderWidget {
public:
    using Factory = Delegate<std::shared_ptr<T>()>;

    static constexpr size_t InitSize = 128;
    static constexpr size_t ChunkSize = 64;
    /// The highest index in the store, which therefore holds one object more than this.
    static constexpr size_t MaxSize = 512;

    explicit XNewObjPool(Factory createHandler) : m_funcCreateInstance(std::move(createHandler)) {
        m_pool.reserve(InitSize);
    }

    /// The object stored last, renewed, or else a new one. Null without a factory.
    std::shared_ptr<T> TakeObject() {
        if (!m_funcCreateInstance)
            return nullptr;
        if (m_pool.empty())
            return m_funcCreateInstance();
        std::shared_ptr<T> obj = std::move(m_pool.back());
        m_pool.pop_back();
        obj->Renew();
        return obj;
    }

    /// The caller releases the object first. Ignored for null, for an object that is already stored, when
    /// the store is full, and between battles.
    void PutObject(std::shared_ptr<T> obj) {
        if (!obj || m_hasEnded || obj->IsRestored() || m_pool.size() > MaxSize)
            return;
        if (m_pool.size() == m_pool.capacity())
            m_pool.reserve(m_pool.size() + ChunkSize);
        obj->SetRestored();
        m_pool.push_back(std::move(obj));
    }

    void DoBegin() override {
        DoEnd();
        m_pool.reserve(InitSize);
        m_hasEnded = false;
    }

    void DoEnd() override {
        m_hasEnded = true;
        std::exchange(m_pool, {});
    }

private:
    Factory m_funcCreateInstance;
    std::vector<std::shared_ptr<T>> m_pool;
    bool m_hasEnded = false;
};

}  // namespace Zorlo
