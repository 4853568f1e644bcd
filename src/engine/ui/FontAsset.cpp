#include "engine/ui/FontAsset.h"

namespace Zorlo::Engine {

void ReadFont(AssetFile& file) {
    std::unique_ptr<Font> font = Font::FromBytes(std::move(file.content));
    if (!font)
        throw ResourceError("it is no font");
    file.Add<FontAsset>().font = std::move(font);
}

}  // namespace Zorlo::Engine
