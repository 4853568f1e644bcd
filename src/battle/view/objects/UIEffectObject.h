/// The view of a logic effect: a particle model from the pool, placed at, bound to or turned like its owner
/// as its effect row says. CreatePureUIEffect plays a free effect that has no logic object at all.
#pragma once

#include <memory>
#include <string>

#include "battle/flow/parts/IBattleClientMgr.h"
#include "battle/view/objects/UIBaseObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo {

class ILEffectObject;

class UIEffectObject final : public UIBaseObject, public IUIEffectObject {
public:
    explicit UIEffectObject(UIHolder& holder);
    ~UIEffectObject() override;

    void InitObject(const std::shared_ptr<ILBaseObject>& obj) override;
    /// The effect row's template path; empty when the logic effect has none.
    std::string GetInitTemplatePath() const override;
    /// Forgets the logic effect, then destroys the view.
    void Destroy() override;

    /// A non-zero `inRotate` turns the model to that yaw in degrees, keeping its other two angles. The
    /// other arguments change nothing.
    void InitOther(int32_t effectId, float size, int32_t inSkillID, int32_t inSkillLevel,
                   int32_t inRotate) override;

    /// Plays effect row `effectId` at `position` (metres), unturned, for its TimeoutMs (-1: until
    /// something else removes it), as a child of `parent` when one is given, keeping its place. Null, and
    /// logged, for an id without a row; null when the pool has no instance. `holder` is not consulted.
    static Handle<Engine::SceneObject> CreatePureUIEffect(UIHolder* holder, int32_t effectId,
                                                          Engine::Vector3 position,
                                                          Handle<Engine::Transform> parent = nullptr);
    /// Turns `transform` so that it faces the main camera, with the world's up kept up.
    static void LookAtCamera(Engine::Transform& transform);

    float GetSpeed() const { return m_speed; }

    // The IUIBaseObject that scripts reach through IUIEffectObject is this view's own.
    bool IsDestroyed() const override { return UIBaseObject::IsDestroyed(); }
    Config::ECUnitType GetUnitType() const override { return UIBaseObject::GetUnitType(); }
    int32_t GetObjectKey() const override { return UIBaseObject::GetObjectKey(); }
    void PlayAnimation(float speed, int32_t stateName, float transitionDuration) override {
        UIBaseObject::PlayAnimation(speed, stateName, transitionDuration);
    }
    void SetTowerAtkLine(IUIBaseObject& scrObj, IUIBaseObject& targetObj) override {
        UIBaseObject::SetTowerAtkLine(scrObj, targetObj);
    }
    void CloseTowerAtkLine() override { UIBaseObject::CloseTowerAtkLine(); }
    void SetModelPart(bool value, IUIBaseObject& scrObj, std::string_view partName) override {
        UIBaseObject::SetModelPart(value, scrObj, partName);
    }

private:
    void InitAttachPosition();

    std::shared_ptr<ILEffectObject> m_shadowEffectObject;
    float m_speed = 1.0f;  ///< The effect's animation speed.
};

}  // namespace Zorlo
