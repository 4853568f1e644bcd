/*
 * Keeps a material's properties in one map per kind, and answers for absent names with a neutral
 * value instead of failing. Setters replace or create entries, while getters never add any. The
 * blend mode follows from the shader's name alone, and copying goes through the same field list
 * that VisitFields gives to other visitors.
 */
#include "engine/graphics/Material.h"

#include "engine/graphics/DeviceShaders.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/References.h"

namespace Zorlo::Engine {

namespace {

// Scale 1 and offset 0 leave texture coordinates unchanged. It is both the answer for an absent
// entry and the start of a new one.
constexpr glm::vec4 kIdentityScaleOffset{1, 1, 0, 0};

// Names must match exactly. A blending shader that is neither here nor known to DeviceShaders
// would draw as opaque.
constexpr std::string_view kBlendedShaders[] = {"Sprite", "Interface", Material::kInterfaceGreyShader,
                                                "Transparent", "Lines"};

constexpr Color kWhite{1, 1, 1, 1};

// Alpha is multiplied like the other channels.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

template <class T>
T ValueOr(const NamedValues<T>& values, std::string_view name, T absent) {
    const auto found = values.find(name);
    return found == values.end() ? absent : found->second;
}

template <class T>
void Put(NamedValues<T>& values, std::string_view name, T value) {
    values.insert_or_assign(std::string(name), std::move(value));
}

}  // namespace

BlendMode Material::BlendOf(std::string_view shader) {
    // DeviceShaders is asked first, so its answer wins over the list above.
    if (DeviceShaders::Has(shader))
        return DeviceShaders::BlendOf(shader);
    for (const std::string_view blended : kBlendedShaders) {
        if (shader == blended)
            return BlendMode::Alpha;
    }
    return BlendMode::Opaque;
}

Material& Material::Instantiate(const Material& source) {
    Material& copy = Object::Create<Material>();
    // The name is set by hand because VisitFields does not visit it.
    copy.SetName(source.Name());
    // The fields are only read; the visitor that copies them takes its original as it takes any object.
    CopyFields(const_cast<Material&>(source), copy);
    return copy;
}

// Instantiate copies through this list, so a new property field must be added here to reach the
// copies.
void Material::VisitFields(FieldVisitor& visit) {
    visit("shader", shader);
    visit("textures", textures);
    visit("colors", colors);
    visit("floats", floats);
    visit("vectors", vectors);
    visit("textureScaleOffsets", textureScaleOffsets);
}

bool Material::HasProperty(std::string_view name) const {
    return textures.contains(name) || colors.contains(name) || floats.contains(name) ||
           vectors.contains(name) || textureScaleOffsets.contains(name);
}

void Material::SetColor(std::string_view name, Color color) { Put(colors, name, color); }

Color Material::GetColor(std::string_view name) const { return ValueOr(colors, name, kWhite); }

void Material::SetFloat(std::string_view name, float value) { Put(floats, name, value); }

float Material::GetFloat(std::string_view name) const { return ValueOr(floats, name, 0.0f); }

void Material::SetVector(std::string_view name, glm::vec4 value) { Put(vectors, name, value); }

glm::vec4 Material::GetVector(std::string_view name) const { return ValueOr(vectors, name, glm::vec4(0)); }

void Material::SetTexture(std::string_view name, Handle<Texture> texture) {
    // An empty handle is never stored. Erasing leaves the scale and offset of that name in place,
    // so HasProperty can still be true for it.
    if (texture)
        Put(textures, name, texture);
    else if (const auto found = textures.find(name); found != textures.end())
        textures.erase(found);
}

Handle<Texture> Material::GetTexture(std::string_view name) const {
    return ValueOr(textures, name, Handle<Texture>());
}

void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    // An existing entry is kept, so scale and offset can be set in either order. Scale (2, 2) on a
    // new name gives (2, 2, 0, 0); offset (0.5, 0) then makes it (2, 2, 0.5, 0).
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

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const glm::vec4 scaleOffset = TextureScaleOffset(name);
    return {scaleOffset.x, scaleOffset.y};
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const glm::vec4 scaleOffset = TextureScaleOffset(name);
    return {scaleOffset.z, scaleOffset.w};
}

const Texture* Material::MainTexture() const {
    const auto found = textures.find(kMainTexture);
    return found == textures.end() ? nullptr : found->second.Get();
}

Color Material::Tint() const {
    // Starting from white, the factors that are present multiply in: (0.5, 1, 1, 1) and (0.5, 0.5,
    // 1, 0.5) give (0.25, 0.5, 1, 0.5).
    Color tint = kWhite;
    for (const std::string_view name : {kColor, kTintColor}) {
        if (const auto found = colors.find(name); found != colors.end())
            tint = Times(tint, found->second);
    }
    return tint;
}

}  // namespace Zorlo::Engine
