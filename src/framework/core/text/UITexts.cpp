#include "framework/core/text/UITexts.h"

#include "engine/base/ProcessWide.h"

namespace Zorlo::XUtils {

namespace {

struct UITextHook {
    Delegate<std::string(int32_t)> source;
};

}  // namespace

Delegate<std::string(int32_t)>& UITextSource() { return ProcessWide<UITextHook>().source; }

std::string GetRestraintText(int32_t unitType) {
    constexpr int32_t kRestraintTextBase = 30100;
    return UITextSource()(kRestraintTextBase + unitType);
}

}  // namespace Zorlo::XUtils
