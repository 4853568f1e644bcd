/*
 * Writes a bundle of JSON templates and assets, loads it back, and checks that the components come
 * through with the values the JSON gave them. Each template is loaded as a scene object and then
 * instantiated, and the expectations read the copy rather than the loaded template. A value
 * therefore has to survive both the parsing and the copying to pass. The second template also
 * refers to two assets of the same bundle by file name, which tests that such references are
 * resolved and still hold in the copy.
 */
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessLayer.h"
#include "engine/graphics/PostProcessResources.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/TextMesh.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"
#include "support/TestBundles.h"

namespace Zorlo::Engine {
namespace {

using namespace Testing;

class EffectAssetsTest : public EngineTest {
protected:
    Handle<ResourceBundle> Open(const BundleFiles& files) {
        return ResourceBundle::Open(m_packaged.Write("effects", BundleOf(files)));
    }
};

// What a template says of each effect component survives into every copy of it.
TEST_F(EffectAssetsTest, EffectComponentsReadFromTemplatesAndCopyWhole) {
    // Colours are written as hex pairs in the order red, green, blue, alpha, and a range as an
    // object with a min and a max. An asset is named by its path within the bundle, the same
    // string that Load takes.
    const auto bundle = Open({{"fx/Hit.template", R"({"components": [
             {"type": "ParticleSystem", "duration": 2, "loop": false, "playOnAwake": false,
              "startLifetime": {"min": 1, "max": 3}, "startColor": {"min": "#ff0000ff", "max": "#0000ffff"},
              "gravityModifier": 0.5, "simulationSpace": "World", "simulationSpeed": 2, "maxParticles": 30,
              "rateOverTime": 4, "bursts": [{"time": 0.5, "count": 7}], "shape": "Box", "boxSize": [1, 2, 3],
              "sizeOverLifetime": [{"time": 1, "size": 0}], "colorOverLifetime": [{"time": 1, "color": "#00000000"}],
              "sheetTilesX": 4, "sheetTilesY": 2},
             {"type": "ParticleRenderer", "sortingOrder": 3},
             {"type": "TrailRenderer", "time": 0.4, "startWidth": 0.3, "endColor": "#ffffff00",
              "minVertexDistance": 0.2, "emitting": false},
             {"type": "TextMesh", "text": "+12", "fontSize": 24, "characterSize": 0.5, "anchor": "MiddleCenter",
              "color": "#00ff00ff", "sortingOrder": 9}]})"},
                              {"MainCameraProfile.asset", R"({"type": "PostProcessProfile",
             "colorGrading": {"enabled": true, "contrast": 15, "colorFilter": "#ff8000ff"},
             "vignette": {"enabled": true, "intensity": 0.4, "center": [0.5, 0.4]}})"},
                              {"PostProcessResources.asset", R"({"type": "PostProcessResources"})"},
                              {"Camera.template", R"({"components": [
             {"type": "PostProcessVolume", "isGlobal": true, "weight": 0.5, "profile": "MainCameraProfile.asset"},
             {"type": "PostProcessLayer", "resources": "PostProcessResources.asset", "volumeLayer": 131072}]})"}});

    const auto hit = bundle->Load<SceneObject>("fx/Hit.template");
    ASSERT_TRUE(hit);
    const SceneObject& copy = Instantiate(*hit);
    const Handle<ParticleSystem> system = copy.GetComponent<ParticleSystem>();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->duration, 2);
    EXPECT_FALSE(system->loop);
    EXPECT_FALSE(system->playOnAwake);
    EXPECT_EQ(system->startLifetime.max, 3);
    // "#0000ffff" has only its blue and alpha pairs at ff, which read as 1, while the 00 pairs
    // read as 0.
    EXPECT_EQ(system->startColor.max, (Color{0, 0, 1, 1}));
    EXPECT_EQ(system->simulationSpace, ParticleSpace::World);
    EXPECT_EQ(system->simulationSpeed, 2);
    EXPECT_EQ(system->maxParticles, 30);
    // The size is asserted, not merely expected, because the next line indexes the list and must
    // not run on an empty one.
    ASSERT_EQ(system->bursts.size(), 1U);
    EXPECT_EQ(system->bursts[0].count, 7);
    EXPECT_EQ(system->shape, ParticleShape::Box);
    EXPECT_EQ(system->boxSize, Vector3(1, 2, 3));
    ASSERT_EQ(system->sizeOverLifetime.size(), 1U);
    EXPECT_EQ(system->sizeOverLifetime[0].size, 0);
    ASSERT_EQ(system->colorOverLifetime.size(), 1U);
    EXPECT_EQ(system->colorOverLifetime[0].color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(system->sheetTilesX, 4);
    EXPECT_EQ(copy.GetComponent<ParticleRenderer>()->sortingOrder, 3);
    const Handle<TrailRenderer> trail = copy.GetComponent<TrailRenderer>();
    // The comparison is exact, so the expected value needs its f suffix: 0.4 as a double differs
    // from the nearest float and would never match.
    EXPECT_EQ(trail->time, 0.4f);
    EXPECT_EQ(trail->startWidth, 0.3f);
    EXPECT_EQ(trail->endColor, (Color{1, 1, 1, 0}));
    EXPECT_EQ(trail->minVertexDistance, 0.2f);
    EXPECT_FALSE(trail->emitting);
    const Handle<TextMesh> label = copy.GetComponent<TextMesh>();
    EXPECT_EQ(label->text, "+12");
    EXPECT_EQ(label->fontSize, 24);
    EXPECT_EQ(label->characterSize, 0.5f);
    EXPECT_EQ(label->anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(label->sortingOrder, 9);

    const auto camera = bundle->Load<SceneObject>("Camera.template");
    ASSERT_TRUE(camera);
    const SceneObject& cameraCopy = Instantiate(*camera);
    const Handle<PostProcessVolume> volume = cameraCopy.GetComponent<PostProcessVolume>();
    EXPECT_TRUE(volume->isGlobal);
    EXPECT_EQ(volume->weight, 0.5f);
    // The template holds only the profile's file name, so a set handle here shows that the name
    // was resolved to the asset. The lines below go through it and need it set.
    ASSERT_TRUE(volume->profile);
    EXPECT_EQ(volume->profile->settings.colorGrading.contrast, 15);
    EXPECT_EQ(volume->profile->settings.vignette.center, glm::vec2(0.5f, 0.4f));
    const Handle<PostProcessLayer> layer = cameraCopy.GetComponent<PostProcessLayer>();
    // The mask is a plain number in the JSON: 131072 is 2 to the 17th, the bit of layer 17 alone.
    EXPECT_EQ(layer->volumeLayer, LayerBit(17));
    // Ruling out null first gives the next comparison its meaning, since two null pointers would
    // also be equal. The asset's JSON states nothing but its type, so its default values must be
    // enough for the layer to use it.
    ASSERT_NE(layer->UsableResources(), nullptr);
    // Compares addresses, not contents: the copied layer must point to the very object that the
    // bundle returns for that name, so instantiating shares the asset instead of duplicating it.
    EXPECT_EQ(layer->UsableResources(),
              bundle->Load<PostProcessResources>("PostProcessResources.asset").Get());
}

}  // namespace
}  // namespace Zorlo::Engine
