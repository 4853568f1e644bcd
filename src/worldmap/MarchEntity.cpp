/*
 * Walks one army along a straight line and keeps the line, the flag, the remaining time and the
 * draw order in step with it. ReSetData turns the march's value into end points, elapsed time and
 * speed; Create takes a pooled object, and LogicInit finds its parts and dresses them. After that
 * Update advances the distance and places the line, and OnLateUpdate moves the runner to the
 * result. DoRefresh repeats the calculation for a new value on the same object. The highlighted
 * march and the free draw orders are shared by all entities, so selecting or destroying one can
 * affect another.
 */
#include "worldmap/MarchEntity.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/pools/SceneObjectPoolRegistry.h"
#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateHash.h"
#include "engine/base/ProcessWide.h"
#include "engine/graphics/Renderers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "worldmap/Direction.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchTimeHud.h"
#include "worldmap/SelectionMgr.h"
#include "worldmap/UVMoveTile.h"

namespace Zorlo {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr Engine::Vector3 kFlipScale{-1, 1, 1};

/// What all marches share: the highlighted one and the draw orders.
struct SharedOrders {
    // Not owned. OnSelect sets it, and both Destroy and the destructor clear it, so that it does
    // not outlive the march it points to.
    MarchEntity* highEntity = nullptr;
    // The last order handed out. The constructor adds the step before it takes the value, so the
    // first march gets 1004.
    int32_t curOrder = MarchEntity::kFirstOrder;
    /// Orders given back by marches that ended, the latest first.
    std::vector<int32_t> released;
};

SharedOrders& Shared() { return ProcessWide<SharedOrders>(); }

int32_t NowSeconds() { return XInterface::GameEngine().GetServerTimeNow(); }

// A missing node gives an empty handle, so a part that the template lacks is skipped by the null
// tests wherever it is used.
template <class T>
Handle<T> ComponentAt(const Handle<Engine::Transform>& node) {
    return node ? node->Owner().GetComponent<T>() : Handle<T>();
}

void SetOrderOf(const Handle<Engine::SpriteRenderer>& renderer, int32_t order) {
    if (Engine::SpriteRenderer* target = renderer.Get())
        target->sortingOrder = order;
}

void FaceCamera(const Handle<Engine::SpriteRenderer>& renderer) {
    if (Engine::SpriteRenderer* target = renderer.Get())
        target->GetTransform().SetRotation(MapUtil::LookRotation);
}

std::string_view HighlightKey(Config::ECRelationShip relation) {
    switch (relation) {
        case Config::Master: return "purple_army_select";
        case Config::Ally: return "blue_army_select";
        case Config::Self: return "green_army_select";
        default: return "red_army_select";
    }
}

}  // namespace

MarchEntity::MarchEntity(const MarchValueObject& value, MarchLineUiHideFlag hideFlag)
    : m_value(value),
      m_marchId(value.marchId),
      m_beginTime(value.BeginTime),
      m_endTime(value.EndTime),
      m_hideFlag(hideFlag) {
    SharedOrders& shared = Shared();
    // Orders given back are used up first, because each fresh one brings the counter 4 nearer to
    // s_maxOrder.
    if (!shared.released.empty()) {
        m_order = shared.released.back();
        shared.released.pop_back();
    } else {
        shared.curOrder += kOrderStep;
        m_order = shared.curOrder;
    }
    ReSetData();
}

// The owner destroys an entity before it lets go of it.
MarchEntity::~MarchEntity() {
    if (Shared().highEntity == this)
        Shared().highEntity = nullptr;
}

MarchEntity* MarchEntity::HighEntity() { return Shared().highEntity; }

