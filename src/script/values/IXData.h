/// A script value that stands alone on the heap: an element of a script's table, or an argument that battle
/// code or the hot-update layer keeps in a list. The interpreter itself works on LRObj and LRV.
#pragma once

#include <cstdint>
#include <functional>

#include "math/XVector3.h"
#include "script/values/Conversion.h"
#include "script/values/XDataType.h"

namespace Zorlo {

class LRObj;

/// A getter of a kind that the value does not have logs an error and answers a default.
class IXData : public ScriptReferent {
public:
    virtual XDataType GetDataType() const = 0;
    virtual bool IsUndefined() const = 0;
    virtual bool IsNull() const = 0;
    virtual bool IsNumber() const = 0;
    virtual bool IsSame(const IXData& right) const = 0;
    virtual bool IsSame(const ObjectRef& rightVal) const = 0;

    template <class T>
    ValueOf<T> GetValue() {
        if constexpr (std::same_as<T, bool>) {
            return GetBool();
        } else if constexpr (std::floating_point<T>) {
            return static_cast<T>(GetDouble());
        } else if constexpr (std::integral<T>) {
            return SaturatingCast<T>(GetDouble());
        } else {
            ValueOf<T> result{};
            ReadValue(typeid(T), [&result](const ObjectRef& held) { result = ConvertTo<T>(held); });
            return result;
        }
    }

    virtual bool GetBool() const = 0;
    virtual int32_t GetInt() const = 0;
    virtual uint32_t GetUInt() const = 0;
    virtual int64_t GetLong() const = 0;
    virtual float GetFloat() const = 0;
    virtual double GetDouble() const = 0;
    virtual std::optional<std::string> GetString() const = 0;
    virtual XVector3 GetVector3() const = 0;
    virtual std::shared_ptr<XTableBase> GetTable() const = 0;
    virtual ObjectRef GetObject() const = 0;

    /// What LRObj::ParseFrom answers.
    virtual LRObj ToLRObj() const = 0;

protected:
    using Converter = std::function<void(const ObjectRef& held)>;

    /// The part of GetValue that differs by class: hands what the value holds to `convert`, which throws when
    /// that is no `type`. Without the call the answer is the type's default.
    virtual void ReadValue(const std::type_info& type, const Converter& convert) = 0;
};

using IXDataRef = std::shared_ptr<IXData>;

}  // namespace Zorlo
