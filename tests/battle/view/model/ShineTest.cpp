/*
 * Checks two components that tint a unit by swapping the shared materials of its renderers for
 * coloured copies and later putting the recorded ones back. The fixture packs the colour templates
 * and two materials, then each test builds a model and drives a component through InitMaterial,
 * ModifyCoveredColor and, in most cases, a reset. InitMaterial has to come first, since it fixes
 * which renderers are tinted afterwards. The handles kept by the fixture let a test tell an
 * original material from a copy by identity.
 */
#include "assets/AssetsFixture.h"
#include "battle/view/model/BeAttackedShine.h"
#include "battle/view/model/BeCoveredShine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Testing {
namespace {

using Engine::Material;
using Engine::SceneObject;
using Materials = std::vector<Handle<Material>>;

class ShineTest : public AssetsFixture {
protected:
    // The packages are added before Start and the materials loaded after it. Without the templates
    // the unit's own materials are still there, so a test can show that the model stays unchanged.
    explicit ShineTest(bool withTemplates = true) {
        if (withTemplates)
            Package("tints.asset",
                    {{std::string(BeCoveredShine::kRedPath), R"({"colors": {"_TintColor": "#ff0000ff"}})"},
                     {std::string(BeCoveredShine::kGreenPath), R"({"colors": {"_TintColor": "#00ff00ff"}})"},
                     {std::string(BeAttackedShine::FightObj_Red_Path),
                      R"({"colors": {"_TintColor": "#ff4040ff"}})"}});
        // Only the coat names a _MainTex; the plain material is an empty object, and that
        // difference decides which slots take a tint.
        Package("unit.asset", {{"art/coat.png", PngOf(2, 2)},
                               {"art/coat.mat", R"({"textures": {"_MainTex": "art/coat.png"}})"},
                               {"art/plain.mat", "{}"}});
        Start();
        m_coat = Assets().LoadAsset<Material>("art/coat.mat");
        m_plain = Assets().LoadAsset<Material>("art/plain.mat");
    }

    static SceneObject& Node(std::string name, SceneObject& parent) {
        SceneObject& node = SceneObject::Create(std::move(name));
        node.GetTransform().SetParent(parent.GetTransform());
        return node;
    }

    Engine::Renderer& Drawn(SceneObject& node, size_t slots = 1) {
        auto& renderer = node.AddComponent<Engine::MeshRenderer>();
        // The slots share one handle, so a slot that no longer equals m_coat has been swapped.
        renderer.sharedMaterials.assign(slots, m_coat);
        return renderer;
    }

    /// A unit whose skin holds a body of three slots, the middle one untextured, and a hat; besides them an
    /// effect part named in capitals, with a spark below it, a part on the effect layer, and a weapon
    /// outside the skin.
    SceneObject& Unit() {
        SceneObject& unit = SceneObject::Create("unit");
        SceneObject& skin = Node("skin", unit);
        m_body = Drawn(Node("body", skin), 3);
        m_body->sharedMaterials[1] = m_plain;
        m_hat = Drawn(Node("hat", Node("head", skin)));
        // The glow is to be left out for its name and the spark for lying below it; neither is
        // given a layer here.
        SceneObject& glow = Node("Hit_FX", skin);
        m_untouched = {Drawn(glow), Drawn(Node("spark", glow))};
        SceneObject& aura = Node("aura", skin);
        // Nothing in this name marks an effect, so the layer alone has to keep the part out.
        aura.SetLayer(Engine::NameToLayer("SceneEffect"));
        m_untouched.emplace_back(Drawn(aura));
        m_untouched.emplace_back(Drawn(Node("weapon", unit)));
        return unit;
    }

    /// The template's tint over the coat's texture.
    void ExpectTinted(const Handle<Material>& material, Engine::Color tint) const {
        // A fatal failure leaves only this helper: an empty handle is not dereferenced below, but
        // the calling test goes on.
        ASSERT_TRUE(material);
        EXPECT_NE(material, m_coat);
        EXPECT_EQ(material->colors.at(std::string(Material::kTintColor)), tint);
        EXPECT_EQ(material->GetTexture(Material::kMainTexture), m_coat->GetTexture(Material::kMainTexture));
    }

    void ExpectUntouched() const {
        for (const Handle<Engine::Renderer>& renderer : m_untouched)
            EXPECT_EQ(renderer->sharedMaterials, Materials{m_coat});
    }

    static constexpr Engine::Color kRed{1, 0, 0, 1};
    static constexpr Engine::Color kGreen{0, 1, 0, 1};

    Handle<Material> m_coat;
    Handle<Material> m_plain;
    Handle<Engine::Renderer> m_body;
    Handle<Engine::Renderer> m_hat;
    std::vector<Handle<Engine::Renderer>> m_untouched;
};

TEST_F(ShineTest, ACoverTintsTheTexturedSlotsOfTheSkinAndResetBringsThemBack) {
    auto& shine = Unit().AddComponent<BeCoveredShine>();
    shine.InitMaterial();
    // Equality with the pair also shows that none of the four untouched renderers was collected.
    EXPECT_EQ(shine.Renderers(), (std::vector{m_body, m_hat}));

    shine.ModifyCoveredColor(true);
    ExpectTinted(m_body->sharedMaterials.at(0), kRed);
    // An untextured slot is emptied while the tint is on, rather than keeping m_plain.
    EXPECT_FALSE(m_body->sharedMaterials.at(1));
    ExpectTinted(m_body->sharedMaterials.at(2), kRed);
    ExpectTinted(m_hat->sharedMaterials.at(0), kRed);
    ExpectUntouched();

    // Each tint makes new copies; the last one shows.
    shine.ModifyCoveredColor(false);
    ExpectTinted(m_body->sharedMaterials.at(0), kGreen);
    ExpectTinted(m_hat->sharedMaterials.at(0), kGreen);

    shine.Reset();
    // Two tints lie behind this reset, so getting the coat back shows that the second did not
    // record the red copies as originals.
    EXPECT_EQ(m_body->sharedMaterials, (Materials{m_coat, m_plain, m_coat}));
    EXPECT_EQ(m_hat->sharedMaterials, Materials{m_coat});
    ExpectUntouched();
}

TEST_F(ShineTest, RenderersThatAreGoneAreSkippedAndLaterOnesAreNeverTinted) {
    SceneObject& unit = Unit();
    auto& shine = unit.AddComponent<BeCoveredShine>();
    // Before InitMaterial nothing is recorded, and a reset must then leave the slots alone.
    shine.Reset();
    EXPECT_EQ(m_body->sharedMaterials, (Materials{m_coat, m_plain, m_coat}));
    shine.InitMaterial();
    m_hat->DestroyNow();
    // The cloak hangs under the skin but joins after InitMaterial, so it is not among the
    // collected renderers.
    const Handle<Engine::Renderer> late = Drawn(Node("cloak", unit.GetTransform().Find("skin")->Owner()));
    shine.ModifyCoveredColor(true);
    ExpectTinted(m_body->sharedMaterials.at(0), kRed);
    EXPECT_EQ(late->sharedMaterials, Materials{m_coat});
    shine.Reset();
    EXPECT_EQ(m_body->sharedMaterials.at(0), m_coat);
}

TEST_F(ShineTest, AModelWithoutSkinHasNothingToTint) {
    SceneObject& unit = SceneObject::Create("unit");
    // The body hangs directly below the unit; without a "skin" node it is not collected although
    // it is textured.
    const Handle<Engine::Renderer> body = Drawn(Node("body", unit));
    auto& shine = unit.AddComponent<BeCoveredShine>();
    shine.InitMaterial();
    shine.ModifyCoveredColor(true);
    EXPECT_TRUE(shine.Renderers().empty());
    EXPECT_EQ(body->sharedMaterials, Materials{m_coat});
}

TEST_F(ShineTest, AHitRestoresAfterItsTimeAndASecondHitStartsTheWaitAgain) {
    SceneObject& unit = Unit();
    auto& shine = unit.AddComponent<BeAttackedShine>();
    shine.InitMaterial();
    shine.ModifyCoveredColor(true);
    // The template's #ff4040ff has 0x40 = 64 for green and blue, hence 64 / 255, about 0.251.
    ExpectTinted(m_hat->sharedMaterials.at(0), {1, 64 / 255.0f, 64 / 255.0f, 1});
    shine.DelayReset(0.3f);
    StepFrames(12);  // 0.2 s.
    // The new wait ends at 0.2 + 0.3 = 0.5 s. The check at 0.45 s lies past the first wait's end
    // at 0.3 s, so it fails if that one still counts.
    shine.DelayReset(0.3f);
    StepFrames(15);  // 0.45 s after the first.
    EXPECT_NE(m_hat->sharedMaterials.at(0), m_coat);
    StepFrames(6);  // 0.55 s.
    EXPECT_EQ(m_hat->sharedMaterials.at(0), m_coat);
}

TEST_F(ShineTest, TheCoverAndTheHitKeepTemplatesOfTheirOwn) {
    SceneObject& unit = Unit();
    auto& hit = unit.AddComponent<BeAttackedShine>();
    hit.InitMaterial();
    hit.ModifyCoveredColor(true);
    auto& cover = unit.AddComponent<BeCoveredShine>();
    // The hit's copies are on the skin at this point, so they are what the cover finds as its
    // starting materials.
    cover.InitMaterial();
    cover.ModifyCoveredColor(true);
    ExpectTinted(m_hat->sharedMaterials.at(0), kRed);
    // The hit restores what it saw before its own tint.
    hit.Reset();
    EXPECT_EQ(m_hat->sharedMaterials.at(0), m_coat);
}

class ShineWithoutTemplatesTest : public ShineTest {
protected:
    ShineWithoutTemplatesTest() : ShineTest(false) {}
};

TEST_F(ShineWithoutTemplatesTest, AMissingTemplateLeavesTheModelAsItIsAndIsLookedForAgain) {
    auto& shine = Unit().AddComponent<BeCoveredShine>();
    shine.InitMaterial();
    // Two errors match the two template paths of BeCoveredShine. Taking them empties the log, so
    // the same count further down comes from the second InitMaterial alone.
    EXPECT_EQ(m_log.TakeErrors().size(), 2u);
    shine.ModifyCoveredColor(true);
    EXPECT_EQ(m_hat->sharedMaterials, Materials{m_coat});
    shine.InitMaterial();
    EXPECT_EQ(m_log.TakeErrors().size(), 2u);
}

}  // namespace
}  // namespace Zorlo::Testing
