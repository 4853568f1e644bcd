/*
 * Checks how templates become live objects, either copied with Instantiate or placed by
 * SceneLoader. One bundle, opened by the fixture, holds all the files, and the component,
 * transform and asset types they name are registered before it. Guard notes in OnCreate what it
 * can see at that moment, which lets the tests prove that fields, references and roots are in
 * place before creation is announced.
 */
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "support/Fixtures.h"
#include "support/TestBundles.h"

namespace Zorlo::Engine {
namespace {

using namespace Testing;
using namespace testing;

// Neither a component nor an asset, but a plain value visited inside Guard, so handles are also
// followed when they are nested in named values.
struct Post {
    void VisitFields(FieldVisitor& visit) {
        visit("hours", hours);
        visit("place", place);
    }

    std::vector<int32_t> hours;
    Handle<Transform> place;
};

/// A component of a higher layer, with nested fields.
struct Guard final : Component {
    // The names given here are the keys in the files. seenAtCreation is not visited, so no file
    // sets it and no copy inherits it.
    void VisitFields(FieldVisitor& visit) override {
        visit("password", password);
        visit("ward", ward);
        visit("posts", posts);
    }

    // Records the password, the name of the ward or "-" if there is none, and the number of roots.
    // "owl King 1" thus means that the fields were read, the reference was resolved and the copy
    // was already in the scene.
    void OnCreate() override {
        seenAtCreation =
            password + " " + (ward ? ward->Name() : "-") + " " + std::to_string(Scene::Roots().size());
    }

    // Stays when a file does not name the field, as with the Gate in Yard.scene.
    std::string password = "none";
    Handle<SceneObject> ward;
    NamedValues<Post> posts;
    std::string seenAtCreation;
};

// Adds nothing to Transform; it shows that a transform's own type survives loading and copying.
struct Anchor final : Transform {};

struct Orders final : Asset {
    void VisitFields(FieldVisitor& visit) override { visit("reinforcement", reinforcement); }

    Handle<SceneObject> reinforcement;
};

class TemplateTest : public EngineTest {
protected:
    TemplateTest() {
        ResourceTypes::Instance().AddType<Guard>("Guard");
        ResourceTypes::Instance().AddType<Anchor>("Anchor");
        ResourceTypes::Instance().AddType<Orders>("Orders");
        // Paths such as "/Keep/King" start from the template's root, and "/" is the root itself;
        // in a scene they start from its root objects. Ruin.scene names an unregistered component
        // after a sound object, so it fails partway.
        const BundleFiles files = {
            {"stone.mat", "{}"},
            {"orders.asset", R"({"type": "Orders", "reinforcement": "Fort.prefab"})"},
            {"Fort.template", R"({
                "layer": 5,
                "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
                "components": [{"type": "Guard", "password": "owl", "ward": "/Keep/King",
                                "posts": {"night": {"hours": [22, 23], "place": "/Keep"}, "day": {"place": "/"}}}],
                "children": [{
                    "name": "Keep", "active": false,
                    "transform": {"type": "Anchor", "position": [0, 0, 10]},
                    "components": [{"type": "MeshRenderer", "enabled": false, "materials": ["stone.mat"]}],
                    "children": [{"name": "King"}]}]})"},
            {"levels/Yard.scene", R"({"objects": [
                {"name": "Gate", "components": [{"type": "Guard", "ward": "/Well"}]},
                {"name": "Well", "transform": {"position": [4, 0, 0]}},
                {"name": "Cellar", "active": false}]})"},
            {"levels/Ruin.scene", R"({"objects": [{"name": "Wall"}, {"components": [{"type": "Ghost"}]}]})"}};
        m_bundle = ResourceBundle::Open(m_packaged.Write("bundle", BundleOf(files)));
    }

    // Inactive roots are listed too, unlike in Scene::Find, which passes over them.
    static Trace RootNames() {
        Trace names;
        for (const Handle<SceneObject> root : Scene::Roots())
            names.push_back(root->Name());
        return names;
    }

    Handle<ResourceBundle> m_bundle;
};

TEST_F(TemplateTest, ACopyHasItsOwnTreeAndSharesAssets) {
    const auto fort = m_bundle->Load<SceneObject>("fort");
    EXPECT_EQ(m_bundle->Load<Orders>("orders")->reinforcement, fort);
    // Loading a template and the asset that refers to it puts nothing into the scene.
    EXPECT_THAT(RootNames(), IsEmpty());

    SceneObject& copy = Instantiate(*fort);
    EXPECT_THAT(RootNames(), ElementsAre("Fort"));
    EXPECT_EQ(copy.Layer(), 5);
    SceneObject& keep = copy.Child(0);
    EXPECT_FALSE(keep.IsActiveSelf());
    EXPECT_TRUE(keep.GetComponent<Anchor>());
    // The root's turn of 90 degrees about y takes (0, 0, 10) to (10, 0, 0), and its position (1,
    // 2, 3) makes that (11, 2, 3). The tolerance allows for rounding.
    EXPECT_LT(glm::distance(keep.GetTransform().Position(), Vector3(11, 2, 3)), 1e-4f);
    EXPECT_FALSE(keep.GetComponent<Renderer>()->IsEnabled());
    EXPECT_THAT(keep.GetComponent<Renderer>()->sharedMaterials,
                ElementsAre(m_bundle->Load<Material>("stone")));

    const auto guard = copy.GetComponent<Guard>();
    EXPECT_EQ(guard->seenAtCreation, "owl King 1");
    // A handle that points inside the copied tree is moved to the matching object of the copy; the
    // template's own handle, checked below, stays where it was.
    EXPECT_EQ(guard->ward.Get(), &keep.Child(0));
    EXPECT_THAT(guard->posts.at("night").hours, ElementsAre(22, 23));
    EXPECT_EQ(guard->posts.at("night").place.Get(), &keep.GetTransform());
    EXPECT_EQ(guard->posts.at("day").place.Get(), &copy.GetTransform());

    EXPECT_EQ(fort->GetComponent<Guard>()->ward.Get(), &fort->Child(0).Child(0));
    // The template's components are never told of a creation; that happens to copies.
    EXPECT_EQ(fort->GetComponent<Guard>()->seenAtCreation, "");
}

