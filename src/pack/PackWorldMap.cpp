/*
 * Generates the world map's cells and writes them with a tile set each for the ground and the
 * mountain images. The settings file names a seed, two atlas pictures and the land rows; the rows
 * are checked against PBData, so the tables must be loaded there first. The order of an atlas's
 * sprites gives the images their ids, which go to the generator through WorldMapArt and are given
 * out again in the same order by TileSetOf. Without a worldmap folder the step does nothing.
 */
#include <fmt/core.h>

#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/JsonReader.h"
#include "framework/core/proto/ParseProto.h"
#include "pack/Package.h"
#include "pack/Sources.h"
#include "pack/Steps.h"
#include "pack/WorldMapGenerator.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapData.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo::Pack {

namespace {

using Server::Config::TileSetUVList;

constexpr std::string_view kSettingsFile = "worldmap/map.json";
constexpr std::string_view kArtFolder = "art/";
// Added after the picture's own extension, not in its place: the settings of ground.png are in
// ground.png.import.
constexpr std::string_view kSettingsExtension = ".import";
/// A cell names an image in one byte.
constexpr int32_t kHighestId = 255;

struct MapSource {
    void VisitFields(Engine::FieldVisitor& visit) {
        std::string note;
        visit("note", note);
        visit("seed", seed);
        visit("groundAtlas", groundAtlas);
        visit("mountainAtlas", mountainAtlas);
        visit("lands", lands);
    }

    int32_t seed = 0;
    /// Pictures below art/, with their sprites in the settings beside them.
    std::string groundAtlas;
    std::string mountainAtlas;
    WorldMapLands lands;
};

struct SpriteSource {
    void VisitFields(Engine::FieldVisitor& visit) {
        visit("name", name);
        visit("rect", rect);
    }

    std::string name;
    /// Left, top, width and height, in pixels.
    glm::vec4 rect{0};
};

struct AtlasSettings {
    void VisitFields(Engine::FieldVisitor& visit) {
        visit("format", format);
        visit("sprites", sprites);
    }

