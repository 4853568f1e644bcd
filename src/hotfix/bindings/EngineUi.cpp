/*
 * Registers the interface elements that scripts handle: rect transforms, graphics with their image
 * and text forms, pointer events, sprite renderers and buttons. Accessor functions turn public
 * fields into properties, and the derived classes take up what their base offers, so an image or a
 * text also has the colour and raycast flag of Graphic. The Transform and Component bases are
 * registered in BindEngineScene.
 */
#include <algorithm>

#include "engine/graphics/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

using namespace Engine;

// Returned by value: changing r on the colour that a script reads leaves the graphic as it was.
// The script has to assign the colour back to the property.
Color ColorOf(const Graphic& graphic) { return graphic.color; }
void SetColorOf(Graphic& graphic, const Color& color) { graphic.color = color; }
bool RaycastTargetOf(const Graphic& graphic) { return graphic.raycastTarget; }
void SetRaycastTargetOf(Graphic& graphic, bool isTarget) { graphic.raycastTarget = isTarget; }

// Gives the stored share, so after a script sets 1.5 it reads 1.
float FillAmountOf(const Image& image) { return image.fillAmount; }
/// The drawn share runs from 0 to 1; anything else is held to that range.
void SetFillAmountOf(Image& image, float amount) { image.fillAmount = std::clamp(amount, 0.0f, 1.0f); }

const std::string& TextOf(const Text& text) { return text.text; }
void SetTextOf(Text& text, std::string value) { text.text = std::move(value); }
int32_t FontSizeOf(const Text& text) { return text.fontSize; }
void SetFontSizeOf(Text& text, int32_t size) { text.fontSize = size; }

// Takes two numbers and builds the vector here, so a script need not make a Vector2 for the call.
void SetAnchoredPosition(RectTransform& rect, float x, float y) { rect.SetAnchoredPosition(Vector2(x, y)); }
void SetAnchorMax(RectTransform& rect, float x, float y) { rect.SetAnchorMax(Vector2(x, y)); }

// These accessors return copies and have no setters, so a script cannot alter the event that other
// handlers see.
Vector2 PositionOf(const PointerEvent& event) { return event.position; }
Vector2 DeltaOf(const PointerEvent& event) { return event.delta; }
Vector2 PressPositionOf(const PointerEvent& event) { return event.pressPosition; }
int32_t FingerIdOf(const PointerEvent& event) { return event.fingerId; }

}  // namespace

void BindEngineUi(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<RectTransform>(L, "RectTransform")
        .Base<Transform>()
        .Static<&SetAnchoredPosition>("SetAnchoredPosition")
        .Static<&SetAnchorMax>("SetAnchorMax");
    ClassBinder<Graphic>(L, "Graphic")
        .Base<Component>()
        .Property<&ColorOf, &SetColorOf>("color")
        .Property<&RaycastTargetOf, &SetRaycastTargetOf>("raycastTarget");
    ClassBinder<Image>(L, "Image").Base<Graphic>().Property<&FillAmountOf, &SetFillAmountOf>("fillAmount");
    ClassBinder<Text>(L, "Text")
        .Base<Graphic>()
        .Property<&TextOf, &SetTextOf>("text")
        .Property<&FontSizeOf, &SetFontSizeOf>("fontSize");
    // What a pointer callback receives, read only; the layer may keep it past the event.
    ClassBinder<PointerEvent>(L, "PointerEventData")
        .ByCopy()
        .Property<&PositionOf>("position")
        .Property<&DeltaOf>("delta")
        .Property<&PressPositionOf>("pressPosition")
        .Property<&FingerIdOf>("pointerId");
    // The 2D sprite renderer that the interface helpers give sprites to.
    ClassBinder<SpriteRenderer>(L, "SpriteRenderer").Base<Component>().AsComponent();
    // Removal is bound for all click listeners at once, not for a single one.
    ClassBinder<Button>(L, "Button")
        .Base<Component>()
        .Method<&Button::AddClickListener>("AddClickListener")
        .Method<&Button::RemoveAllClickListeners>("RemoveAllClickListeners");
}

}  // namespace Zorlo::Bindings
