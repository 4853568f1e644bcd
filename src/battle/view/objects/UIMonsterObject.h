/// The view of a logic monster object: monsters, towers, camps and the other units that the logic makes as
/// monsters. It colours the body by team, hides enemies that turn invisible, plays the birth effect, and
/// gives towers their collider, their ruin and the camera's shake.
#pragma once

#include <map>
#include <string>

#include "battle/view/objects/UIFightObject.h"
#include "engine/graphics/Color.h"

namespace Zorlo {

namespace Engine {
struct Material;
}

class UIMonsterObject final : public UIFightObject {
public:
    /// Team colours: [0] for the local player's side, [1] for the other.
    static const Engine::Color m_TeamColor[2];
    /// The shader colour that carries the team colour.
    static constexpr std::string_view kTeamColorName = "_TeamColor";
    /// The alpha of an own-side unit that the enemy cannot see.
    static constexpr float kHiddenAlpha = 0.5f;
    /// Where an enemy's hidden body goes, in its model's space.
    static constexpr float kHiddenPlace = -1000.0f;
    /// A temporary hit effect is returned after this long, in seconds.
    static constexpr float kHitEffectSeconds = 2.0f;

    explicit UIMonsterObject(UIHolder& holder);
    ~UIMonsterObject() override;

    void InitObject(const std::shared_ptr<ILBaseObject>& obj) override;
    void SetTowerAtkLine(IUIBaseObject& scrObj, IUIBaseObject& targetObj) override;
    void CloseTowerAtkLine() override;
    /// An own-side unit turns half-transparent, an enemy's body goes out of sight; towers stay as they are.
    void ShowSkin(bool bVisible) override;
    void Destroy() override;
    /// Hides the model.
    void DestroyView() override;
    /// A monster or a camp shows its bar only once it is hurt.
    bool CheckIsShowHpMp(bool bVisible) override;
    void UpdateHpIsShowHpBar() override;
    void PlayBehurtEffect(const std::string& name) override;
    void DoDeath(bool bShowEffect) override;
    std::string GetCommonBrithEffectName() const override;

    /// The body, the model's part "skin"; absent for a model without parts.
    Handle<Engine::SceneObject> GetSkin() const { return m_smr; }

    /// The team-coloured copies of source materials, shared by every monster view of the process: [0] for
    /// the local player's side, [1] for the other.
    static std::map<Engine::ObjectId, Handle<Engine::Material>>& TeamMaterials(int32_t index);

private:
    void OnOpenTowerLine(const EventPtr& evt);
    void OnCloseTowerLine(const EventPtr& evt);
    void SetTeamColor();
    void SetSelfVisibleShader(bool visible);
    bool IsRoleSide() const;

    Handle<Engine::SceneObject> m_smr;
    /// true: the body's own material; false: its half-transparent copy.
    std::map<bool, Handle<Engine::Material>> m_visibleMaterial;
};

}  // namespace Zorlo
