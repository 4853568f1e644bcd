/*
 * Compares the text of two reports, the load times written in the editor and the remaining assets
 * written on a device, with expected lines, and checks the labels given to bundle names. The
 * constructor packages one man whose parts are spread over two bundles, so the reports have to
 * follow references from template to material, texture, controller and clip. Times come from the
 * test clock and sizes from the dimensions below, which makes each expected number computable.
 */
#include <fmt/format.h>

#include <filesystem>

#include "AssetsFixture.h"
#include "assets/ABPath.h"
#include "assets/reports/BundlePurpose.h"
#include "assets/reports/RemainAssetsReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/ScopeExit.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Device.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TextAsset.h"
#include "framework/core/text/Strings.h"
#include "framework/core/utils/Zlib.h"

namespace Zorlo {
namespace {

using namespace testing;
using Testing::PngOf;
namespace fs = std::filesystem;

class AssetReportsTest : public Testing::AssetsFixture {
protected:
    AssetReportsTest() {
        // At four bytes a pixel the coat takes 256 x 256 x 4 bytes, or 0.25 MB, and the face 0.5
        // MB. The length 3 << 19 is 1,572,864 bytes, reported as 1.5 MB; rows without a length
        // report 0.
        Package("bigtexture_a.asset", {{"art/coat.png", PngOf(256, 256)},
                                       {"art/coat.mat", R"({"textures": {"_MainTex": "art/coat.png"}})"},
                                       {"art/face.png", PngOf(256, 512)},
                                       {"art/sky.png", PngOf(1, 1)}})
            .set_length(3 << 19);
        // The child is inactive and its first material is null; the reports still have to find the
        // face and the coat behind them.
        Package("man.asset",
                {{"man.prefab", R"({"components": [{"type": "Animator", "controller": "man.controller"}],
                    "children": [{"active": false, "components": [{"type": "Image", "sprite": "art/face.png"},
                        {"type": "SkinnedMeshRenderer", "materials": [null, "art/coat.mat"]}]}]})"},
                 {"man.controller", R"({"clips": ["walk.anim"]})"},
                 {"walk.anim", "{}"}},
                {"bigtexture_a.asset"});
    }

