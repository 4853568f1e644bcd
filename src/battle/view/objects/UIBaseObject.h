/// The view of one logic object of the displayed battle: one scene object, taken from the unit pool, that
/// mirrors the object's view events (show, turn, place, move, size) and plays its motions through the model
/// controller on it. Every other view derives from it; the logic and the scripts see it as IUIBaseObject.
///
///     auto view = std::make_shared<UIHeroObject>(holder);
///     registry.Add(view);          // by the logic object's key, before the set-up
///     view->InitObject(logicHero);
///
/// A view is owned by the client field's registry. `Destroy` unsubscribes it from every hub and marks it;
/// it is safe to call twice, and what arrives after it is ignored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/parts/IBattleClientMgr.h"
#include "battle/units/objects/LBaseState.h"
#include "battle/units/objects/LObjectType.h"
#include "engine/base/Handle.h"
#include "framework/core/events/ColdEventId.h"
#include "framework/core/events/IEvent.h"
#include "math/XAngle.h"
#include "math/XVector3.h"

namespace Zorlo {

namespace Config {
enum ECUnitType : int;
}
namespace Engine {
class SceneObject;
class Transform;
struct Renderer;
}  // namespace Engine

class GameObjCtrl;
class ILBaseObject;
class ITimerMgr;
class UIGameObjSpeedCtrl;
class UIHolder;
enum class MotionId : int32_t;

class UIBaseObject : public IUIBaseObject, public std::enable_shared_from_this<UIBaseObject> {
public:
    /// The cross-fade into a motion that follows another, in seconds.
    static constexpr float kMotionTransition = 0.066f;
    /// How long a turn toward a point or an angle takes.
    static constexpr int32_t kSmoothTurnMS = 100;
    /// Where a body that has sunk ends, in metres of world height.
    static constexpr float kSunkHeight = -1.5f;

    explicit UIBaseObject(UIHolder& holder);
    /// A view that was never destroyed still leaves its hubs.
    ~UIBaseObject() override;

    UIBaseObject(const UIBaseObject&) = delete;
    UIBaseObject& operator=(const UIBaseObject&) = delete;

    // What the logic and the scripts see.

    int32_t GetObjectKey() const override { return m_objectKey; }
    bool IsDestroyed() const override { return m_bDestroyed; }
    Config::ECUnitType GetUnitType() const override { return m_unitType; }
    /// Towers and chiefs play no animation; neither at once nor through a pause.
    void PlayAnimation(float speed, int32_t stateNameHash, float transitionDuration) override;
    /// Nothing here: tower views draw the line.
    void SetTowerAtkLine(IUIBaseObject& scrObj, IUIBaseObject& targetObj) override;
    void CloseTowerAtkLine() override;
    /// Nothing here: hero views toggle their parts.
    void SetModelPart(bool value, IUIBaseObject& scrObj, std::string_view partName) override;

    /// The mirrored logic object; null after Destroy.
    const std::shared_ptr<ILBaseObject>& GetShadowObject() const { return m_shadowObject; }
    Handle<Engine::SceneObject> sceneObject() const { return m_sceneObject; }
    void SetSceneObject(Handle<Engine::SceneObject> sceneObject) { m_sceneObject = sceneObject; }
    /// The last logic position that the view was told, in centimetres.
    XVector3 GetPosition() const { return m_position; }
    LBattleSide GetBattleSide() const { return m_battleSide; }
    LObjectType GetObjectType() const { return m_objectType; }
    /// A 2D model's sprite is drawn at that sorting order; a 3D model is left alone. Nothing once destroyed.
    virtual void SetLayer(int32_t layer);

    // Its own life.

    /// Subscribes to the object's hub, copies its identity and placement, and takes and equips the scene
    /// object. The registry has already listed the view under the object's key.
    virtual void InitObject(const std::shared_ptr<ILBaseObject>& logicObject);
    /// The path that the unit pool gets with the template name; empty here.
    virtual std::string GetInitTemplatePath() const;
    virtual void ShowSkin(bool bVisible);
    virtual void ShowHpMp(bool bVisible);
    /// A logic frame's step of the view.
    virtual void OnRun(int32_t deltaTimeMS);
    /// Unsubscribes, marks the view and hands the scene object back to the pool, after the death and sinking
    /// times for units. A view whose death motion has started keeps its scene object for the sinking.
    virtual void Destroy();
    /// The node's layer, and with `changeChild` its whole subtree's.
    virtual void SetLayer(Handle<Engine::Transform> node, int32_t layer, bool changeChild);
    /// Moves the model from one point to another over the event's milliseconds.
    virtual void SetSmoothMove(const EventPtr& evt);
    virtual void Pause();
    virtual void Resume();
    /// One line for logs: class, side, unit type, unit id, template and key.
    virtual std::string ToString() const;

