/// The slot that an asynchronous load fills for the task that waits on it: a result, or an error's text.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Handle.h"

namespace Zorlo {

namespace Detail {

template <class T>
inline constexpr bool kIsHandle = false;
template <class T>
inline constexpr bool kIsHandle<Handle<T>> = true;

}  // namespace Detail

class TaskResult {
public:
    /// A null pointer, or a handle to nothing, leaves no result and counts as an error.
    template <class T>
    void SetResult(T result) {
        if constexpr (std::is_null_pointer_v<T>)
            Store({});
        else if constexpr (std::is_convertible_v<T, std::string_view>)
            Store(std::string(std::move(result)));
        else if constexpr (Detail::kIsHandle<T>)
            Store(result ? std::any(Handle<Engine::Object>(result)) : std::any());
        else if constexpr (std::is_convertible_v<std::nullptr_t, T>)
            Store(result ? std::any(std::move(result)) : std::any());
        else
            Store(std::move(result));
    }

    /// T's default without a result. An engine object is read by a handle to any of its classes, a text as
    /// std::string, and anything else as the very type that was set; another type throws CastError.
    template <class T>
    T GetResult() const {
        if (!m_result.has_value())
            return T();
        if constexpr (Detail::kIsHandle<T>) {
            const auto object = Stored<Handle<Engine::Object>>();
            const T typed = object.template As<std::remove_reference_t<decltype(*T())>>();
            if (object && !typed)
                ThrowWrongType(typeid(T));
            return typed;
        } else {
            return Stored<T>();
        }
    }

    bool IsError() const { return !Error.empty(); }
    void Reset();

    std::string Error;

private:
    void Store(std::any result);
    [[noreturn]] static void ThrowWrongType(const std::type_info& wanted);

    template <class T>
    const T& Stored() const {
        const T* result = std::any_cast<T>(&m_result);
        if (!result)
            ThrowWrongType(typeid(T));
        return *result;
    }

    std::any m_result;
};

/// A slot whose users agree on the result's type.
template <class T>
class TaskResultOf : public TaskResult {
public:
    T Result() const { return GetResult<T>(); }
};

}  // namespace Zorlo
