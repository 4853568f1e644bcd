#include "script/export/graph/LGType.h"

#include <algorithm>

namespace Zorlo {

namespace {

/// How a table names the elements it holds: a class by its own name, a script value as IXData, and any
/// other type as generated C++ writes it.
std::string ElementName(const LRealType& element) {
    switch (element.kind) {
        case LRealType::Kind::Object: return element.name;
        case LRealType::Kind::Value: return LCSTypeUtils::GetTypeName(LCSType::IXData);
        default: return element.code;
    }
}

/// The table of `generic`'s template that holds elements of that type: XTable<LFightObject> and IXData give
/// XTable<IXData>. The argument is replaced inside the table's own brackets, so that the shared pointer
/// around the table stays as it is, and a table that the type rows describe is the row's own type.
LRealType Reinstance(const LRealType& generic, const LRealType& element) {
    const std::string& table = generic.name;
    const size_t open = table.find('<');
    const std::string name =
        (open == std::string::npos ? table : table.substr(0, open)) + "<" + ElementName(element) + ">";
    LRealType made = generic;
    const size_t at = generic.code.find(table);
    made.code = at == std::string::npos
                    ? name
                    : generic.code.substr(0, at) + name + generic.code.substr(at + table.size());
    if (const LCSType described = LCSTypeUtils::GetCSType(made); described != LCSType::Void)
        return LGTypes::Of(described);
    made.name = name;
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
