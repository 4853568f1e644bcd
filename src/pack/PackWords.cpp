/*
 * Turns the word list, with one word to a line, into a single text of words joined by the
 * separator, and adds that to the package. Blank lines and lines that start with # are left out,
 * and without a words folder the step does nothing.
 */
#include <fmt/core.h>

#include "engine/base/Bytes.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/text/Utf.h"
#include "pack/Package.h"
#include "pack/Sources.h"
#include "pack/Steps.h"

namespace Zorlo::Pack {

namespace {

constexpr std::string_view kWordList = "words/sensitiveWords.txt";
/// U+3001, as the client splits the list.
constexpr std::string_view kSeparator = "\xE3\x80\x81";

// Also strips the carriage return that a Windows line ending leaves before the newline. A line of
// nothing but blanks gives an empty view.
std::string_view Trimmed(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

void PackWords(const Sources& sources, Package& package) {
    if (!sources.HasFolder("words"))
        return;
    sources.Read(kWordList, [&](Bytes content) {
        const std::string_view text = AsText(content);
        if (Utf::Repair(text) != text)
            throw std::invalid_argument("not UTF-8");
        std::string list;
        int32_t lineNumber = 0;
        size_t start = 0;
        // The last line needs no newline: the failed search is capped at the text's size, and
        // start then moves past it and ends the loop. For "ab\ncd" the lines end at 2 and 5, and
        // start goes from 0 to 3 to 6.
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view word = Trimmed(text.substr(start, end - start));
            start = end + 1;
            // Counted before any line is skipped, so the number in a message matches the file.
            ++lineNumber;
            if (word.empty() || word.starts_with('#'))
                continue;
            // Such a word would come apart into two when the list is split.
            if (word.find(kSeparator) != std::string_view::npos)
                throw std::invalid_argument(
                    fmt::format("line {}: a word may not hold the separator 、", lineNumber));
            if (!list.empty())
                list.append(kSeparator);
            list.append(word);
        }
        if (list.empty())
            throw std::invalid_argument("no words");
        package.AddDataFile(std::string(GameConst::SensitiveWords), AsBytes(list));
    });
}

}  // namespace Zorlo::Pack
