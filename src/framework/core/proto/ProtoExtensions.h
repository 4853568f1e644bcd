/// Dumping a protocol-buffer message, and sorting its repeated fields.
#pragma once

#include <string>
#include <vector>

#include "framework/core/containers/StableSort.h"

namespace google::protobuf {
class Message;
template <class Element>
class RepeatedField;
template <class Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace Zorlo::XExtensions {

/// For people to read: fields go by their schema's names, defaults are shown, and escaped characters are
/// written out.
std::string PrintToJson(const google::protobuf::Message& message);

// The comparison is StableSort's. One that throws leaves the field as it was.

template <class T, class Comparison>
void Sort(google::protobuf::RepeatedField<T>& field, Comparison comparison) {
    std::vector<T> values(field.begin(), field.end());
    StableSort(values, std::move(comparison));
    std::ranges::copy(values, field.begin());
}

/// The elements themselves stay where they are in memory.
template <class T, class Comparison>
void Sort(google::protobuf::RepeatedPtrField<T>& field, Comparison comparison) {
    std::vector<T*> elements(field.pointer_begin(), field.pointer_end());
    StableSort(elements, [&](const T* a, const T* b) { return std::invoke(comparison, *a, *b); });
    std::copy(elements.begin(), elements.end(), field.pointer_begin());
}

}  // namespace Zorlo::XExtensions
