/// The view of a logic bullet that flies: its model, its ground shadow, its trailing effect and, for a lobbed
/// bullet, an arc of its own that the logic frames keep in step.
#pragma once

#include "battle/view/objects/UIFightObject.h"
#include "config/Rows.h"
#include "config/Table.h"

namespace Zorlo {

class ILBulletObject;

class UIBulletObject : public UIFightObject {
public:
    /// How long a model with a "death" part lingers after the bullet, in seconds.
    static constexpr float kDeathLingerSeconds = 2.0f;
    /// How long a trail lingers when its effect row is unknown, in seconds.
    static constexpr float kUnknownTrailSeconds = 0.15f;

    explicit UIBulletObject(UIHolder& holder);
    ~UIBulletObject() override;

    void InitObject(const std::shared_ptr<ILBaseObject>& obj) override;
    /// Returns the shadow at once, the model and the trail after their lingering. Safe to call twice.
    void Destroy() override;
    /// A lobbed bullet is put back on its arc; any other moves as every view does.
    void SetSmoothMove(const EventPtr& evt) override;
    /// The trail of bullet row `bulletId`, a child of the model.
    void CreateTrailingEffect(int32_t bulletId) override;

    const std::shared_ptr<ILBulletObject>& GetBulletObj() const { return m_bulletObj; }
    /// The trail's instance, while it follows the model.
    Handle<Engine::SceneObject> GetTrailingEffect() const { return m_trailingEffectObj; }

protected:
    std::shared_ptr<ILBulletObject> m_bulletObj;

private:
    void OnParabolaMove(const EventPtr& evt);

    Handle<Engine::SceneObject> m_trailingEffectObj;
    Config::RowPtr<Config::CfgEffect> m_cfgSelfEffect;
    bool m_subscribedParabola = false;
};

}  // namespace Zorlo
