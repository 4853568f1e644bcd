/*
 * Checks how light-map settings are captured from template objects, written to a file, read back
 * and put onto copies of those templates. Read() fills the manager from the packaged file,
 * InitFor() fixes the number that is added to stored light-map indices, and SetLightMapData() then
 * finds a template by scene and name and applies it to a tree, so the tests call them in that
 * order. LeftLight2Right() copies between two trees directly, without stored data. The byte string
 * kOneScene serves both as the expected output of writing and as the input of reading.
 */
#include <pthread.h>

#include <string>
#include <utility>

#include "assets/AssetsFixture.h"
#include "engine/graphics/Lightmaps.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Transform.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/scene/SceneLightMapMgr.h"

namespace Zorlo::Testing {
namespace {

using Engine::SceneObject;

// These values are exact in a float, so they survive the way through the file unchanged and can be
// compared with plain equality. They are the same four numbers that the root has in the file
// below.
constexpr glm::vec4 kBaked{0.5f, 0.5f, 0.25f, 0};

// One scene "s" with the light map "L" and the template "T": a lit root over one unlit child.
const std::string kOneScene = std::string(
    "\x01\x00\x00\x00"                   // scenes
    "\x01\x00\x00\x00s"                  // scene name
    "\x01\x00\x00\x00\x01\x00\x00\x00L"  // light maps
    "\x01\x00\x00\x00\x01\x00\x00\x00T"  // templates, the name
    "\xff\xff\xff\xff\x02\x00\x00\x00"   // root: object index, light-map index
    "\x00\x00\x00\x3f\x00\x00\x00\x3f"   // 0.5, 0.5
    "\x00\x00\x80\x3e\x00\x00\x00\x00"   // 0.25, 0
    "\x01\x00\x00\x00"                   // children
    "\xff\xff\xff\xff\xff\xff\xff\xff"   // child: no renderer
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00",
    4 + 5 + 9 + 9 + 8 + 16 + 4 + 8 + 16 + 4);

class SceneLightMapMgrTest : public AssetsFixture {
protected:
    /// A root named `name` with a renderer, over `children` objects, each with one when `childRenderers`.
    static SceneObject& Tree(const std::string& name, int children, bool childRenderers) {
        SceneObject& root = SceneObject::Create(name);
        root.AddComponent<Engine::MeshRenderer>();
        for (int i = 0; i < children; ++i) {
            SceneObject& child = SceneObject::Create("child");
            child.GetTransform().SetParent(&root.GetTransform());
            if (childRenderers)
                child.AddComponent<Engine::MeshRenderer>();
        }
        return root;
    }

    static Engine::Renderer& RendererOf(const SceneObject& go) {
        // The object must have a renderer, since the result is dereferenced without a check.
        // Asking for the base type also finds a MeshRenderer.
        return *go.GetComponent<Engine::Renderer>();
    }
    static Engine::Renderer& ChildRenderer(const SceneObject& go, size_t index) {
        return RendererOf(go.GetTransform().Child(index).Owner());
    }

    /// Packages the file and reads it; answers whether the callback ran.
    bool ReadFile(SceneLightMapMgr& manager, const std::string& content) {
        Package("config.asset", {{"config/LightMapData.bytes", content}});
        Start();
        bool read = false;
        // Reading does not finish at once: the callback has to come within the three frames below
        // to count as run.
        manager.Read([&read] { read = true; });
        StepFrames(3);
        return read;
    }

    static void HoldLightmaps(size_t count) {
        // The length of this list at the time of InitFor() is what gets added to the stored
        // indices; the textures themselves do not matter here.
        for (size_t i = 0; i < count; ++i)
            Engine::Lightmaps().push_back(&Engine::Object::Create<Engine::Texture>());
    }

