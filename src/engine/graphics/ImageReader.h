/// Reads PNG and JPEG files.
#pragma once

#include "engine/resources/AssetFile.h"

namespace Zorlo::Engine {

/// Gives a texture and then its sprites: those that the settings list, or else one of the whole picture that
/// is named like the file.
void ReadImage(AssetFile& file);

}  // namespace Zorlo::Engine
