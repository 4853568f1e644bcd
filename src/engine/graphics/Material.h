/// A shader and the values of its named properties. The built-in shaders read the texture "_MainTex" with
/// its scale and offset and multiply by the colours "_Color" and "_TintColor"; other properties reach
/// shaders that declare them by the same name.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>

#include "engine/base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct Texture;

/// How what a shader draws meets what is already there.
ZORLO_ENUM(BlendMode, Opaque, Alpha);

struct Material final : Asset {
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kTintColor = "_TintColor";

    /// The built-in shaders: "Unlit" draws opaque; "Sprite", "Interface", "Transparent" and "Lines" blend by
    /// alpha. Any other name draws as "Unlit".
    static BlendMode BlendOf(std::string_view shader);
    static bool IsKnownShader(std::string_view shader);

    void VisitFields(FieldVisitor& visit) override;

    /// Texture coordinates are multiplied by the scale, then moved by the offset, before the texture is read.
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    /// Scale in x and y, offset in z and w; (1, 1, 0, 0) when none is set.
    glm::vec4 TextureScaleOffset(std::string_view name) const;
    /// The main texture, or null.
    const Texture* MainTexture() const;
    /// "_Color" times "_TintColor", each white when absent.
    Color Tint() const;

    std::string shader;
    NamedValues<Handle<Texture>> textures;
    NamedValues<Color> colors;
    NamedValues<float> floats;
    NamedValues<glm::vec4> textureScaleOffsets;
};

}  // namespace Zorlo::Engine
