/// Marks a pooled copy, so that it finds its way back.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Zorlo {

class SceneObjectPool;

struct SceneObjectPoolTag final : Engine::Component {
    /// Null on a copy of a pooled copy, which belongs to no pool.
    std::shared_ptr<SceneObjectPool> Pool;
};

}  // namespace Zorlo
