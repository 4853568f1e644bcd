/// What a camera's post-processing layer needs to draw its final pass: the back end's program for it, by
/// name. An asset (".asset" of type "PostProcessResources").
#pragma once

#include <string>
#include <string_view>

#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct PostProcessResources final : Asset {
    /// The one final-pass program that the back ends have.
    static constexpr std::string_view kFinalPassShader = "PostProcess/Uber";

    void VisitFields(FieldVisitor& visit) override;
    /// Whether the back ends can draw with it.
    bool IsUsable() const { return finalPassShader == kFinalPassShader; }

    std::string finalPassShader{kFinalPassShader};
};

}  // namespace Zorlo::Engine
