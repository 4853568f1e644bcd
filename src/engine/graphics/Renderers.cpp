/*
 * Lists the fields of several renderer types for a visitor, keeps enabled renderers in one active
 * list, and manages the material copies that a renderer makes for itself. Materials() replaces
 * shared entries with copies and MaterialInstance() goes through it, while SetMaterials() declares
 * a given list to be the renderer's own. The ids in m_ownMaterials match sharedMaterials slot by
 * slot, whereas m_madeCopies keeps every copy until OnDispose() decides which to destroy.
 */
#include "engine/graphics/Renderers.h"

#include <algorithm>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/ActiveList.h"

namespace Zorlo::Engine {

void Renderer::VisitFields(FieldVisitor& visit) {
    visit("materials", sharedMaterials);
    visit("sortingOrder", sortingOrder);
    visit("lightmapIndex", lightmapIndex);
    visit("lightmapScaleOffset", lightmapScaleOffset);
}

const Material* Renderer::FirstMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

const std::vector<Handle<Material>>& Renderer::Materials() {
    // The shared list is public and may have changed length since the last call; added slots get
    // 0, which marks them as not yet owned.
    m_ownMaterials.resize(sharedMaterials.size(), 0);
    for (size_t slot = 0; slot < sharedMaterials.size(); ++slot) {
        const Material* material = sharedMaterials[slot].Get();
        // The search through the made copies keeps a copy that was moved to another slot from
        // being copied again. Two slots that share one foreign material still get a copy each,
        // because the second slot holds the original, not the first slot's copy.
        if (!material || material->Id() == m_ownMaterials[slot] ||
            std::ranges::find(m_madeCopies, sharedMaterials[slot]) != m_madeCopies.end())
            continue;
        Material& copy = Material::Instantiate(*material);
        sharedMaterials[slot] = copy;
        m_ownMaterials[slot] = copy.Id();
        m_madeCopies.emplace_back(copy);
    }
    return sharedMaterials;
}

void Renderer::SetMaterials(std::vector<Handle<Material>> materials) {
    sharedMaterials = std::move(materials);
    // Only the ownership ids are rebuilt. Copies made earlier stay in m_madeCopies even when the
    // new list drops them, so that OnDispose() can still destroy them.
    m_ownMaterials.clear();
    for (const Handle<Material> material : sharedMaterials)
        m_ownMaterials.push_back(material ? material.Id() : 0);
}

Handle<Material> Renderer::MaterialInstance() {
    const std::vector<Handle<Material>>& own = Materials();
    return own.empty() ? Handle<Material>() : own.front();
}

void Renderer::OnEnable() { ActiveList<Renderer>::Join(*this); }

void Renderer::OnDisable() { ActiveList<Renderer>::Leave(*this); }

// A copy of this renderer (Instantiate copies the material list) may still draw with the copies, which then
// stay.
void Renderer::OnDispose() {
    // The scan visits every object, so it is skipped for a renderer that made no copies.
    if (!m_madeCopies.empty()) {
        std::vector<ObjectId> stillUsed;
        for (Object* object : Object::All()) {
            const auto* other = dynamic_cast<const Renderer*>(object);
            // A renderer that is itself dying does not keep a copy alive.
            if (!other || other == this || other->IsDying())
                continue;
            for (const Handle<Material> material : other->sharedMaterials)
                stillUsed.push_back(material.Id());
        }
        for (const Handle<Material> copy : m_madeCopies) {
            if (copy && std::ranges::find(stillUsed, copy.Id()) == stillUsed.end())
                copy->DestroyNow();
        }
        m_madeCopies.clear();
    }
    Component::OnDispose();
}

void SpriteRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("sprite", sprite);
    visit("color", color);
    visit("flipX", flipX);
    visit("flipY", flipY);
    visit("drawMode", drawMode);
    visit("size", size);
}

glm::vec2 SpriteRenderer::DrawnSize() const {
    if (drawMode != SpriteDrawMode::Simple)
        return size;
    const Sprite* shown = sprite.Get();
    // Also avoids dividing by zero. Otherwise a rect 200 by 100 pixels at 100 pixels per unit
    // gives 2 by 1 metres.
    if (!shown || shown->pixelsPerUnit <= 0)
        return glm::vec2(0);
    return glm::vec2(shown->rect.z, shown->rect.w) / shown->pixelsPerUnit;
}

void LineRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("positions", positions);
    visit("useWorldSpace", useWorldSpace);
    visit("startWidth", startWidth);
    visit("endWidth", endWidth);
    visit("startColor", startColor);
    visit("endColor", endColor);
}

void LineRenderer::SetPositionCount(int32_t count) {
    // A negative count empties the list; cast without the clamp, it would become a huge size.
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int32_t index, glm::vec3 position) {
    // A negative index turns into a huge unsigned one, so at() throws for it as well.
    positions.at(static_cast<size_t>(index)) = position;
}

void MeshFilter::VisitFields(FieldVisitor& visit) { visit("mesh", sharedMesh); }

void SkinnedMeshRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("mesh", sharedMesh);
}

void ParticleRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("renderMode", renderMode);
    visit("mesh", mesh);
}

}  // namespace Zorlo::Engine
