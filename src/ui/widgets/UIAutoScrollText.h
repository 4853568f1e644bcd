/// A marquee: a text wider than its mask runs from right to left through it, again and again, entering
/// from the mask's right edge each time. A text that fits stands still at its place.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo::Engine {
class RectTransform;
struct Text;
}  // namespace Zorlo::Engine

namespace Zorlo::UI {

class UIAutoScrollText final : public Engine::Component {
public:
    /// Starts or stops the scrolling, as the text now fits the mask or not; call it after a change of text.
    void JudgeScroll();

    bool isScrolling() const { return needScroll; }
    float cumulated() const { return cumulateDistance; }

    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Defaults to the object's own rectangle.
    Handle<Engine::RectTransform> Mask;
    /// Defaults to the first text under the object.
    Handle<Engine::Text> Text;
    /// How much wider than the text the mask must be for it to stand still, in interface units.
    float Difference = 0;
    /// Interface units per second.
    float ScrollSpeed = 1;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    bool needScroll = false;
    float scrollDistance = 0;
    float cumulateDistance = 0;
};

}  // namespace Zorlo::UI
