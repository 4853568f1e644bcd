// Every member that the fixed layer offers the hot-update layer, reached from Lua as a script author would
// reach it. The table offer/Offer.txt lists the members, an area a section: each row names the binding that
// provides the member, or says why the member stays out of the layer's reach. For every section the whole
// sample client boots with its hot-update layer, logs in to the sample server and shows the map; then the
// section's checks, offer/<section>.lua, make one valid and one wrong call of every bound member in the
// layer's own domain.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <lua.hpp>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/ABPath.h"
#include "assets/update/DownloadMgr.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/PubWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/layout/MapData.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/view/camera/BattleCameraMove.h"
#include "battle/view/camera/BattleMainCamera.h"
#include "battle/view/model/BeCoveredShine.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/objects/UIBaseObject.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Device.h"
#include "engine/platform/Time.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/LoadingMgr.h"
#include "framework/scene/MusicMgr.h"
#include "hotfix/DelegateValues.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotError.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bind/Stack.h"
#include "hotfix/bindings/ScriptValues.h"
#include "script/ILScript.h"
#include "script/ILScriptLco.h"
#include "script/LScriptExecResult.h"
#include "script/LScriptObject.h"
#include "script/XScriptTable.h"
#include "script/source/ScriptSource.h"
#include "script/values/LROArray.h"
#include "sdk/DesktopActivity.h"
#include "sdk/SDKRecords.h"
#include "sdk/VoiceChatListener.h"
#include "support/SampleClient.h"
#include "support/ScriptJson.h"
#include "ui/IWindowBase.h"
#include "ui/UIWidget.h"
#include "worldmap/MarchId.h"

namespace Zorlo {
namespace {

namespace fs = std::filesystem;

const fs::path kOfferFolder = ZORLO_OFFER_FOLDER;
const fs::path kHotfixSources = ZORLO_HOTFIX_SOURCES;

struct OfferRow {
    int line = 0;
    std::string section;
    std::string className;
    std::string member;
    std::string luaName;
    std::string boundIn;
    std::string reason;
    /// The row's fault of form, empty when it has none.
    std::string fault;

