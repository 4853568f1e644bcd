/*
 * Scrolls a text by tracking how far it has moved left of its origin. JudgeScroll measures text
 * and mask and sets the range, and OnLateUpdate advances the distance and wraps it. OnCreate fills
 * in missing references first, because JudgeScroll does nothing without both.
 */
#include "ui/widgets/UIAutoScrollText.h"

#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zorlo::UI {

namespace {

float WidthOf(const Engine::RectTransform& rect) { return rect.GetRect().size.x; }

}  // namespace

void UIAutoScrollText::OnCreate() {
    if (!Mask)
        Mask = Owner().GetComponent<Engine::RectTransform>();
    if (!Text)
        Text = Owner().GetComponentInChildren<Engine::Text>(true);
    // Overflow keeps a long line from wrapping at the rectangle's edge.
    if (Text)
        Text->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    JudgeScroll();
}

void UIAutoScrollText::JudgeScroll() {
    if (!Mask || !Text)
        return;
    const float preferred = Text->PreferredWidth();
    const float maskWidth = WidthOf(*Mask);
    // With a Difference of 10, a text of 195 in a mask of 200 scrolls, since 200 < 205.
    if (maskWidth < preferred + Difference) {
        needScroll = true;
        scrollDistance = preferred;
        // The distance is the negated x position, so a negative start places the text to the
        // right. A mask of 200 and a text of 300 run x from 200 to -300, and each call that finds
        // the text too wide restarts the run.
        cumulateDistance = -maskWidth;
        return;
    }
    needScroll = false;
    if (const Handle<Engine::RectTransform> rect = Text->Owner().GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(Engine::Vector2(0));
}

void UIAutoScrollText::OnLateUpdate() {
    if (!needScroll || !Mask || !Text)
        return;
    const Handle<Engine::RectTransform> rect = Text->Owner().GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    cumulateDistance += Engine::Time::DeltaSeconds() * ScrollSpeed;
    rect->SetAnchoredPosition({-cumulateDistance, rect->AnchoredPosition().y});
    // The mask is measured again here, so a new width counts from the next pass; the text's width
    // stays as JudgeScroll found it.
    if (cumulateDistance >= scrollDistance)
        cumulateDistance = -WidthOf(*Mask);
}

void UIAutoScrollText::VisitFields(Engine::FieldVisitor& visit) {
    visit("Mask", Mask);
    visit("Text", Text);
    visit("Difference", Difference);
    visit("ScrollSpeed", ScrollSpeed);
}

}  // namespace Zorlo::UI
