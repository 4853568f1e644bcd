/// A small graphic that draws the emoji quads that its renderer keeps for it, from the renderer's atlas.
#pragma once

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/MeshGraphic.h"

namespace Zorlo::EmojiUI {

class IEmojiRender;

class SpriteGraphic final : public Engine::Graphic, public Engine::MeshGraphic {
public:
    /// Attaches the renderer that fills the mesh; null detaches it. Marks nothing dirty.
    void Draw(IEmojiRender* render) { _Render = render; }
    IEmojiRender* Render() const { return _Render; }
    /// The mesh is built again before it is next drawn.
    void SetDirtyMask() { isDirty = true; }
    bool IsDirty() const { return isDirty; }

    const std::vector<Engine::UiVertex>& CurrentQuads() override;
    /// The renderer's texture for this graphic, or the plain white one.
    const Engine::Texture* QuadTexture() const override;

private:
    void OnDestroy() override;

    IEmojiRender* _Render = nullptr;
    bool isDirty = true;
    std::vector<Engine::UiVertex> m_quads;
};

}  // namespace Zorlo::EmojiUI