    const std::shared_ptr<SceneLightMapMgr> m_manager = std::make_shared<SceneLightMapMgr>();
};

TEST_F(SceneLightMapMgrTest, ACapturedTemplateIsWrittenInTheGamesOwnFormat) {
    SceneObject& lit = Tree("T", 1, false);
    // The child gets no renderer, so the capture must store the "no renderer" index of -1 and
    // zeros for it, as the last part of kOneScene shows.
    RendererOf(lit).lightmapIndex = 2;
    RendererOf(lit).lightmapScaleOffset = kBaked;
    SceneLightMapData scene{"s", {"L"}, {}};
    scene.templates.emplace_back().ReadFromTemplate(lit.GetTransform());
    m_manager->AddSceneData(scene);
    m_manager->Write();
    EXPECT_EQ(m_packaged.Read("common/LightMapData.bytes"), kOneScene);

    // With no scene added the file is just the count of scenes, four zero bytes.
    const auto empty = std::make_shared<SceneLightMapMgr>();
    empty->Write();
    EXPECT_EQ(m_packaged.Read("common/LightMapData.bytes"), std::string(4, '\0'));
}

TEST_F(SceneLightMapMgrTest, ACopyTakesTheStoredSettingsAfterTheLightMapsHeldAtInit) {
    ASSERT_TRUE(ReadFile(*m_manager, kOneScene));
    // Three light maps are held already, so the stored index 2 of the root must become 5.
    HoldLightmaps(3);
    bool initialised = false;
    m_manager->InitFor("s", [&initialised] { initialised = true; });
    // The callback has run before InitFor returns; no frame is stepped in between.
    EXPECT_TRUE(initialised);

    SceneObject& copy = Tree("T(Clone)", 1, true);
    m_manager->SetLightMapData(copy, "s", "T");
    EXPECT_EQ(RendererOf(copy).lightmapIndex, 3 + 2);
    EXPECT_EQ(RendererOf(copy).lightmapScaleOffset, kBaked);
    // The offset is added to the stored -1 as well, so a child captured without a renderer ends
    // with 2.
    EXPECT_EQ(ChildRenderer(copy, 0).lightmapIndex, 3 - 1);  // Captured without a renderer.
    EXPECT_EQ(ChildRenderer(copy, 0).lightmapScaleOffset, glm::vec4(0));

    // Another shape keeps the children as they are.
    SceneObject& wider = Tree("T(Clone)", 2, true);
    // This tree has two children where the template has one. The root is still set, but the
    // children keep their index of -1 instead of being matched in part.
    m_manager->SetLightMapData(wider, "s", "T");
    EXPECT_EQ(RendererOf(wider).lightmapIndex, 5);
    EXPECT_EQ(ChildRenderer(wider, 1).lightmapIndex, -1);

    // From one tree to another of its shape, renderer by renderer.
    SceneObject& twin = Tree("T(Clone)", 1, true);
    // The values are copied as they stand: 5 and 2 arrive unchanged, without the offset of 3 being
    // added again.
    SceneLightMapMgr::LeftLight2Right(copy.GetTransform(), twin.GetTransform());
    EXPECT_EQ(RendererOf(twin).lightmapIndex, 5);
    EXPECT_EQ(ChildRenderer(twin, 0).lightmapIndex, 2);
    EXPECT_EQ(RendererOf(twin).lightmapScaleOffset, kBaked);
}

// A script may hand over trees of any depth: the copy walks a deep one on a small stack, down to the end.
TEST_F(SceneLightMapMgrTest, ACopyDownADeepTreeNeedsNoDeepStack) {
    // Builds a single line of 4001 objects with a renderer on the last one alone. The index can
    // reach the target only if the copy walks the whole way down.
    const auto chain = [](const std::string& name, int32_t index) {
        SceneObject& root = SceneObject::Create(name);
        Engine::Transform* at = &root.GetTransform();
        for (int i = 0; i < 4000; ++i) {
            SceneObject& node = SceneObject::Create(name);
            node.GetTransform().SetParent(at);
            at = &node.GetTransform();
        }
        at->Owner().AddComponent<Engine::MeshRenderer>().lightmapIndex = index;
        return std::pair<SceneObject*, Engine::MeshRenderer*>(
            &root, at->Owner().GetComponent<Engine::MeshRenderer>().Get());
    };
    const SceneObject* source = chain("source", 7).first;
    const auto [target, targetEnd] = chain("target", -1);

    // A thread started this way takes one pointer, so both trees travel in one struct. It lives on
    // this stack, which is fine as long as the thread is joined before the test ends.
    struct Copy {
        const Engine::Transform* source;
        const Engine::Transform* target;
    } copy{&source->GetTransform(), &target->GetTransform()};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 128 KiB over 4000 levels leaves about 32 bytes for each, too little for one nested call per
    // level. The thread is made through pthreads because std::thread offers no way to set the
    // stack size.
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      const auto* request = static_cast<const Copy*>(argument);
                      SceneLightMapMgr::LeftLight2Right(*request->source, *request->target);
                      return nullptr;
                  },
                  &copy),
              0);
    // The result may be read only after this, when the copy is complete.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(targetEnd->lightmapIndex, 7);
}

