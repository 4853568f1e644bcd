#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/RendererVisibility.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Trace;

/// Notes "name in" and "name out".
class Watcher final : public Component, public VisibilityReceiver {
public:
    explicit Watcher(Trace& trace) : m_trace(trace) {}
    void OnBecameVisible() override { m_trace.push_back(Name() + " in"); }
    void OnBecameInvisible() override { m_trace.push_back(Name() + " out"); }

private:
    Trace& m_trace;
};

/// Cameras at z = -5 looking along z, with a field of view that holds a few metres around the origin at
/// z = 0; the frames are drawn into a list, as a back end would draw them.
class RendererVisibilityTest : public Testing::EngineTest {
protected:
    RendererVisibilityTest() {
        Loop::SetFrameDraw([this] { m_drawer.Collect(m_list); });
    }

    static Camera& MakeCamera() {
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().SetPosition({0, 0, -5});
        return object.AddComponent<Camera>();
    }

    /// A watched object with a sprite half a metre across at `position`.
    SpriteRenderer& MakeSprite(std::string name, Vector3 position) {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.GetTransform().SetPosition(position);
        object.AddComponent<Watcher>(m_trace);
        return AddSprite(object);
    }

    static SpriteRenderer& AddSprite(SceneObject& object) {
        Texture& texture = Object::Create<Texture>();
        texture.width = texture.height = 50;
        Sprite& sprite = Object::Create<Sprite>();
        sprite.texture = texture;
        sprite.rect = {0, 0, 50, 50};
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        return renderer;
    }

    Trace Heard() {
        StepFrames();
        return std::exchange(m_trace, {});
    }

    static constexpr Vector3 kFarAside{50, 0, 0};

    FrameDrawer m_drawer;
    DrawList m_list;
    Trace m_trace;
};

TEST_F(RendererVisibilityTest, AnObjectHearsOnceWhenItsRendererComesIntoViewAndOnceWhenItLeaves) {
    SpriteRenderer& sprite = MakeSprite("a", {0, 0, 0});
    SceneObject& object = sprite.Owner();
    Camera& first = MakeCamera();
    EXPECT_THAT(Heard(), ElementsAre("a in"));
    EXPECT_THAT(Heard(), IsEmpty());

    // Seen by one camera or two is the same.
    Camera& second = MakeCamera();
    EXPECT_THAT(Heard(), IsEmpty());
    first.SetEnabled(false);
    EXPECT_THAT(Heard(), IsEmpty());
    second.SetEnabled(false);
    EXPECT_THAT(Heard(), ElementsAre("a out"));
    EXPECT_THAT(Heard(), IsEmpty());
    second.SetEnabled(true);
    EXPECT_THAT(Heard(), ElementsAre("a in"));

    object.GetTransform().SetPosition(kFarAside);
    EXPECT_THAT(Heard(), ElementsAre("a out"));
    object.GetTransform().SetPosition({1, 0, 0});
    EXPECT_THAT(Heard(), ElementsAre("a in"));

    second.cullingMask = LayerBit(3);
    EXPECT_THAT(Heard(), ElementsAre("a out"));
    object.SetLayer(3);
    EXPECT_THAT(Heard(), ElementsAre("a in"));

    // An inactive object still hears that its renderer has left.
    object.SetActive(false);
    EXPECT_THAT(Heard(), ElementsAre("a out"));
    object.SetActive(true);
    EXPECT_THAT(Heard(), ElementsAre("a in"));
    sprite.SetEnabled(false);
    EXPECT_THAT(Heard(), ElementsAre("a out"));
    // Off and on again before the drawing: nothing changed.
    sprite.SetEnabled(true);
    EXPECT_THAT(Heard(), ElementsAre("a in"));
    sprite.SetEnabled(false);
    sprite.SetEnabled(true);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(RendererVisibilityTest, WhatLeftIsToldFirstAndEachRendererSpeaksForItself) {
    SpriteRenderer& a = MakeSprite("a", {0, 0, 0});
    SpriteRenderer& b = MakeSprite("b", {0, 1, 0});
    SpriteRenderer& c = MakeSprite("c", kFarAside);
    MakeCamera();
    EXPECT_THAT(Heard(), ElementsAre("a in", "b in"));

    // Destroying a renderer is leaving; a second renderer on an object sends notices of its own.
    b.Owner().GetTransform().SetPosition(kFarAside);
    c.Owner().GetTransform().SetPosition({0, -1, 0});
    AddSprite(c.Owner());
    a.DestroyNow();
    EXPECT_THAT(Heard(), ElementsAre("a out", "b out", "c in", "c in"));

    // An object destroyed with its renderers has no one left to tell.
    c.Owner().DestroyNow();
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(RendererVisibilityTest, WithoutDrawingNothingIsSent) {
    Loop::SetFrameDraw(nullptr);
    MakeSprite("a", {0, 0, 0});
    MakeCamera();
    EXPECT_THAT(Heard(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo::Engine
