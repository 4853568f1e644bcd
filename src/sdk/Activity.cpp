/*
 * Keeps one process-wide activity behind a mutex and checks its answers against the type a caller
 * asks for. SetCurrent fills or empties the slot that Current reads, so an activity must be
 * installed before it can be called. A mismatched answer ends as an ActivityError naming the
 * method.
 */
#include "sdk/Activity.h"

#include <mutex>

#include "engine/base/ProcessWide.h"

namespace Zorlo {

namespace {

struct CurrentActivity {
    std::mutex lock;
    std::shared_ptr<Activity> activity;
};

template <class Wanted>
Wanted Expect(const ActivityValue& value, std::string_view method, std::string_view typeName) {
    // get_if matches the held alternative exactly: an int32_t 1 is refused as a bool, and so is
    // the monostate of a method that answers nothing.
    if (const auto* wanted = std::get_if<Wanted>(&value))
        return *wanted;
    throw ActivityError("The activity's " + std::string(method) + " does not answer a " +
                        std::string(typeName));
}

}  // namespace

std::shared_ptr<Activity> Activity::Current() {
    CurrentActivity& current = ProcessWide<CurrentActivity>();
    const std::scoped_lock lock(current.lock);
    if (!current.activity)
        throw ActivityError("There is no current activity");
    // The copy shares ownership, so an activity that is replaced meanwhile lives until its last
    // caller lets go.
    return current.activity;
}

void Activity::SetCurrent(std::shared_ptr<Activity> activity) {
    CurrentActivity& current = ProcessWide<CurrentActivity>();
    const std::scoped_lock lock(current.lock);
    current.activity = std::move(activity);
}

template <>
ActivityValue ActivityResultAs<ActivityValue>(const ActivityValue& value, std::string_view /*method*/) {
    return value;
}

template <>
bool ActivityResultAs<bool>(const ActivityValue& value, std::string_view method) {
    return Expect<bool>(value, method, "bool");
}

template <>
int32_t ActivityResultAs<int32_t>(const ActivityValue& value, std::string_view method) {
    return Expect<int32_t>(value, method, "int");
}

template <>
float ActivityResultAs<float>(const ActivityValue& value, std::string_view method) {
    // A whole answer is widened first, so 5 gives 5.0; beyond 16777216 it may round.
    if (const auto* whole = std::get_if<int32_t>(&value))
        return static_cast<float>(*whole);
    return Expect<float>(value, method, "float");
}

template <>
std::string ActivityResultAs<std::string>(const ActivityValue& value, std::string_view method) {
    return Expect<std::string>(value, method, "text");
}

}  // namespace Zorlo
