/// A shader and the values of its named properties.
#pragma once

#include "engine/graphics/Color.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct Texture;

struct Material final : Asset {
    void VisitFields(FieldVisitor& visit) override;

    std::string shader;
    NamedValues<Handle<Texture>> textures;
    NamedValues<Color> colors;
    NamedValues<float> floats;
};

}  // namespace Zorlo::Engine
