/// Reads the JSON trees of objects and components that docs/content.md describes. What is read waits outside
/// the scene.
#pragma once

#include "engine/resources/AssetFile.h"

namespace Zorlo::Engine {

/// The file's object is the template's root.
void ReadTemplate(AssetFile& file);
/// The file's object is a holder whose children are the scene's roots.
void ReadScene(AssetFile& file);

}  // namespace Zorlo::Engine
