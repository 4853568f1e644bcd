/// The compiled script classes that the program holds, by class name: "ZGen.CSBattle.CS_" and the script's
/// name. Generated code registers its classes through one call per export; a program makes that call at its
/// start, a test in its set-up. It is reset with the rest of the process's state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/events/TimeAxis.h"

namespace Zorlo {

class LCSBase;
class LHolder;

namespace LCSRegistry {

/// Makes an instance for that holder and axis. It may throw, or answer null.
using Factory = std::function<std::shared_ptr<LCSBase>(LHolder& holder, TimeAxis timeAxis)>;

inline constexpr std::string_view kClassPrefix = "ZGen.CSBattle.CS_";

/// The name of the class that runs that script.
std::string ClassNameOf(std::string_view scriptName);

/// Replaces an earlier class of the same name.
void Register(std::string className, Factory factory);
/// An empty factory when there is no such class.
Factory Find(std::string_view className);

/// The factory of a class with the constructor (LHolder&, TimeAxis).
template <class Class>
Factory FactoryOf() {
    return [](LHolder& holder, TimeAxis timeAxis) -> std::shared_ptr<LCSBase> {
        return std::make_shared<Class>(holder, timeAxis);
    };
}

}  // namespace LCSRegistry

}  // namespace Zorlo
