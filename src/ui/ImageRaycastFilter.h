/// Lets the pointer through the transparent pixels of the image beside it, or, reversed, only through them.
#pragma once

#include "engine/ui/Graphic.h"

namespace Zorlo::Engine {
struct Image;
}

namespace Zorlo::UI {

class ImageRaycastFilter final : public Engine::Component, public Engine::RaycastFilter {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Errors accept the point: an image that cannot be read stays clickable.
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Engine::Canvas& canvas) const override;

    bool reversed = false;
    /// Alpha from 0 to 1.
    float alpahThreshold = 0.1f;
    Handle<Engine::Image> image;

protected:
    /// Takes the image of its object and shows it unsliced, so that its pixels are where they are tested.
    void OnEnable() override;

private:
    bool Accepts(glm::vec2 screenPoint, const Engine::Canvas& canvas) const;
};

}  // namespace Zorlo::UI
