/*
 * Runs blocking and asynchronous loads of templates, sprites, byte assets and scenes against real
 * bundles in temporary folders. A started load does its first part at once and the rest on later
 * frames, so whatever a test does between StartLoad and StepFrames happens in the middle of that
 * load. The outcome is read from the load's slot, from the logged errors, from the bundles left
 * open and from the trace that the two download hooks share. Sweeps then show what is still held:
 * a bundle that nobody keeps or uses closes at the next one, while a failed load has to give its
 * bundles back without one.
 */
#include "AssetsFixture.h"
#include "assets/ABMgr_Device.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scene.h"

namespace Zorlo {
namespace {

using namespace testing;
using Engine::SceneObject;
using Engine::Sprite;
using Engine::Texture;
using Testing::Trace;

// The file is packaged as "ui/Icons.png", so each use of this path also relies on a lookup that
// ignores case.
constexpr const char* kIcons = "ui/icons.png";
using Sprites = std::vector<Handle<Sprite>>;

class AssetLoadTest : public Testing::AssetsFixture {
protected:
    /// A load that has been started.
    struct Running {
        // A load that ended with a null result and no error would count as still running, so a
        // test that expects failure has to look at slot->Error.
        bool IsDone() const { return slot->IsError() || Result(); }
        Handle<Engine::Object> Result() const { return slot->GetResult<Handle<Engine::Object>>(); }

        // Shared with the running task, which writes the outcome here; copies of Running therefore
        // see the same result.
        ABMgr::Slot slot = std::make_shared<TaskResult>();
        Task task;
    };

    AssetLoadTest() {
        // Bundles have to be packaged before Start, which writes the manifest to disk and reads it
        // back through the manager. Later ones reach the manager through AddBundles.
        PackageUnits();
        Package("town.scene", {{"maps/Town.scene", R"({"objects": [{"name": "Well"}]})"}}, {"shared.asset"});
        Package("cave.scene", {{"maps/Cave.scene", R"({"objects": [{"name": "Bat"}]})"}});
        Start();
        // The lambdas own a reference to the trace instead of capturing the fixture, so a hook
        // that is called late still writes to live memory.
        Assets().downloadHooks().ShowDownloadCushion = [trace = m_cushion] { trace->push_back("show"); };
        Assets().downloadHooks().CloseDownloadCushion = [trace = m_cushion] { trace->push_back("close"); };
    }

    template <class T = SceneObject>
    static Running StartLoad(const std::string& path, bool keepInScene = false) {
        Running load;
        // The task is kept in Running before it starts, so that a test can pass it to StopTask
        // later.
        XInterface::StartTask(load.task = Assets().LoadAssetAsync<T>(path, load.slot, {}, keepInScene));
        return load;
    }

    static Running StartChildLoad(const std::string& child) {
        Running load;
        XInterface::StartTask(load.task = Assets().LoadChildAssetAsync<Sprite>(kIcons, child, load.slot));
        return load;
    }

    static Trace NamesOf(const Sprites& sprites) {
        Trace names;
        for (const auto sprite : sprites)
            names.push_back(sprite->Name());
        return names;
    }

    /// The server lists the bundle `name`.asset, which holds the template `name`.
    static void Announce(const std::string& name, const Trace& depends = {}) {
        // RowOf sets neither instream nor indata, so a load of this bundle has to wait until
        // Download supplies it.
        const Row row = RowOf(name + ".asset", {{name + ".prefab", "{}"}}, depends);
        Assets().AddBundles({&row}, true);
    }

    void Download(const std::string& name) {
        // The file is written before the row announces it with indata, because a load may open it
        // from then on. The new row names no dependencies, yet those announced earlier still
        // count: after Download("hero") a load of hero still fails on horse.asset.
        m_persistent.Write(name + ".asset", Testing::BundleOf({{name + ".prefab", "{}"}}));
        Row row = RowOf(name + ".asset", {{name + ".prefab", "{}"}});
        row.set_indata(true);
        Assets().AddBundles({&row}, false);
    }

