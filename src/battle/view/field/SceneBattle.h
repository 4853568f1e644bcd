/// The scene script of the battle scene, a class of the fixed layer that the scene manager makes by the
/// scene table's name. Behind the loading window it queues every asset that the displayed battle will draw,
/// fills the unit pool as each side's armies are deployed, and once loading is over it sets up the battle
/// camera and announces that the deployment view may start. Leaving the scene empties the pool.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "framework/core/events/IEvent.h"
#include "framework/scene/SceneBase.h"

namespace Zorlo {

namespace Config {
class CfgSkill;
class CfgUnit;
enum ECUnitType : int;
}  // namespace Config

struct HeroInfo;
class IUIHolder;
class UIHolder;

class SceneBattle final : public SceneBase {
public:
    /// The scene table's class name of the battle scene's script.
    static constexpr std::string_view kScriptName = "SceneBattle";

    /// Listens for the end of loading and for the deployed armies of the displayed battle.
    SceneBattle();
    ~SceneBattle() override;

    void OnInitData() override;
    /// Keeps the screen awake and goes back to the full frame rate.
    void OnInstanceResource() override;
    /// Stops listening and empties the unit pool. Leaving the scene runs it, and so does a logout.
    void OnDestroy() override;
    void OnLogout() override;
    void Hide() override {}
    void Show() override {}

    /// Event 10: the player's own skills are pooled, the camera and the mask set up, and event 170 sent.
    void OnAllLoading(const EventPtr& evt);
    /// Event 160: the record's data is the armies of one side, its first parameter that side.
    void LoadArmyList(const EventPtr& evt);

    /// The asset keys queued so far; emptied at the end of a complete OnInitData.
    const std::vector<std::string>& AllPreLoadObj() const { return m_allPreLoadObj; }
    const std::string& FlyTextResName() const { return m_flyTextResName; }
    const std::string& ASideHpResName() const { return m_aSideHpResName; }
    const std::string& BSideHpResName() const { return m_bSideHpResName; }

private:
    void QueueBattleAssets();
    void PreLoadSceneObjRes(const std::string& name, Config::ECUnitType type, LBattleSide side);
    void PreLoadSkillRes(const Config::CfgSkill* skill);
    void PreLoadHeroRes(const HeroInfo& hero, LBattleSide side);
    void PreLoadEffectRes(int32_t effectId);
    void PreLoadBulletRes(int32_t bulletId);
    void PreLoadBuffRes(int32_t buffId);
    void AddSoundToLoaderDic(int32_t soundId);

    void LoadSceneObject(const std::string& name, Config::ECUnitType type, LBattleSide side, int32_t count);
    void LoadEffectObj(int32_t effectId, LBattleSide side, int32_t count);
    void LoadBulletObj(int32_t bulletId, LBattleSide side, int32_t count);
    void LoadBuffObj(int32_t buffId, int32_t count);
    void LoadUnitSkill(const HeroInfo* hero, const Config::CfgUnit& unit, Config::ECUnitType kind,
                       LBattleSide side, int32_t count);
    void LoadPlayerSkill();
    void OnInitBattleCamera();

    UIHolder& m_holder;
    /// The scene may be dropped after its battle, at the program's end.
    std::weak_ptr<IUIHolder> m_holderLife;
    std::vector<std::string> m_allPreLoadObj;
    std::string m_flyTextResName;
    std::string m_aSideHpResName;
    std::string m_bSideHpResName;
    bool m_bListening = false;
};

}  // namespace Zorlo
