/// What the fixed layer asks of the interpreter that runs the hot-update layer. The fixed layer names that
/// layer's classes and methods only by text. Values cross as std::any: bools, numbers, texts, delegates,
/// and objects as shared pointers. An object of an interpreted class that extends a native base crosses as
/// its adaptor, which is a native object of that base.
#pragma once

#include <any>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

namespace Zorlo {

/// A typed creation named a class that the hot-update layer does not have.
struct HotClassMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The arguments of a call into the hot-update layer, in parameter order. Empty passes none.
using HotArgs = std::span<const std::any>;

/// The native type that a typed creation answers.
struct HotType {
    template <class T>
    static HotType Of() {
        return HotType{typeid(T)};
    }

    const std::type_info& type;
};

class IHotfixImpl {
public:
    virtual ~IHotfixImpl() = default;

    /// The native-side object of a new instance of the class of that full name, which the interpreter
    /// knows, made with `args`; empty for a name it does not know. A failing interpreted constructor
    /// throws; a failing native one is logged and answers empty.
    virtual std::any CreateInstance(std::string_view typeName, HotArgs args) = 0;
    /// An instance as `type`, made with no arguments: see HotfixMgr::CreateInstance<T>. Throws
    /// HotClassMissing for a name that no interpreted class bears, and CastError for an object that is not of
    /// that type.
    virtual std::shared_ptr<void> CreateInstance(std::string_view typeName, const HotType& type) = 0;
    /// Calls the method of that name and parameter count; `instance` is empty for a static one. Answers
    /// empty for a missing class or method, and for a failure, which is logged.
    virtual std::any Invoke(std::string_view type, std::string_view method, const std::any& instance,
                            HotArgs args) = 0;
    /// The same, but a failure of the call throws instead of being logged. By default it is Invoke.
    virtual std::any Call(std::string_view type, std::string_view method, const std::any& instance,
                          HotArgs args) {
        return Invoke(type, method, instance, args);
    }
    /// Answers through GameEngine::DidLoadHotfixDllReady, now or in a later frame.
    virtual void LoadHotFixAssembly() = 0;
    virtual void Destroy() = 0;
    /// Once a frame, from the frame step.
    virtual void OnRun() {}

    /// C++ has no runtime cast of an std::any: the object that `object` holds as `type` (an adaptor as its
    /// native base, a native object as a base that it is known by), or null when it is none.
    virtual std::shared_ptr<void> Cast(const std::any& object, const std::type_info& type) const = 0;
};

}  // namespace Zorlo
