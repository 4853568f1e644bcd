/*
 * Checks how materials store named properties, how they are copied, and who owns the copies a
 * renderer makes. Skin() supplies a fresh source material, and tests then change either it or a
 * copy and look at the other. The renderer tests follow handles through destruction, since a
 * handle to a destroyed material reads as false. The last test covers the size at which a sprite
 * renderer draws.
 */
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"
#include "support/TestBundles.h"

namespace Zorlo::Engine {
namespace {

using namespace testing;

// White is also what a colour property that was not set reads as.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

class MaterialTest : public Testing::EngineTest {
protected:
    // Each call makes a new material with a new texture. The texture scale is left unset so that
    // its default of (1, 1) can be checked.
    static Material& Skin() {
        Material& skin = Object::Create<Material>();
        skin.SetName("skin");
        skin.shader = "Sprite";
        skin.SetTexture(Material::kMainTexture, Object::Create<Texture>());
        skin.SetColor(Material::kTintColor, kRed);
        skin.SetFloat("_ShadowStrength", 1);
        skin.SetVector("_Wind", {1, 2, 3, 4});
        skin.SetTextureOffset(Material::kMainTexture, {0.5f, 0});
        return skin;
    }
};

TEST_F(MaterialTest, PropertiesAreSetAndReadByNameAndAbsentOnesHaveTheirDefaults) {
    Material& skin = Skin();
    // The values were set through the Material constants and are read by literal name, which also
    // pins down what the constants spell.
    EXPECT_EQ(skin.GetColor("_TintColor"), kRed);
    EXPECT_EQ(skin.GetFloat("_ShadowStrength"), 1);
    EXPECT_EQ(skin.GetVector("_Wind"), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(skin.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
    EXPECT_EQ(skin.GetTextureScale("_MainTex"), glm::vec2(1, 1));
    EXPECT_EQ(skin.Tint(), kRed);

    // Each kind keeps its own names.
    EXPECT_EQ(skin.GetColor("_ShadowStrength"), kWhite);
    EXPECT_EQ(skin.GetFloat("_Offset"), 0);
    EXPECT_EQ(skin.GetVector("_Offset"), glm::vec4(0));
    EXPECT_FALSE(skin.GetTexture("_BumpMap"));
    for (const std::string_view name : {"_MainTex", "_TintColor", "_ShadowStrength", "_Wind"})
        EXPECT_TRUE(skin.HasProperty(name)) << name;
    // The reads of "_Offset" above returned defaults without adding the property.
    EXPECT_FALSE(skin.HasProperty("_Offset"));

    skin.SetFloat("_Offset", 0.25f);
    skin.SetFloat("_Offset", 0.75f);
    EXPECT_EQ(skin.GetFloat("_Offset"), 0.75f);
    // A null texture is accepted and clears the slot, while the offset kept under the same name
    // survives, as the last check shows.
    skin.SetTexture("_MainTex", nullptr);
    EXPECT_EQ(skin.MainTexture(), nullptr);
    skin.SetTextureScale("_MainTex", {3, 1});
    // The scale is in x and y, the offset in z and w.
    EXPECT_EQ(skin.TextureScaleOffset("_MainTex"), glm::vec4(3, 1, 0.5f, 0));
}

TEST_F(MaterialTest, ACopyStartsAsItsSourceAndThenGoesItsOwnWay) {
    Material& skin = Skin();
    Material& copy = Material::Instantiate(skin);
    EXPECT_NE(copy.Id(), skin.Id());
    EXPECT_EQ(copy.Name(), "skin");
    EXPECT_EQ(copy.shader, "Sprite");
    // The copy refers to the same texture; the texture itself is not duplicated.
    EXPECT_EQ(copy.GetTexture("_MainTex"), skin.GetTexture("_MainTex"));
    EXPECT_EQ(copy.GetColor("_TintColor"), kRed);
    EXPECT_EQ(copy.GetFloat("_ShadowStrength"), 1);
    EXPECT_EQ(copy.GetVector("_Wind"), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(copy.TextureScaleOffset("_MainTex"), glm::vec4(1, 1, 0.5f, 0));

    copy.SetFloat("_ShadowStrength", 0.1f);
    copy.SetColor("_TintColor", kWhite);
    EXPECT_EQ(skin.GetFloat("_ShadowStrength"), 1);
    EXPECT_EQ(skin.GetColor("_TintColor"), kRed);
}

TEST_F(MaterialTest, ARendererCopiesItsMaterialsOnceWhenItsOwnAreAskedFor) {
    Material& skin = Skin();
    SceneObject& unit = SceneObject::Create("unit");
    MeshRenderer& renderer = unit.AddComponent<MeshRenderer>();
    MeshRenderer& neighbour = SceneObject::Create().AddComponent<MeshRenderer>();
    renderer.sharedMaterials = {skin, nullptr, skin};
    neighbour.sharedMaterials = {skin};

    // The first call replaces the shared list with copies, one for each slot. The empty slot stays
    // empty, and the skin listed twice gives two separate copies.
    const std::vector<Handle<Material>> own = renderer.Materials();
    ASSERT_THAT(own, SizeIs(3));
    EXPECT_FALSE(own[1]);
    EXPECT_NE(own[0], Handle<Material>(skin));
    EXPECT_NE(own[2], own[0]);
    EXPECT_EQ(own[0]->GetColor("_TintColor"), kRed);
    EXPECT_EQ(renderer.sharedMaterials, own);
    // A second call finds the renderer's own copies in place and returns them. Copying again would
    // lose changes made through the handles already given out.
    EXPECT_THAT(renderer.Materials(), ElementsAreArray(own));
    EXPECT_EQ(renderer.MaterialInstance(), own[0]);
    EXPECT_THAT(neighbour.sharedMaterials, ElementsAre(Handle<Material>(skin)));

    own[0]->SetColor("_TintColor", kWhite);
    EXPECT_EQ(skin.GetColor("_TintColor"), kRed);

    // A tint is given as the renderer's own and taken back by putting the shared list back.
    Material& tint = Material::Instantiate(skin);
    // Materials given this way count as the renderer's own, so the next call returns tint itself
    // and not a copy of it.
    renderer.SetMaterials({tint, nullptr, nullptr});
    EXPECT_THAT(renderer.Materials(),
                ElementsAre(Handle<Material>(tint), Handle<Material>(), Handle<Material>()));
    // The earlier copies are still recognised as its own after being out of the list for a while,
    // so they are not copied again.
    renderer.sharedMaterials = own;
    EXPECT_THAT(renderer.Materials(), ElementsAreArray(own));

    // Destroying the renderer destroys the copies it made itself. The tint made by the test and
    // the shared skin live on.
    unit.DestroyNow();
    EXPECT_FALSE(own[0]);
    EXPECT_FALSE(own[2]);
    EXPECT_TRUE(Handle<Material>(tint));
    EXPECT_TRUE(Handle<Material>(skin));
    // With no materials at all, the result is an empty handle.
    EXPECT_FALSE(neighbour.Owner().AddComponent<SpriteRenderer>().MaterialInstance());
}

TEST_F(MaterialTest, CopiesStayWhileACopyOfTheirRendererStillDrawsWithThem) {
    SceneObject& unit = SceneObject::Create("unit");
    MeshRenderer& renderer = unit.AddComponent<MeshRenderer>();
    renderer.sharedMaterials = {Skin()};
    // The copy must exist before the unit is instantiated, so that the twin's list names the same
    // copy and not the skin.
    const Handle<Material> own = renderer.MaterialInstance();
    SceneObject& twin = Instantiate(unit);

    unit.DestroyNow();
    // The twin still lists the copy, so it outlives the renderer that made it.
    ASSERT_TRUE(own);
    EXPECT_THAT(twin.GetComponent<MeshRenderer>()->sharedMaterials, ElementsAre(own));
}

TEST_F(MaterialTest, ASpriteRendererDrawsItsSpriteAtItsOwnSizeUnlessSlicedOrTiled) {
    const auto bundle = ResourceBundle::Open(m_packaged.Write(
        "bar", Testing::BundleOf({{"art/cell.png", Testing::PngOf(18, 8)},
                                  {"bar.template", R"({"components": [{"type": "SpriteRenderer",
                                      "sprite": "art/cell.png", "drawMode": "Tiled", "size": [0.54, 0.08],
                                      "sortingOrder": 3}]})"}})));
    SceneObject& bar = Instantiate(*bundle->Load<SceneObject>("bar"));
    SpriteRenderer& cells = *bar.GetComponent<SpriteRenderer>();
    EXPECT_EQ(cells.drawMode, SpriteDrawMode::Tiled);
    EXPECT_EQ(cells.sortingOrder, 3);
    // The size is three cells of 0.18 side by side, so it differs from the sprite's own size.
    EXPECT_EQ(cells.DrawnSize(), glm::vec2(0.54f, 0.08f));

    cells.size = {0.18f, 0.08f};
    cells.drawMode = SpriteDrawMode::Sliced;
    EXPECT_EQ(cells.DrawnSize(), glm::vec2(0.18f, 0.08f));
    cells.drawMode = SpriteDrawMode::Simple;
    // At 100 pixels per unit, 18 × 8 pixels are 0.18 × 0.08, the same as the size set above.
    EXPECT_EQ(cells.DrawnSize(), glm::vec2(0.18f, 0.08f));
    cells.sprite->pixelsPerUnit = 10;
    // This tells the two apart: 18 / 10 and 8 / 10 come from the sprite, while the size field
    // still holds 0.18 × 0.08.
    EXPECT_EQ(cells.DrawnSize(), glm::vec2(1.8f, 0.8f));
    cells.sprite = nullptr;
    // In simple mode there is nothing to measure without a sprite, so the size is zero.
    EXPECT_EQ(cells.DrawnSize(), glm::vec2(0));
}

}  // namespace
}  // namespace Zorlo::Engine
