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
    if (!callback)
        return callback;
    DelegateIdentity identity = callback.Identity();
    return Delegate<void(A...)>(
        [callback = std::move(callback), listener = std::move(listener)](A... args) {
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

template <auto Field>
auto FieldOf(const typename MemberOf<decltype(Field)>::Class& listener) {
    return listener.*Field;
}

/// A field of a listener; a callback assigned from the layer is logged when it fails, and nil clears it.
template <auto Field>
void SetFieldOf(typename MemberOf<decltype(Field)>::Class& listener,
                typename MemberOf<decltype(Field)>::Value value) {
    if constexpr (HotBind::Detail::IsDelegate<decltype(value)>::value) {
        const HotBind::ClassInfo* type = HotBind::ClassInfo::ByType(typeid(listener));
        listener.*Field = Logged(std::move(value), type ? type->name : "input listener");
    } else {
        listener.*Field = std::move(value);
    }
}

}  // namespace

#define ZORLO_FIELD(Class, name, text) Property<&FieldOf<&Class::name>, &SetFieldOf<&Class::name>>(text)

void BindUiListeners(lua_State* L) {
    using HotBind::ClassBinder;

    ClassBinder<HoldListener>(L, "HoldListener")
        .Base<Engine::Component>()
        .Method<&HoldListener::SetLongDelayTime>("SetLongDelayTime")
        .ZORLO_FIELD(HoldListener, onClick, "onClick")
        .ZORLO_FIELD(HoldListener, onLongClick, "onLongClick")
        .ZORLO_FIELD(HoldListener, onDown, "onDown")
        .ZORLO_FIELD(HoldListener, onEnter, "onEnter")
        .ZORLO_FIELD(HoldListener, onExit, "onExit")
        .ZORLO_FIELD(HoldListener, onUp, "onUp")
        .ZORLO_FIELD(HoldListener, onSelect, "onSelect")
        .ZORLO_FIELD(HoldListener, onUpdateSelect, "onUpdateSelect")
        .ZORLO_FIELD(HoldListener, onClickPos, "onClickPos")
        .ZORLO_FIELD(HoldListener, downPos, "downPos")
        .ZORLO_FIELD(HoldListener, deltaDis, "deltaDis")
        .ZORLO_FIELD(HoldListener, horizal, "horizal")
        .ZORLO_FIELD(HoldListener, offset, "offset")
        .ZORLO_FIELD(HoldListener, onAdd, "onAdd")
        .ZORLO_FIELD(HoldListener, isPointerDown, "isPointerDown")
        .ZORLO_FIELD(HoldListener, pointerDownTime, "pointerDownTime")
        .ZORLO_FIELD(HoldListener, triggerCount, "triggerCount")
        .ZORLO_FIELD(HoldListener, isLongPointerDown, "isLongPointerDown")
        .ZORLO_FIELD(HoldListener, lastLongPointerUp, "lastLongPointerUp")
        .ZORLO_FIELD(HoldListener, lastLongPointerDownTime, "lastLongPointerDownTime")
        .ZORLO_FIELD(HoldListener, lastLongPointerDownTimeDelay, "lastLongPointerDownTimeDelay");
    ClassBinder<ClickEventTriggerListener>(L, "ClickEventTriggerListener")
        .Base<HoldListener>()
        .AsComponent()
        .Static<&ClickEventTriggerListener::Get>("Get");
    ClassBinder<EventTriggerListener>(L, "EventTriggerListener")
        .Base<HoldListener>()
        .AsComponent()
        .Static<&EventTriggerListener::Get>("Get")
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
