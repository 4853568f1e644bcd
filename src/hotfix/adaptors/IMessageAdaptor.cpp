/*
 * Lets native code read, write and size an interpreted message through Invoke, with the streams
 * passed as loans.
 */
#include "hotfix/adaptors/IMessageAdaptor.h"

#include <google/protobuf/io/coded_stream.h>
#include <lua.hpp>

#include "framework/core/events/Unbox.h"
#include "hotfix/bind/Box.h"

namespace Zorlo {

void IMessageAdaptor::Adaptor::OnBound(lua_State* L, int index) {
    lua_getmetatable(L, index);
    // The name is copied at binding, so Class() can answer later without the domain.
    m_className = m_link.Domain()->ClassNameOf(L, -1);
    lua_pop(L, 1);
}

void IMessageAdaptor::Adaptor::MergeFrom(google::protobuf::io::CodedInputStream& input) {
    // The stream lives only for the call: what a script keeps of it goes inert after.
    const HotBind::CallLoan stream(input);
    const std::any args[] = {stream.Arg()};
    Invoke(0, args);
}

void IMessageAdaptor::Adaptor::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
    const HotBind::CallLoan stream(output);
    const std::any args[] = {stream.Arg()};
    // Invoke stores the method it looks up, so it is not const and the cast is needed.
    const_cast<Adaptor*>(this)->Invoke(1, args);
}

int32_t IMessageAdaptor::Adaptor::CalculateSize() const {
    const std::any size = const_cast<Adaptor*>(this)->Invoke(2);
    // An empty answer, as after the domain has closed, gives size 0.
    return size.has_value() ? Unbox<int32_t>(size) : 0;
}

}  // namespace Zorlo
