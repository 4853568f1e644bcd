/// The numbers that the tables' decimal records stand for.
#pragma once

#include "config/proto/Records.pb.h"
#include "engine/base/Errors.h"
#include "math/Fix64.h"

namespace Zorlo::Config {

/// 0 for a type that is no decimal record.
template <class Record>
inline constexpr int32_t kDecimalPlaces = 0;
template <>
inline constexpr int32_t kDecimalPlaces<CfgF100> = 2;
template <>
inline constexpr int32_t kDecimalPlaces<CfgF1000> = 3;
template <>
inline constexpr int32_t kDecimalPlaces<CfgF10000> = 4;
template <>
inline constexpr int32_t kDecimalPlaces<CfgF100000> = 5;
template <>
inline constexpr int32_t kDecimalPlaces<CfgF1000000> = 6;

template <class Record>
concept DecimalRecord = (kDecimalPlaces<Record> != 0);

/// `ToFix64(unit.hdodge())`. A field that the row leaves out gives 0.
template <DecimalRecord Record>
Fix64 ToFix64(const Record& record) {
    return Fix64::FromNumerator(record.numerator(), kDecimalPlaces<Record>);
}

namespace PBData {

/// `Value(skill.modelscale())`. A field that the row leaves out throws NullError.
template <DecimalRecord Record>
float Value(const Record& record) {
    // A row answers with the type's default instance for a field that it lacks, and for no other.
    if (&record == &Record::default_instance())
        throw NullError("A config row lacks a decimal that it needs.");
    return DecimalToFloat(record.numerator(), kDecimalPlaces<Record>);
}

}  // namespace PBData

}  // namespace Zorlo::Config
