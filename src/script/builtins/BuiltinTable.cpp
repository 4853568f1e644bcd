#include "script/builtins/BuiltinTable.h"

#include <fmt/core.h>

#include <optional>
#include <stdexcept>

#include "script/builtins/BuiltinBinding.h"

namespace Zorlo {

std::string NamespaceOf(BuiltinLibrary library) { return "LScriptHld" + EnumName(library); }

// The rows as the declarations give them, by id. A few declared results differ from what the built-in really
// gives (IsInEmBattle is declared Void and answers a number); only the exporter reads them.
std::span<const BuiltinRow> BuiltinTable() {
    static const std::vector<BuiltinRow> rows = [] {
        std::vector<std::optional<BuiltinRow>> byId(std::size(kFixedBuiltinNames));
        for (const BuiltinDeclaration* declaration : BuiltinDeclarations()) {
            if (declaration->row.id == kHotBuiltinId)
                continue;
            std::optional<BuiltinRow>& row = byId.at(static_cast<size_t>(declaration->row.id));
            if (row)
                throw std::logic_error(fmt::format("The built-in {} is declared twice.", row->name));
            row = declaration->row;
        }
        std::vector<BuiltinRow> table;
        for (size_t id = 0; id < byId.size(); ++id) {
            if (!byId[id])
                throw std::logic_error(
                    fmt::format("No library declares the built-in {}.", kFixedBuiltinNames[id]));
            table.push_back(*std::move(byId[id]));
        }
        return table;
    }();
    return rows;
}

// Their results are those under which RegisterHot registers them.
std::span<const BuiltinRow> HotBuiltinTable() {
    static const std::vector<BuiltinRow> rows = [] {
        std::vector<BuiltinRow> table;
        for (const std::string_view name : kHotBuiltinNames)
            table.push_back(HotDeclaration(name).row);
        return table;
    }();
    return rows;
}

}  // namespace Zorlo
