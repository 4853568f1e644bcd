// Links: zorlo_core
//
// Writes texts to start from: chat lines as players type them, format items, and the sample's word list
// with a line to filter.
#include <fmt/core.h>

#include <string>

#include "engine/base/Files.h"

int main(int argc, char** argv) {
    using namespace Zorlo;
    if (argc != 3) {
        fmt::print(stderr, "usage: TextInputSeeds SAMPLE OUT\n");
        return 2;
    }
    const std::string sample = argv[1];
    const std::string out = argv[2];
    const std::pair<const char*, std::string> texts[] = {
        {"chat", "大家好[#EmojiB_00]城外集合[#EmojiB_01]<a href=123,45>[123,45]</a>"},
        {"spaced", "a b c 1 2 ~!@#$%^&*() x"},
        {"masked", "qqabcqq xq 坏蛋😈"},
        {"items", "{0} {1,-5:D3} {2:N2} {{literal}} {3}"},
        {"broken", "\xff\xfe\xc3{0\xe4\xb8"},
        {"emoji", "大家到123,45集合[1#EmojiB_01]出发[1#EmojiB_02]"},
        {"tags",
         "[1#EmojiB_01][01#EmojiB_02][1#Nope]12,3 x 4,56[-#x][99999999999#EmojiB_00]1,000[1#[1#a]5,6]"},
    };
    for (const auto& [name, text] : texts)
        Files::Replace(out + "/" + name, AsBytes(text));

    // The words are one a line there, without the notes that start with '#'.
    std::string list;
    const std::string words(AsText(Files::Read(sample + "/words/sensitiveWords.txt")));
    size_t start = 0;
    while (start < words.size()) {
        const size_t end = std::min(words.find('\n', start), words.size());
        const std::string word = words.substr(start, end - start);
        start = end + 1;
        if (word.empty() || word.starts_with('#'))
            continue;
        list += (list.empty() ? "" : "、") + word;
    }
    Files::Replace(out + "/sample-list", AsBytes(list + std::string(1, '\0') + "你是笨蛋吗 cheat 123"));
}
