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

#define ZORLO_FIELD(Class, name) Property<&FieldOf<&Class::name>, &SetFieldOf<&Class::name>>(#name)

void BindUiListeners(lua_State* L) {
    using HotBind::ClassBinder;

    ClassBinder<HoldListener>(L, "HoldListener")
        .Base<Engine::Component>()
        .Method<&HoldListener::SetLongDelayTime>("SetLongDelayTime")
        .ZORLO_FIELD(HoldListener, onClick)
        .ZORLO_FIELD(HoldListener, onLongClick)
        .ZORLO_FIELD(HoldListener, onDown)
        .ZORLO_FIELD(HoldListener, onEnter)
        .ZORLO_FIELD(HoldListener, onExit)
        .ZORLO_FIELD(HoldListener, onUp)
        .ZORLO_FIELD(HoldListener, onSelect)
        .ZORLO_FIELD(HoldListener, onUpdateSelect)
        .ZORLO_FIELD(HoldListener, onClickPos)
        .ZORLO_FIELD(HoldListener, downPos)
        .ZORLO_FIELD(HoldListener, deltaDis)
        .ZORLO_FIELD(HoldListener, horizal)
        .ZORLO_FIELD(HoldListener, offset)
        .ZORLO_FIELD(HoldListener, onAdd)
        .ZORLO_FIELD(HoldListener, isPointerDown)
        .ZORLO_FIELD(HoldListener, pointerDownTime)
        .ZORLO_FIELD(HoldListener, triggerCount)
        .ZORLO_FIELD(HoldListener, isLongPointerDown)
        .ZORLO_FIELD(HoldListener, lastLongPointerUp)
        .ZORLO_FIELD(HoldListener, lastLongPointerDownTime)
        .ZORLO_FIELD(HoldListener, lastLongPointerDownTimeDelay);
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
        .ZORLO_FIELD(EventTriggerListener, onBeginDrag)
        .ZORLO_FIELD(EventTriggerListener, onDragPosBegin)
        .ZORLO_FIELD(EventTriggerListener, onDrag)
        .ZORLO_FIELD(EventTriggerListener, onDragPos)
        .ZORLO_FIELD(EventTriggerListener, onDragPosEnd)
        .ZORLO_FIELD(EventTriggerListener, onDrop)
        .ZORLO_FIELD(EventTriggerListener, onDefineDrag)
        .ZORLO_FIELD(EventTriggerListener, onSrBeginDrag)
        .ZORLO_FIELD(EventTriggerListener, onSrDrag)
        .ZORLO_FIELD(EventTriggerListener, onSrEndDrag)
        .ZORLO_FIELD(EventTriggerListener, onSrScroll)
        .ZORLO_FIELD(EventTriggerListener, onSrInitializePotentialDrag)
        .ZORLO_FIELD(EventTriggerListener, downFlag)
        .ZORLO_FIELD(EventTriggerListener, onHorizontalDrag)
        .ZORLO_FIELD(EventTriggerListener, StartDragPosition)
        .ZORLO_FIELD(EventTriggerListener, onHorizontalDraging)
        .ZORLO_FIELD(EventTriggerListener, onVerticalDraging)
        .ZORLO_FIELD(EventTriggerListener, parameter)
        .ZORLO_FIELD(EventTriggerListener, onUpDraging)
        .ZORLO_FIELD(EventTriggerListener, upDragLength)
        .ZORLO_FIELD(EventTriggerListener, isUpDragTrue);
    ClassBinder<BtnTriggerListener>(L, "BtnTriggerListener")
        .Base<Engine::Component>()
        .AsComponent()
        .Static<&BtnTriggerListener::Get>("Get")
        .ZORLO_FIELD(BtnTriggerListener, onClick)
        .ZORLO_FIELD(BtnTriggerListener, onDown)
        .ZORLO_FIELD(BtnTriggerListener, onUp)
        .ZORLO_FIELD(BtnTriggerListener, onSelect)
        .ZORLO_FIELD(BtnTriggerListener, onDelSelect);
}

#undef ZORLO_FIELD

}  // namespace Zorlo::Bindings
