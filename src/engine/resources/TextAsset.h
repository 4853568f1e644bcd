/// A file of a bundle that is handed over as it stands.
#pragma once

#include "engine/base/Bytes.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct TextAsset final : Asset {
    std::string_view Text() const { return AsText(bytes); }

    Bytes bytes;
};

}  // namespace Zorlo::Engine
