/*
 * Turns a movement vector into one of eight headings, and a heading into its animation names and
 * mirror flag. One constant table, kHeadings, serves both: CalcDirection compares the vector with
 * every row, while the name and flip lookups go through Find by heading. A heading without a row
 * ends as an empty name and no flip.
 */
#include "worldmap/Direction.h"

#include <glm/geometric.hpp>

#include <array>

namespace Zorlo::Direction {

namespace {

struct Heading {
    DirectionEight direction;
    glm::vec2 unit;
    std::string_view animation;
    std::string_view uiAnimation;
    // Set on the rows that borrow a left-hand clip: Right plays army_left mirrored.
    bool flipX;
};

// In the order in which ties are settled.
constexpr std::array<Heading, 8> kHeadings{{
    {DirectionEight::Left, {-1, 0}, "army_left", "clip_ui_army_left", false},
    {DirectionEight::Right, {1, 0}, "army_left", "clip_ui_army_left", true},
    {DirectionEight::Up, {0, 1}, "army_up", "clip_ui_army_up", false},
    {DirectionEight::Down, {0, -1}, "army_down", "clip_ui_army_down", false},
    {DirectionEight::LeftUp, {-Sqr2Half, Sqr2Half}, "army_left_up", "clip_ui_army_left_up", false},
    {DirectionEight::LeftDown, {-Sqr2Half, -Sqr2Half}, "army_left_down", "clip_ui_army_left_down", false},
    {DirectionEight::RightUp, {Sqr2Half, Sqr2Half}, "army_left_up", "clip_ui_army_left_up", true},
    {DirectionEight::RightDown, {Sqr2Half, -Sqr2Half}, "army_left_down", "clip_ui_army_left_down", true},
}};

const Heading* Find(DirectionEight direction) {
    for (const Heading& heading : kHeadings) {
        if (heading.direction == direction)
            return &heading;
    }
    return nullptr;
}

}  // namespace

DirectionEight CalcDirection(glm::vec2 v) {
    float best = 0;
    DirectionEight result = DirectionEight::Undef;
    for (const Heading& heading : kHeadings) {
        // The vector needs no normalising, since its length scales all eight products alike: (3,
        // 1) gives 3 for Right and about 2.83 for RightUp, so Right wins.
        const float d = glm::dot(heading.unit, v);
        // Strictly greater, so an equal product keeps the earlier row, and a zero vector, whose
        // products are all 0, stays Undef.
        if (d > best) {
            best = d;
            result = heading.direction;
        }
    }
    return result;
}

std::string_view GetAnimationName(DirectionEight direction) {
    const Heading* heading = Find(direction);
    return heading ? heading->animation : std::string_view();
}

std::string_view GetAnimationName(glm::vec2 v) { return GetAnimationName(CalcDirection(v)); }

std::string_view GetAnimationNameForUi(DirectionEight direction) {
    const Heading* heading = Find(direction);
    return heading ? heading->uiAnimation : std::string_view();
}

bool IsFlipX(DirectionEight direction) {
    const Heading* heading = Find(direction);
    return heading && heading->flipX;
}

}  // namespace Zorlo::Direction
