/// The scene script of the world map, a class of the fixed layer that the scene manager makes by the scene
/// table's name. It loads the map data, opens the map's window, builds the map, lets the hot-update map
/// module and the map's resources follow, and then announces that the map is ready (9008). It hides and
/// shows the map with the scene and clears it when the scene goes.
#pragma once

#include <string_view>

#include "framework/scene/SceneBase.h"

namespace Zorlo {

class SceneWorldMap final : public SceneBase {
public:
    /// The scene table's class name of the world map's script.
    static constexpr std::string_view kScriptName = "SceneWorldMap";
    /// The world map's window, which is open before the map is built.
    static constexpr int32_t kMapWindowId = 1101;

    void OnInitData() override;
    void OnDestroy() override;
    void OnLogout() override;
    void Hide() override;
    void Show() override;

private:
    void OnMapLoaded(bool loaded);
    void OnMapWindowOpen();

    bool m_isLeft = false;
};

}  // namespace Zorlo
