/// A font file in a bundle (".ttf", ".otf", or the first face of a ".ttc"). The font lives as long as the
/// asset: texts that show it must not outlive it.
#pragma once

#include <memory>

#include "engine/resources/AssetFile.h"
#include "engine/ui/Font.h"

namespace Zorlo::Engine {

struct FontAsset final : Asset {
    std::unique_ptr<Font> font;
};

/// Throws ResourceError for data that is no font.
void ReadFont(AssetFile& file);

}  // namespace Zorlo::Engine
