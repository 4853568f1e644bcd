#include "assets/ABMgr.h"
#include "assets/proto/PackageVersion.pb.h"
#include "battle/view/BattleViewTypes.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Device.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/scene/Scene.h"
#include "framework/scene/SceneComponents.h"
#include "support/Fixtures.h"
#include "ui/InterfaceTypes.h"
#include "worldmap/MapComponents.h"

namespace Zorlo {
namespace {

using SampleArtTest = Testing::FrameworkTest;

// The packer reads with every bundle open; the client has only those that the manifest names for the asset.
TEST_F(SampleArtTest, EachAssetLoadsWithJustItsOwnDependencies) {
    constexpr int kAmpleFrames = 10;
    Engine::Device().packagedFolder = Engine::DeviceFacts().packagedFolder;
    // The templates hold the interface's, the scene's, the battle views' and the map's components, as the
    // client knows them.
    UI::RegisterInterfaceTypes();
    RegisterSceneComponents();
    RegisterBattleViewTypes();
    RegisterMapComponents();
    ABMgr& assets = ABMgr::instance();
    assets.DoInit(nullptr);
    StepFrames(kAmpleFrames);
    ASSERT_TRUE(assets.GetLocalVersionFile());
    ASSERT_GT(assets.GetLocalVersionFile()->bundletable_size(), 0);

    for (const auto& bundle : assets.GetLocalVersionFile()->bundletable()) {
        for (const std::string& path : bundle.assets()) {
            SCOPED_TRACE(path);
            if (!assets.ParseAssetPath(path))
                continue;  // Meshes, clips and the like are reached only through the assets that use them.
            if (path.ends_with(Engine::AssetPaths::kSceneExtension)) {
                assets.LoadSceneAsync(path, nullptr);
                StepFrames(kAmpleFrames);
                EXPECT_EQ(Engine::Scene::Name(), Engine::AssetPaths::Stem(path));
            } else {
                EXPECT_TRUE(assets.LoadAsset<Engine::Object>(path));
            }
            assets.ReleaseAsset(path);
            assets.ClearCache(true);
        }
    }
    EXPECT_THAT(Engine::ResourceBundle::AllOpen(), testing::IsEmpty());
}

// A sprite drawn smaller than its pixels blends each edge pixel with the one beyond it, so a sheet's sprites
// must not touch: an opaque pixel of one just outside another shows as a line along that other's edge. The
// interface draws its sheets smaller on every screen below the layout's size, such as 1280 x 720.
TEST_F(SampleArtTest, NoSpriteOfAnInterfaceSheetTouchesAnother) {
    constexpr int kAmpleFrames = 10;
    Engine::Device().packagedFolder = Engine::DeviceFacts().packagedFolder;
    ABMgr& assets = ABMgr::instance();
    assets.DoInit(nullptr);
    StepFrames(kAmpleFrames);
    ASSERT_TRUE(assets.GetLocalVersionFile());
    int sheets = 0;
    for (const auto& bundle : assets.GetLocalVersionFile()->bundletable()) {
        for (const std::string& path : bundle.assets()) {
            if (!path.starts_with("uisystem/") || !path.ends_with(".png"))
                continue;
            const auto sprites = assets.LoadAllAsset<Engine::Sprite>(path);
            if (!sprites || sprites->size() < 2)
                continue;
            ++sheets;
            for (const Handle<Engine::Sprite>& sprite : *sprites) {
                const Engine::Texture& texture = *sprite->texture;
                const glm::ivec4 rect(sprite->rect);
                // The pixels around the sprite that lie inside another sprite of the sheet.
                for (int y = rect.y - 1; y <= rect.y + rect.w; ++y) {
                    for (int x = rect.x - 1; x <= rect.x + rect.z; ++x) {
                        const bool isRing =
                            y < rect.y || y == rect.y + rect.w || x < rect.x || x == rect.x + rect.z;
                        if (!isRing || x < 0 || y < 0 || x >= texture.width || y >= texture.height)
                            continue;
                        const auto holds = [&](const Handle<Engine::Sprite>& other) {
                            const glm::ivec4 r(other->rect);
                            return x >= r.x && x < r.x + r.z && y >= r.y && y < r.y + r.w;
                        };
                        const auto neighbour = std::ranges::find_if(*sprites, holds);
                        if (neighbour == sprites->end())
                            continue;
                        const size_t alpha =
                            (static_cast<size_t>(y) * texture.width + x) * Engine::Texture::kBytesPerPixel +
                            3;
                        EXPECT_EQ(texture.pixels.at(alpha), 0)
                            << path << ": " << (*neighbour)->Name() << " at (" << x << ", " << y
                            << ") touches " << sprite->Name();
                    }
                }
            }
            assets.ReleaseAsset(path);
        }
    }
    EXPECT_GT(sheets, 0);
}

}  // namespace
}  // namespace Zorlo