TEST_F(SceneLightMapMgrTest, MissingDataIsLoggedAndChangesNothing) {
    ASSERT_TRUE(ReadFile(*m_manager, kOneScene));
    bool initialised = false;
    // The file has no scene of this name, so the callback must not run.
    m_manager->InitFor("elsewhere", [&initialised] { initialised = true; });
    EXPECT_FALSE(initialised);

    SceneObject& copy = Tree("T(Clone)", 1, true);
    m_manager->SetLightMapData(copy, "elsewhere", "T");
    m_manager->InitFor("s");
    // Template names are compared with their case: the stored one is "T".
    m_manager->SetLightMapData(copy, "s", "t");
    ExpectErrors({"SetLightMapData not ContainsKey sceneName:elsewhere", "has no data of the template t"});
    EXPECT_EQ(RendererOf(copy).lightmapIndex, -1);

    // Clear() drops what was read, so even the right scene and template names now fail, already at
    // the scene.
    m_manager->Clear();
    m_manager->SetLightMapData(copy, "s", "T");
    ExpectErrors({"SetLightMapData not ContainsKey sceneName:s"});
}

TEST_F(SceneLightMapMgrTest, OfTwoScenesOfOneNameTheLaterIsKept) {
    ByteArray file;
    // The file starts with the number of scenes, and the scenes follow one after another, as in
    // kOneScene.
    file.Write(int32_t{2});
    for (const int32_t index : {1, 7}) {
        SceneLightMapData scene{"s", {}, {}};
        TemplateLightMapData& data = scene.templates.emplace_back();
        data.templateName = "T";
        data.rootLightMapData.lightMapIndex = index;
        scene.WriteToBytes(file);
    }
    const Bytes bytes = file.ToBytes();
    ASSERT_TRUE(ReadFile(*m_manager, std::string(bytes.begin(), bytes.end())));
    m_manager->InitFor("s");
    SceneObject& copy = Tree("T(Clone)", 0, false);
    // No light maps were held at InitFor(), so nothing is added to the index: 1 would mean that
    // the first scene was kept, 7 the second.
    m_manager->SetLightMapData(copy, "s", "T");
    EXPECT_EQ(RendererOf(copy).lightmapIndex, 7);
}

TEST_F(SceneLightMapMgrTest, ADamagedFileKeepsNothing) {
    // The scene count, scene name, light maps and template name take 4 + 5 + 9 + 9 = 27 bytes, so
    // the cut at 30 falls inside the root's object index. The scene name could still be read, yet
    // the scene must not be kept.
    EXPECT_FALSE(ReadFile(*m_manager, kOneScene.substr(0, 30)));
    ExpectErrors({"LightMapData.bytes is damaged"});
    m_manager->InitFor("s");
    SceneObject& copy = Tree("T(Clone)", 0, false);
    m_manager->SetLightMapData(copy, "s", "T");
    ExpectErrors({"SetLightMapData not ContainsKey sceneName:s"});
}

}  // namespace
}  // namespace Zorlo::Testing
