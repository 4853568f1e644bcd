#include "config/PBData.h"

#include <fmt/core.h>

#include <algorithm>
#include <cassert>

#include "config/FileWalk.h"
#include "config/proto/Database.pb.h"
#include "config/proto/Language.pb.h"
#include "engine/base/Errors.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/log/XLog.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/proto/ProtoExtensions.h"
#include "framework/core/proto/RepairTexts.h"

namespace Zorlo::Config::PBData {

namespace {

using google::protobuf::Arena;

#define ZORLO_COUNT_TABLE(...) +1
static_assert(ConfigNum == ZORLO_CONFIG_TABLES(ZORLO_COUNT_TABLE));
static_assert(LngNum == ZORLO_LANGUAGE_TABLES(ZORLO_COUNT_TABLE));

struct Store {
    std::shared_ptr<ConfigDatabase> database;
    std::shared_ptr<LanguageDatabase> lngDatabase;

#define ZORLO_TABLE_MEMBER(Name, list, Key, key) Table<Key, Cfg##Name> Name;
    ZORLO_CONFIG_TABLES(ZORLO_TABLE_MEMBER)
    ZORLO_LANGUAGE_TABLES(ZORLO_TABLE_MEMBER)
};

/// A file's rows all end together, so they come from an arena, which the root pointer owns. Unless the caller
/// knows whether the bytes hold unknown fields, the parse walks them to find out.
template <class Root>
std::shared_ptr<Root> ParseRoot(ByteSpan bytes, std::optional<bool> holdsUnknownFields) {
    constexpr size_t kLargestBlock = 64 * 1024;
    google::protobuf::ArenaOptions options;
    options.max_block_size = kLargestBlock;
    const auto arena = std::make_shared<Arena>(options);

    Root* root = Arena::CreateMessage<Root>(arena.get());
    if (holdsUnknownFields)
        ParseProto(bytes, *root, *holdsUnknownFields);
    else
        ParseProto(bytes, *root);
    return {arena, root};
}

[[noreturn]] void ThrowDuplicateKey(std::string_view table, int index, int64_t key) {
    throw std::invalid_argument(fmt::format("Row {} of {}List repeats the key {}.", index + 1, table, key));
}

#define ZORLO_ADD_TABLE_KEYS(Name, list, Key, key)                                                \
    keys.AddTable(Root::descriptor()->FindFieldByName("Cfg" #Name "List")->number(), "Cfg" #Name, \
                  LearnKeyFields<Cfg##Name>([](const Cfg##Name& row) { return key; }));

/// What the rows' keys are made of, and the file's schema, are learnt once.
template <class Root>
FileWalk WalkOf() {
    static const FileWalk learnt = [] {
        FileWalk keys(*Root::descriptor());
        if constexpr (std::is_same_v<Root, ConfigDatabase>) {
            ZORLO_CONFIG_TABLES(ZORLO_ADD_TABLE_KEYS)
        } else {
            ZORLO_LANGUAGE_TABLES(ZORLO_ADD_TABLE_KEYS)
        }
        return keys;
    }();
    return learnt;
}

/// A parsed file, with the walk over its bytes when the walk read the very bytes that were parsed.
template <class Root>
struct ParsedFile {
    std::shared_ptr<Root> root;
    std::optional<FileWalk> walk;
};

/// A file whose table repeats a key is refused before any row is built (FileWalk.h says why). A text that is
/// not valid UTF-8 would make the parser refuse the whole file, so it is mended, with one line that names the
/// file and the first such field.
template <class Root>
ParsedFile<Root> ParseFile(ByteSpan bytes, std::string_view fileName) {
    ParsedFile<Root> parsed{.walk = WalkOf<Root>()};
    const FileWalk::Scan scan = parsed.walk->Walk(bytes);
    if (scan == FileWalk::Scan::Repeated)
        throw std::invalid_argument(parsed.walk->RepeatedRow());
    try {
        const bool isWalked = scan == FileWalk::Scan::Clear;
        parsed.root = ParseRoot<Root>(
            bytes, isWalked ? std::optional(parsed.walk->HoldsUnknownFields()) : std::nullopt);
        if (!isWalked)
            parsed.walk.reset();
        return parsed;
    } catch (const InvalidProtoError&) {
        const std::optional<RepairedTexts> repaired = RepairTexts(bytes, *Root::descriptor());
        if (!repaired || repaired->count == 0)
            throw;
        parsed.root = ParseRoot<Root>(repaired->bytes, std::nullopt);
        parsed.walk.reset();
        XLog::LogError(fmt::format("{}: {} text{} not valid UTF-8, mended with U+FFFD; the first is {}.",
                                   fileName, repaired->count, repaired->count == 1 ? " was" : "s were",
                                   repaired->first));
        return parsed;
    }
}

/// Files the rows under the keys that the walk read, when it read them, and otherwise under the rows' own:
/// the two are equal, and reading the walk's spares the filing a first touch of every row.
template <class Key, class Row, class Root, class KeyOf>
void FileRows(Table<Key, Row>& table, const ParsedFile<Root>& parsed, int listNumber,
              const RowList<Row>& rows, KeyOf keyOf) {
    const std::vector<int64_t>* walked = parsed.walk ? parsed.walk->KeysOf(listNumber) : nullptr;
    std::optional<int> refused;
    if (walked && walked->size() == static_cast<size_t>(rows.size())) {
        assert(
            std::ranges::equal(*walked, rows, {}, {}, [&](const Row& row) { return int64_t{keyOf(row)}; }));
        refused = table.AddByPlace(parsed.root, rows,
                                   [walked](int place) { return (*walked)[static_cast<size_t>(place)]; });
    } else {
        assert(!walked);
        refused = table.Add(parsed.root, rows, keyOf);
    }
    if (refused)
        ThrowDuplicateKey(Row::descriptor()->name(), *refused, keyOf(rows[*refused]));
}

ConfigDatabase& LoadedDatabase() {
    const auto& database = ProcessWide<Store>().database;
    if (!database)
        throw NullError("No config file is loaded.");
    return *database;
}

}  // namespace

#define ZORLO_FILE_TABLE(Name, list, Key, key)                                           \
    FileRows(store.Name, parsed, Root::kCfg##Name##ListFieldNumber, parsed.root->list(), \
             [](const Cfg##Name& row) { return key; });
#define ZORLO_CLEAR_TABLE(Name, ...) store.Name.Clear();

void SetCfgData(ByteSpan bytes, std::string_view fileName) {
    using Root = ConfigDatabase;
    Store& store = ProcessWide<Store>();
    const ParsedFile parsed = ParseFile<Root>(bytes, fileName);
    store.database = parsed.root;
    ZORLO_CONFIG_TABLES(ZORLO_FILE_TABLE)
}

void SetLngData(ByteSpan bytes, std::string_view fileName) {
    using Root = LanguageDatabase;
    Store& store = ProcessWide<Store>();
    const ParsedFile parsed = ParseFile<Root>(bytes, fileName);
    store.lngDatabase = parsed.root;
    ZORLO_LANGUAGE_TABLES(ZORLO_FILE_TABLE)
}

void ClearDic() {
    Store& store = ProcessWide<Store>();
    store.database.reset();
    ZORLO_CONFIG_TABLES(ZORLO_CLEAR_TABLE)
}

void ClearLanguageDic() {
    Store& store = ProcessWide<Store>();
    store.lngDatabase.reset();
    ZORLO_LANGUAGE_TABLES(ZORLO_CLEAR_TABLE)
}

std::shared_ptr<const ConfigDatabase> Database() { return ProcessWide<Store>().database; }
std::shared_ptr<const LanguageDatabase> LngDatabase() { return ProcessWide<Store>().lngDatabase; }

#define ZORLO_DEFINE_DICTIONARY(Name, list, Key, key) \
    const Table<Key, Cfg##Name>& Name##Dic() { return ProcessWide<Store>().Name; }
ZORLO_CONFIG_TABLES(ZORLO_DEFINE_DICTIONARY)
ZORLO_LANGUAGE_TABLES(ZORLO_DEFINE_DICTIONARY)

const RowList<CfgArmySoldierPos>& ArmySoldierPos(const CfgArmy& army) {
    if (army.sysonlyfoundarmysoldierpos() != 0)
        return army.sysonlyarmysoldierpos();

    // Rows are const only to their readers; these two fields are the store's cache.
    auto& cache = const_cast<CfgArmy&>(army);
    for (CfgArmySoldierPos& position : *LoadedDatabase().mutable_cfgarmysoldierposlist()) {
        // On one arena both lists point at the same row. An army kept from an earlier file gets a copy.
        if (position.armyid() == army.armyid())
            cache.mutable_sysonlyarmysoldierpos()->AddAllocated(&position);
    }
    cache.set_sysonlyfoundarmysoldierpos(1);
    return army.sysonlyarmysoldierpos();
}

const RowList<CfgAssetFile>& SortAssetFilesByPriority() {
    RowList<CfgAssetFile>& files = *LoadedDatabase().mutable_cfgassetfilelist();
    // Only the pointers move: the dictionary knows the rows by address.
    XExtensions::Sort(files, [](const CfgAssetFile& left, const CfgAssetFile& right) {
        return left.downloadpriority() < right.downloadpriority();
    });
    return files;
}

}  // namespace Zorlo::Config::PBData
