#include "script/export/graph/LGType.h"

#include <algorithm>

namespace Zorlo {

namespace {

/// The instance of the template of `generic` for another argument: XTable<LFightObject> gives XTable<T>.
LRealType Reinstance(const LRealType& generic, const LRealType& element) {
    if (generic.arguments.size() == 1 && generic.arguments.front() == element)
        return generic;
    LRealType made = generic;
    const size_t open = generic.code.find('<');
    const size_t close = generic.code.rfind('>');
    if (open != std::string::npos && close != std::string::npos && open < close)
        made.code = generic.code.substr(0, open + 1) + element.code + generic.code.substr(close);
    else
        made.code = generic.name + "<" + element.code + ">";
    made.arguments = {element};
    return made;
}

}  // namespace

const LRealType& LGTypes::Of(LCSType csType) { return LCSTypeUtils::GetRealType(csType); }

bool LGTypes::DerivesFrom(const LRealType& type, const LRealType& base) {
    return type == base || (type.IsClass() && std::ranges::find(type.bases, base.name) != type.bases.end());
}

LRealType LGTypes::ListOf(const LRealType& element) { return Reinstance(Of(LCSType::List_IXData), element); }

LRealType LGTypes::EnumerableOf(const LRealType& element) {
    return Reinstance(Of(LCSType::XTable_LFightObject), element);
}

std::string LGTypes::FullName(const LRealType& type) { return LGenUtils::GetGenericTypeName(type); }

}  // namespace Zorlo
