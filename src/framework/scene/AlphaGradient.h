/// Fades the materials of an object's renderers toward a target opacity, a share of the way each frame.
#pragma once

#include <string_view>
#include <vector>

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
struct Material;
}

class AlphaGradient final : public XBehaviour {
public:
    /// The float property that the fade sets.
    static constexpr std::string_view kAlphaProperty = "_Alpha";

    void VisitFields(Engine::FieldVisitor& visit) override;

    float Alpha = 1;  ///< The target opacity.
    /// The renderers' own materials that have the property.
    std::vector<Handle<Engine::Material>> MatList;
    float Gradient = 0.8f;  ///< The share of the remaining way covered each frame, 0 to 1.

private:
    void OnCreate() override;
    void OnUpdate() override;

    float _alpha = 0;  ///< The opacity now.
};

}  // namespace Zorlo