// A recalled army turned back at CancelTime and walks the whole line from To back to From; it arrives as
// long after CancelTime as it had walked before it.
void MarchEntity::ReSetData() {
    const int32_t now = NowSeconds();
    switch (m_value.Act) {
        case MarchValueObject::kActGo:
            m_worldFrom = MapUtil::TileToWorldPosRef(m_value.From);
            m_worldTo = MapUtil::TileToWorldPosRef(m_value.To);
            m_totalTime = m_value.EndTime - m_value.BeginTime;
            m_elapseTime = now - m_value.BeginTime;
            break;
        case MarchValueObject::kActReturn:
            // The value keeps From and To as they were on the way out, so the ends are swapped
            // here for the way back.
            m_worldFrom = MapUtil::TileToWorldPosRef(m_value.To);
            m_worldTo = MapUtil::TileToWorldPosRef(m_value.From);
            m_totalTime = m_value.EndTime - m_value.BeginTime;
            m_elapseTime = now - m_value.BeginTime;
            break;
        case MarchValueObject::kActRecall:
            m_worldFrom = MapUtil::TileToWorldPosRef(m_value.To);
            m_worldTo = MapUtil::TileToWorldPosRef(m_value.From);
            m_totalTime = m_value.EndTime - m_value.BeginTime;
            // With begin 100, end 200 and cancel 130, the army had walked 30 of 100 seconds. At
            // 130 this gives 130 + 200 - 260 = 70, which leaves 30 seconds to walk, and the end
            // below becomes 260 - 100 = 160.
            m_elapseTime = now + m_value.EndTime - 2 * m_value.CancelTime;
            m_endTime = 2 * m_value.CancelTime - m_value.BeginTime;
            break;
        // Any other act keeps the ends and times from before; CanMove refuses it, so Update does
        // not step it.
        default: break;
    }
    // Read together with m_elapseTime: Update adds the milliseconds passed since this moment to
    // the seconds that had elapsed by then.
    m_msNow = XInterface::RuntimeMS();
    m_totalDis = glm::distance(m_worldFrom, m_worldTo);
    // A march of 30 units in 60 seconds gets speed 0.5 and, 20 seconds in, starts at distance 10.
    // Without a positive total time the speed is 0 and nothing is divided.
    m_speed = m_totalTime > 0 ? m_totalDis / static_cast<float>(m_totalTime) : 0;
    m_curDis = m_speed * static_cast<float>(m_elapseTime);
}

bool MarchEntity::CanMove() const {
    // A range test, so it matches the acts that ReSetData handles only while their numbers are
    // consecutive, from go up to recall.
    const bool knownAct =
        m_value.Act >= MarchValueObject::kActGo && m_value.Act <= MarchValueObject::kActRecall;
    return knownAct && m_totalTime > 0 && m_cacheGo;
}

// A second call keeps the scene object already held and only sets it up again.
void MarchEntity::Create() {
    if (!m_cacheGo) {
        m_cacheGo = SceneObjectPoolRegistry::TakeObjInstance(kTemplate);
        if (!m_cacheGo)
            return;
    }
    LogicInit();
}

void MarchEntity::LogicInit() {
    Engine::SceneObject& go = *m_cacheGo;
    m_cacheTran = go.GetTransform();
    go.GetTransform().SetParent(MapMgr::instance().MarchLineRoot(), Engine::Transform::Keep::LocalPlacement);
    go.SetName(m_marchId.ToString());
    go.SetActive(true);
    m_run = go.GetTransform().Find("run");
    m_clickBox = ComponentAt<Engine::BoxCollider>(m_run);
    m_line = go.GetTransform().Find("MarchLine");
    m_marchLine = ComponentAt<UVMoveTile>(m_line);
    // An earlier march may have left the box switched off through its hide flag. ResetDisplay, at
    // the end, applies the flag of this march.
    if (Engine::BoxCollider* box = m_clickBox.Get())
        box->SetEnabled(true);
    m_destFlag = ComponentAt<Engine::SpriteRenderer>(go.GetTransform().Find("flag"));
    const Handle<Engine::Transform> army = go.GetTransform().Find("run/army");
    m_armyAni = ComponentAt<Engine::Animator>(army);
    m_armySr = ComponentAt<Engine::SpriteRenderer>(army);
    m_hl = ComponentAt<Engine::SpriteRenderer>(go.GetTransform().Find("run/hl"));
    m_hud.reset();
    if (const Handle<Engine::Transform> hud = go.GetTransform().Find("run/MarchTimeHud")) {
        m_hud = std::make_unique<MarchTimeHud>(*hud);
        hud->SetRotation(MapUtil::LookRotation);
        // The rotation comes first because Up() follows it, and the position goes back to zero so
        // that setting up the same object again does not add the rise twice.
        hud->SetLocalPosition(Engine::Vector3(0));
        hud->SetPosition(hud->Position() + hud->Up() * kHudRise);
    }
    FaceCamera(m_destFlag);
    FaceCamera(m_armySr);
    FaceCamera(m_hl);
    if (m_hl)
        m_hl->Owner().SetActive(m_isHigh);
    // Has to follow the lookups above, since SetOrder reaches only the parts already found. A
    // march highlighted before it had a scene object gets the top order here.
    SetOrder(m_isHigh ? s_maxOrder : m_order);
    ResetDisplay();
}

