/// The look that the final pass of a camera gives its picture: a colour grading and a vignette, each off
/// unless enabled. A profile is an asset (".asset" of type "PostProcessProfile") that volumes share.
#pragma once

#include <glm/vec2.hpp>

#include "engine/graphics/Color.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

/// Applied in this order to each pixel: exposure, the colour filter, contrast about middle grey (0.5), then
/// saturation about the pixel's luminance; the result is cut to the range 0 to 1.
struct ColorGrading {
    static constexpr float kMaxContrast = 100;
    static constexpr float kMaxSaturation = 100;

    void VisitFields(FieldVisitor& visit);

    bool enabled = false;
    /// Stops: +1 doubles the light.
    float postExposure = 0;
    /// From -100 (flat grey) through 0 (unchanged) to 100 (twice as steep).
    float contrast = 0;
    /// From -100 (grey) through 0 (unchanged) to 100 (twice as vivid).
    float saturation = 0;
    /// Multiplies every pixel.
    Color colorFilter{1, 1, 1, 1};
};

/// Darkens the picture toward its edges, in a round shape whatever the picture's proportions. The darkening
/// starts at (1 - intensity) of the way from the centre to the farthest corner and is whole `smoothness` of
/// that way further out.
struct Vignette {
    static constexpr float kMinSmoothness = 0.01f;

    void VisitFields(FieldVisitor& visit);

    bool enabled = false;
    /// Its alpha says how far the darkest part goes toward the colour.
    Color color{0, 0, 0, 1};
    /// As fractions of the picture from its bottom left.
    glm::vec2 center{0.5f, 0.5f};
    /// From 0 (none) to 1 (from the very centre).
    float intensity = 0;
    /// From kMinSmoothness (a hard edge) to 1.
    float smoothness = 0.2f;
};

/// What the final pass does, and the volumes blend.
struct PostProcessSettings {
    ColorGrading colorGrading;
    Vignette vignette;

    /// Whether it changes the picture at all.
    bool ChangesPicture() const;
    /// These settings moved toward another's by a weight from 0 to 1. An effect that the other does not
    /// enable stays as it is; one that it enables moves toward its values, from values that change nothing
    /// where this one does not enable it.
    PostProcessSettings BlendedToward(const PostProcessSettings& other, float weight) const;
};

struct PostProcessProfile final : Asset {
    void VisitFields(FieldVisitor& visit) override;

    PostProcessSettings settings;
};

}  // namespace Zorlo::Engine
