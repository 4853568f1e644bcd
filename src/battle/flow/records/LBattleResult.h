/// Where a logic-only battle leaves its outcome. It stays readable after the battle has ended.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

struct CBattleResultProto;

struct LBattleResult final : IHolderWidget {
    std::optional<std::string> ErrorInfo;        ///< Why the battle did not start.
    std::shared_ptr<CBattleResultProto> Result;  ///< Kept here by the server build only.

    void DoBegin() override { *this = {}; }
    void DoEnd() override {}
};

}  // namespace Zorlo
