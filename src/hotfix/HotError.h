/// A failure inside the hot-update layer: the interpreter's message and the stack where it arose.
#pragma once

#include <stdexcept>
#include <string>

namespace Zorlo {

struct HotError : std::runtime_error {
    HotError(const std::string& message, std::string stack)
        : std::runtime_error(message), stackTrace(std::move(stack)) {}

    std::string stackTrace;
};

}  // namespace Zorlo
