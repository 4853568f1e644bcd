/*
 * Gives Lua scripts the pointer and drag callbacks of three UI listener components, together with
 * their state fields. Each field is passed as a member pointer in a template argument, from which
 * a getter and a setter are generated; the setter wraps a callback in Logged before storing it, so
 * a failing script handler ends in the log and not in the event dispatch. BindHold adds what
 * ClickEventTriggerListener and EventTriggerListener share through HoldListener, while
 * BtnTriggerListener is bound field by field.
 */
#include <fmt/core.h>

#include <any>
#include <exception>
#include <string>

#include "framework/core/log/XLog.h"
#include "hotfix/HotError.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "ui/BtnTriggerListener.h"
#include "ui/ClickEventTriggerListener.h"
#include "ui/EventTriggerListener.h"

namespace Zorlo::Bindings {

namespace {

using namespace UI;

// Splits a member pointer type into its class and its value type, so that accessors can be written
// from the pointer alone. For `float EventTriggerListener::*`, Class is EventTriggerListener and
// Value is float. The primary template has no body, so a type that is no member pointer does not
// compile.
template <class Member>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Class = C;
    using Value = V;
};

/// A callback that the layer assigns runs inside the pointer dispatch, often before the listener's own
/// bookkeeping for the event: its failure is logged here, so that the press and the other handlers go on.
template <class... A>
Delegate<void(A...)> Logged(Delegate<void(A...)> callback, std::string listener) {
    // An empty callback is stored as it is: a wrapper around it would no longer test as empty, and
    // assigning nil would not clear the field.
    if (!callback)
        return callback;
    // Copied out first, because the next statement moves the callback into the lambda and the
    // order in which constructor arguments are evaluated is not fixed. The identity ties the
    // wrapper to the script's callback, although the lambda is a different callable.
    DelegateIdentity identity = callback.Identity();
    return Delegate<void(A...)>(
        [callback = std::move(callback), listener = std::move(listener)](A... args) {
            // Handlers are tried from the top, so a HotError is logged with its stack trace and
            // not by the general handler. An exception of neither kind still leaves the wrapper.
            try {
                callback(std::forward<A>(args)...);
            } catch (const HotError& error) {
                XLog::LogError(
                    fmt::format("{} callback failed: {} {}", listener, error.what(), error.stackTrace));
            } catch (const std::exception& error) {
                XLog::LogError(fmt::format("{} callback failed: {}", listener, error.what()));
            }
        },
        identity);
}

// Returns a copy, since auto drops the reference. For a callback that is the wrapped delegate
// which SetFieldOf stored.
template <auto Field>
auto FieldOf(const typename MemberOf<decltype(Field)>::Class& listener) {
    return listener.*Field;
}

/// A field of a listener; a callback assigned from the layer is logged when it fails, and nil clears it.
template <auto Field>
void SetFieldOf(typename MemberOf<decltype(Field)>::Class& listener,
                typename MemberOf<decltype(Field)>::Value value) {
    // Only callbacks are wrapped; a flag or a position is stored directly. The choice is made at
    // compile time, because Logged cannot be instantiated for a value that is no delegate.
    if constexpr (HotBind::Detail::IsDelegate<decltype(value)>::value) {
        // The name goes into the log line, as in "EventTriggerListener callback failed: ...". For
        // a polymorphic class typeid sees the object's own class even through a base reference; a
        // class without a ClassInfo is logged as "input listener".
        const HotBind::ClassInfo* type = HotBind::ClassInfo::ByType(typeid(listener));
        listener.*Field = Logged(std::move(value), type ? type->name : "input listener");
    } else {
        listener.*Field = std::move(value);
    }
}

/// A field that both trigger listeners share, bound on the listener itself, so that a script and its errors
/// name the listener's own class.
template <class Listener, auto Field>
auto HeldFieldOf(const Listener& listener) {
    // The class of `&HoldListener::onClick` is HoldListener, so FieldOf alone would be a function
    // on the base. The extra Listener parameter makes the bound function take, say, a
    // ClickEventTriggerListener.
    return FieldOf<Field>(listener);
}
template <class Listener, auto Field>
void SetHeldFieldOf(Listener& listener, typename MemberOf<decltype(Field)>::Value value) {
    SetFieldOf<Field>(listener, std::move(value));
}
template <class Listener>
void SetLongDelayTimeOf(Listener& listener, float time) {
    listener.SetLongDelayTime(time);
}

// Leaves out the leading dot so that it reads as a link of the chain: `.ZORLO_HELD(onUp, "onUp")`
// becomes `.template Property<...>("onUp")`. The `template` keyword is needed because the binder's
// type depends on Listener, and the macro works only where a type of that name is in scope.
#define ZORLO_HELD(name, text)                                     \
    template Property<&HeldFieldOf<Listener, &HoldListener::name>, \
                      &SetHeldFieldOf<Listener, &HoldListener::name>>(text)

/// What a press does on either trigger listener: its callbacks and its state.
template <class Listener>
void BindHold(HotBind::ClassBinder<Listener>& listener) {
    listener.template Static<&SetLongDelayTimeOf<Listener>>("SetLongDelayTime")
        .ZORLO_HELD(onClick, "onClick")
        .ZORLO_HELD(onLongClick, "onLongClick")
        .ZORLO_HELD(onDown, "onDown")
        .ZORLO_HELD(onEnter, "onEnter")
        .ZORLO_HELD(onExit, "onExit")
        .ZORLO_HELD(onUp, "onUp")
        .ZORLO_HELD(onSelect, "onSelect")
        .ZORLO_HELD(onUpdateSelect, "onUpdateSelect")
        .ZORLO_HELD(onClickPos, "onClickPos")
        .ZORLO_HELD(downPos, "downPos")
        .ZORLO_HELD(deltaDis, "deltaDis")
        .ZORLO_HELD(horizal, "horizal")
        .ZORLO_HELD(offset, "offset")
        .ZORLO_HELD(onAdd, "onAdd")
        .ZORLO_HELD(isPointerDown, "isPointerDown")
        .ZORLO_HELD(pointerDownTime, "pointerDownTime")
        .ZORLO_HELD(triggerCount, "triggerCount")
        .ZORLO_HELD(isLongPointerDown, "isLongPointerDown")
        .ZORLO_HELD(lastLongPointerUp, "lastLongPointerUp")
        .ZORLO_HELD(lastLongPointerDownTime, "lastLongPointerDownTime")
        .ZORLO_HELD(lastLongPointerDownTimeDelay, "lastLongPointerDownTimeDelay");
}

#undef ZORLO_HELD

}  // namespace

