/*
 * Keeps one process-wide table from class name to factory, which Register fills and Find reads
 * under the same mutex.
 */
#include "script/compiled/LCSRegistry.h"

#include <mutex>

#include "engine/base/ProcessWide.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo::LCSRegistry {

namespace {

// Battles on other threads look classes up while a program may still register them.
struct Classes {
    std::mutex lock;
    XMap<std::string, Factory> factories;
};

Classes& TheClasses() { return ProcessWide<Classes>(); }

}  // namespace

// The script "demo" gives "ZGen.CSBattle.CS_demo".
std::string ClassNameOf(std::string_view scriptName) { return std::string(kClassPrefix).append(scriptName); }

void Register(std::string className, Factory factory) {
    Classes& classes = TheClasses();
    const std::scoped_lock lock(classes.lock);
    classes.factories.Set(std::move(className), std::move(factory));
}

Factory Find(std::string_view className) {
    Classes& classes = TheClasses();
    const std::scoped_lock lock(classes.lock);
    const Factory* factory = classes.factories.Find(className);
    // The copy is made while the lock is held, so the caller can use its factory after a later
    // Register replaces the entry.
    return factory ? *factory : Factory();
}

}  // namespace Zorlo::LCSRegistry
