/*
 * Draws a beam between a bullet and its owner. InitObject looks up the line renderer, its material
 * and the owner once, and OnRun then moves both ends and fits the texture to the new length at
 * each step.
 */
#include "battle/view/objects/UILineBulletObject.h"

#include <glm/vec2.hpp>

#include "battle/units/skills/ILBulletObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

constexpr std::string_view kLinePart = "line";
constexpr float kCMPerMetre = 100;

}  // namespace

UILineBulletObject::UILineBulletObject(UIHolder& holder) : UIBulletObject(holder) {}

void UILineBulletObject::InitObject(const std::shared_ptr<ILBaseObject>& obj) {
    UIBulletObject::InitObject(obj);
    const Handle<Engine::Transform> line = m_sceneNode ? m_sceneNode->Find(kLinePart) : nullptr;
    m_lineRenderer = line ? line->Owner().GetComponent<Engine::LineRenderer>() : nullptr;
    if (!m_lineRenderer) {
        XLog::LogError("UILineBulletObject could not found line part");
    } else {
        // OnRun writes points 0 and 1, so the line needs exactly two.
        m_lineRenderer->SetPositionCount(2);
        m_rendermat = m_lineRenderer->MaterialInstance();
    }
    if (m_bulletObj)
        m_owner = m_bulletObj->GetOwner();
}

void UILineBulletObject::OnRun(int32_t deltaTimeMS) {
    // The fight view's step keeps the shadow unturned as well.
    UIBulletObject::OnRun(deltaTimeMS);
    Engine::LineRenderer* line = m_lineRenderer.Get();
    Engine::Material* material = m_rendermat.Get();
    if (!line || !material || !m_bulletObj)
        return;
    // Without an owner, the start keeps its last stored x and z.
    if (m_owner)
        m_ownerLastPos = m_owner->GetPosition();
    m_rightPos = m_bulletObj->GetPosition();
    // Both ends share the bullet's height, so the beam is level and its length is the horizontal
    // distance.
    m_ownerLastPos.y = m_rightPos.y;
    const float length = (m_rightPos - m_ownerLastPos).magnitude() / kCMPerMetre;
    line->SetPosition(0, m_ownerLastPos.ToEngineVector3());
    line->SetPosition(1, m_rightPos.ToEngineVector3());
    // The texture repeats with the length instead of stretching: 350 cm give a scale of 3.5 and an
    // offset of -3.5.
    material->SetTextureScale(Engine::Material::kMainTexture, glm::vec2(length, 1));
    material->SetTextureOffset(Engine::Material::kMainTexture, glm::vec2(-length, 1));
}

}  // namespace Zorlo
