/*
 * Reads a tag such as [1#smile], checks that the manager can draw it, and writes placeholder
 * characters for it into the output string. ParsetContent goes from ReadTag through DrawableGroup
 * to the manager's placeholder count, then hands the text a SpriteTagInfo with the sprite's
 * corners and its last vertex. PlaceholdersOf runs the same checks without writing anything.
 */
#include "ui/emoji/EmojiParser.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "ui/emoji/EmojiTools.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/ParserTransmit.h"
#include "ui/emoji/SpriteTagInfo.h"

namespace Zorlo::EmojiUI {

namespace {

/// The group that the tag's sprite comes from, when the text can show it.
const SpriteInfoGroup* DrawableGroup(InlineManager& manager, const EmojiParser::TagParts& parts) {
    if (!manager.CanRendering(parts.atlasId) || !manager.CanRendering(parts.spriteTag))
        return nullptr;
    const SpriteInfoGroup* group = manager.FindSpriteGroup(parts.spriteTag).first;
    // A group without frames counts as not drawable, which lets ParsetContent take front() of the
    // frames unchecked.
    return group && !group->spritegroups.empty() ? group : nullptr;
}

QuadUvs UvsOf(const SpriteInfo& frame) {
    QuadUvs uvs{};
    for (size_t i = 0; i < uvs.size() && i < frame.uv.size(); ++i)
        uvs[i] = frame.uv[i];
    return uvs;
}

}  // namespace

EmojiParser::TagParts EmojiParser::ReadTag(std::string_view tag) {
    TagParts parts;
    if (tag.size() < 2)
        return parts;
    // For [1#smile] the hash is at 2, so the id is "1" and the name is 9 - 2 - 2 = 5 characters
    // from 3 on. The name is a view into the tag's text and must not outlive it.
    const size_t hash = tag.find('#');
    if (hash == std::string_view::npos) {
        parts.spriteTag = tag.substr(1, tag.size() - 2);
        return parts;
    }
    const std::string_view id = tag.substr(1, hash - 1);
    if (!id.empty()) {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
        // from_chars stops at the first character that is no digit, so without the test of end
        // "12a" would pass as 12.
        parts.atlasId = error == std::errc() && end == id.data() + id.size() ? value : -1;
    }
    parts.spriteTag = tag.substr(hash + 1, tag.size() - hash - 2);
    return parts;
}

int32_t EmojiParser::PlaceholdersOf(InlineText& text, std::string_view tag) {
    InlineManager* manager = text.Manager();
    if (!manager || !DrawableGroup(*manager, ReadTag(tag)))
        return 0;
    return std::max(manager->Calculate(text), 0);
}

bool EmojiParser::ParsetContent(InlineText& text, std::string& builder, const Regex::Groups& match,
                                int32_t matchIndex) {
    // False reports the match as not handled. The later early exits give true with nothing
    // written, and that is how a tag that cannot be drawn vanishes.
    if (match.empty() || match[0].empty())
        return false;
    const TagParts parts = ReadTag(match[0]);
    InlineManager* manager = text.Manager();
    if (!manager)
        return true;
    const SpriteInfoGroup* group = DrawableGroup(*manager, parts);
    if (!group)
        return true;
    const auto [found, atlas] = manager->FindSpriteGroup(parts.spriteTag);
    if (atlas && !manager->isRendering(atlas))
        manager->PushRenderAtlas(*atlas);
    const int32_t count = manager->Calculate(text);
    if (count <= 0)
        return true;
    builder.append(static_cast<size_t>(count), palceholder[0]);
    // Taken after the placeholders are appended, with four vertices to a unit: when the builder
    // then counts 12 units, the last vertex is 12 * 4 - 1 = 47.
    const int32_t lastVertex = ParserTransmit::mIns().BuilderUnits(builder) * 4 - 1;
    text.AddFillData(std::make_shared<SpriteTagInfo>(
        parts.atlasId, std::string(parts.spriteTag), Vector2(manager->EmojiSize(), manager->EmojiSize()),
        UvsOf(group->spritegroups.front()), lastVertex, matchIndex, count));
    return true;
}

void EmojiParser::RecordTextUpdate() {
    throw std::logic_error("EmojiParser.RecordTextUpdate is not implemented");
}

}  // namespace Zorlo::EmojiUI
