#include "hotfix/adaptors/IMessageAdaptor.h"

#include <google/protobuf/io/coded_stream.h>
#include <lua.hpp>

#include "framework/core/events/Unbox.h"

namespace Zorlo {

namespace {

// The streams live only for the call, so they cross without an owner.
template <class Stream>
std::any Borrowed(Stream& stream) {
    return std::shared_ptr<Stream>(std::shared_ptr<void>(), &stream);
}

}  // namespace

void IMessageAdaptor::Adaptor::OnBound(lua_State* L, int index) {
    lua_getmetatable(L, index);
    m_className = m_link.Domain()->ClassNameOf(L, -1);
    lua_pop(L, 1);
}

void IMessageAdaptor::Adaptor::MergeFrom(google::protobuf::io::CodedInputStream& input) {
    const std::any args[] = {Borrowed(input)};
    Invoke(0, args);
}

void IMessageAdaptor::Adaptor::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
    const std::any args[] = {Borrowed(output)};
    const_cast<Adaptor*>(this)->Invoke(1, args);
}

int32_t IMessageAdaptor::Adaptor::CalculateSize() const {
    const std::any size = const_cast<Adaptor*>(this)->Invoke(2);
    return size.has_value() ? Unbox<int32_t>(size) : 0;
}

}  // namespace Zorlo
