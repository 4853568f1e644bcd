/// The rules that the two text lookups share: choosing one of the "^"-separated variants, filling the typed
/// placeholders {kind-index} from the arguments, and the final composite formatting.
///
/// An argument goes in literally: braces in a player's name are never read as format items. Only a text
/// that a placeholder looks up by id is formatted along with the text around it.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "framework/core/containers/XMap.h"
#include "ui/CompositeFormat.h"

namespace Zorlo::UI {

class TextConverter {
public:
    struct Parser {
        Delegate<std::string(const std::any&)> parse;
        /// False for a text looked up by id, whose own items the final formatting fills.
        bool isLiteral = true;
    };
    using Parsers = XMap<std::string, Parser>;

    enum class Finish {
        /// FormatSafe: missing arguments show as empty texts.
        Safe,
        /// A missing argument is a FormatError.
        Plain,
    };

    TextConverter(Parsers parsers, Finish finish) : m_parsers(std::move(parsers)), m_finish(finish) {}

    /// The kinds in their table order; those that `lookups` names take its parser, the others pass a text
    /// argument through.
    static Parsers MakeParsers(const XMap<std::string, Parser>& lookups);

    /// A negative `flag` keeps every variant. Throws FormatError or CastError for the caller's faults.
    std::string Convert(std::string_view text, int32_t flag, TextArgs args) const;

    /// Composite formatting that fills the items beyond the arguments with empty texts, and logs that.
    static std::string FormatSafe(std::string_view source, TextArgs paras);

private:
    std::string FillPlaceholders(std::string_view text, TextArgs args) const;

    Parsers m_parsers;
    Finish m_finish;
};

}  // namespace Zorlo::UI
