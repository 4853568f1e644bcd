/// The phone's current activity, as the client reaches it: methods called by name with an array of
/// arguments, each answering a typed value or nothing. The program installs the one in use; the desktop
/// build installs a stand-in that answers as a phone would.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Zorlo {

/// An argument or a result of an activity call. `std::monostate` is a method that answers nothing.
using ActivityValue = std::variant<std::monostate, bool, int32_t, float, std::string>;

/// A call that the activity could not make: no activity, no such method, wrong arguments, or a failure
/// inside the method.
struct ActivityError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Activity {
public:
    virtual ~Activity() = default;

    /// Throws ActivityError for a method that it does not have or that fails.
    virtual ActivityValue Call(std::string_view method, const std::vector<ActivityValue>& args) = 0;

    /// The activity in use; ActivityError when none is installed.
    static std::shared_ptr<Activity> Current();
    /// Null takes it away.
    static void SetCurrent(std::shared_ptr<Activity> activity);
};

/// The result as the type that the caller expects; ActivityError when it has another type.
template <class Result>
Result ActivityResultAs(const ActivityValue& value, std::string_view method);

/// The result as it came.
template <>
ActivityValue ActivityResultAs<ActivityValue>(const ActivityValue& value, std::string_view method);
template <>
bool ActivityResultAs<bool>(const ActivityValue& value, std::string_view method);
template <>
int32_t ActivityResultAs<int32_t>(const ActivityValue& value, std::string_view method);
template <>
float ActivityResultAs<float>(const ActivityValue& value, std::string_view method);
template <>
std::string ActivityResultAs<std::string>(const ActivityValue& value, std::string_view method);

}  // namespace Zorlo
