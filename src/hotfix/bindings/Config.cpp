#include <google/protobuf/message.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/CfgBattleSysParamsExtend.h"
#include "config/PBData.h"
#include "config/RowTexts.h"
#include "config/WrappedRecords.h"
#include "config/proto/BuffParams.pb.h"
#include "config/proto/Database.pb.h"
#include "config/proto/Language.pb.h"
#include "config/proto/Records.pb.h"
#include "engine/base/Errors.h"
#include "framework/core/containers/XMap.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

namespace PBData = Config::PBData;
using Row = std::shared_ptr<const google::protobuf::Message>;
using Lookup = Row (*)(int64_t key);

struct PBDataFacade {};

// A table keyed by an enumeration takes any number of its underlying type: a key that names no member is a
// key like any other.
template <class Key>
struct KeyRange {
    using Number = Key;
};
template <class Key>
requires std::is_enum_v<Key>
struct KeyRange<Key> {
    using Number = std::underlying_type_t<Key>;
};

template <class Key, class RowType>
Row Find(const Config::Table<Key, RowType>& table, int64_t key) {
    using Number = typename KeyRange<Key>::Number;
    if (key < std::numeric_limits<Number>::min() || key > std::numeric_limits<Number>::max())
        return nullptr;
    return table.TryGetValue(static_cast<Key>(static_cast<Number>(key)));
}

// Every table of both files, by the name of its rows without "Cfg": "Unit", "UIText".
const XMap<std::string, Lookup>& Tables() {
    static const XMap<std::string, Lookup> tables = [] {
        XMap<std::string, Lookup> made;
#define ZORLO_LOOKUP(Name, list, Key, key) \
    made.Add(#Name, [](int64_t k) { return Find(PBData::Name##Dic(), k); });
        ZORLO_CONFIG_TABLES(ZORLO_LOOKUP)
        ZORLO_LANGUAGE_TABLES(ZORLO_LOOKUP)
#undef ZORLO_LOOKUP
        return made;
    }();
    return tables;
}

/// The row of that key, or nil. A table that does not exist is misuse.
Row Get(std::string_view table, int64_t key) {
    const Lookup* found = Tables().Find(table);
    if (!found)
        throw std::out_of_range("There is no table " + std::string(table) + ".");
    return (*found)(key);
}

// The roots as loaded, in file order, for the scripts to walk; nil before a load.
Row DatabaseRoot() { return PBData::Database(); }
Row LanguageRoot() { return PBData::LngDatabase(); }

int32_t ValueIntOf(const Config::CfgBattleSysParams& row) { return row.valueint(); }

// The row only says which of the two-field keys is meant, and every one is made alike, so it is never read;
// a row of a table with a key of one field is misuse.
int64_t GenKey(const Row& row, int32_t first, int32_t second) {
    static constexpr std::string_view keyedByTwo[] = {"CfgArmyDistribution", "CfgArmySoldierPos",
                                                      "CfgBattleCard",       "CfgBattleOldUnit",
                                                      "CfgBattleSkill",      "CfgUnitAttaches"};
    if (row && std::find(std::begin(keyedByTwo), std::end(keyedByTwo), row->GetDescriptor()->name()) ==
                   std::end(keyedByTwo))
        throw CastError("A key of two fields is made for a row of a table keyed so, not a " +
                        row->GetTypeName() + ".");
    return PBData::GenKey(first, second);
}

/// One row class that a text member reads, and what it reads of it.
template <class RowType, std::string (*Text)(const RowType&)>
struct TextOf {
    static std::string Name() { return std::string(RowType::descriptor()->name()); }
    static bool Read(const google::protobuf::Message& row, std::optional<std::string>& text) {
        const auto* typed = dynamic_cast<const RowType*>(&row);
        if (typed)
            text = Text(*typed);
        return typed;
    }
};

/// A text member of several row classes: the class of the row picks the one that is meant.
template <class... Forms>
std::string RowText(const Row& row) {
    std::string classes;
    ((classes += (classes.empty() ? "" : " or ") + Forms::Name()), ...);
    if (!row)
        throw NullError("argument #1 must be a " + classes + " row, not nil.");
    std::optional<std::string> text;
    if (!(Forms::Read(*row, text) || ...))
        throw CastError("argument #1 must be a " + classes + " row, not a " + row->GetTypeName() + ".");
    return *text;
}

using Config::CfgGoods, Config::CfgMapArea, Config::CfgMapAttr, Config::CfgMapBuilding, Config::CfgMapCountry,
    Config::CfgMapLand, Config::CfgSkill, Config::CfgUnit;

/// The record in a wrapper, when the wrapper holds the class that is asked for; nil otherwise.
template <auto Unwrap>
std::shared_ptr<google::protobuf::Message> Unwrapped(const Row& wrapper) {
    if (!wrapper)
        throw NullError("argument #1 must be a CfgItemWrapper, not nil.");
    const auto* typed = dynamic_cast<const Config::CfgItemWrapper*>(wrapper.get());
    if (!typed)
        throw CastError("argument #1 must be a CfgItemWrapper, not a " + wrapper->GetTypeName() + ".");
    return Unwrap(*typed);
}

struct BattleParamsFacade {};

/// The named battle parameter rows that only the hot-update layer reads. A missing row is misuse.
template <const Config::CfgBattleSysParams& (*Named)()>
Row BattleParam() {
    const Config::CfgBattleSysParams& row = Named();
    return PBData::BattleSysParamsDic()[row.id()];
}

}  // namespace

