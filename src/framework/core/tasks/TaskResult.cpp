/*
 * Stores a load's outcome, turning an empty result into error text so that IsError reports it.
 */
#include "framework/core/tasks/TaskResult.h"

namespace Zorlo {

void TaskResult::Reset() {
    m_result.reset();
    Error.clear();
}

void TaskResult::Store(std::any result) {
    m_result = std::move(result);
    // Appended, so an error set earlier keeps its text.
    if (!m_result.has_value())
        Error += " result is null";
}

void TaskResult::ThrowWrongType(const std::type_info& wanted) {
    throw CastError("The task's result is not a " + TypeName(wanted) + ".");
}

}  // namespace Zorlo
