/*
 * Blends the settings of the final pass and tells whether they would change anything. Blend
 * decides for each effect whether to keep it, mix it or start it from neutral values, and the
 * overloads of NeutralFor and Mix supply what differs between the two effects. Results are new
 * values, so a shared profile is not changed by blending.
 */
#include "engine/graphics/PostProcessProfile.h"

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// What a disabled grading stands for when an enabled one is blended over it: no change.
ColorGrading NeutralFor(const ColorGrading&) { return {}; }

/// A disabled vignette stands for one of no intensity with the shape and colour of the one blended over it.
Vignette NeutralFor(const Vignette& enabled) {
    // Keeping the other's colour, centre and smoothness lets only the darkening fade in: at half
    // weight an intensity of 0.4 gives 0.2, already in the right colour and place.
    Vignette neutral = enabled;
    neutral.intensity = 0;
    return neutral;
}

ColorGrading Mix(const ColorGrading& from, const ColorGrading& to, float t) {
    ColorGrading mixed;
    // Mix runs only when the target is enabled, so its result is enabled at any weight, even 0.
    mixed.enabled = true;
    mixed.postExposure = Lerp(from.postExposure, to.postExposure, t);
    mixed.contrast = Lerp(from.contrast, to.contrast, t);
    mixed.saturation = Lerp(from.saturation, to.saturation, t);
    mixed.colorFilter = Lerp(from.colorFilter, to.colorFilter, t);
    return mixed;
}

Vignette Mix(const Vignette& from, const Vignette& to, float t) {
    Vignette mixed;
    mixed.enabled = true;
    mixed.color = Lerp(from.color, to.color, t);
    mixed.center = from.center + (to.center - from.center) * t;
    mixed.intensity = Lerp(from.intensity, to.intensity, t);
    mixed.smoothness = Lerp(from.smoothness, to.smoothness, t);
    return mixed;
}

template <class Effect>
Effect Blend(const Effect& from, const Effect& to, float t) {
    // A disabled target leaves the effect alone and does not fade it out; to fade one out, the
    // target has to be enabled with neutral values.
    if (!to.enabled)
        return from;
    return Mix(from.enabled ? from : NeutralFor(to), to, t);
}

}  // namespace

void ColorGrading::VisitFields(FieldVisitor& visit) {
    visit("enabled", enabled);
    visit("postExposure", postExposure);
    visit("contrast", contrast);
    visit("saturation", saturation);
    visit("colorFilter", colorFilter);
}

void Vignette::VisitFields(FieldVisitor& visit) {
    visit("enabled", enabled);
    visit("color", color);
    visit("center", center);
    visit("intensity", intensity);
    visit("smoothness", smoothness);
}

// Looks at the values and not just the switches, since a blend at weight 0 can leave an effect
// enabled that does nothing. A vignette needs both intensity and alpha to show.
bool PostProcessSettings::ChangesPicture() const {
    const bool grades =
        colorGrading.enabled && (colorGrading.postExposure != 0 || colorGrading.contrast != 0 ||
                                 colorGrading.saturation != 0 || colorGrading.colorFilter != kWhite);
    const bool darkens = vignette.enabled && vignette.intensity > 0 && vignette.color.a > 0;
    return grades || darkens;
}

PostProcessSettings PostProcessSettings::BlendedToward(const PostProcessSettings& other, float weight) const {
    // The weight is used as given, so callers keep it from 0 to 1; beyond that the mix would
    // overshoot.
    return {Blend(colorGrading, other.colorGrading, weight), Blend(vignette, other.vignette, weight)};
}

void PostProcessProfile::VisitFields(FieldVisitor& visit) {
    visit("colorGrading", settings.colorGrading);
    visit("vignette", settings.vignette);
}

}  // namespace Zorlo::Engine
