/// Look-ups that battle and view code share. The constants' are in config/Constants.h.
#pragma once

#include <string_view>

#include "config/Constants.h"
#include "config/Rows.h"
#include "config/Table.h"

namespace Zorlo {

class GHolder;

namespace GInterface {

/// The chiefs of sides A and B when a start record names none.
inline constexpr int32_t kFirstChiefId = 30001;
inline constexpr int32_t kSecondChiefId = 30002;

/// The camera's row for the holder's stage. A missing stage or row is logged and gives null.
Config::RowPtr<Config::CfgCameraParam> GetMyCameraParam(const GHolder& holder);

constexpr int32_t GetChiefIdByMap(std::string_view strMap) {
    return strMap == "worldx1" ? kSecondChiefId : kFirstChiefId;
}

/// The logout calls it; there is nothing here to drop.
inline void Destroy() {}

}  // namespace GInterface

}  // namespace Zorlo