    bool Bound() const { return !boundIn.empty(); }
    /// What a wrong call's error must name: the last part of the Lua name.
    std::string Name() const { return luaName.substr(luaName.find_last_of(".:") + 1); }
};

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<OfferRow> ReadOffer() {
    std::vector<OfferRow> rows;
    std::istringstream table(ReadText(kOfferFolder / "Offer.txt"));
    std::string section;
    int number = 0;
    for (std::string line; std::getline(table, line);) {
        ++number;
        line = Trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        OfferRow row{.line = number, .section = section};
        std::vector<std::string> fields;
        for (size_t from = 0;;) {
            const size_t bar = line.find('|', from);
            fields.push_back(Trimmed(line.substr(from, bar - from)));
            if (bar == std::string::npos || fields.size() == 5) {
                if (bar != std::string::npos)
                    fields.back() = Trimmed(line.substr(from));
                break;
            }
            from = bar + 1;
        }
        fields.resize(5);
        row.className = fields[0];
        row.member = fields[1];
        row.luaName = fields[2];
        row.boundIn = fields[3];
        row.reason = fields[4];
        if (section.empty())
            row.fault = "the row stands before any section";
        else if (row.className.empty() || row.member.empty())
            row.fault = "the row names no class and member";
        else if (row.Bound() == !row.reason.empty())
            row.fault = "a row gives either the binding or the reason it has none";
        else if (row.Bound() && row.luaName.empty())
            row.fault = "a bound row gives its Lua name";
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> Sections() {
    std::vector<std::string> sections;
    std::istringstream table(ReadText(kOfferFolder / "Offer.txt"));
    for (std::string line; std::getline(table, line);)
        if (line = Trimmed(line); line.size() > 2 && line.front() == '[' && line.back() == ']')
            sections.push_back(line.substr(1, line.size() - 2));
    return sections;
}

std::string Where(const OfferRow& row) {
    return "Offer.txt:" + std::to_string(row.line) + " " + row.className + "." + row.member;
}

TEST(HotOfferTable, EveryRowNamesTheBindingThatHoldsItOrTheReasonItHasNone) {
    const std::vector<OfferRow> rows = ReadOffer();
    std::vector<std::string> names;
    for (const OfferRow& row : rows) {
        SCOPED_TRACE(Where(row));
        EXPECT_EQ(row.fault, "");
        if (!row.luaName.empty()) {
            EXPECT_EQ(std::count(names.begin(), names.end(), row.luaName), 0) << "a Lua name is listed twice";
            names.push_back(row.luaName);
        }
        if (row.Bound()) {
            const fs::path binding = kHotfixSources / row.boundIn;
            ASSERT_TRUE(fs::is_regular_file(binding)) << row.boundIn << " is no binding";
            EXPECT_NE(ReadText(binding).find('"' + row.Name() + '"'), std::string::npos)
                << row.boundIn << " does not name " << row.Name();
            EXPECT_TRUE(fs::is_regular_file(kOfferFolder / (row.section + ".lua")))
                << "the section " << row.section << " has no checks";
        }
    }
}

/// Offer.Convert(key, fn, other): fn turned into the native delegate of the signature registered as `key`,
/// and that delegate handed back to Lua as a function that calls it; with `other`, also whether a second
/// conversion of `other` makes an equal delegate. The C++ signature is written here, not taken from the
/// registration, so that a key registered with another type fails.
template <class Sig>
int RoundTrip(lua_State* L) {
    return HotBind::Guard(L, [L] {
        using Type = Delegate<Sig>;
        const Type made = HotBind::Stack<Type>::Get(L, 2);
        HotBind::Stack<Type>::Push(L, made);
        if (lua_isnoneornil(L, 3))
            return 1;
        lua_pushboolean(L, made == HotBind::Stack<Type>::Get(L, 3));
        return 2;
    });
}

int Convert(lua_State* L) {
    using HotMessage = std::shared_ptr<IMessage>;
    using Instance = std::shared_ptr<HotObject>;
    using Go = Handle<Engine::SceneObject>;
    using Pair = std::pair<int32_t, Delegate<void(int32_t)>>;
    using Goods = std::shared_ptr<const Config::CfgGoods>;
    using Building = std::shared_ptr<const Config::CfgMapBuilding>;
    using Widget = std::shared_ptr<UIWidget>;
    using LuaConvert = int (*)(lua_State*);
    static const std::map<std::string, LuaConvert> signatures = {
        {"Action", &RoundTrip<void()>},
        {"Action_IWindowBase", &RoundTrip<void(WindowPtr)>},
        {"Action_Bool", &RoundTrip<void(bool)>},
        {"Action_IEvent", &RoundTrip<void(const EventPtr&)>},
        {"Action_TextAsset", &RoundTrip<void(Handle<Engine::TextAsset>)>},
        {"Action_Int32_HotMessage", &RoundTrip<void(int32_t, const HotMessage&)>},
        {"Action_Int32_ProtoMessage", &RoundTrip<void(int32_t, const AnyMessage&)>},
        {"Action_Int32_IEvent", &RoundTrip<void(int32_t, const EventPtr&)>},
        {"Action_RectTransform_Int32", &RoundTrip<void(Handle<Engine::RectTransform>, int32_t)>},
        {"Action_Vector2", &RoundTrip<void(Engine::Vector2)>},
        {"Action_Int32", &RoundTrip<void(int32_t)>},
        {"Action_Int32_Instance", &RoundTrip<void(int32_t, const Instance&)>},
        {"Action_MapData", &RoundTrip<void(MapData&)>},
        {"Action_Float", &RoundTrip<void(float)>},
        {"Action_SceneObject", &RoundTrip<void(Go)>},
        {"Action_IXDataArray", &RoundTrip<void(std::vector<std::shared_ptr<IXData>>)>},
        {"Action_SceneObject_Vector2", &RoundTrip<void(Go, Engine::Vector2)>},
        {"Action_SceneObject_Int32", &RoundTrip<void(Go, int32_t)>},
        {"Action_String", &RoundTrip<void(std::string)>},
        {"Action_Bytes", &RoundTrip<void(std::optional<Bytes>)>},
        {"Action_PointerEventData", &RoundTrip<void(const Engine::PointerEvent&)>},
        {"Action_ILScript_LScriptObject_ILScriptLco_LScriptExecResult_Int32_LROArray",
         &RoundTrip<void(std::shared_ptr<ILScript>, std::shared_ptr<LScriptObject>,
                         std::shared_ptr<ILScriptLco>, std::shared_ptr<LScriptExecResult>, int32_t,
                         std::shared_ptr<const LROArray>)>},
        {"Action_LROArray", &RoundTrip<void(std::shared_ptr<const LROArray>)>},
        {"Action_Vector3", &RoundTrip<void(Engine::Vector3)>},
        {"Action_SceneObject_Bool", &RoundTrip<void(Go, bool)>},
        {"Action_Material", &RoundTrip<void(Handle<Engine::Material>)>},
        {"Action_Sender_DownloadProgress", &RoundTrip<void(int64_t)>},
        {"Action_SDKLoginResult", &RoundTrip<void(SDKLoginResult)>},
        {"Action_Color", &RoundTrip<void(Engine::Color)>},
        {"Action_Transform", &RoundTrip<void(Handle<Engine::Transform>)>},
        {"Func_HotMessage", &RoundTrip<HotMessage()>},
        {"Func_Int32", &RoundTrip<int32_t()>},
        {"Func_Int32_Int32", &RoundTrip<int32_t(int32_t)>},
        {"Func_Instance_Instance_Int32", &RoundTrip<int32_t(const Instance&, const Instance&)>},
        {"Func_HotMessage_HotMessage_Int32", &RoundTrip<int32_t(const HotMessage&, const HotMessage&)>},
        {"Func_HotMessage_Int32", &RoundTrip<int32_t(const HotMessage&)>},
        {"Func_HotMessage_String", &RoundTrip<std::string(const HotMessage&)>},
        {"Func_HotMessage_Bool", &RoundTrip<bool(const HotMessage&)>},
        {"Func_Instance_HotMessage", &RoundTrip<HotMessage(const Instance&)>},
        {"Func_Instance_Bool", &RoundTrip<bool(const Instance&)>},
        {"Func_HotMessage_Instance", &RoundTrip<Instance(const HotMessage&)>},
        {"Func_HotMessage_MarchId", &RoundTrip<MarchId(const HotMessage&)>},
        {"Func_Int32_Int32_Int32", &RoundTrip<int32_t(int32_t, int32_t)>},
        {"Func_Float", &RoundTrip<float()>},
        {"Func_Vector3", &RoundTrip<Engine::Vector3()>},
        {"Func_Vector2", &RoundTrip<Engine::Vector2()>},
        {"Func_Match_String", &RoundTrip<std::string(const std::vector<std::string_view>&)>},
        {"Func_Color", &RoundTrip<Engine::Color()>},
        {"Func_CfgMapBuilding_CfgMapBuilding_Int32", &RoundTrip<int32_t(const Building&, const Building&)>},
        {"Func_InstanceList_InstanceList_Int32",
         &RoundTrip<int32_t(const std::vector<Instance>&, const std::vector<Instance>&)>},
        {"Func_Pair_Pair_Int32", &RoundTrip<int32_t(const Pair&, const Pair&)>},
        {"Func_CfgGoods_CfgGoods_Int32", &RoundTrip<int32_t(const Goods&, const Goods&)>},
        {"Func_HotWidget_HotWidget_Int32", &RoundTrip<int32_t(const Widget&, const Widget&)>},
    };
    const auto found = signatures.find(luaL_checkstring(L, 1));
    if (found == signatures.end())
        return luaL_error(L, "the test knows no signature %s", lua_tostring(L, 1));
    return found->second(L);
}

/// Offer.StageLayout(): the displayed battle's stage layout, which lives as long as the process.
int StageLayout(lua_State* L) {
    HotBind::Push(L, LInterface::DefaultBattle().Pub().MapDataMgr().GetCurMapData());
    return 1;
}

/// Offer.AddStageCondition(type, side): a win or lose condition added to the displayed battle's stage layout,
/// as a layout file would carry it; the next battle's begin empties the layout again.
int AddStageCondition(lua_State* L) {
    MapConditionData condition;
    condition.m_type = static_cast<LFightConditionType>(luaL_checkinteger(L, 1));
    condition.m_battleSide = static_cast<LBattleSide>(luaL_checkinteger(L, 2));
    LInterface::DefaultBattle().Pub().MapDataMgr().GetCurMapData().m_lisCondition.push_back(condition);
    return 0;
}

/// Offer.SetRobot(player, id): the robot id that a replay of a battle against the computer gives a player;
/// the sample's replays are all of a battle between people, so none sets it.
int SetRobot(lua_State* L) {
    return HotBind::Guard(L, [L] {
        HotBind::Get<std::shared_ptr<LBattlePlayer>>(L, 1)->m_aiId =
            static_cast<int32_t>(luaL_checkinteger(L, 2));
        return 0;
    });
}

class HotOfferTest : public Testing::ServedClientTest, public testing::WithParamInterface<std::string> {
protected:
    static HotDomain& Domain() {
        return *dynamic_cast<HotfixImpl_Interpreter&>(*XInterface::HotfixMgr().impl()).Domain();
    }

    /// Offer.Frames(n): n frames of the client, a real millisecond apart so that the sockets' threads work.
    static int Frames(lua_State* L) {
        const lua_Integer count = luaL_checkinteger(L, 1);
        for (lua_Integer frame = 0; frame < count; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            StepFrames();
        }
        return 0;
    }

    /// Offer.RunScript(owner, builtin): starts on a battle's script owner, on the strict axis, a script whose
    /// "init" tag calls the built-in `builtin` with 2 and 3.5, and whose tag "again" with the parameter `x`
    /// calls it with "again" and x and then waits a second; answers the script's key. The script table is as
    /// it was once the script has started.
    static int RunScript(lua_State* L) {
        return HotBind::Guard(L, [L] {
            const auto owner = HotBind::Get<std::shared_ptr<LScriptObject>>(L, 1);
            const std::string builtin = luaL_checkstring(L, 2);
            using namespace Testing;
            const std::string source =
                Tags({{"init", {Call(builtin, {2, 3.5})}},
                      {"again", {Call(builtin, {Text("again"), "x"}), Call("wait", {1000})}, {"x"}}});
            XScriptTable& table = LInterface::ScriptTable();
            const ScriptFile::Scripts before = table.scripts();
            ScriptFile::Scripts scripts = before;
            scripts.Set("offer_script",
                        ScriptSource::Decode(scripts.Count() + 1, "offer_script", source, OnSlip::Fail));
            ByteArrayReadOnly file(ScriptFile::Write(scripts));
            table.SetScripts(ScriptFile::Read(file));
            ScriptStart start;
            try {
                start =
                    owner->StartScript(LScriptType::SCRIPT_TYPE_NONE, TimeAxis::StrictAxis, "offer_script");
            } catch (...) {
                table.SetScripts(before);
                throw;
            }
            table.SetScripts(before);
            lua_pushinteger(L, start.key);
            return 1;
        });
    }

    /// Offer.PointerEvent(x, y [, dx, dy [, dragged]]): a pointer event at that screen position, pressed
    /// there just now, with the move since the event before and the object being dragged, such as the
    /// toolkit hands over to a handler.
    static int PointerEvent(lua_State* L) {
        return HotBind::Guard(L, [L] {
            Engine::PointerEvent event;
            event.position = {static_cast<float>(luaL_checknumber(L, 1)),
                              static_cast<float>(luaL_checknumber(L, 2))};
            event.delta = {static_cast<float>(luaL_optnumber(L, 3, 0)),
                           static_cast<float>(luaL_optnumber(L, 4, 0))};
            event.pressPosition = event.position;
            event.pressSeconds = Engine::Time::RealSeconds();
            if (!lua_isnoneornil(L, 5))
                event.dragged = &HotBind::Get<Engine::SceneObject&>(L, 5);
            HotBind::Push(L, std::make_shared<Engine::PointerEvent>(event));
            return 1;
        });
    }

    /// Offer.Pointer(handler, kind, event): hands the event to the handler as the toolkit does once it has
    /// found the handler's object, that is only when the handler is active and takes events of the kind
    /// ("Down", "Up", "Click", "Enter", "Exit", "BeginDrag", "Drag", "EndDrag", "Drop", "Select",
    /// "Deselect"); answers whether it was handed over.
    static int Pointer(lua_State* L) {
        return HotBind::Guard(L, [L] {
            using Kind = Engine::PointerEventKind;
            static const std::pair<const char*, Kind> kKinds[] = {
                {"Enter", Kind::Enter},   {"Exit", Kind::Exit},        {"Down", Kind::Down},
                {"Up", Kind::Up},         {"Click", Kind::Click},      {"BeginDrag", Kind::BeginDrag},
                {"Drag", Kind::Drag},     {"EndDrag", Kind::EndDrag},  {"Drop", Kind::Drop},
                {"Select", Kind::Select}, {"Deselect", Kind::Deselect}};
            auto* handler = dynamic_cast<Engine::PointerHandler*>(&HotBind::Get<Engine::Component&>(L, 1));
            const std::string name = luaL_checkstring(L, 2);
            const auto event = HotBind::Get<std::shared_ptr<Engine::PointerEvent>>(L, 3);
            const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                            [&](const auto& each) { return name == each.first; });
            if (!handler || kind == std::end(kKinds) || !event)
                return luaL_error(L, "Offer.Pointer takes a pointer handler, a kind of event and an event");
            const bool handed = handler->IsActiveAndEnabled() && handler->Handles(kind->second);
            if (handed)
                handler->OnPointer(kind->second, *event);
            lua_pushboolean(L, handed);
            return 1;
        });
    }

    /// Offer.Engine(what, ...): state inside the engine that a member's effect lands in and that nothing
    /// offered to the layer reads back.
    /// - "paused": whether battle logic is paused now, as the frame loop asks it.
    /// - "size", transform: the interface object's size delta, width and height.
    /// - "sound": the sound manager's effect and battle-sound switches.
    /// - "updateAnswer": the update machine's answer, 0 none yet, 1 accept, 2 cancel.
    /// - "startLoading", group, style: starts a loading on the displayed battle, as a scene switch does.
    /// - "lightMap", renderer [, index, x, y, z, w]: the renderer's light-map index and scale-offset, set
    ///   first when given.
    /// - "animSpeed", view [, speed]: the speed of the animator of a battle view's model, set first when
    ///   given.
    /// - "tint", view: nil when the view's model has no covered-unit tint, else the names of the materials
    ///   of the parts that it tints, each followed by ";".
    /// - "cameraMove", mover: whether the battle camera's mover follows its target, and the x, y and z of the
    ///   point that it moves the rig to.
    /// - "cameraRange", rig: the least and the greatest x that the battle's main camera may pan to.
    /// - "skin", view: gives the view's model a skin of one drawn part, whose material "OfferCoat" has a
    ///   picture, for the tint to colour; answers the skin's object, which the check destroys.
    static int EngineState(lua_State* L) {
        return HotBind::Guard(L, [L] {
            const std::string what = luaL_checkstring(L, 1);
            if (what == "paused") {
                lua_pushboolean(L, XInterface::GameEngine().UpdatePause());
                return 1;
            }
            if (what == "size") {
                auto* rect = dynamic_cast<Engine::RectTransform*>(&HotBind::Get<Engine::Component&>(L, 2));
                if (!rect)
                    return luaL_error(L, "Offer.Engine size takes an interface object's transform");
                lua_pushnumber(L, rect->SizeDelta().x);
                lua_pushnumber(L, rect->SizeDelta().y);
                return 2;
            }
            if (what == "sound") {
                lua_pushboolean(L, GUInterface::MusicMgr().IsSoundOpen());
                lua_pushboolean(L, GUInterface::MusicMgr().IsBattleSoundOpen());
                return 2;
            }
            if (what == "cameraMove") {
                const BattleCameraMove& mover = HotBind::Get<BattleCameraMove&>(L, 2);
                const Engine::Vector3 destination = mover.DestinationPos();
                lua_pushboolean(L, mover.IsFollowing());
                lua_pushnumber(L, destination.x);
                lua_pushnumber(L, destination.y);
                lua_pushnumber(L, destination.z);
                return 4;
            }
            if (what == "cameraRange") {
                const BattleMainCamera& rig = HotBind::Get<BattleMainCamera&>(L, 2);
                lua_pushnumber(L, rig.MinX());
                lua_pushnumber(L, rig.MaxX());
                return 2;
            }
            if (what == "updateAnswer") {
                lua_pushinteger(L, static_cast<lua_Integer>(DownloadMgr::instance().HotfixButtonState()));
                return 1;
            }
            if (what == "startLoading") {
                LoadingMgr::Displayed().Start(static_cast<LoadingGroupId>(luaL_checkinteger(L, 2)),
                                              static_cast<LoadingStyle>(luaL_checkinteger(L, 3)));
                return 0;
            }
            if (what == "lightMap") {
                auto* renderer = dynamic_cast<Engine::Renderer*>(&HotBind::Get<Engine::Component&>(L, 2));
                if (!renderer)
                    return luaL_error(L, "Offer.Engine lightMap takes a renderer");
                if (!lua_isnoneornil(L, 3)) {
                    renderer->lightmapIndex = static_cast<int32_t>(luaL_checkinteger(L, 3));
                    for (int i = 0; i < 4; ++i)
                        renderer->lightmapScaleOffset[i] = static_cast<float>(luaL_checknumber(L, 4 + i));
                }
                lua_pushinteger(L, renderer->lightmapIndex);
                for (int i = 0; i < 4; ++i)
                    lua_pushnumber(L, renderer->lightmapScaleOffset[i]);
                return 5;
            }
            if (what == "animSpeed" || what == "tint" || what == "skin") {
                const Handle<Engine::SceneObject> model = HotBind::Get<UIBaseObject&>(L, 2).sceneObject();
                if (!model)
                    return luaL_error(L, "Offer.Engine %s takes a view that shows a model", what.c_str());
                if (what == "skin") {
                    Engine::SceneObject& skin = Engine::SceneObject::Create("skin");
                    skin.GetTransform().SetParent(model->GetTransform());
                    Engine::Material& coat = Engine::Object::Create<Engine::Material>();
                    coat.SetName("OfferCoat");
                    coat.SetTexture(Engine::Material::kMainTexture,
                                    Engine::Object::Create<Engine::Texture>());
                    skin.AddComponent<Engine::MeshRenderer>().sharedMaterials = {coat};
                    HotBind::Push(L, skin);
                    return 1;
                }
                if (what == "tint") {
                    const Handle<BeCoveredShine> shine = model->GetComponent<BeCoveredShine>();
                    if (!shine)
                        return 0;
                    std::string names;
                    for (const Handle<Engine::Renderer>& renderer : shine->Renderers())
                        for (const Handle<Engine::Material>& material :
                             renderer ? renderer->sharedMaterials : std::vector<Handle<Engine::Material>>{})
                            names += (material ? material->Name() : std::string("-")) + ";";
                    lua_pushstring(L, names.c_str());
                    return 1;
                }
                const Handle<GameObjCtrl> control = model->GetComponentInChildren<GameObjCtrl>(true);
                const Handle<Engine::Animator> animator = control ? control->GetAnimator() : nullptr;
                if (!animator)
                    return luaL_error(L, "Offer.Engine animSpeed takes a view with an animated model");
                if (!lua_isnoneornil(L, 3))
                    animator->speed = static_cast<float>(luaL_checknumber(L, 3));
                lua_pushnumber(L, animator->speed);
                return 1;
            }
            return luaL_error(L, "Offer.Engine knows no %s", what.c_str());
        });
    }

    /// Offer.TakeLog(): {errors = {...}, others = {...}}, the lines logged since the last take.
    static int TakeLog(lua_State* L) {
        auto& log = *static_cast<Testing::LogCapture*>(lua_touserdata(L, lua_upvalueindex(1)));
        lua_createtable(L, 0, 2);
        const auto push = [L](const std::vector<std::string>& lines, const char* name) {
            lua_createtable(L, static_cast<int>(lines.size()), 0);
            for (size_t i = 0; i < lines.size(); ++i) {
                lua_pushstring(L, lines[i].c_str());
                lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
            }
            lua_setfield(L, -2, name);
        };
        push(log.TakeErrors(), "errors");
        push(log.TakeOthers(), "others");
        return 1;
    }

    /// Offer.TakeSteps(): what the test client's platform was asked to do since the last take.
    static int TakePlatformSteps(lua_State* L) {
        auto& test = *static_cast<HotOfferTest*>(lua_touserdata(L, lua_upvalueindex(1)));
        const auto steps = test.TakeSteps();
        lua_createtable(L, static_cast<int>(steps.size()), 0);
        for (size_t i = 0; i < steps.size(); ++i) {
            lua_pushstring(L, steps[i].c_str());
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        return 1;
    }

    /// Offer.VoiceNotices(text): the client's listener of the voice and chat service hears a message of that
    /// text received, the same message as the history of a conversation, and two contacts, as the platform's
    /// service would tell it. The listener is one of the test's own, gone again after.
    static int VoiceNotices(lua_State* L) {
        auto message = std::make_shared<VoiceChatMessage>(
            VoiceChatMessage{42, "p7", "p9", 2, luaL_checkstring(L, 1), "voice/42.wav", 3, 1700000000});
        Engine::SceneObject& go = Engine::SceneObject::Create("OfferVoice");
        VoiceChatListener& listener = go.AddComponent<VoiceChatListener>();
        listener.OnMessageReceived(message);
        listener.OnHistoryAnswered(0, "p7", 1, {message});
        listener.OnContacts({{"p7", 0}, {"p9", 1}});
        go.DestroyNow();
        return 0;
    }

    /// Offer.IsFolder(path): whether the folder is there, for the checks of what makes and removes folders.
    static int IsFolder(lua_State* L) {
        std::error_code error;
        lua_pushboolean(L, fs::is_directory(luaL_checkstring(L, 1), error));
        return 1;
    }

    /// Offer.ReadFile(path): the file's bytes, or nil when there is none.
    static int ReadFile(lua_State* L) {
        std::ifstream file(luaL_checkstring(L, 1), std::ios::binary);
        if (!file)
            return 0;
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    }

    /// Offer.ListenUdp(): the port of a datagram socket on the loopback that the test reads; Offer.TakeUdp()
    /// answers the datagrams that came since the last take.
    static int ListenUdp(lua_State* L) {
        auto& test = *static_cast<HotOfferTest*>(lua_touserdata(L, lua_upvalueindex(1)));
        if (test.m_udp < 0) {
            test.m_udp = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (test.m_udp < 0 ||
                bind(test.m_udp, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
                return luaL_error(L, "no datagram socket");
        }
        sockaddr_in bound{};
        socklen_t size = sizeof(bound);
        getsockname(test.m_udp, reinterpret_cast<sockaddr*>(&bound), &size);
        lua_pushinteger(L, ntohs(bound.sin_port));
        return 1;
    }
    static int TakeUdp(lua_State* L) {
        auto& test = *static_cast<HotOfferTest*>(lua_touserdata(L, lua_upvalueindex(1)));
        lua_newtable(L);
        char datagram[65536];
        for (lua_Integer place = 1; test.m_udp >= 0; ++place) {
            const ssize_t size = recv(test.m_udp, datagram, sizeof(datagram), 0);
            if (size < 0)
                break;
            lua_pushlstring(L, datagram, static_cast<size_t>(size));
            lua_rawseti(L, -2, place);
        }
        return 1;
    }

    ~HotOfferTest() override {
        if (m_udp >= 0)
            close(m_udp);
    }

    int m_udp = -1;

    void LoadChecks(const std::string& section) {
        HotDomain& domain = Domain();
        domain.RunChunk(ReadText(kOfferFolder / "Offer.lua"), "@Offer.lua");
        lua_State* L = domain.State();
        lua_getglobal(L, "Offer");
        lua_pushcfunction(L, &Frames);
        lua_setfield(L, -2, "Frames");
        lua_pushcfunction(L, &RunScript);
        lua_setfield(L, -2, "RunScript");
        lua_pushcfunction(L, &PointerEvent);
        lua_setfield(L, -2, "PointerEvent");
        lua_pushcfunction(L, &Pointer);
        lua_setfield(L, -2, "Pointer");
        lua_pushcfunction(L, &EngineState);
        lua_setfield(L, -2, "Engine");
        lua_pushlightuserdata(L, &m_log);
        lua_pushcclosure(L, &TakeLog, 1);
        lua_setfield(L, -2, "TakeLog");
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &TakePlatformSteps, 1);
        lua_setfield(L, -2, "TakeSteps");
        lua_pushcfunction(L, &Convert);
        lua_setfield(L, -2, "Convert");
        lua_pushcfunction(L, &StageLayout);
        lua_setfield(L, -2, "StageLayout");
        lua_pushcfunction(L, &AddStageCondition);
        lua_setfield(L, -2, "AddStageCondition");
        lua_pushcfunction(L, &SetRobot);
        lua_setfield(L, -2, "SetRobot");
        lua_pushcfunction(L, &IsFolder);
        lua_setfield(L, -2, "IsFolder");
        lua_pushcfunction(L, &VoiceNotices);
        lua_setfield(L, -2, "VoiceNotices");
        lua_pushcfunction(L, &ReadFile);
        lua_setfield(L, -2, "ReadFile");
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &ListenUdp, 1);
        lua_setfield(L, -2, "ListenUdp");
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &TakeUdp, 1);
        lua_setfield(L, -2, "TakeUdp");
        lua_pushstring(L, Engine::Device().persistentDataFolder.c_str());
        lua_setfield(L, -2, "persistentFolder");
        // A folder of the checks' own under the client's data folder.
        lua_pushstring(L, (fs::path(ABPath::instance().dataPath()) / "offer-scratch").string().c_str());
        lua_setfield(L, -2, "scratch");
        lua_pop(L, 1);
        domain.RunChunk(ReadText(kOfferFolder / (section + ".lua")), "@" + section + ".lua");
    }

    /// Calls Offer.<function>(argument) and answers the text it returns; a raised error is a failure too.
    static std::string CallOffer(const char* function, const std::string& argument = {}) {
        HotDomain& domain = Domain();
        lua_State* L = domain.State();
        lua_getglobal(L, "Offer");
        lua_getfield(L, -1, function);
        lua_remove(L, -2);
        lua_pushstring(L, argument.c_str());
        try {
            domain.Call(1, 1);
        } catch (const HotError& error) {
            return std::string("the check itself fails: ") + error.what();
        }
        std::string answer = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return answer;
    }
};

TEST_P(HotOfferTest, EveryBoundMemberAnswersAValidCallAndRefusesAWrongOne) {
    const std::vector<OfferRow> rows = ReadOffer();
    bool bound = false;
    for (const OfferRow& row : rows)
        bound = bound || (row.section == GetParam() && row.Bound());
    if (!bound)
        GTEST_SKIP() << "the section binds nothing";

    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    // The program's own restart and exit would end the test: here they only say that they were asked for.
    if (auto* desktop = dynamic_cast<DesktopActivity*>(Activity::Current().get())) {
        desktop->GetSettings().restart = [] { XLog::LogWarning("the program restarts"); };
        desktop->GetSettings().quit = [] { XLog::LogWarning("the program ends"); };
    }
    m_log.TakeErrors();
    m_log.TakeOthers();
    ASSERT_NO_THROW(LoadChecks(GetParam()));

    std::vector<std::string> listed;
    for (const OfferRow& row : rows) {
        if (row.section != GetParam() || row.luaName.empty())
            continue;
        listed.push_back(row.luaName);
        SCOPED_TRACE(Where(row) + " as " + row.luaName);
        if (!row.Bound())
            continue;
        EXPECT_EQ(CallOffer("Run", row.luaName), "");
        EXPECT_THAT(m_log.TakeErrors(), testing::IsEmpty()) << "errors were logged and the check took none";
        m_log.TakeOthers();
    }
    std::istringstream checked(CallOffer("Names"));
    for (std::string name; std::getline(checked, name);) {
        const bool isListed = std::find(listed.begin(), listed.end(), name) != listed.end();
        EXPECT_TRUE(isListed) << name << " is checked but the table does not list it";
        if (!isListed)
            continue;
        for (const OfferRow& each : rows)
            EXPECT_FALSE(each.luaName == name && !each.Bound())
                << name << " is checked but listed as not bound";
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, HotOfferTest, testing::ValuesIn(Sections()),
                         [](const testing::TestParamInfo<std::string>& section) { return section.param; });

}  // namespace
}  // namespace Zorlo
