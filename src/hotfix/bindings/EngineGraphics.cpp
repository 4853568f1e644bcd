/*
 * Registers colours, cameras, sprites and textures with the script layer, using small free
 * functions that turn plain fields into properties. The accessors take their object by reference,
 * so a setter writes straight into the object it is given. The bases named here, Component and
 * Object, get their own script tables in BindEngineScene.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

using Engine::Color;

float Red(const Color& color) { return color.r; }
float Green(const Color& color) { return color.g; }
float Blue(const Color& color) { return color.b; }
float Alpha(const Color& color) { return color.a; }
// The channel goes in as given: nothing here holds it to the range 0 to 1.
void SetRed(Color& color, float value) { color.r = value; }
void SetGreen(Color& color, float value) { color.g = value; }
void SetBlue(Color& color, float value) { color.b = value; }
void SetAlpha(Color& color, float value) { color.a = value; }

// New(1, 0, 0, 0.5) is a half-transparent red; alpha comes last and has no default here.
std::shared_ptr<Color> NewColor(float r, float g, float b, float a) {
    return std::make_shared<Color>(Color{r, g, b, a});
}

// Bound without a setter, so the size is read only for scripts.
int32_t WidthOf(const Engine::Texture& texture) { return texture.width; }
int32_t HeightOf(const Engine::Texture& texture) { return texture.height; }
float OrthographicSizeOf(const Engine::Camera& camera) { return camera.orthographicSize; }
void SetOrthographicSizeOf(Engine::Camera& camera, float size) { camera.orthographicSize = size; }

}  // namespace

void BindEngineGraphics(lua_State* L) {
    HotBind::ClassBinder<Color>(L, "Color")
        .ByCopy()
        .Static<&NewColor>("New")
        .Property<&Red, &SetRed>("r")
        .Property<&Green, &SetGreen>("g")
        .Property<&Blue, &SetBlue>("b")
        .Property<&Alpha, &SetAlpha>("a");
    // What the world map hands out: its cameras and its sprites by key.
    HotBind::ClassBinder<Engine::Camera>(L, "Camera")
        .Base<Engine::Component>()
        .AsComponent()
        .Property<&OrthographicSizeOf, &SetOrthographicSizeOf>("orthographicSize")
        .Method<&Engine::Camera::WorldToScreenPoint>("WorldToScreenPoint");
    // No members of its own: a script passes a sprite along and uses what Object offers.
    HotBind::ClassBinder<Engine::Sprite>(L, "Sprite").Base<Engine::Object>();
    // What the texture helpers make and read.
    HotBind::ClassBinder<Engine::Texture>(L, "Texture")
        .Base<Engine::Object>()
        .Property<&WidthOf>("width")
        .Property<&HeightOf>("height");
}

}  // namespace Zorlo::Bindings