TEST_F(TemplateTest, ALiveObjectIsCopiedAsItStandsEvenBelowItself) {
    // Not registered with ResourceTypes, so no file could name it, yet a live copy must carry it
    // over.
    struct Unnamed final : Component {};
    SceneObject& outsider = SceneObject::Create("Outsider");
    SceneObject& original = Instantiate(*m_bundle->Load<SceneObject>("fort"));
    original.GetComponent<Guard>()->ward = outsider;
    original.AddComponent<Unnamed>();
    original.Child(0).Child(0).ClearName();

    // The parent is the object being copied, so the copy must not come to contain itself: it ends
    // up with Keep as its one child.
    SceneObject& copy = Instantiate(original, original.GetTransform());
    EXPECT_EQ(&original.Child(1), &copy);
    // The local position is kept as it is and now counts from the new parent.
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // A handle to something outside the copied tree is left pointing there.
    EXPECT_EQ(copy.GetComponent<Guard>()->ward.Get(), &outsider);
    EXPECT_TRUE(copy.GetComponent<Unnamed>());
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.Child(0).ChildCount(), 0u) << "the king had been given up";
}

TEST_F(TemplateTest, ASceneTakesThePlaceOfAllThatIsNotKeptAlive) {
    SceneObject::Create("Old");
    Scene::KeepAlive(SceneObject::Create("Boot"));

    EXPECT_TRUE(SceneLoader::Load("yard"));
    EXPECT_EQ(Scene::Name(), "Yard");
    EXPECT_THAT(RootNames(), ElementsAre("Boot", "Gate", "Well", "Cellar"));
    // Well comes after Gate in the file and is still found. The 4 roots are Boot and the three new
    // ones, so Old had already gone and every root was there when OnCreate ran.
    EXPECT_EQ(Scene::Find("Gate")->GetComponent<Guard>()->seenAtCreation, "none Well 4");
    EXPECT_EQ(Scene::Find("Well")->GetTransform().Position(), Vector3(4, 0, 0));
    EXPECT_FALSE(Scene::Find("Cellar"));

    // Both fail without touching the scene: Ruin has an unknown component, and Fort is a template
    // and not a scene.
    EXPECT_FALSE(SceneLoader::Load("Ruin"));
    EXPECT_FALSE(SceneLoader::Load("Fort"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("Ghost"), HasSubstr("'Fort'")));
    m_bundle->Unload(true);
    // The scene's objects do not belong to the bundle, so unloading it takes none of them.
    EXPECT_THAT(RootNames(), SizeIs(4));

    // No file has this name and the bundle is closed, yet the load succeeds and leaves just what
    // is kept alive.
    EXPECT_TRUE(SceneLoader::Load("Empty"));
    EXPECT_THAT(RootNames(), ElementsAre("Boot"));
}

TEST_F(TemplateTest, ASceneLoadsOverFramesUnlessItIsAbandoned) {
    SceneObject::Create("Old");
    const size_t objectCount = Object::All().size();
    auto load = SceneLoader::LoadAsync("Yard");
    StepFrames();
    // Dropping the request abandons the load. The object count below shows that nothing it had
    // made stays behind.
    load.reset();
    StepFrames();
    EXPECT_EQ(Object::All().size(), objectCount);

    load = SceneLoader::LoadAsync("Yard");
    const auto failing = SceneLoader::LoadAsync("Ruin");
    EXPECT_EQ(load->Progress(), 0);
    StepFrames();
    EXPECT_THAT(load->Progress(), AllOf(Gt(0), Lt(1)));
    // The old scene stays in place until the new one is complete.
    EXPECT_THAT(RootNames(), ElementsAre("Old"));
    // The failing load ends by itself and does not hold up the one running beside it.
    EXPECT_TRUE(failing->IsDone() && !failing->HasSucceeded());
    EXPECT_THAT(m_log.TakeErrors(), SizeIs(1));
    StepFrames();
    EXPECT_TRUE(load->IsDone() && load->HasSucceeded());
    EXPECT_THAT(RootNames(), ElementsAre("Gate", "Well", "Cellar"));
}

}  // namespace
}  // namespace Zorlo::Engine
