/*
 * Puts a delegate's identity into words: its target's type, and its function's name cut out of the
 * signature text. An empty identity gives empty strings.
 */
#include "engine/base/Delegate.h"

namespace Zorlo {

std::string DelegateIdentity::TargetText() const {
    // The type void marks free functions and closures, which have no target type to name.
    const bool hasTarget = m_function && *m_function->targetType != typeid(void);
    return hasTarget ? TypeName(*m_function->targetType) : std::string();
}

std::string DelegateIdentity::FunctionText() const {
    // Compilers write "... [with auto Callee = &Hero::OnHit; ...]" or "... [Callee = &Hero::OnHit]".
    constexpr std::string_view kMarker = "Callee = ";
    std::string_view text = m_function ? m_function->signature : std::string_view();
    if (const size_t marker = text.find(kMarker); marker != std::string_view::npos) {
        // Both forms above leave Hero::OnHit; a closure's text has no marker and stays whole.
        text.remove_prefix(text.find_first_not_of('&', marker + kMarker.size()));
        text = text.substr(0, text.find_first_of(";]"));
    }
    return std::string(text);
}

}  // namespace Zorlo
