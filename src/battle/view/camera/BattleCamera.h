/// The camera of the displayed battle. It sits on the camera rig "BattleSceneCamera", takes the scene's
/// main camera (or makes one under the rig), gives it the stage's pose and an opening field of view that
/// widens with the depth of both formations, zooms on a pinch, and adds the mover that plays the opening
/// sweep and then follows the front of side A.
#pragma once

#include <cstdint>

#include "config/Rows.h"
#include "config/Table.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/core/events/IEvent.h"

namespace Zorlo {

namespace Config {
class CfgBattleCameraPara;
enum ECArmyType : int;
}  // namespace Config

class BattleCameraMove;
class IUIHolder;

class BattleCamera final : public Engine::Component {
public:
    /// The deployment row of an army, counted from the row nearest its own side's end.
    enum class EPosZIndex : int32_t { First = 0, Second = 1, Third = 2, Fourth = 3 };

    /// The asset names of the post-processing that the camera carries.
    static constexpr std::string_view kProfileAsset = "MainCameraProfile.asset";
    static constexpr std::string_view kResourcesAsset = "PostProcessResources.asset";

    BattleCamera();

    /// Listens for the battle's set-up (event 170) and for pinches. The client field calls it right after
    /// adding the component; both listeners go when the component is destroyed.
    void Init();

    Handle<Engine::Camera> GetMainCamera() const { return m_camera; }
    /// The same camera as GetMainCamera: the battle draws everything through one.
    Handle<Engine::Camera> GetMapCamera() const { return m_camera; }
    /// Makes an orthographic camera of the world layer on an object of its own, "MapCamera", and keeps it;
    /// the battle's own set-up does not use it.
    void InitMapCamera();

    /// The mover's, once there is one.
    void Pause();
    void Resume();
    void OnBattleEnd();

    /// How much an army in that row adds to the depth of the formations.
    static int32_t CalcuScore(Config::ECArmyType armyType, EPosZIndex indexNum);

    /// None until event 170 has come.
    Handle<BattleCameraMove> CameraMove() const { return m_cameraMoveCom; }
    /// The vertical field of view, in degrees.
    float TargetZoom() const { return m_targetZoom; }
    float ZoomMin() const { return m_zoomMin; }
    float ZoomMax() const { return m_zoomMax; }
    /// Set only by InitMapCamera.
    Handle<Engine::Camera> MapCameraOfItsOwn() const { return m_mapCamera; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void AddPostProcessing(Engine::Camera& camera);
    void OnEmBattleInited(const EventPtr& evt);
    void OnTouchScrollWheel(const EventPtr& evt);
    void InitCameraView();
    void InitCameraMoveComponent();

    IUIHolder* m_holder;
    Handle<Engine::Camera> m_camera;
    Handle<Engine::Camera> m_mapCamera;
    Handle<BattleCameraMove> m_cameraMoveCom;
    Config::RowPtr<Config::CfgBattleCameraPara> m_cameraPara;
    Engine::Vector3 m_mainCameraPos{0};
    Engine::Vector3 m_cameraViewAngle{0};
    float m_zoomMin = 0;
    float m_zoomMax = 0;
    float m_targetZoom = 0;
    bool m_canScroll = false;
    bool m_hasZoomBounds = false;  ///< Set with the opening field of view.
    bool m_bListening = false;
};

}  // namespace Zorlo
