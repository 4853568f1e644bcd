/// The view of a hero: a fight view that starts at the unit's scale and direction, shows and hides its
/// "skin" node, comes back on a rebirth, removes itself when it dies (with the death effect), toggles named
/// model parts for scripts, plays a hit effect, and gives the hot-update layer a chance with a cool-down
/// for playing a skill animation.
#pragma once

#include "battle/view/objects/UIFightObject.h"

namespace Zorlo {

class UIHeroObject : public UIFightObject {
public:
    /// The least share of the bar for the skill-animation chance.
    static constexpr float kSkillAnimLeastShare = 0.75f;
    /// The chance's cool-down, in seconds.
    static constexpr int32_t kSkillAnimCDSeconds = 60;
    /// Percent thresholds of the chance: outside a stage, and for a hero in one.
    static constexpr int32_t kSkillAnimChance = 60;
    static constexpr int32_t kSkillAnimChanceInStage = 30;
    /// A hidden skin goes this far off, so that its animation goes on.
    static constexpr float kHiddenSkinOffset = -1000;
    /// How long a hit effect lives.
    static constexpr float kHitEffectSeconds = 2;

    explicit UIHeroObject(UIHolder& holder);

    void InitObject(const std::shared_ptr<ILBaseObject>& logicObject) override;
    /// Moves the skin back to its place, or far away, and shows or hides the shadow with it.
    void ShowSkin(bool bVisible) override;
    /// Forgets the skin and the shadow, then the fight view's removal.
    void Destroy() override;
    /// Activates or deactivates the node at `partName` ("a/b/c") under the source view's model.
    void SetModelPart(bool value, IUIBaseObject& scrObj, std::string_view partName) override;
    /// The lose flag: the death effect, and the model goes while the view stays.
    void DestroyView() override;
    /// The bar, shown as the logic object was at the set-up.
    void InitHpBar() override;
    void PlayBehurtEffect(const std::string& hurtEffectName) override;
    /// Tells the interface, hides the bar, plays the death effect and removes the view at once.
    void DoDeath(bool bShowEffect) override;
    std::string GetCommonBrithEffectName() const override;

    /// The row's death effect at the view's logic position; the argument is not used.
    void PlayDeadEffect(XVector3 position);
    /// The birth effect on the skin node; a hero has none.
    void PlayBirthEffect();
    /// Whether the hero may play its skill animation now: enough health, no cool-down, and a presentation
    /// random number below the threshold.
    bool CheckSkillAnimCondition() const;
    /// Starts the cool-down of the chance, on the view's clock.
    void BeginSkillAnimCD();

    bool IsInShowTimeCD() const { return m_isInShowTimeCD; }
    int32_t SkillAnimCondition2() const { return m_skillAnimCondition2; }
    Handle<Engine::SceneObject> Skin() const { return m_smr; }

protected:
    void OnRebirth(const EventPtr& evt);
    void OnShowDeadHeroCountTime(const EventPtr& evt);
    /// A hero of the stage's own kind gets the lower threshold.
    void InitSkillAnimConditions();

    Handle<Engine::SceneObject> m_smr;
    float m_skillAnimCondition1 = kSkillAnimLeastShare;
    bool m_isInShowTimeCD = false;
    int32_t m_cdTime = kSkillAnimCDSeconds;
    int32_t m_skillAnimCondition2 = kSkillAnimChance;
};

}  // namespace Zorlo
