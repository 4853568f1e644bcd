/*
 * Turns types, exceptions and foreign text into strings for logs, DescribeError building on
 * TypeName.
 */
#include "engine/base/Errors.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <cstdlib>
#include <memory>

namespace Zorlo {

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    // Demangling yields null for a name it can't read, and the raw name then stands in. The buffer
    // comes from malloc, hence std::free.
    return name ? name.get() : type.name();
}

std::string DescribeError(const std::exception& error) {
    return TypeName(typeid(error)) + ": " + error.what();
}

std::string OneLine(std::string_view text, size_t most) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            line += fmt::format("\\x{:02x}", byte);
        else
            line += c;
    }
    constexpr std::string_view kGap = "...";
    if (line.size() <= most)
        return line;
    if (most <= kGap.size())
        return std::string(kGap.substr(0, most));
    // In UTF-8, each byte after a character's first has the form 10xxxxxx, so a cut must not land
    // on one.
    const auto isInside = [&](size_t at) { return (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80; };
    size_t head = (most - kGap.size()) / 2;
    while (head > 0 && isInside(head))
        --head;
    // With `most` 10, seven bytes remain beside the gap: three at the head, four at the tail. Both
    // cuts move outward from the kept text, so the result may be shorter but never longer.
    size_t tail = line.size() - (most - kGap.size() - (most - kGap.size()) / 2);
    while (tail < line.size() && isInside(tail))
        ++tail;
    return line.substr(0, head) + std::string(kGap) + line.substr(tail);
}

}  // namespace Zorlo
