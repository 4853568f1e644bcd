/*
 * Lists the fields of an atlas, its groups and their frames for a field visitor, each level
 * passing on the list of the next, and checks the corner counts of the frames.
 */
#include "ui/emoji/SpriteAsset.h"

#include "engine/graphics/Texture.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::EmojiUI {

void SpriteInfo::VisitFields(Engine::FieldVisitor& visit) {
    visit("sprite", sprite);
    visit("tag", tag);
    visit("uv", uv);
}

void SpriteInfoGroup::VisitFields(Engine::FieldVisitor& visit) {
    visit("tag", tag);
    visit("width", width);
    visit("size", size);
    visit("x", x);
    visit("y", y);
    visit("spritegroups", spritegroups);
}

void SpriteAsset::VisitFields(Engine::FieldVisitor& visit) {
    visit("AssetName", AssetName);
    visit("ID", ID);
    visit("texSource", texSource);
    visit("listSpriteGroup", listSpriteGroup);
}

// Stops at the first bad frame and names its group in the error; groups without frames pass.
void SpriteAsset::CheckFields() const {
    for (const SpriteInfoGroup& group : listSpriteGroup) {
        for (const SpriteInfo& frame : group.spritegroups) {
            if (frame.uv.size() != 4)
                throw Engine::ResourceError("emoji " + group.tag + ": a frame needs 4 uv corners");
        }
    }
}

}  // namespace Zorlo::EmojiUI