    Engine::TextureFormat format = Engine::TextureFormat::Rgba32;
    std::vector<SpriteSource> sprites;
};

// Brings together what TileSetOf needs from two files: the size from the picture itself and the
// sprites from the settings beside it.
struct Atlas {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<SpriteSource> sprites;
};

/// The width and height of a PNG picture, from its header.
std::pair<int32_t, int32_t> PictureSize(ByteSpan png) {
    // A PNG opens with 8 bytes of signature, then 4 of chunk length and 4 of chunk type, so the
    // width is at 16 and the height at 20. The first 24 bytes are enough, and the picture need not
    // be decoded.
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    constexpr size_t kHeaderEnd = 24;
    if (png.size() < kHeaderEnd || !AsText(png).starts_with(kSignature))
        throw std::invalid_argument("not a PNG picture");
    const auto word = [&](size_t at) {
        // The numbers are stored with the highest byte first: the bytes 0, 0, 4, 0 give 1024. Each
        // byte shifted is widened to uint32_t beforehand, as a high byte shifted by 24 would not
        // fit a signed int.
        return static_cast<int32_t>(uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 |
                                    uint32_t{png[at + 2]} << 8 | png[at + 3]);
    };
    return {word(16), word(20)};
}

// The two files are read apart, each with its own checks, so that a fault arises while the file it
// belongs to is being read.
Atlas ReadAtlas(const Sources& sources, const std::string& picture) {
    Atlas atlas;
    const std::string path = std::string(kArtFolder) + picture;
    sources.Read(path, [&](Bytes content) { std::tie(atlas.width, atlas.height) = PictureSize(content); });
    sources.Read(path + std::string(kSettingsExtension), [&](Bytes content) {
        AtlasSettings settings;
        Engine::JsonReader::Read(content, settings);
        atlas.sprites = std::move(settings.sprites);
        if (atlas.sprites.empty())
            throw std::invalid_argument("an atlas of the world map needs its sprites listed");
    });
    return atlas;
}

/// Each sprite an entry, in their order, with its corners at these fractions of its rectangle, from the
/// top left. The texture coordinates count up from the picture's bottom row.
TileSetUVList TileSetOf(const Atlas& atlas, int32_t firstId, std::span<const glm::vec2> corners) {
    TileSetUVList tileSet;
    int32_t id = firstId;
    for (const SpriteSource& sprite : atlas.sprites) {
        Server::Config::TileSetUV& entry = *tileSet.add_infos();
        // Ids follow the order of the list, so moving a sprite renumbers the images. They must
        // agree with the ids in the cells: the ground starts at 1, as in GroundIdsOf, and the
        // mountains at kFirstMountainId.
        entry.set_id(id++);
        for (const glm::vec2 corner : corners) {
            Server::Config::FloatVector2& uv = *entry.add_uvs();
            // For a sprite 64 wide at left 128 in a picture 512 wide, the corner x of 0.5 gives
            // (128 + 32) / 512 = 0.3125.
            uv.set_x((sprite.rect.x + corner.x * sprite.rect.z) / static_cast<float>(atlas.width));
            // Rectangles count down from the top, hence the subtraction: the lower edge of a
            // sprite 64 high at top 0, in a picture 256 high, comes to 1 - 64 / 256 = 0.75.
            uv.set_y(1 - (sprite.rect.y + corner.y * sprite.rect.w) / static_cast<float>(atlas.height));
        }
    }
    return tileSet;
}

/// The diamond's top, right, bottom and left corners.
constexpr glm::vec2 kDiamondCorners[] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
/// The picture's lower left, lower right, upper left and upper right.
constexpr glm::vec2 kPictureCorners[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};

/// The ground images by name: entry n - 1 is id n, and the shadow codes 191 to 199 name their own images.
std::map<std::string, int32_t> GroundIdsOf(const Atlas& ground) {
    constexpr int32_t kFirstShadow = 191;
    constexpr int32_t kLastShadow = 199;
    // With fewer than 199 images some shadow code would have no entry, and above 255 an id would
    // no longer fit a cell's byte.
    if (std::ssize(ground.sprites) < kLastShadow || std::ssize(ground.sprites) > kHighestId)
        throw std::invalid_argument(
            fmt::format("the ground atlas needs {} to {} images, the shadows as {} to {}", kLastShadow,
                        kHighestId, kFirstShadow, kLastShadow));
    std::map<std::string, int32_t> ids;
    for (int32_t id = 1; id <= std::ssize(ground.sprites); ++id) {
        const std::string& name = ground.sprites[static_cast<size_t>(id - 1)].name;
        const bool isShadow = id >= kFirstShadow && id <= kLastShadow;
        // Holds both ways: entry 191 has to be called "shadow_191", and entry 190 may not be
        // called "shadow_190". A sprite put in or taken out before the shadows shifts them off
        // their codes and is caught here.
        if (isShadow != (name == fmt::format("shadow_{}", id)))
            throw std::invalid_argument(fmt::format(
                "image {} is \"{}\", where shadow code {} is drawn only by \"shadow_{}\"", id, name, id, id));
        // If a name occurs twice, emplace keeps the first and lower id.
        ids.emplace(name, id);
    }
    return ids;
}

int32_t MountainCountOf(const Atlas& mountains) {
    const auto count = static_cast<int32_t>(mountains.sprites.size());
    // The last image gets id kFirstMountainId + count - 1, which still has to fit a byte. If the
    // first id were 200, 56 images would just fit, ending at 255.
    if (count < 1 || CellImages::kFirstMountainId + count - 1 > kHighestId)
        throw std::invalid_argument(fmt::format("the mountain atlas needs 1 to {} images",
                                                kHighestId - CellImages::kFirstMountainId + 1));
    return count;
}

/// Each row of the lands that the map uses is there, of the type that it is used as.
void CheckLandRows(const WorldMapLands& lands) {
    using Config::ECLandType;
    // The level matters for resources alone: level 1 is required where isPlain is true and refused
    // where it is false. For other land types isPlain is ignored, so the calls below simply pass
    // false.
    const auto check = [](int32_t referId, ECLandType type, bool isPlain, std::string_view use) {
        const auto row = Config::PBData::MapLandDic().TryGetValue(referId);
        if (!row || row->landtype() != type || (type == Config::Resource && (row->level() == 1) != isPlain))
            throw std::invalid_argument(fmt::format("lands: {} is no CfgMapLandList row {}", referId, use));
    };
    check(lands.plain, Config::Resource, true, "of a resource of level 1");
    check(lands.mountain, Config::Mountain, false, "of a mountain");
    check(lands.cityWall, Config::CityWall, false, "of a city wall");
    for (const int32_t city : lands.cities)
        check(city, Config::CityArea, false, "of a city");
    // The loops that check single rows accept an empty list in silence, so emptiness is tested
    // apart, for the cities as well.
    for (const auto* fields : {&lands.cities, &lands.wood, &lands.grain, &lands.stone, &lands.iron}) {
        if (fields->empty())
            throw std::invalid_argument("lands: each list needs a row at least");
    }
    for (const auto* fields : {&lands.wood, &lands.grain, &lands.stone, &lands.iron}) {
        for (const int32_t field : *fields)
            check(field, Config::Resource, false, "of a resource above level 1");
    }
}

/// Runs the work, and blames the file for what it refuses.
template <class Work>
auto Blaming(const Sources& sources, const std::string& file, Work work) {
    // For work done outside Sources::Read, on content that has already been read. Only
    // std::invalid_argument is turned into a fault of the file; any other exception passes through
    // unchanged.
    try {
        return work();
    } catch (const std::invalid_argument& fault) {
        sources.Fail(file, fault.what());
    }
}

// Builds the same path from which ReadAtlas took the sprites, so that a fault names the file that
// lists them and not the picture.
std::string SettingsOf(const std::string& picture) {
    return std::string(kArtFolder) + picture + std::string(kSettingsExtension);
}

}  // namespace