    std::shared_ptr<Trace> m_cushion = std::make_shared<Trace>();
};

TEST_F(AssetLoadTest, LoadsShareOneObject) {
    // Both names lead to units/Flag.prefab: case, folder and the choice between the two template
    // suffixes make no difference.
    const Running first = StartLoad("flag");
    const Running second = StartLoad("units/Flag.template");
    EXPECT_FALSE(first.IsDone());
    StepFrames();
    EXPECT_EQ(first.Result()->Name(), "Flag");
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_EQ(LoadTemplate("flag").Id(), first.Result().Id());
    EXPECT_EQ(StartLoad("flag").Result(), first.Result()) << "a loaded object needs no frame";
    EXPECT_THAT(*m_cushion, IsEmpty());

    // The handles in first and second hold nothing. Without a RequireAsset or a keep, one sweep
    // closes flag.asset and its dependency.
    SweepAfter(0);
    EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(AssetLoadTest, LoadsEverySpriteOfASheetWhateverWasLoadedBefore) {
    // Asked for a single sprite, a sheet gives its first one. That load must not make the later
    // LoadAllAsset answer with this sprite alone.
    EXPECT_EQ(Assets().LoadAsset<Sprite>(kIcons)->Name(), "sword");
    EXPECT_THAT(NamesOf(Assets().LoadAllAsset<Sprite>(kIcons).value()), ElementsAre("sword", "shield"));
    // A known file without a match gives an empty list, which differs from the nullopt of a failed
    // load.
    EXPECT_THAT(Assets().LoadAllAsset<Engine::Material>(kIcons), Optional(IsEmpty()));
    // Closes the sheet, so that the two asynchronous loads below start from nothing and overlap.
    SweepAfter(0);

    const ABMgr::Slot slots[] = {std::make_shared<TaskResult>(), std::make_shared<TaskResult>()};
    for (const ABMgr::Slot& slot : slots)
        XInterface::StartTask(Assets().LoadAllAssetAsync<Sprite>(kIcons, slot));
    StepFrames();
    EXPECT_THAT(NamesOf(slots[1]->GetResult<Sprites>()), ElementsAre("sword", "shield"));
    EXPECT_EQ(Assets().LoadAllAsset<Sprite>(kIcons), slots[0]->GetResult<Sprites>());
    EXPECT_EQ(StartChildLoad("shield").Result()->Name(), "shield");
}

TEST_F(AssetLoadTest, AFailedLoadDropsOnlyWhatItTook) {
    // The sheet has no "axe", and a template is no Texture. Both failures must close their bundles
    // by themselves, as no sweep runs before the check.
    const Running alone = StartChildLoad("axe");
    EXPECT_FALSE(Assets().LoadAsset<Texture>("flag"));
    StepFrames();
    EXPECT_EQ(alone.slot->Error, "LoadChildAssetAsync not found axe in Icons.png");
    EXPECT_THAT(OpenBundles(), IsEmpty());

    // Both loads share one sheet: the failure of the first must not close it under the second.
    const Running wrong = StartChildLoad("axe");
    const Running right = StartChildLoad("shield");
    StepFrames();
    // Keeps the sheet through the sweep below, so that a missing sprite could only be the work of
    // the failures that follow.
    Assets().KeepAssetPersistant(kIcons);
    StartChildLoad("axe");
    const Running wrongType = StartLoad<Engine::Material>(kIcons);
    EXPECT_FALSE(Assets().LoadAsset<Engine::Material>(kIcons));
    SweepAfter(0);
    EXPECT_EQ(right.Result()->Name(), "shield");
    EXPECT_EQ(wrongType.slot->Error, " not found Icons.png in shared.asset True result is null");
    // Three errors come from the three loads of "axe" and one from wrongType. The blocking loads
    // with a wrong type answer null without logging.
    ExpectErrors({"found axe", "found axe", "found axe", " not found Icons.png"});
}

// A failed load gives back the bundles that it took, and nothing else: the release time that was set before
// it holds for the load that succeeds later.
TEST_F(AssetLoadTest, AnAssetKeptBeforeAFailedLoadStaysKept) {
    const std::string flag = m_packaged.Read("flag.asset");
    const std::string tower = m_packaged.Read("tower.asset");
    m_packaged.Write("flag.asset", "damaged");
    m_packaged.Write("tower.asset", "damaged");
    // Set while nothing is loaded, so the setting has to outlive both the failed load and the
    // repair of the file.
    Assets().KeepAssetPersistant("flag");
    Assets().KeepAssetInCurrentScene("tower");
    EXPECT_FALSE(LoadTemplate("flag"));
    EXPECT_FALSE(LoadTemplate("tower"));
    ExpectErrors({"flag.asset", "Fail load AssetBundle" + (m_packaged / "flag.asset"),
                  " Fail load AssetBundle : flag.asset", "tower.asset",
                  "Fail load AssetBundle" + (m_packaged / "tower.asset"),
                  " Fail load AssetBundle : tower.asset"});

    m_packaged.Write("flag.asset", flag);
    m_packaged.Write("tower.asset", tower);
    ASSERT_TRUE(LoadTemplate("flag"));
    ASSERT_TRUE(LoadTemplate("tower"));
    SweepAfter(1000);
    EXPECT_THAT(OpenBundles(), UnorderedElementsAre("shared.asset", "flag.asset", "tower.asset"));
    // Ends the hold for the current scene but not the persistent one: tower.asset goes, and
    // shared.asset stays because flag.asset depends on it.
    Assets().ClearCache(true);
    EXPECT_THAT(OpenBundles(), UnorderedElementsAre("shared.asset", "flag.asset"));
}

TEST_F(AssetLoadTest, ABundleThatCannotBeOpenedFailsTheLoadAndHoldsNothing) {
    // The dependency shared.asset opens before flag.asset, so it is the bundle that the failure
    // has to give back.
    m_packaged.Write("flag.asset", "no zip");
    EXPECT_FALSE(LoadTemplate("flag"));
    ExpectErrors({"flag.asset", "Fail load AssetBundle" + (m_packaged / "flag.asset"),
                  " Fail load AssetBundle : flag.asset"});
    EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(AssetLoadTest, NoNameLeadsOutOfItsFolder) {
    // A well-formed bundle, so that only the refusal of its name can make the loads below fail.
    const std::string outside = m_persistent.Write("secret", Testing::BundleOf({{"secret.prefab", "{}"}}));
    // Seen from the persistent folder this path leaves it and comes straight back to the file, so
    // it does name something that exists.
    const std::string upwards =
        "../" + std::string(Engine::AssetPaths::FileName(m_persistent.Path())) + "/secret";
    for (const std::string& name : {upwards, outside, "file://" + outside, std::string()}) {
        Row row = RowOf(name, {{"secret.prefab", ""}});
        row.set_instream(true);
        Assets().AddBundles({&row}, false);
        EXPECT_FALSE(LoadTemplate("secret"));
        ExpectErrors({"Refused", "Fail load AssetBundle", " Fail load AssetBundle : " + name});

        EXPECT_EQ(Assets().LoadHotfixBytes(name), std::nullopt);
        // Starts out holding empty bytes, so that nullopt afterwards proves that the callback ran,
        // and without a frame.
        std::optional<Bytes> answer = Bytes();
        Assets().LoadHotfixBytesAsync(name, [&](std::optional<Bytes> bytes) { answer = bytes; });
        EXPECT_EQ(answer, std::nullopt);
        ExpectErrors({"Refused", "Refused"});
    }
}

TEST_F(AssetLoadTest, CallbacksHearOfSuccessAndFailure) {
    Trace heard;
    const auto hear = [&](Handle<Sprite> sprite) { heard.push_back(sprite ? sprite->Name() : "none"); };
    Assets().LoadAssetAsync<Sprite>("ghost", hear);
    Assets().LoadChildAsset<Sprite>("ghost", "sword", hear);
    Assets().LoadAssetAsync<Sprite>(kIcons, hear);
    Assets().LoadChildAsset<Sprite>(kIcons, "shield", hear);
    StepFrames();
    EXPECT_THAT(heard, ElementsAre("none", "none", "sword", "shield"));
    ExpectErrors({"error path ghost", "_loadAssetAsync 加载资源错误error path ghost result is null",
                  "error path ghost", "_LoadChildAsset 加载资源错误error path ghost"});
}

TEST_F(AssetLoadTest, TextAssetsGiveTheirBytes) {
    // Start has already saved the manifest, so the new row is handed to the manager directly.
    Assets().AddBundles({&Package("texts.asset", {{"note.bytes", "hello"}})}, false);
    Trace heard;
    // A failure only logs and never calls this callback, unlike the sprite callbacks above, which
    // receive a null handle.
    for (const char* path : {"note.bytes", "ghost.bytes"})
        Assets().LoadBundleBytesAsync(path, [&](auto bytes) { heard.emplace_back(AsText(bytes.value())); });
    StepFrames();
    EXPECT_THAT(heard, ElementsAre("hello"));
    ExpectErrors({"error path", "_loadAssetAsync", "LoadBundleBytesAsync failed,ghost.bytes"});
}

TEST_F(AssetLoadTest, ALoadWaitsForItsDownloadsAndThenBehavesLikeAnyOther) {
    Announce("hero", {"horse.asset"});
    Announce("horse");
    const Running hero = StartLoad("hero", true);
    Download("hero");
    StepFrames(3);
    // A blocking load does not wait: hero.asset has arrived, but its dependency has not, so it
    // fails at once.
    EXPECT_FALSE(LoadTemplate("hero"));
    ExpectErrors({"horse.asset尚未下载完成"});
    EXPECT_THAT(*m_cushion, ElementsAre("show"));

    Download("horse");
    StepFrames(2);
    EXPECT_THAT(*m_cushion, ElementsAre("show", "close"));
    SweepAfter(60);
    EXPECT_TRUE(hero.Result()) << "it was to be kept for the scene";
    // RequireAsset answers the number of uses, so 1 means that the waiting load left no use of its
    // own behind.
    EXPECT_EQ(Assets().RequireAsset("hero", XInterface::bootObject()), 1);
}

TEST_F(AssetLoadTest, TheCushionStaysUntilTheLastLoadStopsWaiting) {
    Announce("horse");
    Announce("hero", {"horse.asset", "armour.asset"});
    const Running stopped = StartLoad("horse");
    const Running horse = StartLoad("horse");
    // With its own file present, hero waits only for its dependencies, and "armour" has not even
    // been announced.
    Download("hero");
    const Running hero = StartLoad("hero");

    // Three loads wait here. Stopping one leaves two, the arrival of horse leaves one, and only
    // armour ends the last wait and closes the cushion.
    XInterface::StopTask(stopped.task);
    Download("horse");
    StepFrames(2);
    EXPECT_TRUE(horse.Result());
    EXPECT_THAT(*m_cushion, ElementsAre("show", "show", "show"));

    Download("armour");
    StepFrames(2);
    EXPECT_TRUE(hero.Result());
    EXPECT_THAT(*m_cushion, ElementsAre("show", "show", "show", "close"));
}

TEST_F(AssetLoadTest, LoadsThatALogoutStopsGiveEverythingBack) {
    Announce("hero");
    Announce("horse");
    StartLoad("hero");
    StartLoad("flag");
    // The two are shared.asset and flag.asset, opened before the first frame; the waiting load of
    // hero has taken none.
    EXPECT_THAT(OpenBundles(), SizeIs(2));

    XInterface::bootObject()->GetComponent<XBehaviour>()->StopAllTasks();
    EXPECT_THAT(OpenBundles(), IsEmpty());
    // A fresh wait that ends in "close" shows that the stopped load of hero is no longer counted
    // as waiting.
    StartLoad("horse");
    Download("horse");
    StepFrames(2);
    EXPECT_THAT(*m_cushion, ElementsAre("show", "close", "show", "close"));
}

TEST_F(AssetLoadTest, AFirstLoadSurvivesASweep) {
    LoadTemplate("tower");
    const Running flag = StartLoad("flag");
    // Closes tower.asset, but must spare shared.asset, which the load of flag has also taken and
    // still needs.
    Assets().ClearCache(true);
    EXPECT_THAT(OpenBundles(), ElementsAre("shared.asset", "flag.asset"));
    StepFrames();
    EXPECT_TRUE(flag.Result());
}

TEST_F(AssetLoadTest, ALoadOfAnAssetThatIsReleasedOrSweptMeanwhileGivesNothing) {
    const Action interruptions[] = {[] { Assets().ReleaseAsset(kIcons, {}, true); },
                                    [] { Assets().UnloadUnusedAssets(false); }};
    for (const Action& interrupt : interruptions) {
        // Because the sheet has been loaded before, the loads in flight do not protect it from a
        // release or sweep, as a first load would.
        Assets().LoadAsset<Texture>(kIcons);
        const Running sprite = StartLoad<Sprite>(kIcons);
        const Running child = StartChildLoad("shield");
        interrupt();
        StepFrames();

        const std::string message = "异步加载Icons.png成功，但是逻辑层已经释放这个资源";
        ExpectErrors({message, message});
        // Both loads log the full message, but only the child load also puts it into its slot.
        EXPECT_EQ(sprite.slot->Error, " result is null");
        EXPECT_EQ(child.slot->Error, message);
        EXPECT_THAT(OpenBundles(), IsEmpty());
    }
}

TEST_F(AssetLoadTest, AFullResetEndsTheLoadsInFlight) {
    Announce("hero");
    const Running waiting = StartLoad("hero");
    const Running loading = StartLoad("flag");
    Assets().ClearOnlyFromEngine();
    EXPECT_EQ(Init(), true);
    // Opens shared.asset anew before the old load of flag goes on. The failure of that load must
    // not close the bundle for tower.
    LoadTemplate("tower");
    StepFrames();

    ExpectErrors({"error path hero", " not found Flag.prefab in flag.asset False"});
    EXPECT_TRUE(waiting.IsDone() && loading.IsDone());
    EXPECT_THAT(*m_cushion, ElementsAre("show", "close"));
    EXPECT_THAT(OpenBundles(), ElementsAre("shared.asset", "tower.asset"));
}

TEST_F(AssetLoadTest, AssetsKeptForASceneGoAtTheNextSceneLoad) {
    std::vector<float> progress;
    Assets().LoadSceneAsync("town", [&](float value) { progress.push_back(value); });
    EXPECT_EQ(Engine::Scene::Name(), "Empty");
    StepFrames(2);
    // Exactly two reports are expected, 0 and a fraction; no final 1 arrives.
    EXPECT_THAT(progress, ElementsAre(0, AllOf(Gt(0), Lt(1))));
    EXPECT_TRUE(Engine::Scene::Find("Well"));

    // flag is kept for the scene, while tower is held by a user, the object "Guard". Neither hold
    // gives way to time, and both end with the next scene load.
    const auto flag = Assets().LoadAsset<SceneObject>("flag", {}, true, true);
    LoadTemplate("tower");
    Assets().RequireAsset("tower", SceneObject::Create("Guard"));
    SweepAfter(0);
    SweepAfter(1'000'000);
    EXPECT_THAT(OpenBundles(), ElementsAre("shared.asset", "town.scene", "flag.asset", "tower.asset"));

    XInterface::StartTask(Assets().LoadSceneAsync("maps/cave", true, nullptr));
    StepFrames(2);
    EXPECT_THAT(OpenBundles(), ElementsAre("cave.scene"));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(Engine::Scene::Find("Bat"));
    EXPECT_FALSE(Engine::Scene::Find("Well"));
}

TEST_F(AssetLoadTest, ASceneLoadsAtOnceOrLeavesTheEmptyScene) {
    // A cast to a reference throws std::bad_cast if the manager is of another type, which ends the
    // test here.
    auto& device = dynamic_cast<ABMgr_Device&>(Assets());
    EXPECT_TRUE(device.LoadScene("cave", false));
    SweepAfter(60);
    EXPECT_EQ(Engine::Scene::Name(), "Cave");
    EXPECT_THAT(OpenBundles(), ElementsAre("cave.scene"));

    // An unknown scene still costs the current one: Cave is left and the empty scene takes its
    // place.
    EXPECT_FALSE(device.LoadScene("moon", false));
    ExpectErrors({"error path moon"});
    EXPECT_EQ(Engine::Scene::Name(), "Empty");

    // The bundle opens, but the scene inside cannot be read. The bundle has to close without a
    // sweep.
    Assets().AddBundles({&Package("ruin.scene", {{"Ruin.scene", "damaged"}})}, false);
    Assets().LoadSceneAsync("ruin", nullptr);
    StepFrames(2);
    ExpectErrors({"Ruin.scene"});
    EXPECT_THAT(OpenBundles(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo
