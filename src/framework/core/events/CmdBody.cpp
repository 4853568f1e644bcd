/*
 * Unpacks a boxed event or message into its own alternative of the body; other values stay boxed.
 * The any_cast matches the exact pointer type only, so a boxed pointer to a derived event stays
 * boxed.
 */
#include "framework/core/events/CmdBody.h"

namespace Zorlo {

CmdBody::CmdBody(std::any value) {
    if (const auto* evt = std::any_cast<EventPtr>(&value))
        HoldIfPresent(*evt);
    else if (const auto* message = std::any_cast<AnyMessage>(&value))
        HoldIfPresent(*message);
    else
        m_value.emplace<std::any>(std::move(value));
}

bool CmdBody::IsEmpty() const {
    const auto* value = std::get_if<std::any>(&m_value);
    return value && !value->has_value();
}

std::any CmdBody::Boxed() const {
    return std::visit([](const auto& held) { return std::any(held); }, m_value);
}

void CmdBody::ThrowNotA(const std::type_info& wanted) const { Detail::ThrowBadCast(Boxed().type(), wanted); }

}  // namespace Zorlo
