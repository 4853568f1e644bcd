#include "engine/graphics/Material.h"

#include "engine/graphics/Texture.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

namespace {

constexpr glm::vec4 kIdentityScaleOffset{1, 1, 0, 0};

constexpr std::string_view kBlendedShaders[] = {"Sprite", "Interface", "Transparent", "Lines"};
constexpr std::string_view kOpaqueShader = "Unlit";

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

BlendMode Material::BlendOf(std::string_view shader) {
    for (const std::string_view blended : kBlendedShaders) {
        if (shader == blended)
            return BlendMode::Alpha;
    }
    return BlendMode::Opaque;
}

bool Material::IsKnownShader(std::string_view shader) {
    return shader == kOpaqueShader || BlendOf(shader) == BlendMode::Alpha;
}

void Material::VisitFields(FieldVisitor& visit) {
    visit("shader", shader);
    visit("textures", textures);
    visit("colors", colors);
    visit("floats", floats);
    visit("textureScaleOffsets", textureScaleOffsets);
}

void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    auto entry = textureScaleOffsets.try_emplace(std::string(name), kIdentityScaleOffset).first;
    entry->second.x = scale.x;
    entry->second.y = scale.y;
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    auto entry = textureScaleOffsets.try_emplace(std::string(name), kIdentityScaleOffset).first;
    entry->second.z = offset.x;
    entry->second.w = offset.y;
}

glm::vec4 Material::TextureScaleOffset(std::string_view name) const {
    const auto found = textureScaleOffsets.find(name);
    return found == textureScaleOffsets.end() ? kIdentityScaleOffset : found->second;
}

const Texture* Material::MainTexture() const {
    const auto found = textures.find(kMainTexture);
    return found == textures.end() ? nullptr : found->second.Get();
}

Color Material::Tint() const {
    Color tint{1, 1, 1, 1};
    for (const std::string_view name : {kColor, kTintColor}) {
        if (const auto found = colors.find(name); found != colors.end())
            tint = Times(tint, found->second);
    }
    return tint;
}

}  // namespace Zorlo::Engine
