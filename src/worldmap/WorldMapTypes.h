/// Lets templates and scenes name the world map's components.
#pragma once

namespace Zorlo {

void RegisterWorldMapTypes();

}  // namespace Zorlo
