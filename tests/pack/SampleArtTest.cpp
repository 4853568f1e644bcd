#include "assets/ABMgr.h"
#include "assets/proto/PackageVersion.pb.h"
#include "battle/view/BattleViewTypes.h"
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

}  // namespace
}  // namespace Zorlo
