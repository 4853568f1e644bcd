/// The components with which the layout editor hangs a record on a scene object.
#pragma once

#include "battle/flow/layout/MapRecords.h"
#include "engine/scene/Component.h"

namespace Zorlo {

class SceneMapScope final : public Engine::Component {
public:
    MapScopeData m_scopeData;
};

class SceneMapUnit final : public Engine::Component {
public:
    MapUnitData m_unitData;
};

}  // namespace Zorlo
