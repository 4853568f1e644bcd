/// The bar over a hero or a monster-kind unit: the share of its soldiers (or life) left as a row of equal
/// cells, one per thousand soldiers of the army at set-up, always the same length; the hero's anger, which
/// glides toward each new value; and an icon of the army type.
#pragma once

#include <glm/vec2.hpp>

#include "battle/flow/LBattleSide.h"
#include "engine/scene/Transform.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

namespace Config {
enum ECArmyType : int;
}
namespace Engine {
struct SpriteRenderer;
}

class HpBar3D final : public XBehaviour {
public:
    /// Width of one cell, in the bar's units.
    static constexpr float HpGridLength = 0.18f;
    /// Length the whole soldier bar shows.
    static constexpr float GridRate = 0.675f;
    /// Height of the soldier bar's sprite.
    static constexpr float kHpHeight = 0.08f;

    /// Faces the main camera once, stands at diffPos under the unit, sizes the cells by initHpVal soldiers,
    /// and shows the anger share and the army type's icon.
    void Init(Engine::Vector3 diffPos, Config::ECArmyType armyType, LBattleSide battleSide, int32_t initHpVal,
              float initAngerRate);
    void UpdateHpAnger(float hpValue, float angerValue, bool immediately);
    /// The share of soldiers (0 to 1): the bar keeps its left end and shortens from the right.
    void UpdateHp(float hpValue);
    /// The anger share (0 to 1); without immediately the shown anger glides to it.
    void UpdateAnger(float angerValue, bool immediately);
    /// Draws the shown anger size with the left end fixed.
    void UpdateAngerSprite();

    glm::vec2 HpValue() const { return m_hpValue; }
    glm::vec2 AngerCurVal() const { return m_angerCurVal; }
    glm::vec2 AngerTargetVal() const { return m_angerTargetVal; }
    float MaxHpValue() const { return m_maxHpValue; }
    float HpScaleX() const { return m_hpScaleX; }

private:
    void OnLateUpdate() override;
    void LayOutCells(int32_t initHpVal, const Handle<Engine::Transform>& transBg,
                     const Handle<Engine::SpriteRenderer>& spriteBg);

    Handle<Engine::Transform> m_transHp;
    Handle<Engine::Transform> m_transAnger;
    Handle<Engine::SpriteRenderer> m_spriteHp;
    Handle<Engine::SpriteRenderer> m_spriteAnger;
    glm::vec2 m_hpValue{0};
    glm::vec2 m_angerTargetVal{0};
    glm::vec2 m_angerCurVal{0};
    Engine::Vector3 m_diffPos{0};
    Engine::Vector3 m_hpTransPos{0};
    Engine::Vector3 m_angerTransPos{0};
    float m_maxHpValue = 0;
    float m_hpScaleX = 1;
    float m_maxAngerValue = 0;
    /// The anger sprite's drawn size as the template has it, read at the first set-up.
    bool m_hasAngerFullSize = false;
    glm::vec2 m_angerFullSize{0};
};

}  // namespace Zorlo
