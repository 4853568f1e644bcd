/// One march on the world map: its line from start to destination, the runner that walks it (an animated
/// army, a highlight and the remaining time), and the destination flag. The runner's place comes from the
/// server's times, so a march shown late starts where the army already is.
///
/// The map manager owns every entity, steps it each frame and destroys it when it ends. A march uses four
/// consecutive draw orders of its own; a highlighted one draws above all others. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Transform.h"
#include "worldmap/MarchId.h"

namespace Zorlo {

namespace Engine {
class Animator;
class BoxCollider;
class SceneObject;
struct SpriteRenderer;
}  // namespace Engine

class MarchTimeHud;
class UVMoveTile;

class MarchEntity {
public:
    /// The template of a march's scene object, from the shared pool.
    static constexpr std::string_view kTemplate = "March.template";
    static constexpr int32_t kFirstOrder = 1000;
    static constexpr int32_t kOrderStep = 4;
    /// The highlighted march's order, above every other.
    static constexpr int32_t s_maxOrder = 5000;
    static constexpr float kLineWidth = 0.18f;
    /// How far above the army the time shows, toward the top of the screen.
    static constexpr float kHudRise = 1.11f;

    /// Sets the motion up and takes a draw order; Create makes the scene object.
    MarchEntity(const MarchValueObject& value, MarchLineUiHideFlag hideFlag);
    MarchEntity(const MarchEntity&) = delete;
    MarchEntity& operator=(const MarchEntity&) = delete;
    ~MarchEntity();

    /// Takes the scene object from the pool and shows the march; nothing more when the pool has none.
    void Create();
    /// False once the march has arrived, is destroyed, or cannot move: no scene object, an act other than
    /// go, return and recall, or no time to walk in.
    bool Update(float dt);
    /// Puts the runner where the step left it.
    void OnLateUpdate();
    void DoRefresh(const MarchValueObject& value);
    /// Final: the scene object goes back to the pool.
    void Destroy();
    /// The player's own marches stay (false); any other is destroyed (true).
    bool DestroyByRemove();
    /// Whether a list that no longer holds the march leaves it on the map: the player's own do.
    bool StaysOnRemove() const;
    void ChangeFlag(MarchLineUiHideFlag hideFlag);

    void OnSelect(bool select);
    void HighOrder();
    void BackOrder();
    void SetOrder(int32_t order);
    void ResetDisplay();
    void OnRefresh();
    void UpdateUiByFlag();
    void SetActTime();

    /// The runner's transform; empty without a scene object.
    Handle<Engine::Transform> RunnerTf() const { return m_run; }
    Engine::Vector3 RunnerPos() const { return m_runnerPos; }
    const MarchValueObject& Value() const { return m_value; }
    const MarchId& Id() const { return m_marchId; }
    MarchLineUiHideFlag HideFlag() const { return m_hideFlag; }
    int32_t Order() const { return m_order; }
    bool IsHigh() const { return m_isHigh; }
    bool IsDestroyed() const { return m_isDestroyed; }
    Handle<Engine::SceneObject> SceneObject() const { return m_cacheGo; }

    std::string ToString() const { return m_marchId.ToString(); }
    /// How far the runner's place by time and by distance have drifted apart, for developers.
    std::string GmTest() const;

    /// The highlighted march, or null.
    static MarchEntity* HighEntity();

private:
    void ReSetData();
    void LogicInit();
    void SetMarchLineOnce();
    void SetMarchFlag();
    void PlaceLine(float rate);
    void TurnArmy();
    bool CanMove() const;

    int32_t m_order = 0;
    bool m_isHigh = false;
    MarchValueObject m_value;
    MarchId m_marchId;
    int32_t m_beginTime = 0;
    int32_t m_endTime = 0;
    Engine::Vector3 m_worldFrom{0};
    Engine::Vector3 m_worldTo{0};
    int32_t m_elapseTime = 0;
    int32_t m_totalTime = 0;
    float m_curDis = 0;
    float m_totalDis = 0;
    float m_speed = 0;
    Engine::Vector3 m_runnerPos{0};

    Handle<Engine::SceneObject> m_cacheGo;
    Handle<Engine::Transform> m_cacheTran;
    Handle<Engine::Transform> m_run;
    Handle<Engine::BoxCollider> m_clickBox;
    Handle<Engine::Transform> m_line;
    Handle<Engine::SpriteRenderer> m_destFlag;
    Handle<Engine::Animator> m_armyAni;
    Handle<Engine::SpriteRenderer> m_armySr;
    Handle<Engine::SpriteRenderer> m_hl;
    std::unique_ptr<MarchTimeHud> m_hud;
    Handle<UVMoveTile> m_marchLine;

    MarchLineUiHideFlag m_hideFlag = MarchLineUiHideFlag::None;
    bool m_isDestroyed = false;
    int64_t m_msNow = 0;
    int64_t lms1 = 0;
    int64_t lms2 = 0;
    float m_lastDt = 0;
};

}  // namespace Zorlo
