/// The world map's steps in the client's frame.
#pragma once

#include "framework/app/Subsystems.h"

namespace Zorlo {

class ClientWorldMap final : public Subsystems::WorldMap {
public:
    /// Registers the world-map scene's script.
    ClientWorldMap();

    void OnRun() override;
    void OnRunLater() override;
};

}  // namespace Zorlo
