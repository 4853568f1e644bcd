/// Tints a unit model by giving its renderers tinted copies of their materials, and puts the model's own
/// materials back afterwards. The renderers under the model's "skin" node are collected once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Material.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Engine {
struct Renderer;
}

class BaseShine : public XBehaviour {
public:
    using MaterialArray = std::vector<Handle<Engine::Material>>;

    /// Collects the renderers below "skin" and their untinted materials, once per component. Nodes whose
    /// lower-case name holds one of the comma-separated parts, and nodes on the "SceneEffect" layer, are
    /// passed over with everything below them.
    void Init(std::string_view strIngoreNode);
    /// The collecting walk: the node's own renderers, then its children in order.
    void FindRender(Handle<Engine::Transform> trans, const std::vector<std::string>& arrIgnore);
    /// Gives every collected renderer that still exists its untinted materials back.
    void Reset();

    bool IsInit() const { return m_init; }
    const std::vector<Handle<Engine::Renderer>>& Renderers() const { return m_renderSave; }

protected:
    /// Gives every collected renderer copies of the template, each with the saved material's main texture;
    /// slots without a material or a main texture stay empty. Nothing without a template.
    void ApplyTint(const Engine::Material* tint);

    void OnDestroy() override;

private:
    /// Frees the copies of the last tint, which nothing shows any more.
    void DestroyTintCopies();

    std::vector<Handle<Engine::Renderer>> m_renderSave;
    std::vector<MaterialArray> m_materialSave;
    bool m_init = false;
    /// The copies that the last tint made; each tint makes new ones.
    std::vector<Handle<Engine::Material>> m_tintCopies;
};

}  // namespace Zorlo
