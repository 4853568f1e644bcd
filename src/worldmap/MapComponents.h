/// The world map's components that scenes and templates name: the map camera and its free-look fellow, the
/// grid on the map's camera, the fog, the march line's texture, the selection marker and the interface
/// followers.
#pragma once

namespace Zorlo {

/// Lets scenes and templates name them as component types.
void RegisterMapComponents();

}  // namespace Zorlo
