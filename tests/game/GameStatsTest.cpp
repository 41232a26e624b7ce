/*
 * Tests that loading the game data XML fills the global stall kind table, the stall name index and
 * the commodity price table, and that StallFamilyOf sorts stall names by the words they hold. Each
 * data test calls LoadGameStats on either the shared fixture or a document written on the spot,
 * then inspects the globals directly. The fixture base class supplies Fixture, Write and the
 * mReports list of load errors. The size assertions expect the tables to hold only what that one
 * load put there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameStats.h"
#include "game/data/StallData.h"
#include "resources/ImageTable.h"
#include "tests/game/GameDataFixture.h"

using Strings = std::vector<std::string>;

namespace {

// Adds nothing to GameDataTest; it exists so these tests share its setup and its Fixture, Write
// and mReports helpers.
class GameStatsTest : public testing_support::GameDataTest {};

TEST_F(GameStatsTest, FixtureFillsKindsLevelsAndTheNameIndex)
{
    ASSERT_TRUE(LoadGameStats(Fixture("game.xml")));
    ASSERT_EQ(gStallKinds.size(), 3u);

    // One expected row per stall kind, in file order, because a kind's index must equal its
    // position in gStallKinds.
    struct KindCase { const char* name; int rate; bool sequential; size_t levels; };
    const KindCase kinds[] = {
        {"cornstand", 300, false, 2}, // "yes" is not a truth value
        {"butterstand", 32, true, 1},
        {"drinkstand", 0, true, 1},
    };
    // Three matches the size asserted just above, so the indexing below stays in range.
    for (int k = 0; k < 3; ++k) {
        const StallKindRecord& kind = gStallKinds[static_cast<size_t>(k)];
        EXPECT_EQ(kind.index, k);
        EXPECT_EQ(kind.name, kinds[k].name);
        EXPECT_EQ(kind.rate, kinds[k].rate) << kind.name;
        EXPECT_EQ(kind.sequentialUpgrades, kinds[k].sequential) << kind.name;
        EXPECT_EQ(kind.upgrades.size(), kinds[k].levels) << kind.name;
    }

    // A kind's name finds its base level, an upgrade's name its own level;
    // the upgrade before any stall is nowhere.
    const StallNameIndex expectedIndex = {
        {"cornstand", {0, 0}},   {"cornstand_small", {0, 0}},   {"cornstand_big", {0, 1}},
        {"butterstand", {1, 0}}, {"butterstand_small", {1, 0}}, {"drinkstand", {2, 0}},
        {"drinkstand_small", {2, 0}},
    };
    // The whole map is compared, so an extra or missing key fails too. Each value is {kind,
    // level}; for example "cornstand_big" maps to {0, 1}, the second upgrade of the first kind.
    EXPECT_EQ(gStallNameIndex, expectedIndex);
}

TEST_F(GameStatsTest, UpgradeLevelsKeepTheirOwnPricesDesirabilityAndGoods)
{
    ASSERT_TRUE(LoadGameStats(Fixture("game.xml")));
    struct LevelCase {
        int kind;
        int level;
        const char* name;
        int price;
        int appeal;
        float desirability;
        Strings inputs;
        Strings outputs;
    };
    // Each row addresses a level as gStallKinds[kind].upgrades[level], so kind and level must stay
    // within the counts checked in the test above.
    const LevelCase levels[] = {
        // Without its own desirability a level takes its stall's.
        {0, 0, "cornstand_small", 100, 2, 1.5f, {}, {"corn"}},
        {0, 1, "cornstand_big", 250, 4, 2.5f, {"butter"}, {"corn", "popcorn"}},
        // A stall without desirability gives its levels 0; the output before
        // the stall's first level belongs to none.
        {1, 0, "butterstand_small", 60, 0, 0.0f, {}, {"butter"}},
        {2, 0, "drinkstand_small", 80, 1, -0.5f, {}, {}},
    };
    for (const LevelCase& c : levels) {
        const StallUpgradeRecord& level =
            gStallKinds[static_cast<size_t>(c.kind)].upgrades[static_cast<size_t>(c.level)];
        EXPECT_EQ(level.name, c.name);
        EXPECT_EQ(level.price, c.price) << c.name;
        EXPECT_EQ(level.appeal, c.appeal) << c.name;
        // Desirability is a float, and one expected value is negative (-0.5), so the comparison
        // uses a float tolerance.
        EXPECT_FLOAT_EQ(level.desirability, c.desirability) << c.name;
        EXPECT_EQ(level.inputs, c.inputs) << c.name;
        EXPECT_EQ(level.outputs, c.outputs) << c.name;
        // Each level's picture is looked up under exactly its name.
        EXPECT_TRUE(ImageTable().Contains(c.name)) << c.name;
    }
}

TEST_F(GameStatsTest, PricesTakeTheLeadingNumberAndALaterEntryReplacesAnEarlierOne)
{
    ASSERT_TRUE(LoadGameStats(Fixture("game.xml")));
    struct PriceCase { const char* name; int price; };
    const PriceCase prices[] = {{"corn", 12}, {"popcorn", 30}, {"butter", 5}, {"lemonade", 0}};
    // With a later entry replacing an earlier one, a repeated commodity still leaves one entry, so
    // four names give exactly four entries.
    EXPECT_EQ(gCommodityPrices.size(), 4u);
    for (const PriceCase& c : prices) {
        ASSERT_EQ(gCommodityPrices.count(c.name), 1u) << c.name;
        // Each record also carries its own name, which must match the key it is stored under.
        EXPECT_EQ(gCommodityPrices.at(c.name).name, c.name);
        EXPECT_EQ(gCommodityPrices.at(c.name).price, c.price) << c.name;
    }
}

TEST_F(GameStatsTest, AnXmlErrorIsReportedAndWhatCameBeforeItStays)
{
    // The second stall's start tag is never closed, so the parser meets the closing game tag where
    // it expects the stall's end.
    const std::string path = Write("game.xml", "<game>\n<commodity name=\"corn\" price=\"3\"/>\n"
                                               "<stall name=\"a\" rate=\"5\"><upgrade name=\"a1\"/></stall>\n"
                                               "<stall name=\"b\" rate=\"5\"></game>");
    EXPECT_FALSE(LoadGameStats(path));
    // Exactly one report: the load stops at the first error rather than going on.
    ASSERT_EQ(mReports.size(), 1u);
    EXPECT_NE(mReports[0].find("Doesn't Match"), std::string::npos) << mReports[0];
    EXPECT_EQ(gCommodityPrices.at("corn").price, 3);
    // Both stalls are in the table, so a kind is added as soon as its start tag is read; the first
    // keeps the one upgrade it finished.
    ASSERT_EQ(gStallKinds.size(), 2u);
    EXPECT_EQ(gStallKinds[0].upgrades.size(), 1u);
}

TEST(StallFamily, ANameHoldingASpecialWordMakesThatStall)
{
    struct Case { const char* name; StallFamily family; };
    // The match is case-sensitive: "Bandstand" with a capital letter falls through to Food, the
    // family a name gets when it holds none of the special words.
    const Case cases[] = {
        {"cornstand", StallFamily::Food},
        {"bandstand", StallFamily::Band},
        {"big_bandstand_2", StallFamily::Band},
        {"drinkstand_small", StallFamily::DrinkStand},
        {"judgingbooth", StallFamily::JudgingBooth},
        // The band stand is tested first.
        {"drinkstand_bandstand", StallFamily::Band},
        {"Bandstand", StallFamily::Food},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StallFamilyOf(c.name), c.family) << c.name;
}

} // namespace
