#include "hotfix/HotfixImpl_Interpreter.h"

#include <fmt/format.h>
#include <lua.hpp>

#include "assets/ABPath.h"
#include "engine/base/Errors.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "hotfix/DebugService.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotError.h"
#include "hotfix/HotfixFile.h"
#include "hotfix/HotfixGate.h"
#include "hotfix/adaptors/ScriptComponentAdaptor.h"
#include "hotfix/bind/JsonMapper.h"
#include "hotfix/bind/Protected.h"
#include "hotfix/bind/Stack.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo {

namespace {

constexpr const char* kAssemblyKey = "zhotfix.assembly";

std::string ChunkNameOf(const std::string& fileName) { return "@" + fileName; }

}  // namespace

HotfixImpl_Interpreter::HotfixImpl_Interpreter() : m_self(std::make_shared<HotfixImpl_Interpreter*>(this)) {}

HotfixImpl_Interpreter::~HotfixImpl_Interpreter() { Destroy(); }

void HotfixImpl_Interpreter::LoadHotFixAssembly() {
    m_debugService.reset();  // It serves the domain that is replaced.
    m_hotDomain = HotDomain::Create();
    m_self = std::make_shared<HotfixImpl_Interpreter*>(this);
    const ABPath& paths = ABPath::instance();
    const bool readsSources = paths.inEditor() && !paths.useAssetBundleInEditor();
    const std::string fileName(readsSources ? GameConst::ZHotfixDllName : GameConst::ZHotfixBytesName);
    const std::weak_ptr<HotfixImpl_Interpreter*> self = m_self;
    HotfixFile::Load(fileName, [self](std::optional<Bytes> bytes) {
        if (const auto impl = self.lock())
            (*impl)->OnBytes(std::move(bytes));
    });
}

void HotfixImpl_Interpreter::OnBytes(std::optional<Bytes> bytes) {
    if (!m_hotDomain)
        return;
    // Without its hot-update layer the start-up cannot go on; the asset manager or the load has logged why.
    if (!bytes || !LoadAssembly(*bytes)) {
        XInterface::GameEngine().DidFailToStart();
        return;
    }
    if (ABPath::instance().inDebudMode())
        m_debugService = DebugService::Start(*m_hotDomain, kDebugPort);
    XInterface::GameEngine().DidLoadHotfixDllReady();
}

bool HotfixImpl_Interpreter::LoadAssembly(ByteSpan bytes) {
    if (!m_hotDomain)
        m_hotDomain = HotDomain::Create();
    m_dllStream = Bytes(bytes.begin(), bytes.end());
    m_pdbStream.reset();
    lua_State* L = m_hotDomain->State();
    const std::string_view source(reinterpret_cast<const char*>(m_dllStream->data()), m_dllStream->size());
    const std::string chunkName = ChunkNameOf(std::string(GameConst::ZHotfixBytesName));
    if (luaL_loadbufferx(L, source.data(), source.size(), chunkName.c_str(), "t") != LUA_OK) {
        XLog::LogError(fmt::format("HotfixMgr cannot load the hot-update layer: {}", lua_tostring(L, -1)));
        lua_pop(L, 1);
        return false;
    }
    lua_setfield(L, LUA_REGISTRYINDEX, kAssemblyKey);
    SetupDomain();
    // The classes come into being as the chunk runs, which needs the whole set-up before it.
    lua_getfield(L, LUA_REGISTRYINDEX, kAssemblyKey);
    lua_pushnil(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kAssemblyKey);
    try {
        m_hotDomain->Call(0, 0);
    } catch (const HotError& error) {
        XLog::LogError(
            fmt::format("HotfixMgr cannot run the hot-update layer: {} {}", error.what(), error.stackTrace));
        return false;
    }
    return true;
}

void HotfixImpl_Interpreter::SetupDomain() {
    HotfixGate::RegisterCrossBindingAdaptor(*m_hotDomain);
    HotfixGate::RegisterDelegateConvertor(*m_hotDomain);
    HotBind::BindJsonMapper(m_hotDomain->State());
    ScriptComponentAdaptor::RedirectComponentCalls(*m_hotDomain);
    // The declarations of the fixed layer's classes come last: they keep the redirections made before.
    Bindings::Install(*m_hotDomain);
}

std::any HotfixImpl_Interpreter::Invoke(std::string_view type, std::string_view method,
                                        const std::any& instance, HotArgs args) {
    try {
        return Call(type, method, instance, args);
    } catch (const HotError& error) {
        XLog::LogError(std::string("HotfixMgr.Invoke error,") + error.what() + " " + error.stackTrace);
        return {};
    }
}

