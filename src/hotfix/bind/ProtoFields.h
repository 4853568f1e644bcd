/// Protocol messages and config rows as the hot-update layer sees them: one declaration for every message
/// class, through the descriptors. Fields are read and written by name, with their declared types checked;
/// repeated fields are read by index from 0, which is checked too; a row of the tables is read only.
///
///     local req = ProtoMessage.New("Zorlo.Proto.HeartBeatReq")
///     req:Set("serverSec", 5)
///     local n = row:Count("skills"); local first = row:At("skills", 0)
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/generated_enum_reflection.h>

#include "hotfix/bind/ClassBinder.h"

namespace Zorlo::HotBind {

/// Declares the class ProtoMessage.
void BindProtoMessages(lua_State* L);

/// An enumeration of the schemas as a table `name` of every value that its schema declares, by the
/// schema's names, so that no value can be left out.
template <class E>
void BindSchemaEnum(lua_State* L, const char* name) {
    EnumBinder values = EnumBinder::Of<E>(L, name);
    const google::protobuf::EnumDescriptor& schema = *google::protobuf::GetEnumDescriptor<E>();
    for (int i = 0; i < schema.value_count(); ++i)
        values.Number(std::string(schema.value(i)->name()).c_str(), schema.value(i)->number());
}

}  // namespace Zorlo::HotBind