    /// The model plays the motion that fits the base state; a death motion starts the sinking.
    void ChangeMotion(float speed, MotionId motionId);
    void PlayAnimation(float speed, int32_t stateNameHash, float transitionDuration, bool bPlayImdiately,
                       bool ignorePause);
    bool CheckCompleteAniamtion(int32_t stateNameHash) const;
    /// The model controller applies its own speed again, times the replay factor, and 0 while paused.
    void UpdateAnimationSpeed();
    /// The model controller's own speed: 0 stops, 1 plays. Nothing once destroyed.
    void UpdateAnimationSpeed(float speed);
    XAngle GetXAngle() const;
    bool Is3DModel() const { return m_b3DModel; }
    Handle<Engine::Transform> GetSceneNode() const { return m_sceneNode; }
    /// Deactivate and activate the scene object.
    void Hide();
    void Show();
    /// Lifts every renderer above the solo's mask, remembering its order.
    void SetSoloSortingOrder();
    /// Gives the remembered orders back. Nothing once destroyed.
    void ResetSortingOrder();
    bool IsPlayingDieAnimation() const { return m_bPlayingDieAnimation; }
    UIHolder& Holder() const { return m_holder; }

protected:
    // The handlers of the object's hub.

    void ShowHpMp(const EventPtr& evt);
    void ShowSkin(const EventPtr& evt);
    void LookAt(const EventPtr& evt);
    void LookTo(const EventPtr& evt);
    void SetPosition(const EventPtr& evt);
    void SetSize(const EventPtr& evt);
    /// The hub's handler of the move; it calls the overridable SetSmoothMove.
    void OnSmoothMove(const EventPtr& evt);
    /// How long a move of so many milliseconds of battle time takes on the screen: a replay is shown at its
    /// speed. The battle itself never asks how fast it is shown.
    int32_t ShownDuration(int32_t battleMS) const;

    /// A pooled instance of the model at the object's position, or an empty stand-in with an error logged.
    Handle<Engine::SceneObject> CreateSceneObject();
    /// Stops the model and, when the unit has a death time, sinks the body after it.
    void PlayDisappearTween(float time);
    /// The clock that a solo allows this view: the lazy one of the view holder, or the solo's own view
    /// clock while it plays in the running solo. Never one of the logic's.
    ITimerMgr* ViewTimerMgr() const;
    /// The log line of ToString under that class name.
    std::string Describe(std::string_view className) const;
    /// Monsters, heroes, chiefs and special soldiers tell the interface where they went.
    bool TellsWhereItGoes() const;
    /// Registers a handler on the mirrored object's own hub, or on the view holder's, and remembers it, so
    /// that Destroy takes it off again.
    void ListenObject(ColdEventId eventId, EventListener listener);
    void ListenHolder(ColdEventId eventId, EventListener listener);
    /// Takes every remembered handler off its hub; a hub that has gone needs nothing.
    void StopListening();

    UIHolder& m_holder;
    Handle<GameObjCtrl> m_objCtrl;
    bool m_bDestroyed = false;
    int32_t m_objectKey = 0;
    LObjectType m_objectType{};
    XVector3 m_position;
    std::string m_templateName;
    LBattleSide m_battleSide = LBattleSide::None;
    LBaseState m_baseState = LBaseState::STATE_NONE;
    LBaseState m_lastState = LBaseState::STATE_NONE;
    Config::ECUnitType m_unitType{};
    bool m_isVisible = true;
    std::shared_ptr<ILBaseObject> m_shadowObject;
    Handle<Engine::SceneObject> m_sceneObject;
    Handle<Engine::Transform> m_sceneNode;
    std::vector<Handle<Engine::Renderer>> m_renderer;
    std::vector<int32_t> m_rendererSortOrder;
    bool m_bPlayingDieAnimation = false;
    bool m_b3DModel = false;
    /// Seconds; the fight view sets them from the unit's row.
    float m_deathAnimTime = 0;
    float m_bodyFlowTime = 0;
    /// Set only by bullet and effect views in a client replay.
    Handle<UIGameObjSpeedCtrl> m_goSpeedCtrl;

private:
    struct Subscription {
        ColdEventId eventId;
        EventListener listener;
        bool onHolder;
    };

    /// The object whose hub the view listens to; it may die before the view.
    std::weak_ptr<ILBaseObject> m_subscribedHub;
    std::vector<Subscription> m_subscriptions;
};

}  // namespace Zorlo