bool MarchEntity::Update(float dt) {
    m_lastDt = dt;
    // Stands before the early return, so the shown time keeps counting down even for a march that
    // does not move.
    SetActTime();
    // lms1 keeps the clock reading of the step before, which GmTest uses; lms2 is the reading of
    // this step.
    lms1 = lms2;
    lms2 = XInterface::RuntimeMS();
    // The distance test also stops a march whose two ends coincide, and so keeps the division by
    // m_totalDis below from dividing by zero.
    if (m_isDestroyed || !CanMove() || m_curDis >= m_totalDis)
        return false;

    m_curDis += m_speed * dt;
    // A frame's time step is capped, so after a long frame (a hitch, or the application in the background)
    // the steps add up to less than the time that passed: the runner is never behind the clock.
    const float byClock =
        m_speed * (static_cast<float>(m_elapseTime) + static_cast<float>(lms2 - m_msNow) / 1000.0f);
    // With speed 0.5, 20 seconds elapsed at the reset and 3000 ms since, byClock is 11.5; a
    // distance of 10.2 from the steps is raised to that. Taking the larger also keeps the runner
    // from slipping back when the steps are ahead.
    m_curDis = std::max(m_curDis, byClock);
    const float rate = m_curDis / m_totalDis;
    // The step that reaches the end can overshoot, so the place is clamped to the line. That step
    // still returns true, and the next one returns false.
    m_runnerPos = m_worldFrom + (m_worldTo - m_worldFrom) * std::clamp(rate, 0.0f, 1.0f);
    PlaceLine(rate);
    TurnArmy();
    return true;
}

// Only the piece of the line that the view shows is drawn, and the progress is measured on that piece.
void MarchEntity::PlaceLine(float rate) {
    Engine::Transform* line = m_line.Get();
    if (!line)
        return;
    Engine::Vector3 rp0{0};
    Engine::Vector3 rp1{0};
    float rRate = rate;
    const XVector2 center = MapMgr::instance().GetCameraCenterLogic();
    if (MapUtil::OptimizeMarchLine(center, m_worldFrom, m_worldTo, rate, rp0, rp1, rRate)) {
        line->SetPosition((rp0 + rp1) * 0.5f);
        line->SetLocalScale({glm::distance(rp0, rp1), kLineWidth, 1});
    } else {
        // With no part in view the line gets its full length again, and the rate is that of the
        // whole way.
        rRate = rate;
        line->SetPosition((m_worldFrom + m_worldTo) * 0.5f);
        line->SetLocalScale({glm::distance(m_worldFrom, m_worldTo), kLineWidth, 1});
    }
    if (UVMoveTile* tile = m_marchLine.Get())
        tile->SetRate(rRate);
}

void MarchEntity::TurnArmy() {
    const Engine::Vector3 way = m_worldTo - m_worldFrom;
    const DirectionEight direction = Direction::CalcDirection({way.x, way.z});
    // The plain scale is written as well, because a refresh can turn the march round and a flip
    // from before would otherwise stay.
    if (Engine::SpriteRenderer* sprite = m_armySr.Get())
        sprite->GetTransform().SetLocalScale(Direction::IsFlipX(direction) ? kFlipScale : Engine::Vector3(1));
    Engine::Animator* animator = m_armyAni.Get();
    if (!animator)
        return;
    const int32_t playing = animator->GetCurrentStateInfo(0).shortNameHash;
    const int32_t wanted = Engine::StateHash(Direction::GetAnimationName(direction));
    // Play is asked for only on a change, not each frame. A hash of 0 or a state that the animator
    // lacks leaves the animation as it is.
    if (playing != 0 && playing != wanted && animator->HasState(0, wanted))
        animator->Play(wanted);
}

// m_runnerPos is the origin until an Update has moved the march, so that step has to come first.
void MarchEntity::OnLateUpdate() {
    if (Engine::Transform* run = m_run.Get())
        run->SetPosition(m_runnerPos);
}

void MarchEntity::DoRefresh(const MarchValueObject& value) {
    m_value = value;
    m_marchId = value.marchId;
    m_beginTime = value.BeginTime;
    // Set before ReSetData, which replaces it for a recalled march; the other way round the shown
    // time would count down to the wrong end.
    m_endTime = value.EndTime;
    ReSetData();
    OnRefresh();
}

void MarchEntity::OnRefresh() {
    // Without a scene object there is nothing to dress; a later Create shows the new value through
    // LogicInit.
    if (m_cacheGo)
        ResetDisplay();
}

void MarchEntity::ResetDisplay() {
    SetMarchLineOnce();
    SetMarchFlag();
    SetActTime();
    UpdateUiByFlag();
}

void MarchEntity::SetMarchLineOnce() {
    if (UVMoveTile* tile = m_marchLine.Get())
        tile->SetType(m_value.Relation);
    // A relation without an entry in the configuration keeps the line's rotation, the time's
    // colour and the highlight sprite as they were.
    if (!Config::PBData::MapRelationDic().TryGetValue(m_value.Relation))
        return;
    // The quad's length (local x) runs along the ground from start to end, its width across it.
    if (Engine::Transform* line = m_line.Get()) {
        const float dx = m_worldTo.x - m_worldFrom.x;
        const float dz = m_worldTo.z - m_worldFrom.z;
        // The arctangent covers only -90 to 90 degrees, so a line toward smaller x gets half a
        // turn more: dx -1 and dz 1 give -45 and then 135. With dx 0 the quotient is infinite and
        // gives 90 or -90; only 0 / 0 needs its own case.
        float angle = dx == 0 && dz == 0 ? 0 : std::atan(dz / dx) * kDegreesPerRadian;
        if (dx < 0)
            angle += 180;
        line->SetRotation(Engine::FromEulerDegrees({90, 0, angle}));
    }
    if (m_hud)
        m_hud->SetColor(m_value.Relation);
    if (Engine::SpriteRenderer* hl = m_hl.Get())
        hl->sprite = MapResMgr::instance().GetSpriteByKey(HighlightKey(m_value.Relation));
}

