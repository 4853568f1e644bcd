/// The JSON reader and writer of the hot-update layer. Reading into a requested class accepts interpreted
/// classes: the result is an instance of the class, made with its constructor, whose fields are the object's.
///
///     local profile = JsonMapper.ToObject(text, ZHotfix.Profile)   -- or nil for a plain table
///     local text = JsonMapper.ToJson(profile)
///
/// Objects become tables with text keys, arrays sequences from 1, null nothing. Text that the shared JSON
/// reader refuses (no JSON, too large, too deep), and a value nested deeper than the reader's depth, are
/// errors in the interpreted code.
#pragma once

struct lua_State;

namespace Zorlo::HotBind {

void BindJsonMapper(lua_State* L);

}  // namespace Zorlo::HotBind
