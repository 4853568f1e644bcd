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
    /// The interface's shader that draws its picture grey: red, green and blue each become their mean.
    static constexpr std::string_view kInterfaceGreyShader = "InterfaceGrey";

    /// The built-in shaders: "Unlit" draws opaque; "Sprite", "Interface", "InterfaceGrey", "Transparent" and
    /// "Lines" blend by alpha. The world map's shaders are in DeviceShaders.h. Any other name draws as
    /// "Unlit".
    static BlendMode BlendOf(std::string_view shader);

    /// A new material with the source's name, shader and properties, which the engine owns until it is
    /// destroyed. Its textures are the source's, shared.
    static Material& Instantiate(const Material& source);

    void VisitFields(FieldVisitor& visit) override;

    // Properties by name. Each kind has its own names: a colour and a float of one name are two properties.

    /// Of any kind, a texture's scale and offset included.
    bool HasProperty(std::string_view name) const;
    void SetColor(std::string_view name, Color color);
    /// White when absent.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// 0 when absent.
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, glm::vec4 value);
    /// (0, 0, 0, 0) when absent.
    glm::vec4 GetVector(std::string_view name) const;
    /// An empty handle takes the texture away.
    void SetTexture(std::string_view name, Handle<Texture> texture);
    /// Empty when absent.
    Handle<Texture> GetTexture(std::string_view name) const;

    /// Texture coordinates are multiplied by the scale, then moved by the offset, before the texture is read.
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    /// Scale in x and y, offset in z and w; (1, 1, 0, 0) when none is set.
    glm::vec4 TextureScaleOffset(std::string_view name) const;
    glm::vec2 GetTextureScale(std::string_view name) const;
    glm::vec2 GetTextureOffset(std::string_view name) const;
    /// The main texture, or null.
    const Texture* MainTexture() const;
    /// "_Color" times "_TintColor", each white when absent.
    Color Tint() const;

    std::string shader;
    NamedValues<Handle<Texture>> textures;
    NamedValues<Color> colors;
    NamedValues<float> floats;
    NamedValues<glm::vec4> vectors;
    NamedValues<glm::vec4> textureScaleOffsets;
};

}  // namespace Zorlo::Engine
