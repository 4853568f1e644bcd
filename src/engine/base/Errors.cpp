#include "engine/base/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Zorlo {

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : type.name();
}

std::string DescribeError(const std::exception& error) {
    return TypeName(typeid(error)) + ": " + error.what();
}

}  // namespace Zorlo
