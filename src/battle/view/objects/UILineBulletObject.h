/// The view of a bullet that follows its target: a flying bullet with a beam drawn each logic frame from its
/// owner to it.
#pragma once

#include "battle/view/objects/UIBulletObject.h"

namespace Zorlo {

namespace Engine {
struct LineRenderer;
struct Material;
}  // namespace Engine

class UILineBulletObject final : public UIBulletObject {
public:
    explicit UILineBulletObject(UIHolder& holder);

    /// Finds the beam in the model's part "line"; a model without one draws none.
    void InitObject(const std::shared_ptr<ILBaseObject>& obj) override;
    /// Stretches the beam from the owner's last known position, at the bullet's height, to the bullet.
    void OnRun(int32_t deltaTimeMS) override;

    Handle<Engine::LineRenderer> GetLineRenderer() const { return m_lineRenderer; }

private:
    Handle<Engine::LineRenderer> m_lineRenderer;
    Handle<Engine::Material> m_rendermat;
    XVector3 m_ownerLastPos;
    XVector3 m_rightPos;
    std::shared_ptr<ILFightObject> m_owner;
};

}  // namespace Zorlo
