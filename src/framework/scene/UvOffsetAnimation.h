/// Scrolls the main texture of an object's own material, wrapping the offset within -1 to 1.
#pragma once

#include <glm/vec2.hpp>

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
struct Material;
struct Renderer;
}  // namespace Engine

class UvOffsetAnimation final : public XBehaviour {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Follows the game's time scale, else real time.
    bool pauseTimer = false;
    glm::vec2 uvDefaultOffset{0};
    /// Texture widths and heights per second.
    glm::vec2 uvOffsetSpeed{0};

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Handle<Engine::Renderer> _renderer;
    Handle<Engine::Material> _mat;  ///< The renderer's own, which this destroys.
    glm::vec2 m_offset{0};
};

}  // namespace Zorlo
