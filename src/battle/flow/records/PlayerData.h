/// The player on this device, as a battle knows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

struct PlayerData final : IHolderWidget {
    int32_t m_userId = 0;
    std::optional<std::string> m_userName;
    uint16_t m_userLevel = 1;
    int32_t m_AIcount = 0;

    void DoBegin() override { *this = {}; }
    void DoEnd() override { *this = {}; }
};

}  // namespace Zorlo
