/// The world map's components that scenes and templates name: the grid on the map's camera, the fog.
#pragma once

namespace Zorlo {

/// Lets scenes and templates name them as component types.
void RegisterMapComponents();

}  // namespace Zorlo
