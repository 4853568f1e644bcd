#include "engine/resources/LoadOperation.h"

#include <algorithm>
#include <vector>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Log.h"

namespace Zorlo::Engine {

namespace {

/// A count and not a time, so that the frame in which a load ends is the same on every machine.
constexpr size_t kLoadsPerFrame = 8;

struct PendingLoads {
    std::vector<std::weak_ptr<LoadOperation>> operations;
};

}  // namespace

void LoadOperation::Enqueue(const std::shared_ptr<LoadOperation>& operation) {
    ProcessWide<PendingLoads>().operations.push_back(operation);
}

// By index: a new scene's components may start further loads.
void LoadOperation::RunPending() {
    auto& operations = ProcessWide<PendingLoads>().operations;
    for (size_t i = 0, count = std::min(operations.size(), kLoadsPerFrame); i < count; ++i) {
        const std::shared_ptr<LoadOperation> operation = operations[i].lock();
        if (operation && !Guarded([&] { operation->m_progress = operation->Advance(); }))
            operation->m_progress = kDone;
    }
    std::erase_if(operations,
                  [](const auto& pending) { return pending.expired() || pending.lock()->IsDone(); });
}

}  // namespace Zorlo::Engine