void PackWorldMap(const Sources& sources, Package& package) {
    if (!sources.HasFolder("worldmap"))
        return;
    MapSource map;
    sources.Read(kSettingsFile, [&](Bytes content) {
        Engine::JsonReader::Read(content, map);
        // Done within the read, while the settings file that names these rows is still the one at
        // hand.
        CheckLandRows(map.lands);
    });
    const Atlas ground = ReadAtlas(sources, map.groundAtlas);
    const Atlas mountains = ReadAtlas(sources, map.mountainAtlas);
    WorldMapArt art;
    art.groundIds = Blaming(sources, SettingsOf(map.groundAtlas), [&] { return GroundIdsOf(ground); });
    art.mountainCount =
        Blaming(sources, SettingsOf(map.mountainAtlas), [&] { return MountainCountOf(mountains); });
    // The lands have been checked, so what the map lacks is an image of the ground.
    const auto cells = Blaming(sources, SettingsOf(map.groundAtlas), [&] {
        // The seed is signed in the settings and unsigned here, so a negative one wraps around: -1
        // becomes 4294967295.
        return GenerateWorldMap(static_cast<uint32_t>(map.seed), map.lands, art);
    });
    package.AddDataFile(std::string(MapData::kCellFile), CellFileOf(*cells));
    package.AddDataFile(std::string(MapData::kGroundTileSetFile),
                        SerializeProto(TileSetOf(ground, 1, kDiamondCorners)));
    package.AddDataFile(std::string(MapData::kMountainTileSetFile),
                        SerializeProto(TileSetOf(mountains, CellImages::kFirstMountainId, kPictureCorners)));
}

}  // namespace Zorlo::Pack
