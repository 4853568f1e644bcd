/*
 * Builds the quads through the attached renderer when marked dirty, and otherwise returns the list
 * kept from the last build.
 */
#include "ui/emoji/SpriteGraphic.h"

#include "ui/emoji/IEmojiRender.h"

namespace Zorlo::EmojiUI {

const std::vector<Engine::UiVertex>& SpriteGraphic::CurrentQuads() {
    if (isDirty) {
        m_quads.clear();
        // Without a renderer the list stays empty and still counts as built.
        if (_Render)
            _Render->FillMesh(*this, m_quads);
        isDirty = false;
    }
    return m_quads;
}

const Engine::Texture* SpriteGraphic::QuadTexture() const {
    return _Render ? _Render->getRenderTexture(*this) : nullptr;
}

void SpriteGraphic::OnDestroy() {
    if (_Render)
        _Render->Release(*this);
    _Render = nullptr;
}

}  // namespace Zorlo::EmojiUI