// Needs no `template` keyword, unlike ZORLO_HELD, because the binders it is used on have concrete
// types.
#define ZORLO_FIELD(Class, name, text) Property<&FieldOf<&Class::name>, &SetFieldOf<&Class::name>>(text)

void BindUiListeners(lua_State* L) {
    using HotBind::ClassBinder;

    // A named binder and not a chained temporary, because BindHold takes it by non-const
    // reference. The same holds for `full`, whose chain resumes after BindHold.
    ClassBinder<ClickEventTriggerListener> click(L, "ClickEventTriggerListener");
    click.Base<Engine::Component>().AsComponent().Static<&ClickEventTriggerListener::Get>("Get");
    BindHold(click);
    ClassBinder<EventTriggerListener> full(L, "EventTriggerListener");
    full.Base<Engine::Component>().AsComponent();
    BindHold(full);
    full.Static<&EventTriggerListener::Get>("Get")
        .Method<&EventTriggerListener::InitDefineDragInfo>("InitDefineDragInfo")
        .Method<&EventTriggerListener::OnSelect>("OnSelect")
        .Method<&EventTriggerListener::OnUpdateSelected>("OnUpdateSelected")
        .Method<&EventTriggerListener::OnScroll>("OnScroll")
        .Method<&EventTriggerListener::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .ZORLO_FIELD(EventTriggerListener, onBeginDrag, "onBeginDrag")
        .ZORLO_FIELD(EventTriggerListener, onDragPosBegin, "onDragPosBegin")
        .ZORLO_FIELD(EventTriggerListener, onDrag, "onDrag")
        .ZORLO_FIELD(EventTriggerListener, onDragPos, "onDragPos")
        .ZORLO_FIELD(EventTriggerListener, onDragPosEnd, "onDragPosEnd")
        .ZORLO_FIELD(EventTriggerListener, onDrop, "onDrop")
        .ZORLO_FIELD(EventTriggerListener, onDefineDrag, "onDefineDrag")
        .ZORLO_FIELD(EventTriggerListener, onSrBeginDrag, "onSrBeginDrag")
        .ZORLO_FIELD(EventTriggerListener, onSrDrag, "onSrDrag")
        .ZORLO_FIELD(EventTriggerListener, onSrEndDrag, "onSrEndDrag")
        .ZORLO_FIELD(EventTriggerListener, onSrScroll, "onSrScroll")
        .ZORLO_FIELD(EventTriggerListener, onSrInitializePotentialDrag, "onSrInitializePotentialDrag")
        .ZORLO_FIELD(EventTriggerListener, downFlag, "downFlag")
        .ZORLO_FIELD(EventTriggerListener, onHorizontalDrag, "onHorizontalDrag")
        .ZORLO_FIELD(EventTriggerListener, StartDragPosition, "StartDragPosition")
        .ZORLO_FIELD(EventTriggerListener, onHorizontalDraging, "onHorizontalDraging")
        .ZORLO_FIELD(EventTriggerListener, onVerticalDraging, "onVerticalDraging")
        .ZORLO_FIELD(EventTriggerListener, parameter, "parameter")
        .ZORLO_FIELD(EventTriggerListener, onUpDraging, "onUpDraging")
        .ZORLO_FIELD(EventTriggerListener, upDragLength, "upDragLength")
        .ZORLO_FIELD(EventTriggerListener, isUpDragTrue, "isUpDragTrue");
    ClassBinder<BtnTriggerListener>(L, "BtnTriggerListener")
        .Base<Engine::Component>()
        .AsComponent()
        .Static<&BtnTriggerListener::Get>("Get")
        .ZORLO_FIELD(BtnTriggerListener, onClick, "onClick")
        .ZORLO_FIELD(BtnTriggerListener, onDown, "onDown")
        .ZORLO_FIELD(BtnTriggerListener, onUp, "onUp")
        .ZORLO_FIELD(BtnTriggerListener, onSelect, "onSelect")
        .ZORLO_FIELD(BtnTriggerListener, onDelSelect, "onDelSelect");
}

#undef ZORLO_FIELD

}  // namespace Zorlo::Bindings
