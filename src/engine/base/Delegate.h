/// The one callback type. Unlike std::function it can be compared, which is how listeners are removed:
/// two delegates are equal when they call the same function on the same target.
///
///     hub.RegisterEvent(id, Bind<&Hero::OnHit>(*this));
///     hub.UnregisterEvent(id, Bind<&Hero::OnHit>(*this));
///
/// A lambda converts to a delegate that equals only its own copies.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Errors.h"
#include "engine/base/Object.h"

namespace Zorlo {

/// What a delegate of any signature calls: enough to compare it and to name it in a log.
class DelegateIdentity {
public:
    /// One per bound function; its address tells functions apart.
    struct Function {
        const std::type_info* targetType;
        std::string_view signature;
    };

    DelegateIdentity() = default;
    DelegateIdentity(const Function& function, uint64_t target) : m_function(&function), m_target(target) {}

    explicit operator bool() const { return m_function != nullptr; }
    bool operator==(const DelegateIdentity&) const = default;

    uint64_t Target() const { return m_target; }
    std::string TargetText() const;
    std::string FunctionText() const;

private:
    const Function* m_function = nullptr;
    uint64_t m_target = 0;  ///< An address, an engine object's id, or 0 for a free function.
};

namespace Detail {

template <class Result, class Class, class... Args>
Class& OwnerOf(Result (Class::*)(Args...));
template <class Result, class Class, class... Args>
const Class& OwnerOf(Result (Class::*)(Args...) const);

template <class Result, class... Args>
auto SignatureOf(Result (*)(Args...)) -> Result (*)(Args...);
template <class Result, class Class, class... Args>
auto SignatureOf(Result (Class::*)(Args...)) -> Result (*)(Args...);
template <class Result, class Class, class... Args>
auto SignatureOf(Result (Class::*)(Args...) const) -> Result (*)(Args...);

template <auto Method>
using Owner = std::remove_reference_t<decltype(OwnerOf(Method))>;
template <auto Callee>
using Signature = std::remove_pointer_t<decltype(SignatureOf(Callee))>;

template <auto Callee>
constexpr std::string_view CalleeSignature() {
    return __PRETTY_FUNCTION__;
}

// Writable, so that no linker folds two of them into one.
template <auto Callee, class Target>
inline constinit DelegateIdentity::Function g_boundFunction{&typeid(Target), CalleeSignature<Callee>()};
inline constinit DelegateIdentity::Function g_closure{&typeid(void), "closure"};

}  // namespace Detail

template <class Signature>
class Delegate;

template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Closure>
    requires(std::is_class_v<Closure> && !std::is_same_v<Closure, Delegate> &&
             std::is_invocable_r_v<Result, Closure&, Args...>) Delegate(Closure closure)
        : m_state(std::make_shared<Closure>(std::move(closure))) {
        m_identity = {Detail::g_closure, reinterpret_cast<uintptr_t>(m_state.get())};
        m_call = [](uint64_t, void* state, Args... args) {
            return static_cast<Result>((*static_cast<Closure*>(state))(std::forward<Args>(args)...));
        };
    }

    /// A closure that stands for something with an identity of its own, such as an interpreted function
    /// or another delegate that it wraps.
    template <class Closure>
    Delegate(Closure closure, DelegateIdentity identity) : Delegate(std::move(closure)) {
        m_identity = identity;
    }

    /// See Bind. `keepAlive` is held for as long as a copy of the delegate exists.
    template <auto Method>
    static Delegate OfMethod(Detail::Owner<Method>& target, std::shared_ptr<void> keepAlive = nullptr) {
        using Owner = Detail::Owner<Method>;
        const auto& function = Detail::g_boundFunction<Method, Owner>;
        Delegate delegate;
        delegate.m_state = std::move(keepAlive);
        if constexpr (std::is_base_of_v<Engine::Object, Owner>) {
            delegate.m_identity = {function, target.Id()};
            delegate.m_call = [](uint64_t id, void*, Args... args) -> Result {
                auto* owner = static_cast<Owner*>(Engine::Object::Find(id));
                return owner ? (owner->*Method)(std::forward<Args>(args)...) : Result();
            };
        } else {
            delegate.m_identity = {function, reinterpret_cast<uintptr_t>(&target)};
            delegate.m_call = [](uint64_t address, void*, Args... args) -> Result {
                return (reinterpret_cast<Owner*>(address)->*Method)(std::forward<Args>(args)...);
            };
        }
        return delegate;
    }

    template <auto Function>
    static Delegate OfFunction() {
        Delegate delegate;
        delegate.m_identity = {Detail::g_boundFunction<Function, void>, 0};
        delegate.m_call = [](uint64_t, void*, Args... args) { return Function(std::forward<Args>(args)...); };
        return delegate;
    }

    /// Throws NullError when empty. The callee may overwrite or destroy this delegate.
    Result operator()(Args... args) const {
        if (!m_identity)
            throw NullError("An empty delegate was called.");
        const std::shared_ptr<void> pinned = m_state;
        return m_call(m_identity.Target(), pinned.get(), std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(m_identity); }
    bool operator==(const Delegate& other) const { return m_identity == other.m_identity; }
    const DelegateIdentity& Identity() const { return m_identity; }

    // A delegate that was moved from is empty.
    Delegate(const Delegate&) = default;
    Delegate(Delegate&& other) noexcept { Swap(other); }
    Delegate& operator=(Delegate other) noexcept {
        Swap(other);
        return *this;
    }

private:
    void Swap(Delegate& other) noexcept {
        std::swap(m_identity, other.m_identity);
        std::swap(m_call, other.m_call);
        m_state.swap(other.m_state);
    }

    DelegateIdentity m_identity;
    Result (*m_call)(uint64_t target, void* state, Args... args) = nullptr;
    std::shared_ptr<void> m_state;
};

using Action = Delegate<void()>;

/// A method of `target`, without allocating. An engine object is held by handle, and the call does nothing
/// once it is destroyed; any other target has to outlive the delegate's last call.
template <auto Method>
Delegate<Detail::Signature<Method>> Bind(Detail::Owner<Method>& target) {
    return Delegate<Detail::Signature<Method>>::template OfMethod<Method>(target);
}

/// Equal to the form above, and keeps its target alive.
template <auto Method, class Target>
Delegate<Detail::Signature<Method>> Bind(const std::shared_ptr<Target>& target) {
    if (!target)
        throw NullError("A delegate needs a target.");
    return Delegate<Detail::Signature<Method>>::template OfMethod<Method>(*target, target);
}

/// A free or static function.
template <auto Function>
Delegate<Detail::Signature<Function>> Bind() {
    return Delegate<Detail::Signature<Function>>::template OfFunction<Function>();
}

}  // namespace Zorlo
