/*
 * Draws the soldier bar and the anger bar by changing sprite widths and shifting the nodes so that
 * the left ends stay put. Init has to run first: it finds the child nodes and records the full
 * widths that the later updates multiply by. A soldier share is drawn at once, while an anger
 * share sets a target that OnLateUpdate approaches frame by frame unless the caller asks for it
 * immediately.
 */
#include "battle/view/model/HpBar3D.h"

#include <algorithm>
#include <cmath>

#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Language.pb.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "framework/core/log/XLog.h"
#include "ui/UIExtend.h"

namespace Zorlo {

namespace {

constexpr std::string_view kHpValueNode = "HpValue";
constexpr std::string_view kHpBgNode = "HpBg";
constexpr std::string_view kAngerNode = "Anger";
constexpr std::string_view kArmyIconNode = "ArmyIcon";
constexpr std::string_view kArmyBgNode = "ArmyBg";
/// Soldiers that one cell of the bar stands for, and the fewest cells a bar has.
constexpr int32_t kSoldiersPerCell = 1000;
constexpr int32_t kMinCells = 3;
/// Share of the remaining gap that the shown anger closes each rendered frame, and the gap below which it
/// snaps to the target.
constexpr float kAngerGlideRate = 0.05f;
constexpr float kAngerSnapGap = 0.05f;

/// The picture of a resource row into the sprite, when the row exists.
void SetResourceSprite(const Handle<Engine::SpriteRenderer>& sprite, int32_t resourceId) {
    // A missing sprite or an id without a row leaves the picture as it is.
    if (!sprite)
        return;
    if (const auto& row = Config::PBData::ResourceDic().TryGetValue(resourceId))
        UI::UIExtend::SetSprite(sprite, row->path(), row->name());
}

int32_t ArmyIconId(Config::ECArmyType armyType) {
    namespace Params = Config::CfgBattleSysParamsExtend;
    switch (armyType) {
        case Config::ArmyInfantry: return Params::InfantryIconId().valueint();
        case Config::ArmyCavalry: return Params::CavalryIconId().valueint();
        case Config::ArmyArcher: return Params::ArcherIconId().valueint();
        case Config::ArmyVehicular: return Params::VehicularIconId().valueint();
        default: return 0;
    }
}

}  // namespace

void HpBar3D::Init(Engine::Vector3 diffPos, Config::ECArmyType armyType, LBattleSide battleSide,
                   int32_t initHpVal, float initAngerRate) {
    Engine::Transform& bar = GetTransform();
    if (const Handle<Engine::Camera> camera = Engine::Camera::Main())
        bar.SetRotation(camera->GetTransform().Rotation());
    m_diffPos = diffPos;
    bar.SetLocalPosition(diffPos);

    m_transHp = bar.Find(kHpValueNode);
    m_spriteHp = Engine::ComponentOf<Engine::SpriteRenderer>(m_transHp);
    const Handle<Engine::Transform> transBg = bar.Find(kHpBgNode);
    const Handle<Engine::SpriteRenderer> spriteBg = Engine::ComponentOf<Engine::SpriteRenderer>(transBg);
    const Handle<Engine::Transform> transAnger = bar.Find(kAngerNode);
    m_spriteAnger = Engine::ComponentOf<Engine::SpriteRenderer>(transAnger);
    // Without the soldier sprite the set-up ends here, so neither the anger bar nor the army icon
    // is prepared.
    if (!m_spriteHp) {
        XLog::LogError("3D HpBar Init Error ! SpriteRenderer is null");
        return;
    }
    LayOutCells(initHpVal, transBg, spriteBg);
    if (m_spriteAnger) {
        // UpdateAngerSprite overwrites the sprite's size, so a second Init must not measure it
        // again. A bar 1.2 wide that was last shown half full would otherwise give 0.6 as its full
        // width.
        if (!m_hasAngerFullSize) {
            m_angerFullSize = m_spriteAnger->size;
            m_hasAngerFullSize = true;
        }
        // Copying the whole size also sets the height; UpdateAnger changes only x afterwards.
        m_angerTargetVal = m_angerFullSize;
        m_maxAngerValue = m_angerFullSize.x;
        m_angerTransPos = transAnger->LocalPosition();
        // Has to be set before the UpdateAnger call, because UpdateAngerSprite draws nothing
        // without it.
        m_transAnger = transAnger;
        UpdateAnger(initAngerRate, true);
    }
    SetResourceSprite(Engine::ComponentOf<Engine::SpriteRenderer>(bar.Find(kArmyIconNode)),
                      ArmyIconId(armyType));
    if (battleSide == LBattleSide::ASide)
        SetResourceSprite(Engine::ComponentOf<Engine::SpriteRenderer>(bar.Find(kArmyBgNode)),
                          Config::CfgBattleSysParamsExtend::ArmyIconBgASideId().valueint());
}

// However many cells, the bar shows GridRate long: the cells narrow as the army grows.
void HpBar3D::LayOutCells(int32_t initHpVal, const Handle<Engine::Transform>& transBg,
                          const Handle<Engine::SpriteRenderer>& spriteBg) {
    // Rounds up to whole cells: 4500 soldiers give 4 + 1 = 5 cells, 4000 give 4, and 0 still gives
    // 3.
    const int32_t cells =
        std::max(kMinCells, initHpVal / kSoldiersPerCell + (initHpVal % kSoldiersPerCell != 0 ? 1 : 0));
    const float width = static_cast<float>(cells) * HpGridLength;
    const glm::vec2 size{width, kHpHeight};
    m_spriteHp->size = size;
    if (spriteBg)
        spriteBg->size = size;
    m_hpValue = size;
    m_maxHpValue = width;
    // Five cells are 0.9 wide, so the scale is 0.675 / 0.9 = 0.75; three cells are 0.54 wide and
    // get stretched by 1.25.
    m_hpScaleX = GridRate / width;
    const Engine::Vector3 scale{m_hpScaleX, 1, 1};
    // Only the template's y is kept. Setting x to 0 also undoes the shift that UpdateHp left from
    // an earlier use.
    m_hpTransPos = {0, m_transHp->LocalPosition().y, 0};
    m_transHp->SetLocalScale(scale);
    m_transHp->SetLocalPosition(m_hpTransPos);
    if (transBg) {
        transBg->SetLocalScale(scale);
        transBg->SetLocalPosition(m_hpTransPos);
    }
}

void HpBar3D::UpdateHpAnger(float hpValue, float angerValue, bool immediately) {
    UpdateHp(hpValue);
    UpdateAnger(angerValue, immediately);
}

void HpBar3D::UpdateHp(float hpValue) {
    if (!m_transHp || !m_spriteHp)
        return;
    const float width = m_maxHpValue * hpValue;
    m_hpValue = {width, m_hpValue.y};
    m_spriteHp->size = m_hpValue;
    // The sprite shrinks around its centre, so the node moves left by half of the lost width,
    // scaled. At half of a 0.9 bar with scale 0.75 the shift is 0.75 * 0.45 * -0.5 = -0.16875.
    m_transHp->SetLocalPosition(
        {m_hpScaleX * (m_maxHpValue - width) * -0.5f, m_hpTransPos.y, m_hpTransPos.z});
}

void HpBar3D::UpdateAnger(float angerValue, bool immediately) {
    if (!m_spriteAnger)
        return;
    m_angerCurVal = m_angerTargetVal;
    m_angerTargetVal.x = m_maxAngerValue * angerValue;
    if (immediately) {
        m_angerCurVal.x = m_angerTargetVal.x;
        UpdateAngerSprite();
    }
}

void HpBar3D::UpdateAngerSprite() {
    if (!m_spriteAnger || !m_transAnger)
        return;
    m_spriteAnger->size = m_angerCurVal;
    // The same left-end shift as in UpdateHp, with the node's own scale: 0.3 shown of 1.2 at scale
    // 0.5 gives x = -0.225.
    m_transAnger->SetLocalPosition(
        {(m_maxAngerValue - m_angerCurVal.x) * -0.5f * m_transAnger->LocalScale().x, m_angerTransPos.y,
         m_angerTransPos.z});
}

void HpBar3D::OnLateUpdate() {
    // The exact comparison works because the snap below copies the target itself.
    if (m_angerCurVal.x == m_angerTargetVal.x || !m_spriteAnger)
        return;
    // The glide counts frames, not seconds: a gap of 1 becomes 0.95, then 0.9025, and snaps after
    // 59 frames.
    m_angerCurVal.x += (m_angerTargetVal.x - m_angerCurVal.x) * kAngerGlideRate;
    if (std::abs(m_angerTargetVal.x - m_angerCurVal.x) < kAngerSnapGap)
        m_angerCurVal = m_angerTargetVal;
    UpdateAngerSprite();
}

}  // namespace Zorlo