void BindConfig(lua_State* L) {
    HotBind::ClassBinder<PBDataFacade>(L, "PBData")
        .Static<&Get>("Get")
        .StaticProperty<&DatabaseRoot>("Database")
        .StaticProperty<&LanguageRoot>("LngDatabase")
        .Static<&GenKey>("GenKey")
        .Static<&RowText<TextOf<CfgGoods, &PBData::Name_2Language>, TextOf<CfgSkill, &PBData::Name_2Language>,
                         TextOf<CfgUnit, &PBData::Name_2Language>>>("Name_2Language")
        .Static<&RowText<TextOf<CfgGoods, &PBData::Info_2Language>>>("Info_2Language")
        .Static<&RowText<TextOf<CfgGoods, &PBData::Describe_2Language>,
                         TextOf<CfgSkill, &PBData::Describe_2Language>>>("Describe_2Language")
        .Static<&RowText<TextOf<CfgMapArea, &PBData::NameKey_2Language>,
                         TextOf<CfgMapAttr, &PBData::NameKey_2Language>,
                         TextOf<CfgMapBuilding, &PBData::NameKey_2Language>,
                         TextOf<CfgMapCountry, &PBData::NameKey_2Language>,
                         TextOf<CfgMapLand, &PBData::NameKey_2Language>>>("NameKey_2Language")
        .Static<&RowText<TextOf<CfgMapBuilding, &PBData::CityDecKey_2Language>>>("CityDecKey_2Language")
        .Static<&RowText<TextOf<CfgMapCountry, &PBData::Desc_2Language>>>("Desc_2Language")
        .Static<&RowText<TextOf<CfgMapLand, &PBData::DescKey_2Language>>>("DescKey_2Language")
        .Static<&RowText<TextOf<CfgSkill, &PBData::Note_2Language>>>("Note_2Language")
        .Static<&RowText<TextOf<CfgUnit, &PBData::Synopsis_2Language>>>("Synopsis_2Language")
        .Static<&RowText<TextOf<CfgUnit, &PBData::Background_2Language>>>("Background_2Language")
        .Static<&Unwrapped<&PBData::GetCfgBuffParamBleeding>>("GetCfgBuffParamBleeding")
        .Static<&Unwrapped<&PBData::GetCfgBuffParamCleave>>("GetCfgBuffParamCleave")
        .Static<&Unwrapped<&PBData::GetCfgBuffParamNormalEx>>("GetCfgBuffParamNormalEx")
        .Static<&Unwrapped<&PBData::GetCfgBuffParamNormal>>("GetCfgBuffParamNormal");
    namespace Params = Config::CfgBattleSysParamsExtend;
    HotBind::ClassBinder<BattleParamsFacade>(L, "CfgBattleSysParamsExtend")
        .StaticProperty<&BattleParam<&Params::BtleWinSoundId>>("BtleWinSoundId")
        .StaticProperty<&BattleParam<&Params::BtleLoseSoundId>>("BtleLoseSoundId")
        .StaticProperty<&BattleParam<&Params::BtleDogfallSoundId>>("BtleDogfallSoundId")
        .StaticProperty<&BattleParam<&Params::MapAttrId>>("MapAttrId");
    // The row that a named parameter gives, with its integer value by name; its other fields read as those of
    // any row.
    HotBind::ClassBinder<Config::CfgBattleSysParams>(L, "CfgBattleSysParams")
        .Base<google::protobuf::Message>()
        .Property<&ValueIntOf>("ValueInt");
}

}  // namespace Zorlo::Bindings
