/// A font as the bundles hold it: the file's faces, which draw their glyphs as texts ask for them.
#pragma once

#include <memory>

#include "engine/resources/Asset.h"
#include "engine/ui/Font.h"

namespace Zorlo::Engine {

struct AssetFile;

struct FontAsset final : Asset {
    /// Never null once read.
    std::unique_ptr<Font> font;
};

/// Gives a FontAsset. A file that FreeType cannot read is a ResourceError.
void ReadFontFile(AssetFile& file);

}  // namespace Zorlo::Engine
