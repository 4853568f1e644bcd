/// The names of a schema's enumeration values, for logs.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/generated_enum_reflection.h>

#include <string>

namespace Zorlo {

/// The value's name, or the decimal number of one that has none.
template <class Enum>
std::string ProtoEnumName(Enum value) {
    const auto* named = google::protobuf::GetEnumDescriptor<Enum>()->FindValueByNumber(value);
    return named ? named->name() : std::to_string(value);
}

}  // namespace Zorlo