// The flag stands where the army is heading now, so on a return or a recall it marks the From
// cell.
void MarchEntity::SetMarchFlag() {
    if (Engine::SpriteRenderer* flag = m_destFlag.Get())
        flag->GetTransform().SetPosition(m_worldTo);
}

void MarchEntity::SetActTime() {
    if (m_hud)
        m_hud->SetTime(std::max(0, m_endTime - NowSeconds()));
}

// Any flag but None hides the runner with all its children and stops clicks on it; the line and
// the destination flag stay visible.
void MarchEntity::UpdateUiByFlag() {
    const bool shown = m_hideFlag == MarchLineUiHideFlag::None;
    if (Engine::Transform* run = m_run.Get())
        run->Owner().SetActive(shown);
    if (Engine::BoxCollider* box = m_clickBox.Get())
        box->SetEnabled(shown);
}

void MarchEntity::ChangeFlag(MarchLineUiHideFlag hideFlag) {
    m_hideFlag = hideFlag;
    UpdateUiByFlag();
}

// The highlight lies one order below the army and the time. m_order is left alone, so that
// BackOrder can restore it.
void MarchEntity::SetOrder(int32_t order) {
    SetOrderOf(m_hl, order);
    SetOrderOf(m_armySr, order + 1);
    if (m_hud)
        m_hud->SetOrder(order + 1);
}

void MarchEntity::HighOrder() {
    if (m_isHigh)
        return;
    m_isHigh = true;
    SetOrder(s_maxOrder);
}

void MarchEntity::BackOrder() {
    if (!m_isHigh)
        return;
    m_isHigh = false;
    SetOrder(m_order);
}

void MarchEntity::OnSelect(bool select) {
    if (Engine::SpriteRenderer* hl = m_hl.Get())
        hl->Owner().SetActive(select);
    MarchEntity*& high = Shared().highEntity;
    if (!select) {
        BackOrder();
        if (high == this)
            high = nullptr;
        return;
    }
    if (high == this)
        return;
    // The march highlighted before gets only its draw order back here; its highlight sprite goes
    // off in its own OnSelect(false).
    if (high && high->m_isHigh)
        high->BackOrder();
    high = this;
    HighOrder();
}

void MarchEntity::Destroy() {
    // A second call must do nothing, or the same order would be released twice and two later
    // marches would share it.
    if (m_isDestroyed)
        return;
    if (m_isHigh)
        SelectionMgr::QuitCurrentLookAtMarch();
    else
        Shared().released.push_back(m_order);
    if (Shared().highEntity == this)
        Shared().highEntity = nullptr;
    if (m_cacheGo)
        SceneObjectPoolRegistry::Destroy(m_cacheGo);
    m_hud.reset();
    // The handles are emptied because the pool can lend the same object to another march, which a
    // handle left here would still move.
    m_cacheGo = {};
    m_cacheTran = {};
    m_run = {};
    m_clickBox = {};
    m_line = {};
    m_destFlag = {};
    m_armyAni = {};
    m_armySr = {};
    m_hl = {};
    m_marchLine = {};
    m_isDestroyed = true;
}

bool MarchEntity::StaysOnRemove() const { return m_value.Relation == Config::Self; }

bool MarchEntity::DestroyByRemove() {
    if (StaysOnRemove())
        return false;
    Destroy();
    return true;
}

std::string MarchEntity::GmTest() const {
    const int64_t now = XInterface::RuntimeMS();
    // Both rates measure the same progress: 20 seconds elapsed at the reset and 3000 ms since, of
    // 60 seconds, give 23000 / 60000, about 0.383, as does distance 11.5 of 30.
    const double rateByTime = static_cast<double>(now + int64_t{m_elapseTime} * 1000 - m_msNow) /
                              (static_cast<double>(m_totalTime) * 1000);
    const double rateByDis = static_cast<double>(m_curDis / m_totalDis);
    return fmt::format("abs:{}\nrateByTime:{}\nrateByDis:{}\nTime.delta:{}\ntime.ms:{}",
                       std::abs(rateByTime - rateByDis), rateByTime, rateByDis, Engine::Time::DeltaSeconds(),
                       now - lms1);
}

}  // namespace Zorlo
