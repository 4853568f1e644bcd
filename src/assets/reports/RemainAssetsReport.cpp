/*
 * Builds one comma-separated line for each loaded asset and saves them all in one go. The kind of
 * the asset's first object decides how its memory is worked out: from the pictures of a template
 * and its users, from the texture of a picture, or from the samples of a sound. The memory cell
 * and the description come back as one string with the comma inside, so an asset of another kind
 * leaves both blank. Pictures are identified by name and instance id, which keeps a shared texture
 * from being counted twice.
 */
#include "assets/reports/RemainAssetsReport.h"

#include <fmt/format.h>

#include "assets/registry/LoadedAssets.h"
#include "assets/reports/ReportSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "math/NumberText.h"

namespace Zorlo::RemainAssetsReport {

using namespace Engine;
using namespace ReportSupport;

namespace {

/// Name, users, seconds until the release, memory in MB, description.
constexpr std::string_view kHeading = "资源名称,引用者,释放倒计时(秒),内存(MB),描述\n";

// For block-compressed formats this is the average: a Dxt1 block keeps 4 x 4 pixels in 64 bits,
// which makes 4 bits each. A crunched texture counts like its plain format. A format that is not
// listed gives 0 and so shows up as no memory.
int32_t BitsPerPixel(TextureFormat format) {
    using enum TextureFormat;
    switch (format) {
        case PvrtcRgb2:
        case PvrtcRgba2: return 2;
        case Dxt1:
        case PvrtcRgb4:
        case PvrtcRgba4:
        case EtcRgb4:
        case Etc2Rgb: return 4;
        case Alpha8:
        case Dxt5:
        case Etc2Rgba8:
        case Etc2Rgba8Crunched: return 8;
        case Argb4444:
        case Rgb565:
        case Rgba4444: return 16;
        case Rgb24: return 24;
        case Rgba32:
        case Argb32:
        case Bgra32: return 32;
        default: return 0;
    }
}

// The id tells apart objects that share a name, which matters because the result serves as a map
// key.
std::string EntryOf(const Object& object) {
    return fmt::format("{}({})", object.Name(), object.InstanceId());
}
// The comma ends the memory cell, so whatever the caller appends lands in the description.
std::string MemoryCell(float megabytes) { return NumberText::General(megabytes) + "M,"; }

// Looks at the original and at those users that are scene objects, collecting into the same two
// containers. A texture of 2 MB that the original and two users show therefore adds 2 to the
// total, not 6. The entries are parted by "、", which does not split the cell as a comma would.
std::string DescribeTemplate(const SceneObject& original, const AssetObjects& users) {
    std::vector<std::string> names;
    XMap<std::string, float> textures;
    GetImagesInSceneObject(original, names, textures);
    for (const Handle<Object> user : users) {
        if (const auto sceneObject = user.As<SceneObject>())
            GetImagesInSceneObject(*sceneObject, names, textures);
    }

    std::string description;
    for (const std::string& name : names)
        description += name + "、";
    float total = 0;
    for (const auto& [entry, megabytes] : textures) {
        total += megabytes;
        description += fmt::format("{}[{}M]、", entry, NumberText::General(megabytes));
    }
    return MemoryCell(total) + description;
}

// Reports the first texture it finds and does not add up the rest. A sprite without a texture is
// passed over and the next object is tried.
std::string DescribePicture(const AssetObjects& objects) {
    for (const Handle<Object> object : objects) {
        const auto sprite = object.As<Sprite>();
        if (const auto texture = sprite ? sprite->texture : object.As<Texture>())
            return MemoryCell(GetTextureMemory(*texture));
    }
    return {};
}

// An asset with nothing loaded gives an empty string. Otherwise the first object alone decides the
// kind, though for a picture all objects are then searched.
std::string DescribeMemory(const AssetPath& asset) {
    if (!asset.loadedAssets || asset.loadedAssets->objects.empty())
        return {};
    const Handle<Object> first = asset.loadedAssets->objects.front();
    if (const auto original = first.As<SceneObject>())
        return DescribeTemplate(*original, asset.Users);
    if (first.As<Texture>() || first.As<Sprite>())
        return DescribePicture(asset.loadedAssets->objects);
    if (const auto clip = first.As<AudioClip>())
        return MemoryCell(static_cast<float>(std::span(clip->data).size_bytes()) / kBytesPerMB);
    return {};
}

// A user that no longer exists is left out, so the cell can be empty although `Users` is not.
std::string UserNames(const AssetPath& asset) {
    std::string names;
    for (const Handle<Object> user : asset.Users) {
        if (user)
            names += user->Name() + ";";
    }
    return names;
}

// Two values of the release time are marks, not durations: one reads "released only on a scene
// change", the other "never released". Any other value is printed as the number it is.
std::string DescribeReleaseTime(int32_t seconds) {
    switch (seconds) {
        case AssetPath::KEEP_IN_CURRENT_SCENE: return "切换场景才释放";
        case AssetPath::PERSISTANT: return "永不释放";
        default: return std::to_string(seconds);
    }
}

}  // namespace

void Write(const LoadedAssets& assets) {
    std::string text(kHeading);
    for (const auto& hold : assets.All()) {
        const AssetPath& asset = hold->asset();
        text += fmt::format("{},{},{},{}\n", asset.AssetName, UserNames(asset),
                            DescribeReleaseTime(asset.ReleaseTime), DescribeMemory(asset));
    }
    Save(Device().persistentDataFolder + "/RemainAssets.csv", text);
}

void GetImagesInSceneObject(const SceneObject& obj, std::vector<std::string>& names,
                            XMap<std::string, float>& textures) {
    // `textures` is keyed by the texture alone, `names` by the whole text. A texture used by a
    // sprite and by a material thus gets two names, such as "icon(7)@atlas(9)" and "atlas(9)", but
    // one size.
    const auto addTexture = [&](const Texture& texture, std::string name) {
        textures.Set(EntryOf(texture), GetTextureMemory(texture));
        if (std::ranges::find(names, name) == names.end())
            names.push_back(std::move(name));
    };
    const auto addSprite = [&](Handle<Sprite> sprite) {
        if (sprite && sprite->texture)
            addTexture(*sprite->texture, EntryOf(*sprite) + "@" + EntryOf(*sprite->texture));
    };

    for (const auto image : AllUnder<Image>(obj))
        addSprite(image->sprite);
    for (const auto renderer : AllUnder<SpriteRenderer>(obj))
        addSprite(renderer->sprite);
    for (const auto renderer : AllUnder<Renderer>(obj)) {
        for (const auto material : renderer->sharedMaterials) {
            // TexturesOf has dropped the empty slots and gives nothing for a missing material, so
            // the dereference below needs no test.
            for (const auto texture : TexturesOf(material))
                addTexture(*texture, EntryOf(*texture));
        }
    }
}

// Counts the full-size picture only, without mipmaps. An Rgba32 texture of 1024 x 1024 has
// 33,554,432 bits, or 4 MB. The product is 64 bits wide because 8192 x 8192 at 32 bits already
// exceeds a signed 32-bit integer by one.
float GetTextureMemory(const Texture& texture) {
    const int64_t bits = int64_t{BitsPerPixel(texture.format)} * texture.width * texture.height;
    return static_cast<float>(bits) / 8 / kBytesPerMB;
}

}  // namespace Zorlo::RemainAssetsReport
