/*
 * Packs small files into bundles, opens them and checks what loading gives back: the objects and
 * their fields, the references between them, and the error lines of a load that fails. Bundles go
 * through the fixture's Open, and references may cross from one open bundle to another, so the
 * order of opening and unloading matters. Handles are compared to prove identity and tested as
 * booleans to see whether their object still exists. Taking the errors from the log also empties
 * it, so a check that counts lines covers just the steps since the last one.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/resources/TextAsset.h"
#include "support/Fixtures.h"
#include "support/TestBundles.h"

namespace Zorlo::Engine {
namespace {

using namespace Testing;
using namespace testing;

// Every asset is an Object, so a load with this type takes whatever the file holds: for an image,
// its texture as well as its sprites.
const ObjectType kAnyType = ObjectType::Of<Object>();

class ResourceBundleTest : public EngineTest {
protected:
    // Packs the files, writes them under the given name and opens the result. The name reappears
    // in the error lines, which is how the damaged-file test recognises its bundle.
    Handle<ResourceBundle> Open(const std::string& name, const BundleFiles& files) {
        return ResourceBundle::Open(m_packaged.Write(name, BundleOf(files)));
    }

    // Icons.png is 4 by 2 pixels, cut by its import file into two 2 by 2 sprites side by side.
    // cloth.png has no import file and so shows the defaults.
    Handle<ResourceBundle> OpenShared() {
        return Open("shared", {{"ui/Icons.png", PngOf(4, 2, 0x11223344)},
                               {"ui/Icons.png.import", R"({"format": "Etc2Rgb", "sprites": [
                                    {"name": "sword", "rect": [0, 0, 2, 2], "pivot": [0.5, 0.25]},
                                    {"name": "shield", "rect": [2, 0, 2, 2], "border": [1, 0, 1, 2]}]})"},
                               {"ui/cloth.png", PngOf(1, 1)},
                               {"ui/cloth.mat", R"({"textures": {"_MainTex": "ui/cloth.png"},
                                    "colors": {"_Tint": "#ff003366"}, "floats": {"_Gloss": 0.25}})"}});
    }

    // The template refers by path to files that OpenShared provides, so it loads only while that
    // bundle is open too. The part after # picks one sprite of an image, and the path is in lower
    // case although the file is stored as Icons.png.
    Handle<ResourceBundle> OpenUnits() {
        return Open("units", {{"units/Flag.template", R"({"components": [{"type": "SpriteRenderer",
                                   "sprite": "ui/icons.png#shield", "materials": ["ui/cloth.mat", null]}]})"}});
    }
};

// Equal handles mean the same object, so the full path, the bare file name and the name without
// its extension, in any mix of case, must all lead to a single texture.
TEST_F(ResourceBundleTest, LoadsAFileOnceUnderAnyOfItsNames) {
    const auto shared = OpenShared();
    const Handle<Texture> texture = shared->Load<Texture>("ui/Icons.png");
    EXPECT_EQ(texture->Name(), "Icons");
    EXPECT_EQ(texture->format, TextureFormat::Etc2Rgb);
    // 4 pixels across, 2 up and 4 bytes for each make 32 bytes: the pixels are held unpacked even
    // though the format reads Etc2Rgb.
    EXPECT_THAT(texture->pixels, SizeIs(4 * 2 * 4));
    EXPECT_THAT(std::span(texture->pixels).first(4), ElementsAre(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(shared->Load<Texture>("ICONS.PNG"), texture);
    EXPECT_EQ(shared->Load<Texture>("icons"), texture);

    // Asking for sprites leaves the texture out, and they come in the order of the import file.
    const auto sprites = shared->LoadAll("icons.png", ObjectType::Of<Sprite>());
    ASSERT_THAT(sprites, SizeIs(2));
    EXPECT_EQ(sprites[1]->Name(), "shield");
    EXPECT_EQ(sprites[1].As<Sprite>()->rect, glm::vec4(2, 0, 2, 2));
    EXPECT_EQ(sprites[1].As<Sprite>()->border, glm::vec4(1, 0, 1, 2));
    // A sprite stands on its centre unless its settings move the point.
    EXPECT_EQ(sprites[0].As<Sprite>()->pivot, glm::vec2(0.5, 0.25));
    EXPECT_EQ(sprites[1].As<Sprite>()->pivot, glm::vec2(0.5));
    EXPECT_EQ(sprites[1].As<Sprite>()->texture, texture);
    // An image without an import file still yields one sprite, named after the file.
    EXPECT_EQ(shared->Load<Sprite>("cloth.png")->Name(), "cloth");

    // A matching name is not enough: the type has to fit, and a folder that is given has to be the
    // file's own.
    EXPECT_FALSE(shared->Load<Material>("icons.png"));
    EXPECT_FALSE(shared->Load<Texture>("other/icons.png"));
}

TEST_F(ResourceBundleTest, ReadsEachKindOfAsset) {
    const auto bundle =
        Open("kinds", {{"notes.bytes", std::string("a\0b", 3)},
                       {"empty.bytes", ""},
                       {"horn.wav", WaveOf(5, 2)},
                       {"tile.mesh", R"({"vertices": [[0,0,0], [1,0,0], [0,0,1]],
                                                         "triangles": [0, 2, 1]})"},
                       {"walk.anim", "{}"},
                       {"man.controller", R"({"clips": ["walk.anim"]})"},
                       {"man.prefab", R"({"components": [
                                            {"type": "Animator", "controller": "man.controller"},
                                            {"type": "ParticleRenderer", "renderMode": "Mesh", "mesh": "tile.mesh"}]})"},
                       {"all.shadervariants", R"({"variants": [{"shader": "Lit", "keywords": ["FOG"]}]})"}});

    // The length passed with the literal keeps the zero byte, where a plain literal would end
    // after the a. The bytes must come through whole.
    EXPECT_THAT(bundle->Load<TextAsset>("notes")->bytes, ElementsAre('a', 0, 'b'));
    // An empty file is still an asset, with no bytes, and not a failed load.
    EXPECT_THAT(bundle->Load<TextAsset>("empty")->bytes, IsEmpty());
    const auto horn = bundle->Load<AudioClip>("horn");
    EXPECT_EQ(std::tuple(horn->Samples(), horn->channels, horn->frequency), std::tuple(5, 2, 8000));
    // 258 is 0x0102, so a 16-bit sample read with its two bytes swapped would show up as 513.
    EXPECT_THAT(horn->data, Each(258));

    // The file is man.prefab but is asked for as man.template: the two extensions stand for the
    // same kind of asset.
    const auto man = bundle->Load<SceneObject>("man.template");
    EXPECT_EQ(man->GetComponent<Animator>()->controller->clips.at(0)->Name(), "walk");
    EXPECT_EQ(man->GetComponent<ParticleRenderer>()->renderMode, ParticleRenderMode::Mesh);
    EXPECT_EQ(man->GetComponent<ParticleRenderer>()->mesh->vertices.at(2), Vector3(0, 0, 1));

    Trace compiled;
    // The compiler has to be set before WarmUp, which hands it the listed variants; this one notes
    // the shader and its first keyword instead of compiling.
    ShaderVariantCollection::SetCompiler([&](const ShaderVariant& variant) {
        compiled.push_back(variant.shader + "+" + variant.keywords.at(0));
    });
    bundle->Load<ShaderVariantCollection>("all")->WarmUp();
    EXPECT_THAT(compiled, ElementsAre("Lit+FOG"));
}

TEST_F(ResourceBundleTest, ReferencesReachIntoOtherBundlesOnceTheyAreOpen) {
    const auto units = OpenUnits();
    // A reference that cannot be found fails the whole template. The sprite is absent as well, yet
    // one line is logged, and it names the material.
    EXPECT_FALSE(units->Load<SceneObject>("flag.prefab"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(R"(there is no asset "ui/cloth.mat")")));

    const auto shared = OpenShared();
    // The failure is not remembered: the same call succeeds once the other bundle is open.
    const auto flag = units->Load<SceneObject>("flag.prefab");
    EXPECT_EQ(flag->Name(), "Flag");
    // A loaded template stands outside the scene; it takes Instantiate to put a copy there.
    EXPECT_EQ(flag->GetHome(), SceneObject::Home::Outside);
    const auto renderer = flag->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite->Name(), "shield");
    const auto cloth = shared->Load<Material>("cloth.mat");
    // The null entry stays as an empty handle, so the materials after it would keep their
    // positions.
    EXPECT_THAT(renderer->sharedMaterials, ElementsAre(cloth, Handle<Material>()));
    // The digits run red, green, blue, alpha: ff is 1, 00 is 0, 33 is 51/255 = 0.2 and 66 is
    // 102/255 = 0.4.
    EXPECT_EQ(cloth->colors.at("_Tint"), (Color{1, 0, 0.2f, 0.4f}));
    EXPECT_EQ(cloth->floats.at("_Gloss"), 0.25f);
}

TEST_F(ResourceBundleTest, RequestsEndInALaterFrameAndSurviveTheirBundle) {
    const auto shared = OpenShared();
    const auto units = OpenUnits();
    const auto one = shared->LoadAsync("icons.png", ObjectType::Of<Sprite>());
    const auto all = shared->LoadAllAsync("icons.png", kAnyType);
    // This request is still waiting when its bundle is unloaded, just below. It must end with an
    // empty result and not stay open for ever.
    const auto tooLate = units->LoadAsync("flag", kAnyType);
    units->Unload(true);
    EXPECT_FALSE(one->IsDone());

    StepFrames();
    EXPECT_EQ(one->Result()->Name(), "sword");
    // The texture and its two sprites.
    EXPECT_THAT(all->Results(), SizeIs(3));
    EXPECT_TRUE(tooLate->IsDone());
    EXPECT_FALSE(tooLate->Result());
}

TEST_F(ResourceBundleTest, UnloadingTakesItsOwnObjectsAndNeverTheirCopies) {
    const auto shared = OpenShared();
    const auto units = OpenUnits();
    const auto flag = units->Load<SceneObject>("flag");
    // The copy is a scene object and belongs to no bundle, so it outlives both of them, but its
    // sprite is still the one that shared owns.
    const auto copy = Instantiate(*flag).GetComponent<SpriteRenderer>();

    units->Unload(true);
    EXPECT_FALSE(units);
    EXPECT_FALSE(flag);
    // Unloading units takes the template, not the sprite it pointed to: that goes with its own
    // bundle.
    EXPECT_TRUE(copy->sprite);
    shared->Unload(true);
    EXPECT_FALSE(copy->sprite);
}

TEST_F(ResourceBundleTest, AnUnloadedAssetIsReadAgainAndRejoinsItsSiblings) {
    const auto shared = OpenShared();
    const auto sword = shared->Load<Sprite>("icons");
    // Just the texture goes. The sprite stays, and its handle to the texture now reads as empty.
    ResourceBundle::UnloadAsset(sword->texture);
    EXPECT_FALSE(sword->texture);

    const auto texture = shared->Load<Texture>("icons");
    // The sprite is the same object as before, and its empty handle has been pointed at the
    // texture that was read anew.
    EXPECT_EQ(shared->Load<Sprite>("icons"), sword);
    EXPECT_EQ(sword->texture, texture);

    // The other way round: a sprite that is read again must join the living texture and not bring
    // a second one.
    ResourceBundle::UnloadAsset(sword);
    EXPECT_EQ(shared->Load<Sprite>("icons")->texture, texture);
    // A template cannot be unloaded by itself; asking for it throws.
    EXPECT_THROW(ResourceBundle::UnloadAsset(OpenUnits()->Load<SceneObject>("flag")), std::invalid_argument);
}

TEST_F(ResourceBundleTest, UnusedAssetsGoWhenNeitherALoadNorAFieldHoldsThem) {
    const auto shared = OpenShared();
    const auto units = OpenUnits();
    const auto flag = units->Load<SceneObject>("flag");
    SceneObject& copy = Instantiate(*flag);
    // This texture was never loaded by name. It is reached from the copy through its renderer and
    // material, and that chain is what the checks below break.
    const auto cloth = copy.GetComponent<Renderer>()->sharedMaterials.at(0)->textures.at("_MainTex");
    const auto icons = shared->Load<Texture>("icons");

    // The flag survives this sweep because it was loaded from a bundle that is still open.
    // Unload(false) then closes the bundle and leaves its objects alive.
    ResourceBundle::UnloadUnusedAssets();
    units->Unload(false);
    EXPECT_TRUE(flag);

    ResourceBundle::UnloadUnusedAssets();
    // With its bundle closed nothing holds the template any more; the local handle does not count
    // as a holder.
    EXPECT_FALSE(flag);
    EXPECT_TRUE(cloth) << "the copy leads to it through its material";

    // The copy has to be gone before the sweep, or its material would still lead to the texture.
    copy.DestroyNow();
    ResourceBundle::UnloadUnusedAssets();
    EXPECT_FALSE(cloth);
    EXPECT_TRUE(icons) << "it was asked for, and its bundle is open";
}

// Builds the long inputs below; for instance "{}," with a count of 2 gives "{},{},". A count of 0
// gives an empty string.
std::string Repeated(const std::string& text, int count) {
    std::string whole;
    for (int i = 0; i < count; ++i)
        whole += text;
    return whole;
}

TEST_F(ResourceBundleTest, ADamagedFileLogsOneLineAndLeavesNothingBehind) {
    // The sound child at index 0 comes first, so an error must name children[1], and something has
    // already been described that the failed load may not leave behind.
    const auto withChild = [](const std::string& child) { return R"({"children": [{}, )" + child + "]}"; };
    const auto withComponent = [&](const std::string& part) {
        return withChild(R"({"components": [)" + part + "]}");
    };
    // Bytes 16 to 19 of a PNG hold its width, highest byte first. 0x00004000 makes the 1-pixel
    // image claim a width of 16384.
    const std::string hugePng = PngOf(1, 1).replace(16, 4, std::string("\0\0\x40\0", 4));
    // Each fault is a part of the line that must be logged. Some values are picked for their edge:
    // 4294967297 is 2^32 + 1 and would become layer 1 if it were cut to 32 bits before the check,
    // 1e300 fits a double but not a float, and the 50,000 nested children are never closed, so the
    // depth has to be reported before the end of the text.
    const struct {
        std::string path;
        std::string content;
        std::string fault;
    } cases[] = {
        {"a.prefab", R"({"name": "Cut)", "parse error at line 1"},
        {"a.prefab", "[]", "expected an object"},
        {"a.prefab", Repeated(R"({"children": [)", 50'000), "nested too deeply"},
        {"a.prefab", withChild(Repeated("{},", 100'000) + "{}"), "too many objects"},
        {"a.prefab", withChild("7"), "children[1]: expected an object"},
        {"a.prefab", withChild(R"({"nmae": "x"})"), R"(children[1]: unknown field "nmae")"},
        {"a.prefab", withChild(R"({"layer": 32})"), "no layer 32"},
        {"a.prefab", withChild(R"({"layer": 4294967297})"), "layer: expected a 32-bit integer"},
        {"a.prefab", withChild(R"({"transform": {"scale": [1, 1e300, 1]}})"),
         "transform.scale: expected a number"},
        {"a.prefab", withChild(R"({"transform": {"type": "Image"}})"), "unknown component type"},
        {"a.prefab", withComponent(R"({"type": "Ghost"})"),
         R"(components[0]: unknown component type "Ghost")"},
        {"a.prefab", withComponent(R"({"type": "Transform"})"), "a transform belongs in"},
        {"a.prefab", withComponent(R"({"type": "Image", "sprite": "/Nowhere"})"), R"(Sprite at "/Nowhere")"},
        {"a.prefab", withComponent(R"({"type": "Image", "sprite": "a.prefab"})"), "in a circle"},
        {"a.mat", R"({"colors": {"_Tint": "#12345g"}})", "colors._Tint: expected a colour"},
        {"a.mesh", R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "no vertex 1"},
        {"a.asset", R"({"type": "Image"})", "unknown asset type"},
        {"a.png", PngOf(8, 8).substr(0, 50), "damaged"},
        {"a.png", hugePng, "too large"},
        {"a.wav", WaveOf(9, 1).substr(0, 50), "cut short"},
        {"a.wav", WaveOf(9, 0), "mono or stereo"},
        {"a.exe", "", "unknown kind of file"},
    };
    for (const auto& [path, content, fault] : cases) {
        SCOPED_TRACE(fault);
        const auto bundle = Open("bad", {{path, content}});
        EXPECT_FALSE(bundle->Load(path, kAnyType));
        // Exactly one line, naming the bundle, the file and the fault.
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(AllOf(HasSubstr("/bad: " + path), HasSubstr(fault))));
        // The bundle is the only object left, so whatever was made before the damage was met has
        // been destroyed again.
        EXPECT_THAT(Object::All(), ElementsAre(bundle.Get()));
        // The next turn expects a single object, so this bundle must be gone by then.
        bundle->Unload(true);
    }
}

TEST_F(ResourceBundleTest, ASpriteWhoseEdgesOverlapIsRefused) {
    // 2 pixels high, the sprite cannot keep a 1-pixel bottom edge and a 2-pixel top one; nor can an edge
    // be negative.
    for (const std::string border : {"[1, 1, 1, 2]", "[0, -1, 0, 0]"}) {
        // In the first border the left and right edges, 1 + 1, just fill the width of 2; it is the
        // height, 1 + 2 against 2, that fails.
        SCOPED_TRACE(border);
        const auto bundle = Open("bad", {{"a.png", PngOf(4, 2)},
                                         {"a.png.import", R"({"sprites": [{"name": "a", "rect": [0, 0, 2, 2],
                                              "border": )" + border +
                                                              "}]}"}});
        // The image itself is sound, but a bad sprite refuses the whole file, texture included.
        EXPECT_FALSE(bundle->Load("a.png", kAnyType));
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(R"(the edges of the sprite "a" do not fit)")));
        bundle->Unload(true);
    }
}

TEST_F(ResourceBundleTest, AnEndlessChainOfReferencesIsRefused) {
    BundleFiles files;
    // Material i refers to i + 1, and the last one to 5000.mat, which does not exist. The error
    // must be about the length, so loading has to give up before it reaches that end.
    for (int i = 0; i < 5000; ++i)
        files[std::to_string(i) + ".mat"] =
            R"({"textures": {"next": ")" + std::to_string(i + 1) + R"(.mat"}})";
    EXPECT_FALSE(Open("chain", files)->Load("0.mat", kAnyType));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("too long")));
}

TEST_F(ResourceBundleTest, ABundleThatIsCutOrAlteredAnywhereNeverGivesWrongContent) {
    const std::string text = Repeated("the quick brown fox ", 20);
    const std::string whole = BundleOf({{"a.bytes", text}});
    // Tries every cut, from an empty file to one byte short, and a change at every single byte.
    for (size_t at = 0; at < whole.size(); ++at) {
        EXPECT_FALSE(ResourceBundle::Open(m_packaged.Write("cut", whole.substr(0, at)))) << at;
        EXPECT_THAT(m_log.TakeErrors(), SizeIs(1));

        std::string altered = whole;
        // Flips four bits, so the byte differs from what it was whatever its value.
        altered[at] ^= 0x55;
        // An altered bundle may still open. What counts is that the asset then either fails to
        // load or has exactly the original text.
        if (const auto bundle = ResourceBundle::Open(m_packaged.Write("altered", altered))) {
            const auto asset = bundle->Load<TextAsset>("a.bytes");
            EXPECT_TRUE(!asset || asset->Text() == text) << at;
            bundle->Unload(true);
        }
        // The change may be reported on opening or on loading, or go unreported where it does no
        // harm, but not twice.
        EXPECT_THAT(m_log.TakeErrors(), SizeIs(Le(1)));
    }
}

}  // namespace
}  // namespace Zorlo::Engine
