#include "engine/ui/FontAsset.h"

#include "engine/resources/AssetFile.h"

namespace Zorlo::Engine {

void ReadFontFile(AssetFile& file) {
    std::unique_ptr<Font> font = Font::FromBytes(std::move(file.content));
    if (!font)
        throw ResourceError("not a font that can be drawn");
    file.Add<FontAsset>().font = std::move(font);
}

}  // namespace Zorlo::Engine