std::any HotfixImpl_Interpreter::Call(std::string_view type, std::string_view method,
                                      const std::any& instance, HotArgs args) {
    if (!m_hotDomain)
        return {};
    HotDomain& domain = *m_hotDomain;
    std::any result;
    HotBind::Protected(domain, [&](lua_State* L) {
        if (!domain.PushClass(type))
            return;
        const bool isInstance = instance.has_value();
        if (!domain.PushMethod(-1, method, static_cast<int>(args.size()), isInstance))
            return;
        if (isInstance)
            HotBind::PushAny(L, instance);
        for (const std::any& arg : args)
            HotBind::PushAny(L, arg);
        lua_call(L, static_cast<int>(args.size()) + (isInstance ? 1 : 0), 1);
        result = HotBind::ToAny(L, -1);
    });
    return result;
}

std::any HotfixImpl_Interpreter::CreateInstance(std::string_view typeName, HotArgs args) {
    if (!m_hotDomain)
        return {};
    HotDomain& domain = *m_hotDomain;
    std::any result;
    bool isNative = false;
    const auto makeInterpreted = [&](lua_State* L) {
        if (!domain.PushClass(typeName)) {
            isNative = true;
            return;
        }
        domain.PushNewInstance(-1);
        const int instance = lua_gettop(L);
        for (const std::any& arg : args)
            HotBind::PushAny(L, arg);
        domain.RunConstructor(instance, static_cast<int>(args.size()));
        result = HotBind::ToAny(L, instance);
    };
    HotBind::Protected(domain, makeInterpreted);
    if (!isNative)
        return result;

    // A native class that the domain knows by name, made by its constructor.
    try {
        HotBind::Protected(domain, [&](lua_State* L) {
            const std::string name(typeName);
            if (lua_getglobal(L, name.c_str()) != LUA_TTABLE ||
                lua_getfield(L, -1, HotDomain::kClassInfoKey) != LUA_TLIGHTUSERDATA)
                return;
            if (lua_getfield(L, -2, "New") != LUA_TFUNCTION)
                return;
            for (const std::any& arg : args)
                HotBind::PushAny(L, arg);
            lua_call(L, static_cast<int>(args.size()), 1);
            result = HotBind::ToAny(L, -1);
        });
    } catch (const HotError& error) {
        XLog::LogError(fmt::format("ScriptMapper.GetInstance({0}) Error,{1},\n{2}", typeName, error.what(),
                                   error.stackTrace));
        return {};
    }
    return result;
}

std::shared_ptr<void> HotfixImpl_Interpreter::CreateInstance(std::string_view typeName, const HotType& type) {
    if (!m_hotDomain)
        return nullptr;
    const std::string fullName = typeName.find('.') == std::string_view::npos
                                     ? std::string(HotfixMgr::HotfixNameSpace) + std::string(typeName)
                                     : std::string(typeName);
    HotDomain& domain = *m_hotDomain;
    std::any made;
    bool found = false;
    HotBind::Protected(domain, [&](lua_State* L) {
        if (!domain.PushClass(fullName))
            return;
        found = true;
        domain.PushNewInstance(-1);
        domain.RunConstructor(-1, 0);
        made = HotBind::ToAny(L, -1);
    });
    if (!found)
        throw HotClassMissing("The hot-update layer has no class " + fullName + ".");
    if (!made.has_value())
        return nullptr;
    std::shared_ptr<void> object = Cast(made, type.type);
    if (!object)
        throw CastError("The class " + fullName + " is no " + TypeName(type.type) + ".");
    return object;
}

std::shared_ptr<void> HotfixImpl_Interpreter::Cast(const std::any& object, const std::type_info& type) const {
    const HotBind::ClassInfo* held = HotBind::ClassInfo::ByType(object.type());
    const HotBind::ClassInfo* wanted = HotBind::ClassInfo::ByType(type);
    if (!held || !wanted || !held->fromAny)
        return nullptr;
    auto [owner, pointer] = held->fromAny(object);
    void* cast = held->CastTo(pointer, *wanted);
    if (!cast)
        return nullptr;
    return std::shared_ptr<void>(owner, cast);
}

void HotfixImpl_Interpreter::OnRun() {
    if (m_debugService)
        m_debugService->Poll();
}

void HotfixImpl_Interpreter::Destroy() {
    m_debugService.reset();
    m_self.reset();
    m_dllStream.reset();
    m_pdbStream.reset();
    m_hotDomain.reset();
}

}  // namespace Zorlo
