/// A battle's fixed numbers and names, and the spot on the ground where each side starts.
#pragma once

#include <string_view>

#include "battle/flow/LBattleSide.h"
#include "framework/core/pools/IHolderWidget.h"
#include "math/XVector3.h"

namespace Zorlo {

class MapData;
class RootHolder;

class HardCode final : public IHolderWidget {
public:
    static constexpr int32_t BattleEnd_Run_Time = 1000;
    /// The frame of the end message in the replay that is made of a start record, and that replay's length.
    static constexpr int32_t TEST_PVP_END_FRAME = 1200;
    static constexpr int32_t TEST_MAX_FRAME = 4000;
    static constexpr int32_t GirdLength = 1600000;
    static constexpr std::string_view PostProcessProfileAsset = "MainCameraProfile.asset";
    static constexpr std::string_view PostProcessResAsset = "PostProcessResources.asset";
    static constexpr std::string_view TestReconnExceptionMsg = "TestReconnExceptionMsg";

    explicit HardCode(RootHolder& holder) : m_holder(holder) {}

    void DoBegin() override {}
    void DoEnd() override {}

    /// Both go by the camera row of the holder's own stage, and throw NullError when there is none.
    XVector3 GetGroundSceneObjectPos(LBattleSide battleSide, const MapData* mapData) const;
    XVector3 TakePreferBirthPoint(int32_t /*stageId*/, LBattleSide battleSide) const {
        return GetGroundSceneObjectPos(battleSide, nullptr);
    }

private:
    RootHolder& m_holder;
};

}  // namespace Zorlo
