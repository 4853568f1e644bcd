/*
 * Checks how asked names are matched to records and how long a loaded asset and its bundles stay
 * open. Lookups go through ParseAssetPath; lifetimes are driven by RequireAsset and DequireAsset,
 * release times and keeps, and take effect in sweeps on a clock that the tests move by hand.
 * Counting the seconds matters here, since a release time starts only at the sweep that finds an
 * asset unused.
 */
#include "AssetsFixture.h"
#include "assets/registry/XBundle.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Scene.h"

namespace Zorlo {
namespace {

using namespace testing;
using Engine::SceneObject;
using Testing::Trace;

class AssetRegistryTest : public Testing::AssetsFixture {
protected:
    // Gives the stored path instead of the asked one, which shows which record answered.
    static std::string PathOf(std::string_view path, std::string_view fallback = {}) {
        const auto asset = Assets().ParseAssetPath(path, fallback, true);
        return asset ? asset->Path : "none";
    }

    // The copy itself is the user, so destroying it ends the use without a call of DequireAsset.
    static SceneObject& Use(const std::string& path) {
        SceneObject& copy = Engine::Instantiate(*LoadTemplate(path));
        Assets().RequireAsset(path, copy);
        return copy;
    }
};

TEST_F(AssetRegistryTest, FindsEachKindUnderItsNames) {
    PackageUnits();
    Package("misc.asset", {{"a/Horn.wav", ""},
                           {"a/Face.ttf", ""},
                           {"a/Man.fbx", ""},
                           {"a/Loud.WAV", ""},
                           {"maps/World.scene", ""}});
    Start();

    // Asked name on the left, stored path on the right. Templates and the .wav file answer to
    // their bare names, but the image needs its folder. The suffix .WAV in capitals is not found,
    // and a scene is found only through ParseScenePath.
    const std::pair<const char*, const char*> cases[] = {
        {"UNITS\\flag", "units/Flag.prefab"},
        {"units/flag.template", "units/Flag.prefab"},
        {"tower", "units/Tower.template"},
        {"Tower.prefab", "units/Tower.template"},
        {"horn.wav", "a/Horn.wav"},
        {"ui/icons.png", "ui/Icons.png"},
        {"a/face.ttf", "a/Face.ttf"},
        {"icons.png", "none"},
        {"a/Man.fbx", "none"},
        {"a/Loud.WAV", "none"},
        {"world", "none"},
    };
    for (const auto& [asked, found] : cases)
        EXPECT_EQ(PathOf(asked), found) << asked;
    EXPECT_EQ(Assets().ParseScenePath("world")->AssetName, "World");
    // None of the misses above may log an error.
    ExpectErrors({});

    // An unknown folder is dropped and the bare name tried, with an error logged. The dot in
    // "Moved.v2" must not pass for a suffix: ".prefab" is still added.
    EXPECT_EQ(PathOf("Moved.v2/Flag"), "units/Flag.prefab");
    EXPECT_EQ(PathOf(""), "none");
    ExpectErrors({"asset name moved.v2/flag.prefab fix to:flag.prefab", "FilePath is null ! "});
}

// Among 300,000 paths some ten pairs share any given 32-bit hash.
TEST_F(AssetRegistryTest, NoTwoPathsShareAnEntry) {
    Row row;
    row.set_instream(true);
    // The factor is odd, so multiplying modulo 2^64 gives a different number for each i, and all
    // 300,000 paths differ.
    for (uint64_t i = 0; i < 300'000; ++i)
        row.add_assets(std::to_string(i * 0x9E3779B97F4A7C15) + ".png");
    Assets().AddBundles({&row}, false);
    EXPECT_TRUE(std::ranges::all_of(row.assets(), [](const auto& path) { return PathOf(path) == path; }));
}

TEST_F(AssetRegistryTest, NamesakesInOneBundleLoadTheirOwnFiles) {
    Package("texts.asset", {{"en/note.bytes", "hello"}, {"fr/note.bytes", "salut"}});
    Start();
    EXPECT_EQ(Assets().LoadAsset<Engine::TextAsset>("fr/note.bytes")->Text(), "salut");
    EXPECT_EQ(Assets().LoadAsset<Engine::TextAsset>("en/note.bytes")->Text(), "hello");
}

TEST_F(AssetRegistryTest, AMissingAssetIsRequestedAndItsFallbackAnswers) {
    PackageUnits();
    Start();
    // b.asset and a.asset have no row at all, while shared.asset is installed.
    Row late = RowOf("late.asset", {{"Late.prefab", ""}}, {"b.asset", "shared.asset", "a.asset"});
    late.set_instream(true);
    Assets().AddBundles({&late}, true);
    Trace requested;
    Assets().downloadHooks().SetPriorFile = [&](std::string_view name) { requested.emplace_back(name); };

    EXPECT_EQ(PathOf("flag", "tower"), "units/Flag.prefab");
    // The missing asset's own bundle is requested first, then its dependencies in listed order,
    // without the installed shared.asset.
    EXPECT_EQ(PathOf("late", "Tower"), "units/Tower.template");
    EXPECT_THAT(requested, ElementsAre("late.asset", "b.asset", "a.asset"));
    // Without a fallback the record itself is the answer, even though it cannot be loaded yet.
    EXPECT_EQ(PathOf("late"), "Late.prefab");
    EXPECT_EQ(PathOf("late", "elsewhere/tower"), "none");
}

TEST_F(AssetRegistryTest, ASharedDependencyClosesAtTheFirstSweepAfterItsLastUser) {
    PackageUnits();
    Start();
    // Nothing is loaded yet, so no use is counted and the answer is 0.
    EXPECT_EQ(Assets().RequireAsset("flag", XInterface::bootObject()), 0);
    SceneObject& flag = Use("flag");
    SceneObject& tower = Use("tower");
    // The same object may count more than once: Use took the first, this is the second.
    EXPECT_EQ(Assets().RequireAsset("tower", tower), 2);
    EXPECT_THAT(OpenBundles(), ElementsAre("shared.asset", "flag.asset", "tower.asset"));

    flag.DestroyNow();
    EXPECT_EQ(Assets().DequireAsset("tower", tower), 1);
    SweepAfter(0);
    EXPECT_THAT(OpenBundles(), ElementsAre("shared.asset", "tower.asset"));
    EXPECT_TRUE(tower.GetComponent<Engine::SpriteRenderer>()->sprite);

    EXPECT_EQ(Assets().DequireAsset("tower", tower), 0);
    // 624 steps of 16 ms make 9,984 ms, and nothing closes. One more step reaches 10,000 ms, where
    // OnRun sweeps by itself.
    for (int frame = 1; frame < 625; ++frame)
        Assets().OnRun(16);
    EXPECT_THAT(OpenBundles(), SizeIs(2));
    Assets().OnRun(16);
    EXPECT_THAT(OpenBundles(), IsEmpty());
    EXPECT_TRUE(LoadTemplate("tower"));
}

TEST_F(AssetRegistryTest, TheReleaseTimeCountsFromTheSweepThatLastFoundItUnused) {
    PackageUnits();
    Start();
    const auto flag = LoadTemplate("flag");
    Assets().SetAssetReleaseTime("flag", 30);
    // The shorter time does not replace the longer: the sweep 20 seconds after the first one below
    // still spares the flag.
    Assets().SetAssetReleaseTime("flag", 5);
    SweepAfter(100);
    SweepAfter(20);
    // A use restarts the count. The next sweep sets it to 0 and the one after finds 20 of 30
    // seconds; without the restart the flag would be gone.
    Assets().RequireAsset("flag", SceneObject::Create("User"));
    Engine::Scene::Find("User")->DestroyNow();
    SweepAfter(20);
    SweepAfter(20);
    // Loading restarts the count too: the following sweeps find 0, 29 and then 30 seconds, and the
    // last one unloads.
    EXPECT_EQ(LoadTemplate("flag"), flag);
    SweepAfter(20);
    SweepAfter(29);
    EXPECT_TRUE(flag);
    SweepAfter(1);
    EXPECT_FALSE(flag);

    LoadTemplate("flag");
    SweepAfter(0);
    EXPECT_THAT(OpenBundles(), IsEmpty()) << "an unloaded asset forgets its release time";
}

TEST_F(AssetRegistryTest, APersistentAssetStaysUntilItIsReleased) {
    PackageUnits();
    Start();
    const auto flag = LoadTemplate("flag");
    const auto icons = Assets().LoadAsset<Engine::Texture>("ui/icons.png");
    Assets().KeepAssetPersistant("flag");
    // The weaker keep must not replace the persistent one, as ClearCache below shows.
    Assets().KeepAssetInCurrentScene("flag");

    // A forced release destroys a texture at once.
    Assets().ReleaseAsset("ui/icons.png", {}, true);
    EXPECT_FALSE(icons);
    Assets().ClearCache(true);
    Assets().ReleaseAsset("flag", {}, true);
    EXPECT_TRUE(flag) << "a template goes only with its bundle";
    SweepAfter(0);
    EXPECT_THAT(OpenBundles(), IsEmpty());

    Assets().ParseAssetPath("flag")->Bundle->Unload(true);
    ExpectErrors({"正在卸载一个尚未加载的AssetBundle（或者是已经卸载的AssetBundle）: flag.asset"});
}

TEST_F(AssetRegistryTest, AReplacedRecordGivesBackTheBundlesThatItTook) {
    PackageUnits();
    Start();
    LoadTemplate("flag");
    // The new record depends on tower.asset instead of shared.asset. The sweep must close by the
    // old list, or shared.asset would stay open.
    Row newer = RowOf("flag.asset", {{"units/Flag.prefab", ""}}, {"tower.asset"});
    newer.set_instream(true);
    Assets().AddBundles({&newer}, false);

    EXPECT_EQ(Assets().RequireAsset("flag", XInterface::bootObject()), 0);
    SweepAfter(0);
    EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(AssetRegistryTest, AFullResetForgetsEverythingUntilTheNextStartUp) {
    // The two bundles depend on each other, so opening and closing must not follow the circle for
    // ever.
    Package("egg.asset", {{"egg.prefab", "{}"}}, {"hen.asset"});
    Package("hen.asset", {{"hen.prefab", "{}"}}, {"egg.asset"});
    Start();
    Use("egg");
    Assets().KeepAssetPersistant("egg");

    Assets().ClearOnlyFromEngine();
    // Asks the engine directly, because OpenBundles would hide a shader bundle that stayed open.
    EXPECT_THAT(Engine::ResourceBundle::AllOpen(), IsEmpty());
    EXPECT_FALSE(LoadTemplate("egg"));
    ExpectErrors({"error path egg"});
    EXPECT_EQ(Init(), true);
    EXPECT_TRUE(LoadTemplate("egg"));
}

}  // namespace
}  // namespace Zorlo
