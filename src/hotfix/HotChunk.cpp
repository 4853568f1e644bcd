#include "hotfix/HotChunk.h"

#include <lua.hpp>

#include <memory>

namespace Zorlo::HotChunk {

std::optional<std::string> SyntaxError(std::string_view text) {
    const std::unique_ptr<lua_State, void (*)(lua_State*)> L(luaL_newstate(), &lua_close);
    if (!L)
        throw std::bad_alloc();
    // The chunk's name is empty, so the message begins with the line: "[string \"\"]:LINE: ...".
    if (luaL_loadbufferx(L.get(), text.data(), text.size(), "=", "t") == LUA_OK)
        return std::nullopt;
    std::string message = lua_tostring(L.get(), -1);
    if (message.starts_with(":"))
        message.erase(0, 1);
    return message;
}

std::string Join(const std::vector<SourceFile>& files) {
    std::string chunk;
    for (const SourceFile& file : files) {
        chunk += "do ";
        chunk += file.text;
        chunk += "\nend\n";
    }
    return chunk;
}

}  // namespace Zorlo::HotChunk
