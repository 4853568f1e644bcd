/*
 * Turns the bytes of a picture file into a texture and cuts it into sprites. ReadImage runs in a
 * fixed order: Decode fills the texture and finds its format, the settings may replace that format
 * and list sprites, and each sprite is checked against the decoded size before it is added.
 * Whatever does not hold ends the reading with a ResourceError.
 */
#include "engine/graphics/ImageReader.h"

#include <stb_image.h>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/JsonReader.h"

namespace Zorlo::Engine {

namespace {

struct SpriteSettings {
    void VisitFields(FieldVisitor& visit) {
        visit("name", name);
        visit("rect", rect);
        visit("border", border);
        visit("pivot", pivot);
    }

    std::string name;
    glm::vec4 rect{0};
    // Left, bottom, right and top; all zero means no edges.
    glm::vec4 border{0};
    // A fraction of the sprite's size, so 0.5 is the middle.
    glm::vec2 pivot{0.5f};
};

struct ImageSettings {
    void VisitFields(FieldVisitor& visit) {
        visit("format", format);
        visit("sprites", sprites);
    }

    TextureFormat format;
    std::vector<SpriteSettings> sprites;
};

void Decode(ByteSpan content, Texture& texture) {
    const std::string_view start = AsText(content);
    const auto size = static_cast<int>(content.size());
    int channels = 0;
    // The library knows further formats, with decoders that have seen less hostile input.
    if ((!start.starts_with("\x89PNG") && !start.starts_with("\xff\xd8")) ||
        !stbi_info_from_memory(content.data(), size, &texture.width, &texture.height, &channels))
        throw ResourceError("not a PNG or JPEG picture");
    // The size comes from the header alone, so an oversized picture is refused before memory is
    // taken for its pixels.
    if (texture.width > Texture::kMaxSide || texture.height > Texture::kMaxSide)
        throw ResourceError("the picture is too large");

    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(content.data(), size, &texture.width, &texture.height, &channels,
                              Texture::kBytesPerPixel),
        &stbi_image_free);
    if (!pixels)
        throw ResourceError("the picture is damaged");
    texture.pixels.assign(pixels.get(),
                          pixels.get() + texture.width * texture.height * Texture::kBytesPerPixel);
    // The count is the file's own, not that of the pixels asked for: 1 is grey, 2 grey with alpha,
    // 3 colour, 4 colour with alpha. So even means alpha.
    const bool hasAlpha = channels % 2 == 0;
    texture.format = hasAlpha ? TextureFormat::Rgba32 : TextureFormat::Rgb24;
}

bool LiesWithin(glm::vec4 rect, const Texture& texture) {
    // Touching the far edge is allowed: in a texture 64 wide, x 48 with width 16 fits, width 17
    // does not.
    return rect.x >= 0 && rect.y >= 0 && rect.z > 0 && rect.w > 0 &&
           rect.x + rect.z <= static_cast<float>(texture.width) &&
           rect.y + rect.w <= static_cast<float>(texture.height);
}

/// The edges of a sliced sprite: left, bottom, right and top.
bool FitsWithin(glm::vec4 border, glm::vec4 rect) {
    return border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 &&
           border.x + border.z <= rect.z && border.y + border.w <= rect.w;
}

}  // namespace

void ReadImage(AssetFile& file) {
    auto& texture = file.Add<Texture>();
    Decode(file.content, texture);

    // Without settings, the format found by Decode stands.
    ImageSettings settings{texture.format};
    try {
        if (file.settings)
            JsonReader::Read(*file.settings, settings);
    } catch (const ResourceError& error) {
        throw ResourceError(std::string("its settings: ") + error.what());
    }
    if (settings.sprites.empty())
        settings.sprites.push_back({file.name, glm::vec4(0, 0, texture.width, texture.height)});
    // Only the label changes here; the pixels stay as decoded.
    texture.format = settings.format;

    for (const SpriteSettings& wanted : settings.sprites) {
        if (!LiesWithin(wanted.rect, texture))
            throw ResourceError("the sprite \"" + wanted.name + "\" does not lie within the picture");
        if (!FitsWithin(wanted.border, wanted.rect))
            throw ResourceError("the edges of the sprite \"" + wanted.name + "\" do not fit within it");
        auto& sprite = file.Add<Sprite>();
        sprite.SetName(wanted.name);
        sprite.texture = texture;
        sprite.rect = wanted.rect;
        sprite.border = wanted.border;
        sprite.pivot = wanted.pivot;
    }
}

}  // namespace Zorlo::Engine
