/// The forbidden-word filter on a chat line: a list of 10,000 words of two to six Chinese characters (and a
/// few of one), and lines of 100 characters drawn from the same characters, so that most places could start
/// a word and the tables have to turn them away. `WordFilterLine` is the whole request as the manager
/// answers it: the strip, the conversion to UTF-16 and back, and the scan; `WordFilterScan` the scan alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "framework/core/text/Utf.h"
#include "support/AllocationCounter.h"
#include "ui/SensitiveWordMgr.h"
#include "ui/SensitiveWordsFilter.h"

namespace Zorlo {
namespace {

constexpr int32_t kWords = 10'000;
constexpr int32_t kLineLength = 100;
/// Characters of the words and the lines: the first of the common Chinese block.
constexpr char16_t kFirstCharacter = u'\u4E00';
constexpr uint32_t kCharacters = 3'000;

/// A fixed sequence, so that every run filters the same lines.
class Numbers {
public:
    uint32_t Next(uint32_t below) {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_state >> 33) % below;
    }

private:
    uint64_t m_state = 12345;
};

char16_t Character(Numbers& numbers) {
    return static_cast<char16_t>(kFirstCharacter + numbers.Next(kCharacters));
}

const UI::SensitiveWordsFilter& Filter() {
    static const UI::SensitiveWordsFilter filter = [] {
        Numbers numbers;
        std::u16string list;
        for (int32_t i = 0; i < kWords; ++i) {
            if (i > 0)
                list += UI::SensitiveWordsFilter::kSeparator;
            // One word in a hundred has one character, drawn from the end of the block that lines never use.
            if (i % 100 == 0) {
                list += static_cast<char16_t>(kFirstCharacter + kCharacters + numbers.Next(100));
                continue;
            }
            const uint32_t length = 2 + numbers.Next(5);
            for (uint32_t k = 0; k < length; ++k)
                list += Character(numbers);
        }
        return UI::SensitiveWordsFilter(AsBytes(Utf::ToUtf8(list)));
    }();
    return filter;
}

/// A line in which no word of the list stands.
std::u16string CleanLine() {
    Numbers numbers;
    for (;;) {
        std::u16string line;
        for (int32_t i = 0; i < kLineLength; ++i)
            line += Character(numbers);
        if (!Filter().HasBadWord(line))
            return line;
    }
}

void WordFilterLine(benchmark::State& state) {
    std::u16string line = CleanLine();
    if (state.range(0) != 0) {
        // The list's second word takes the line's last characters.
        const std::u16string word = Filter().badwords()[1];
        line.replace(line.size() - word.size(), word.size(), word);
    }
    const std::string input = Utf::ToUtf8(line);
    const Bench::AllocationCounter allocations(state);
    std::string result;
    for (auto _ : state) {
        result = SensitiveWordMgr::Filter(Filter(), input, u'*');
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(result == input ? "nothing found" : "masked");
}
BENCHMARK(WordFilterLine)->ArgName("word_at_end")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void WordFilterScan(benchmark::State& state) {
    const std::u16string line = CleanLine();
    const Bench::AllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(Filter().HasBadWord(line));
}
BENCHMARK(WordFilterScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zorlo
