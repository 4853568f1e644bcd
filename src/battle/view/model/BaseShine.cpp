/*
 * Swaps the materials of a model's renderers for tinted copies and back again. Init walks the
 * model once and fills m_renderSave and m_materialSave, which share their index. ApplyTint builds
 * its copies from the saved materials and not from those on show, so tints can follow one another
 * without a Reset between them. The copies belong to this component, which destroys them after the
 * next tint, on Reset or at its own end.
 */
#include "battle/view/model/BaseShine.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/graphics/Renderers.h"
#include "engine/scene/Layers.h"
#include "framework/core/utils/SceneSearch.h"

namespace Zorlo {

namespace {

/// The node below which a model keeps what may be tinted.
constexpr std::string_view kSkinNode = "skin";
constexpr std::string_view kSceneEffectLayer = "SceneEffect";

// Keeps empty parts: "a,,b" gives three, and an empty text gives one empty part.
std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Without a further comma the count is far too large, and substr cuts it to the end of the
        // text.
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, so each character goes in as unsigned char.
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

void BaseShine::Init(std::string_view strIngoreNode) {
    if (m_init)
        return;
    // Raised even when the model has no skin node, so later calls do not search again.
    m_init = true;
    FindRender(XUtils::FindChild(GetTransform(), kSkinNode), SplitAtCommas(strIngoreNode));
    for (const Handle<Engine::Renderer>& renderer : m_renderSave)
        m_materialSave.push_back(renderer->sharedMaterials);
}

void BaseShine::FindRender(Handle<Engine::Transform> trans, const std::vector<std::string>& arrIgnore) {
    if (!trans)
        return;
    const Engine::SceneObject& node = trans->Owner();
    if (node.Layer() == Engine::NameToLayer(kSceneEffectLayer))
        return;
    const std::string name = LowerCase(node.Name());
    for (const std::string& part : arrIgnore) {
        // Parts must come in lower case, as only the name is lowered: "effect" rules out
        // "Hit_Effect01". An empty part would be found in every name and rule out the whole model.
        if (!part.empty() && name.find(part) != std::string::npos)
            return;
    }
    for (Engine::Component* component : node.Components()) {
        if (auto* renderer = dynamic_cast<Engine::Renderer*>(component))
            m_renderSave.emplace_back(renderer);
    }
    for (size_t i = 0; i < trans->ChildCount(); ++i)
        FindRender(trans->Child(i), arrIgnore);
}

void BaseShine::ApplyTint(const Engine::Material* tint) {
    if (!tint)
        return;
    // The earlier copies are set aside and destroyed only after the loop, once the renderers have
    // their new materials, so that none is left showing a destroyed one.
    const std::vector<Handle<Engine::Material>> earlier = std::exchange(m_tintCopies, {});
    for (size_t i = 0; i < m_renderSave.size(); ++i) {
        const Handle<Engine::Renderer>& renderer = m_renderSave[i];
        if (!renderer)
            continue;
        const MaterialArray& saved = m_materialSave[i];
        // As many slots as were saved, so each copy stays at the index of the material it stands
        // in for.
        MaterialArray tinted(saved.size());
        for (size_t slot = 0; slot < saved.size(); ++slot) {
            if (!saved[slot])
                continue;
            if (const Handle<Engine::Texture> texture =
                    saved[slot]->GetTexture(Engine::Material::kMainTexture)) {
                Engine::Material& copy = Engine::Material::Instantiate(*tint);
                copy.SetTexture(Engine::Material::kMainTexture, texture);
                tinted[slot] = copy;
                m_tintCopies.emplace_back(copy);
            }
        }
        renderer->SetMaterials(std::move(tinted));
    }
    for (const Handle<Engine::Material>& copy : earlier) {
        if (copy)
            copy->DestroyNow();
    }
}

void BaseShine::DestroyTintCopies() {
    for (const Handle<Engine::Material>& copy : std::exchange(m_tintCopies, {})) {
        if (copy)
            copy->DestroyNow();
    }
}

void BaseShine::OnDestroy() { DestroyTintCopies(); }

void BaseShine::Reset() {
    if (!m_init)
        return;
    for (size_t i = 0; i < m_renderSave.size(); ++i) {
        if (const Handle<Engine::Renderer>& renderer = m_renderSave[i])
            renderer->sharedMaterials = m_materialSave[i];
    }
    // Comes after the loop, when the renderers no longer use the copies.
    DestroyTintCopies();
}

}  // namespace Zorlo
