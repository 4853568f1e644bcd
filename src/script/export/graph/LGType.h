/// The run-time type of a port or a value link of a flow graph.
///
/// This program has no reflection, so a port's type comes from the exporter's static description: the rows
/// of LCSTypeUtils for values of the script types, and the worker parameters of the built-in table for the
/// ports of a call. On that description, two types are the same when generated C++ writes them alike; one
/// derives from another when the other is among its classes' bases; "accepts" is LRealType::Accepts; and only
/// the plain integers, float and double are numeric (LCSTypeUtils::IsNumeric).
#pragma once

#include <optional>

#include "script/export/LGenUtils.h"

namespace Zorlo {

/// None where a port takes or gives no value.
using LGType = std::optional<LRealType>;

namespace LGTypes {

const LRealType& Of(LCSType csType);
/// `type` is `base`, or a class that derives from it.
bool DerivesFrom(const LRealType& type, const LRealType& base);
/// A list of that type of element, as a collection node makes one.
LRealType ListOf(const LRealType& element);
/// A table that a loop can walk for items of that type.
LRealType EnumerableOf(const LRealType& element);
/// How a document names the type: as generated C++ writes it.
std::string FullName(const LRealType& type);

}  // namespace LGTypes

}  // namespace Zorlo
