/*
 * Checks the march value's equality and hash, the text form of march ids, and the choice of
 * heading and animation for a direction of travel. The hash tests compare exact 32-bit results, so
 * changing the order or the multipliers of the mixing steps makes them fail. The direction test
 * follows one vector through heading, animation name and mirroring.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "config/proto/WorldEnums.pb.h"
#include "worldmap/Direction.h"
#include "worldmap/MarchId.h"

namespace Zorlo {
namespace {

TEST(MarchValueTest, EqualityAndHashIgnoreOnlyTheDummyMark) {
    const MarchValueObject base(MarchId(7, 3), Config::Enemy, 100, 200, 0, 1, 10, 20, false);
    MarchValueObject dummy = base;
    dummy.Dummy = true;
    EXPECT_EQ(base, dummy);
    EXPECT_EQ(base.GetHashCode(), dummy.GetHashCode());

    // Each of the other eight fields counts.
    const auto changed = [&base](auto change) {
        MarchValueObject other = base;
        change(other);
        return other;
    };
    // Nine changes cover eight fields because the march id has two parts. Unequal hashes are
    // certain here: multiplying by the odd numbers 33 or 397 modulo 2^32 and then applying XOR can
    // be undone, so a change to a single input always reaches the result.
    for (const MarchValueObject& other :
         {changed([](auto& v) { v.marchId.UserId = 8; }), changed([](auto& v) { v.marchId.ArmyId = 4; }),
          changed([](auto& v) { v.Relation = Config::Ally; }), changed([](auto& v) { v.BeginTime = 101; }),
          changed([](auto& v) { v.EndTime = 201; }), changed([](auto& v) { v.CancelTime = 1; }),
          changed([](auto& v) { v.Act = 2; }), changed([](auto& v) { v.From = 11; }),
          changed([](auto& v) { v.To = 21; })}) {
        EXPECT_FALSE(base == other);
        EXPECT_NE(base.GetHashCode(), other.GetHashCode());
    }
}

TEST(MarchValueTest, HashesWrapAsThirtyTwoBitsDo) {
    // 7 * 33 ^ 3 = 228; then h * 397 ^ field for relation 3, times 100 and 200, 0, act 1, cells 10 and 20.
    uint32_t h = 228;
    // Unsigned arithmetic wraps modulo 2^32, where signed overflow would be undefined. The first
    // step gives 228 * 397 ^ 3 = 90519.
    for (const uint32_t field : {3u, 100u, 200u, 0u, 1u, 10u, 20u})
        h = h * 397u ^ field;
    const MarchValueObject value(MarchId(7, 3), Config::Enemy, 100, 200, 0, 1, 10, 20, false);
    EXPECT_EQ(MarchId(7, 3).GetHashCode(), 228);
    EXPECT_EQ(value.GetHashCode(), static_cast<int32_t>(h));
    // The product wraps to 0x7FFFFFDF, which is 2147483615.
    EXPECT_EQ(MarchId::Combine(0x7FFFFFFF, 0), static_cast<int32_t>(0x7FFFFFFFu * 33u));
}

TEST(MarchValueTest, IdsReadBackTheirTextForm) {
    for (const MarchId id : {MarchId(7, 3), MarchId(-12, 40000), MarchId(0, 0)})
        EXPECT_EQ(MarchId::Parse(id.ToString()), id) << id.ToString();
    EXPECT_EQ(MarchId(7, 3).ToString(), "(7,3)");
    // In "(7,3a)" a number can be read before the stray letter, so the parser must also reject
    // leftover text. std::logic_error is the base of std::invalid_argument and std::out_of_range,
    // so either of those would pass too.
    for (const char* bad : {"", "()", "(7)", "(x,3)", "(7,)", "(7,3a)", "7,3"})
        EXPECT_THROW(MarchId::Parse(bad), std::logic_error) << bad;
}

TEST(DirectionTest, PicksTheNearestHeadingAndMirrorsTheRightHandOnes) {
    // Right-hand headings reuse the left-hand animation name and are flipped. A zero vector has no
    // heading, so its name is empty and nothing is flipped.
    struct Case {
        glm::vec2 way;
        DirectionEight direction;
        std::string_view animation;
        bool flipped;
    };
    // (2, -1) is the way to a bottom-right neighbour; a tie keeps the earlier heading.
    for (const Case& c : {Case{{1, 1}, DirectionEight::RightUp, "army_left_up", true},
                          Case{{2, -1}, DirectionEight::RightDown, "army_left_down", true},
                          Case{{-3, 0}, DirectionEight::Left, "army_left", false},
                          Case{{0, 2}, DirectionEight::Up, "army_up", false},
                          Case{{0, 0}, DirectionEight::Undef, "", false}}) {
        EXPECT_EQ(Direction::CalcDirection(c.way), c.direction);
        EXPECT_EQ(Direction::GetAnimationName(c.way), c.animation);
        EXPECT_EQ(Direction::IsFlipX(c.direction), c.flipped);
    }
    EXPECT_EQ(Direction::GetAnimationNameForUi(DirectionEight::LeftDown), "clip_ui_army_left_down");
    // A value forced in by a cast must also give an empty name.
    EXPECT_EQ(Direction::GetAnimationName(static_cast<DirectionEight>(9)), "");
}

}  // namespace
}  // namespace Zorlo