    static std::string EntryOf(Handle<Engine::Object> object) {
        return fmt::format("{}({})", object->Name(), object->InstanceId());
    }
};

TEST_F(AssetReportsTest, TheEditorReportsWhenEachAssetWasFirstLoaded) {
    // Two names of 20,001 characters are too long for one column, so the report puts a tab between
    // them. The dependency "unlisted" has no row of its own, but still gets a line.
    const std::string longName(20'000, 'x');
    *m_manifest.add_bundletable() =
        RowOf("sound_long", {{longName + "1", ""}, {longName + "2", ""}}, {"unlisted"});

    // The editor reads its bundles from below the working folder.
    const Testing::TempFolder project;
    // Declared after project and so destroyed before it: the process has left the folder by the
    // time project goes away.
    const ScopeExit restore([before = fs::current_path()] { fs::current_path(before); });
    fs::current_path(project.Path());
    // The editor's manifest is compressed, unlike the one that Start saves.
    project.Write("Build/Android/server_versions.bytes", AsText(Zlib::Deflate(SerializeProto(m_manifest))));
    fs::copy(m_packaged.Path(), project / "Build/Android");
    Engine::Device().dataFolder = project / "Build";
    ABPath::instance().SetInEditor(true);
    ABPath::instance().SetUseAssetBundleInEditor(true);
    ASSERT_EQ(Init(), true);
    EXPECT_FALSE(ABPath::instance().inStream());

    SweepAfter(2);
    Assets().LoadAsset<Engine::Material>("art/coat.mat");
    SweepAfter(3);
    LoadTemplate("man");
    Assets().PrintAssetsLoadTime();

    const std::string report = project.Read("AssetsLoadTime.txt");
    // An asset shows the time at which another one first pulled it in: coat.png came with coat.mat
    // after 2 seconds, coat.mat with man after 2 + 3 = 5. man.prefab was only asked for directly
    // and shows none. The bundle's own time is that of its first load, 2000 ms.
    EXPECT_THAT(Strings::Split(report, '\n'),
                ElementsAre("\xEF\xBB\xBF"
                            "AssetBundleName\t首次加载的时间(毫秒)\t文件大小(MB)\t用途\t包含哪些资源",
                            "shaders.asset\t0\t0\tshader\tglobalVariants.shadervariants|",
                            "bigtexture_a.asset\t2000\t1.5\t背景图\t"
                            "art/coat.mat[5秒]|art/coat.png[2秒]|art/face.png[5秒]|art/sky.png|",
                            "man.asset\t5000\t0\t未知\tman.controller[5秒]|man.prefab|walk.anim[5秒]|",
                            "sound_long\t0\t0\t音效\t" + longName + "1|\t" + longName + "2|",
                            "unlisted\t0\t0\t未知", ""));
}

TEST_F(AssetReportsTest, ADeviceReportsWhatIsLoadedButNoLoadTimes) {
    Package("misc.asset", {{"horn.wav", Testing::WaveOf(1 << 15, 2)}, {"note.bytes", ""}});
    Start();
    const auto man = LoadTemplate("man");
    Assets().RequireAsset("man", Engine::Instantiate(*man));
    Engine::SceneObject& gone = Engine::SceneObject::Create("Gone");
    Assets().RequireAsset("man", gone);
    // A destroyed user must not appear in the report, which leaves the copy "man" as the only one.
    gone.DestroyNow();
    const auto face = Assets().LoadAsset<Engine::Sprite>("art/face.png", {}, true, true);
    const auto coat = Assets().LoadAsset<Engine::Texture>("art/coat.png");
    Assets().LoadAsset<Engine::AudioClip>("horn.wav");
    Assets().SetAssetReleaseTime("horn.wav", 180);

    Assets().PrintAssetsLoadTime();
    EXPECT_TRUE(fs::is_empty(m_persistent.Path()));
    Assets().PrintRemainAssets();
    const std::string report = m_persistent.Read("RemainAssets.csv");
    // The 0.75M of man.prefab is the face's 0.5M plus the coat's 0.25M. The sprite is listed with
    // its texture, whose memory counts once.
    EXPECT_THAT(
        Strings::Split(report, '\n'),
        ElementsAre("资源名称,引用者,释放倒计时(秒),内存(MB),描述",
                    "globalVariants.shadervariants,,永不释放,",
                    fmt::format("man.prefab,man;,0,0.75M,{0}@{1}、{2}、{1}[0.5M]、{2}[0.25M]、",
                                EntryOf(face), EntryOf(face->texture), EntryOf(coat)),
                    "face.png,,切换场景才释放,0.5M,", "coat.png,,0,0.25M,", "horn.wav,,180,0.125M,", ""));

    // For this format the report answers 0 instead of an estimate.
    coat->format = Engine::TextureFormat::RgbaHalf;
    EXPECT_EQ(RemainAssetsReport::GetTextureMemory(*coat), 0);
}

TEST(BundlePurpose, TheFirstRuleThatMatchesHolds) {
    // Several names fit more than one rule: the first is both a battle effect and a Spine bundle,
    // and Spine wins. A trailing 2 is enough to lose the "common" label.
    const std::pair<const char*, const char*> cases[] = {
        {"battle_effect_spine_a", "Spine动画"},
        {"battle_effect_model_common", "common战斗特效"},
        {"battle_effect_model_common2", "战斗特效"},
        {"uisystem_a_spriteatlas.asset", "UI的图标"},
        {"battle.scene", "基本场景"},
        {"battle.scene.asset", "战斗场景"},
    };
    for (const auto& [name, label] : cases)
        EXPECT_EQ(BundlePurpose(name), label);
}

}  // namespace
}  // namespace Zorlo
