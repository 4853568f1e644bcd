/// An asynchronous load from a bundle; see ResourceBundle::LoadAsync.
#pragma once

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Handle.h"
#include "engine/resources/LoadOperation.h"

namespace Zorlo::Engine {

class AssetRequest final : public LoadOperation {
public:
    using Load = Delegate<std::vector<Handle<Object>>()>;

    static std::shared_ptr<AssetRequest> Start(Load load) {
        auto request = std::make_shared<AssetRequest>();
        request->m_load = std::move(load);
        Enqueue(request);
        return request;
    }

    // Both are empty until the request is done, and when it found nothing.

    const std::vector<Handle<Object>>& Results() const { return m_results; }
    Handle<Object> Result() const { return m_results.empty() ? nullptr : m_results.front(); }

private:
    float Advance() override {
        m_results = m_load();
        return kDone;
    }

    Load m_load;
    std::vector<Handle<Object>> m_results;
};

}  // namespace Zorlo::Engine
