/// Protocol messages and config rows as the hot-update layer sees them: one declaration for every message
/// class, through the descriptors. Fields are read and written by name, with their declared types checked;
/// repeated fields are read by index from 0, which is checked too; a row of the tables is read only.
///
///     local req = ProtoMessage.New("Zorlo.Proto.HeartBeatReq")
///     req:Set("serverSec", 5)
///     local n = row:Count("skills"); local first = row:At("skills", 0)
#pragma once

struct lua_State;

namespace Zorlo::HotBind {

/// Declares the class ProtoMessage.
void BindProtoMessages(lua_State* L);

}  // namespace Zorlo::HotBind
