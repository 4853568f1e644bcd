/// The rich text's conversion of a chat line that another player wrote: N KB of map links ("12,34 " over
/// and over) and N KB of one run of digits. `InlineTextPass` runs the whole of what a conversion does (the
/// link and line-break pass, then the emoji tags) over all N KB, without the length cap, so that its cost
/// per KB shows whether it grows with the text; `InlineTextSet` sets the text on a text component as a chat
/// window does, with the cap. Both report bytes per second: flat from 1 KB to 64 KB means linear.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "ui/SensitiveWordMgr.h"
#include "ui/SensitiveWordsFilter.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/ParserTransmit.h"

namespace Zorlo {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int32_t kFontSize = 20;

/// The chat atlas, made in memory: the pin that links get.
class BenchInlineManager final : public EmojiUI::InlineManager {
protected:
    Handle<EmojiUI::SpriteAsset> InstantiateSpriteAsset(std::string_view name) override {
        if (name != "EmojiB")
            return {};
        static const Handle<EmojiUI::SpriteAsset> atlas = [] {
            auto& texture = Engine::Object::Create<Engine::Texture>();
            texture.width = 1;
            texture.height = 1;
            texture.pixels.assign(4, 0xff);
            auto& made = Engine::Object::Create<EmojiUI::SpriteAsset>();
            made.AssetName = "EmojiB";
            made.ID = 1;
            made.texSource = texture;
            EmojiUI::SpriteInfoGroup& pin = made.listSpriteGroup.emplace_back();
            pin.tag = "EmojiB_00";
            pin.spritegroups.push_back({{}, "EmojiB_000", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
            return Handle<EmojiUI::SpriteAsset>(made);
        }();
        return atlas;
    }
};

/// A chat line on a canvas of 1334 × 750, in the game's font.
EmojiUI::InlineText& ChatLine() {
    static Engine::Font* font = Engine::Font::FromFile(kFontFile).release();
    static EmojiUI::InlineText* line = [] {
        Engine::Screen() = {1334, 750};
        Engine::SceneObject& root = Engine::SceneObject::CreateWith<Engine::RectTransform>("Canvas");
        auto& canvas = root.AddComponent<Engine::Canvas>();
        canvas.Refresh();
        root.AddComponent<BenchInlineManager>();
        Engine::SceneObject& object = Engine::SceneObject::CreateWith<Engine::RectTransform>("chat");
        object.GetTransform().SetParent(canvas.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        static_cast<Engine::RectTransform&>(object.GetTransform()).SetSizeDelta({600, 200});
        auto& text = object.AddComponent<EmojiUI::InlineText>();
        text.font = font;
        text.fontSize = kFontSize;
        return &text;
    }();
    return *line;
}

std::string Repeated(std::string_view piece, int64_t bytes) {
    std::string text;
    while (static_cast<int64_t>(text.size()) < bytes)
        text += piece;
    text.resize(static_cast<size_t>(bytes));
    return text;
}

void RunPass(benchmark::State& state, std::string_view piece) {
    EmojiUI::InlineText& line = ChatLine();
    const std::string value = Repeated(piece, state.range(0) * 1024);
    size_t shown = 0;
    for (auto _ : state) {
        const std::string converted = line.GetOutputText(value);
        std::string builder;
        EmojiUI::ParserTransmit::mIns().DoParse(line, builder, converted);
        shown = builder.size();
        benchmark::DoNotOptimize(shown);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
    state.counters["output_bytes"] = static_cast<double>(shown);
}

void RunSet(benchmark::State& state, std::string_view piece) {
    EmojiUI::InlineText& line = ChatLine();
    const std::string value = Repeated(piece, state.range(0) * 1024);
    for (auto _ : state) {
        line.text = value;
        line.SetVerticesDirty();
        benchmark::DoNotOptimize(line.OutputText().size());
        // The same text would not convert again.
        line.text.clear();
        line.SetVerticesDirty();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
}

/// The forbidden-word filter, which every chat line passes before it is shown, on the same lines: a list
/// of a few words that the lines hold none of, so that the whole line is stripped and scanned.
void RunWordFilter(benchmark::State& state, std::string_view piece) {
    static const UI::SensitiveWordsFilter filter(AsBytes(std::string_view("坏蛋、ab、x")));
    const std::string value = Repeated(piece, state.range(0) * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(SensitiveWordMgr::Filter(filter, value, u'*'));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
}

void InlineTextPassLinks(benchmark::State& state) { RunPass(state, "12,34 "); }
void InlineTextPassDigits(benchmark::State& state) { RunPass(state, "1"); }
void InlineTextSetLinks(benchmark::State& state) { RunSet(state, "12,34 "); }
void InlineTextSetDigits(benchmark::State& state) { RunSet(state, "1"); }
void WordFilterChatLinks(benchmark::State& state) { RunWordFilter(state, "12,34 "); }
void WordFilterChatDigits(benchmark::State& state) { RunWordFilter(state, "1"); }

BENCHMARK(InlineTextPassLinks)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMicrosecond);
BENCHMARK(InlineTextPassDigits)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMicrosecond);
BENCHMARK(InlineTextSetLinks)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMicrosecond);
BENCHMARK(InlineTextSetDigits)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMicrosecond);
BENCHMARK(WordFilterChatLinks)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMicrosecond);
BENCHMARK(WordFilterChatDigits)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zorlo
