/*
 * Checks how a selector, which wraps a shared table of fight units, is made from other values,
 * read back as other types and compared. The fixture starts a fight and keeps one hero of each
 * side in m_a and m_b, from which the tests build their tables. Expectations compare units and
 * tables by pointer, so a copy in place of a shared object would fail.
 */
#include "battle/units/targets/LSelector.h"
#include "script/values/XDReferences.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using Table = LSelector::Table;

class LSelectorTest : public BattleTest {
protected:
    LSelectorTest() {
        StartFight();
        m_a = Shared(HeroA());
        m_b = Shared(HeroB());
    }

    static std::shared_ptr<LSelector> Of(Table::List units) {
        return LSelector::Convert(std::make_shared<Table>(std::move(units)));
    }

    std::shared_ptr<LFightObject> m_a, m_b;
    // Has no table at all, which is not the same as Of({}) with an empty one: the two compare
    // unequal in either order.
    const std::shared_ptr<LSelector> m_null = std::make_shared<LSelector>(std::shared_ptr<Table>());
};

TEST_F(LSelectorTest, ItSharesATableOfUnitsAndPicksTheUnitsOutOfAnyOther) {
    const auto units = std::make_shared<Table>(m_a);
    const XDTable wrapped(units);
    const auto sharing = LSelector::FromValue(&wrapped);
    // Added after the selector was made, so finding it at index 1 shows that the table is shared
    // and not copied.
    units->AddValue(m_b);
    EXPECT_EQ(sharing->GetItem(1), m_b);
    EXPECT_EQ(LSelector::Convert(sharing), sharing);

    using Owners = XTable<LScriptObject>;
    // Of the four entries the field and the null are dropped, and the two units keep their order.
    const auto mixed = std::make_shared<Owners>(Owners::List{m_b, Shared(Field()), nullptr, m_a});
    EXPECT_THAT(LSelector::Convert(mixed)->table()->GetAll(), ElementsAre(m_b, m_a));
    EXPECT_THAT(ConvertTo<LSelector>(mixed)->table()->GetAll(), ElementsAre(m_b, m_a));
    EXPECT_THAT(LSelector::Convert(m_b)->table()->GetAll(), ElementsAre(m_b));
    EXPECT_FALSE(LSelector::Convert(nullptr));
    // Null converts to null, but a boxed number is neither a unit nor a table, so it throws.
    EXPECT_THROW(LSelector::Convert(Box(3)), NotImplementedError);
}

TEST_F(LSelectorTest, ItStandsInForItsFirstUnitOrForATable) {
    const auto both = Of({m_b, m_a});
    const LRObj value(both);
    EXPECT_EQ(value.GetValue<LHeroObject>(), m_b);
    EXPECT_EQ(value.GetValue<Table>(), both->table());
    EXPECT_EQ(value.GetValue<XTable<IXData>>()->GetSize(), 2);
    EXPECT_THROW(ConvertTo<XVector3>(both), NotImplementedError);

    EXPECT_EQ(both->GetValue<LSelector>(), both);
    EXPECT_EQ(both->GetValue<LFightObject>(), m_b);
    EXPECT_FALSE(Of({})->GetValue<LFightObject>());
    EXPECT_FALSE(m_null->GetValue<LSelector>());
    // A type that the selector cannot stand in for gives null here, where ConvertTo to a vector
    // throws.
    EXPECT_FALSE(both->GetValue<XTable<XVector3>>());
    EXPECT_FALSE(m_null->GetEnumerator().MoveNext());
    ExpectErrors({"LSelector change type error,", "table is null"});
}

TEST_F(LSelectorTest, EqualSelectionsHaveTheSameUnitsInTheSameOrder) {
    const auto both = Of({m_a, m_b});
    EXPECT_TRUE(*both == *Of({m_a, m_b}));
    EXPECT_EQ(both->GetHashCode(), Of({m_a, m_b})->GetHashCode());
    EXPECT_FALSE(*both == *Of({m_b, m_a}));
    EXPECT_TRUE(both->Equals(Table({m_a, m_b})));
    EXPECT_FALSE(both->Equals(*m_a));
    // A selection of one unit equals that unit itself; the pair above does not equal its first.
    EXPECT_TRUE(Of({m_a})->Equals(*m_a));
    EXPECT_FALSE(*m_null == *Of({}));
    EXPECT_FALSE(*Of({}) == *m_null);
    EXPECT_TRUE(*m_null == *m_null);
}

}  // namespace
}  // namespace Zorlo::Testing
