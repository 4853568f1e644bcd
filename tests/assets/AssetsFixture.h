/// An asset manager on real bundles and manifests in temporary folders.
#pragma once

#include <string>
#include <vector>

#include "assets/ABMgr.h"
#include "assets/proto/PackageVersion.pb.h"
#include "engine/platform/Clock.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/proto/ParseProto.h"
#include "support/Fixtures.h"
#include "support/TestBundles.h"

namespace Zorlo::Testing {

class AssetsFixture : public FrameworkTest {
protected:
    using Manifest = Config::CfgPackageVersion;
    using Row = Config::CfgAssetBundle;

    /// Open from the start-up on, and left out of OpenBundles.
    static constexpr const char* kShaderBundle = "shaders.asset";

    // Fills the manifest in memory only; derived fixtures can go on adding bundles until Start
    // saves it.
    explicit AssetsFixture(Memory memory = Memory::Plenty) : FrameworkTest(memory) {
        m_manifest.set_ver("1.00002.3.0.0.date");
        m_manifest.set_resurl("http://resources");
        Package(kShaderBundle, {{"globalVariants.shadervariants", R"({"variants": [{"shader": "Lit"}]})"}});
    }

    // Only the paths of the files are used, so callers may leave the contents blank. The flags
    // instream and indata and the length stay unset.
    static Row RowOf(const std::string& name, const BundleFiles& files, const Trace& depends = {}) {
        Row row;
        row.set_bundlename(name);
        for (const auto& [path, content] : files)
            row.add_assets(path);
        for (const std::string& dependency : depends)
            row.add_depends(dependency);
        return row;
    }

    /// Adds a bundle to the packaged installation.
    Row& Package(const std::string& name, const BundleFiles& files, const Trace& depends = {}) {
        m_packaged.Write(name, BundleOf(files));
        // The row returned is the one inside m_manifest, so a change such as set_length reaches
        // the saved manifest if it is made before Start.
        Row& row = *m_manifest.add_bundletable() = RowOf(name, files, depends);
        row.set_instream(true);
        return row;
    }

    /// "flag" and "tower" both use a sprite of "shared.asset".
    void PackageUnits() {
        const std::string withIcon =
            R"({"components": [{"type": "SpriteRenderer", "sprite": "ui/Icons.png#sword"}]})";
        // The sheet of 4 x 2 pixels is cut into two squares of 2 x 2, "sword" on the left and
        // "shield" on the right. Their order decides which sprite a plain load gives.
        Package("shared.asset",
                {{"ui/Icons.png", PngOf(4, 2)},
                 {"ui/Icons.png.import", R"({"sprites": [{"name": "sword", "rect": [0, 0, 2, 2]},
                                                             {"name": "shield", "rect": [2, 0, 2, 2]}]})"}});
        Package("flag.asset", {{"units/Flag.prefab", withIcon}}, {"shared.asset"});
        Package("tower.asset", {{"units/Tower.template", withIcon}}, {"shared.asset"});
    }

    static void Save(const TempFolder& folder, std::string_view name, const Manifest& manifest) {
        folder.Write(name, AsText(SerializeProto(manifest)));
    }

    /// What the start-up answered, if it did.
    static std::optional<bool> Init() {
        // The callback shares the answer, so it may still run after Init has returned. An empty
        // optional means that it had not run by then.
        const auto answer = std::make_shared<std::optional<bool>>();
        Assets().DoInit([answer](bool succeeded) { *answer = succeeded; });
        return *answer;
    }

    void Start() {
        Save(m_packaged, "local_versions.bytes", m_manifest);
        // On failure ASSERT_EQ leaves only Start; the calling test goes on.
        ASSERT_EQ(Init(), true);
    }

    static ABMgr& Assets() { return ABMgr::instance(); }

    static Handle<Engine::SceneObject> LoadTemplate(const std::string& path) {
        return Assets().LoadAsset<Engine::SceneObject>(path);
    }

    // The clock moves first, then frames let loads in flight finish, and only then comes the
    // sweep. Even with 0 seconds a call therefore completes pending loads and closes what is
    // unused.
    static void SweepAfter(int seconds) {
        Clock().Advance(std::chrono::seconds(seconds));
        StepFrames();
        Assets().UnloadUnusedAssets(false);
    }

    /// File names, in the order of opening.
    static Trace OpenBundles() {
        Trace names;
        for (const auto bundle : Engine::ResourceBundle::AllOpen())
            names.emplace_back(Engine::AssetPaths::FileName(bundle->Name()));
        std::erase(names, kShaderBundle);
        return names;
    }

    /// The errors since the last call hold these texts, one each.
    void ExpectErrors(const Trace& texts) {
        // Number and order have to match as well, and an empty list demands that nothing was
        // logged. TakeErrors hands the errors over, so each call judges only those since the one
        // before.
        std::vector<testing::Matcher<std::string>> matchers;
        for (const std::string& text : texts)
            matchers.push_back(testing::HasSubstr(text));
        EXPECT_THAT(m_log.TakeErrors(), testing::ElementsAreArray(matchers));
    }

    Manifest m_manifest;
};

}  // namespace Zorlo::Testing
