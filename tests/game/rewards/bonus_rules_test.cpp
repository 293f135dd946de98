// The small rewards' arithmetic: the balloon's weighted draw over a seed, cash in seconds of
// profit (the one-coin floor, units), the waits under clock moves, the coin-to-Coca amounts and
// the exchange refusals, and the authored tables' checks.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>

#include "engine/core/Random.h"
#include "game/content/BonusData.h"
#include "game/content/ContentFile.h"
#include "game/rewards/BonusRules.h"
#include "tests/support/ScratchDir.h"

namespace {

using BonusEnums::BonusId;
using CocaExchange::Refusal;

// Holds just the rows given, in the order written. Order matters here, because draws and lookups
// both walk the rows from the first.
BonusData Table(std::initializer_list<BonusProperty> rows) {
  BonusData d;
  d._BonusProperties = rows;
  return d;
}

// Undoes the unit, so amounts held at different units can be compared: {3.5, 1} becomes 3.5 * 1000
// = 3500 coins.
double Plain(Money m) { return m.value * std::pow(1000.0, m.unit); }

TEST(BonusDraw, TheFirstKindWhoseRunningWeightReachesTheDrawIsTaken) {
  // The running sums are 50, 50 and 80. A draw of 50 still reaches the first row. 51 passes both
  // 50s, so it skips the diamonds of weight 0 and lands on X5Cash.
  const BonusData d = Table({{BonusId::FreeCash, 60, "a", 50}, {BonusId::FreeDiamonds, 3, "b", 0}, {BonusId::X5Cash, 300, "c", 30}});
  const struct {
    int r;
    BonusId kind;
  } cases[] = {{0, BonusId::FreeCash}, {49, BonusId::FreeCash}, {50, BonusId::FreeCash}, {51, BonusId::X5Cash}, {79, BonusId::X5Cash}};
  for (const auto& c : cases) EXPECT_EQ(d.DrawBonus(c.r), c.kind) << "r = " << c.r << " (a kind of weight 0 is never taken)";
}

TEST(BonusDraw, DrawsOverASeedFollowTheWeightsAndNeverTakeAWeightOfZero) {
  // The row of weight 0 stands first, where its running sum of 0 would already be reached by a
  // draw of 0. The count of zero below therefore also proves that the draw passes over such rows,
  // which the cases above cannot show with the row in the middle.
  const BonusData d = Table({{BonusId::FreeDiamonds, 3, "", 0}, {BonusId::FreeCash, 60, "", 60}, {BonusId::X5Cash, 300, "", 40}});
  engine::Random::Seed(7);
  std::map<BonusId, int> seen;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ++seen[d.GetRandomBonus()];
  EXPECT_EQ(seen[BonusId::FreeDiamonds], 0);
  // The margin of 0.02 allows 400 of the 20000 draws either way.
  EXPECT_NEAR(seen[BonusId::FreeCash] / double(kDraws), 0.6, 0.02);
  EXPECT_NEAR(seen[BonusId::X5Cash] / double(kDraws), 0.4, 0.02);
  // The generator is shared and has moved on by 20000 draws, so it is seeded again before each of
  // the two draws being compared.
  engine::Random::Seed(7);
  const BonusId first = d.GetRandomBonus();
  engine::Random::Seed(7);
  EXPECT_EQ(d.GetRandomBonus(), first) << "the same seed draws the same kinds";
}

TEST(BonusDraw, QuantityAndIconOfAKindComeFromItsFirstEntry) {
  // FreeCash is listed twice, so a lookup that took the last match would give 99 instead of 60.
  const BonusData d = Table({{BonusId::FreeCash, 60, "cash", 1}, {BonusId::FreeCash, 99, "other", 1}, {BonusId::X5Cash, 300, "x5", 1}});
  EXPECT_EQ(d.GetQuantity(BonusId::FreeCash), 60);
  EXPECT_EQ(d.GetIcon(BonusId::X5Cash), "x5");
  EXPECT_EQ(d.GetIcon(BonusId::FreeDiamonds), "");
  // Unlike the icon, which is empty for an absent kind, the quantity comes from some row. Which
  // row is left open, so each quantity in the table is accepted.
  const int q = d.GetQuantity(BonusId::FreeDiamonds);
  EXPECT_TRUE(q == 60 || q == 99 || q == 300) << "an absent kind takes some entry's quantity";
}

TEST(BonusCash, PaysSecondsOfTheProfitPerSecondWithAOneCoinFloor) {
  // The floor applies to the rate, not to the total: 0.4 a second becomes 1, and 60 seconds pay 60
  // rather than 24. It holds only at unit 0, since {0.5, 2} is 500000 coins a second. The unit
  // goes up only when the value has grown too large: 216000 stays at unit 0, while 2.5 * 2592000 =
  // 6480000 is paid as 6480 at unit 1.
  const struct {
    const char* what;
    Money rate;
    double seconds;
    double plain;  // expected coins
    int unit;      // expected unit after raising
  } cases[] = {
      {"0.4 a second counts as 1", {0.4, 0}, 60, 60, 0},
      {"0.2 a second, a day", {0.2, 0}, 86400, 86400, 0},
      {"nothing earned", {0, 0}, 300, 300, 0},
      {"3.5K a second, five minutes", {3.5, 1}, 300, 1.05e6, 1},
      {"2.5 a second, a day", {2.5, 0}, 86400, 216000, 0},
      {"2.5 a second, 30 days", {2.5, 0}, 2592000, 6480000, 1},
      {"a small rate at a high unit is not floored", {0.5, 2}, 10, 5e6, 2},
  };
  for (const auto& c : cases) {
    const Money paid = BonusRules::CashFor(c.rate, c.seconds);
    // The margin grows with the amount, because a fixed one would be too strict for millions or
    // too loose for 60 coins.
    EXPECT_NEAR(Plain(paid), c.plain, c.plain * 1e-9) << c.what;
    EXPECT_EQ(paid.unit, c.unit) << c.what;
    EXPECT_LE(paid.value, Money::kRaiseAbove) << c.what;
  }
}

TEST(BonusCash, TimeJumpSpansAreTheDaysTheyName) {
  using J = BoostData::TimeJumpId;
  EXPECT_EQ(BoostData::Seconds(J::OneDay), 86400);
  EXPECT_EQ(BoostData::Seconds(J::SevenDay), 7 * 86400);
  EXPECT_EQ(BoostData::Seconds(J::FourteenDay), 14 * 86400);
  EXPECT_EQ(BoostData::Seconds(J::ThirtyDay), 30 * 86400);
  // 9 matches none of the four spans. It has to give 0 seconds and an empty name instead of
  // falling through to another span's values.
  EXPECT_EQ(BoostData::Seconds(static_cast<J>(9)), 0);
  EXPECT_EQ(BoostData::TouchName(static_cast<J>(9)), "");
  EXPECT_EQ(BoostData::TouchName(J::SevenDay), "buy_boost_7_day");
}

// The wait is the length less the time since the stamp, held between 0 and the length. Ten seconds
// into 30 leaves 20. A stamp an hour ahead would give 120 + 3600, so it is cut to 120. Text that
// cannot be read counts as long ago and leaves no wait.
TEST(BonusWait, NeverRunsNegativeNorLongerThanItsLengthWhateverTheClockDid) {
  const Helper::UtcTime now = Helper::ParseUtcTime("12/25/2026 12:00:00");
  const struct {
    const char* what;
    const char* stamp;
    int length, left;
  } cases[] = {
      {"collected 10 s ago", "12/25/2026 11:59:50", 30, 20},
      {"collected just now", "12/25/2026 12:00:00", 30, 30},
      {"long ago", "12/24/2026 12:00:00", 30, 0},
      {"never", "01/01/2000", 120, 0},
      {"a stamp an hour ahead waits no longer than the length", "12/25/2026 13:00:00", 120, 120},
      {"a broken stamp", "not a time", 120, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BonusRules::WaitLeft(c.stamp, c.length, now), c.left) << c.what;
}

TEST(BonusWait, AStampInTheFutureIsReplacedByNow) {
  const Helper::UtcTime now = Helper::ParseUtcTime("12/25/2026 12:00:00");
  std::string ahead = "12/26/2026 12:00:00";
  // The stamp is changed in place and the result tells whether it was, so a caller can know if
  // there is something to save. A stamp in the past must come back untouched.
  EXPECT_TRUE(BonusRules::ReplaceFutureStamp(ahead, now));
  EXPECT_EQ(ahead, Helper::FormatTimeStamp(now));
  std::string past = "12/25/2026 11:00:00";
  EXPECT_FALSE(BonusRules::ReplaceFutureStamp(past, now));
  EXPECT_EQ(past, "12/25/2026 11:00:00");
}

TEST(CocaAmounts, MinMaxPlusAndMinusOfferWholeFish) {
  // One fish costs 10000 coins and only whole ones are offered, so 25000 coins give a maximum of
  // 2. The minimum is 1 as soon as one can be paid for, otherwise 0. {5000, 1} and {5, 2} are the
  // same five million coins and must offer the same 500.
  const struct {
    const char* what;
    Money coins;
    double min, max;
  } cases[] = {
      {"9999 coins buy none", {9999, 0}, 0, 0},
      {"10000 coins buy one", {10000, 0}, 1, 1},
      {"25000 coins: two whole ones", {25000, 0}, 1, 2},
      {"5 million coins", {5000, 1}, 1, 500},
      {"an unlowered balance", {5, 2}, 1, 500},
      {"no coins", {0, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Plain(CocaExchange::MinAmount(c.coins)), c.min) << c.what;
    EXPECT_NEAR(Plain(CocaExchange::MaxAmount(c.coins)), c.max, 1e-9) << c.what;
  }
  EXPECT_EQ(Plain(CocaExchange::Plus({0, 0})), 1);
  EXPECT_EQ(Plain(CocaExchange::Minus({0, 0})), 0) << "never below none";
  // The price is worked out for part of a fish as well: 2.5 cost 25000. Turning such an amount
  // down is left to Check.
  EXPECT_EQ(Plain(CocaExchange::PriceOf({2.5, 0})), 25000);
  EXPECT_EQ(Plain(CocaExchange::PriceOf({500, 0})), 5e6);
}

TEST(CocaAmounts, AnExchangeTheCoinsCannotPayOfNothingOrOfPartOfAFishIsRefused) {
  // Having the coins is not enough: 2.5 fish cost exactly 25000 and are still refused as a
  // fraction. Wholeness is judged after the unit is applied, so 2.5K is 2500 whole fish. At 501
  // fish the price is 5010000, just over a balance of 5000000. Not-a-number compares false with
  // everything, so it needs a row of its own to show that it does not slip through as payable.
  const struct {
    const char* what;
    Money coca, coins;
    Refusal refusal;
  } cases[] = {
      {"one for 10000", {1, 0}, {10000, 0}, Refusal::None},
      {"one for 9999", {1, 0}, {9999, 0}, Refusal::NotEnough},
      {"none", {0, 0}, {1e6, 0}, Refusal::Nothing},
      {"half a fish", {0.5, 0}, {1e6, 0}, Refusal::Fraction},
      {"2.5 fish", {2.5, 0}, {25000, 0}, Refusal::Fraction},
      {"2.5K fish is whole", {2.5, 1}, {25, 3}, Refusal::None},
      {"500 for 5 million at a higher unit", {500, 0}, {5, 2}, Refusal::None},
      {"more than the balance at a higher unit", {501, 0}, {5000, 1}, Refusal::NotEnough},
      {"not a number", {std::nan(""), 0}, {1e6, 0}, Refusal::Nothing},
  };
  for (const auto& c : cases) EXPECT_EQ(CocaExchange::Check(c.coca, c.coins), c.refusal) << c.what;
}

class BonusTables : public ::testing::Test {
 protected:
  // Each call overwrites the same file. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before the loader opens it. The name bonus.json is also what
  // the error messages are searched for.
  std::filesystem::path Write(const std::string& text) {
    const auto path = dir.path() / "bonus.json";
    std::ofstream(path) << text;
    return path;
  }
  testsupport::ScratchDir dir;
};

TEST_F(BonusTables, TheShippedTablesLoad) {
  const std::filesystem::path assets = TIDEPOOL_ASSET_DIR;
  // The second argument lets the loader ask whether a picture exists; names in the table carry no
  // folder or extension.
  const BonusContent c = LoadBonusContent(assets / "content" / "bonus.json",
                                          [&assets](const std::string& n) { return std::filesystem::exists(assets / "svg" / (n + ".svg")); });
  EXPECT_GT(c.balloon.TotalWeight(), 0);
  EXPECT_GT(c.free_pack.Value, 0);
  // This has to stop the test on failure, as the loop below reads entries 0 to 3.
  ASSERT_EQ(c.boosts.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(c.boosts.GetBoost(i).time_jump_id), i) << "in the order of their spans";
}

TEST_F(BonusTables, ABrokenTableNamesItsFileAndField) {
  // A valid remainder, so that the balloon row is the one thing wrong in the cases using it. The
  // last case needs a time jump and spells out its own pack.
  const std::string pack = R"("free_pack": {"diamonds": 5, "caption": "Text_label_free", "picture": "p"}, "time_jumps": [])";
  const struct {
    const char* what;
    std::string text, names;
  } cases[] = {
      {"a kind the balloon does not pay", R"({"balloon": [{"kind": "RandomBox", "quantity": 1, "weight": 1, "icon": "i"}], )" + pack + "}",
       "balloon[0]"},
      {"no weight at all", R"({"balloon": [{"kind": "FreeCash", "quantity": 1, "weight": 0, "icon": "i"}], )" + pack + "}", "weight"},
      {"a negative quantity", R"({"balloon": [{"kind": "FreeCash", "quantity": -5, "weight": 1, "icon": "i"}], )" + pack + "}",
       "quantity"},
      {"a span that is not one", R"({"balloon": [{"kind": "FreeCash", "quantity": 1, "weight": 1, "icon": "i"}], "free_pack": {"diamonds": 5, "caption": "c", "picture": "p"}, "time_jumps": [{"span": "Week", "icon": "i", "price_diamonds": 3}]})",
       "time_jumps[0]"},
  };
  for (const auto& c : cases) {
    // A table that loads without throwing is the failure here, so it is reported by hand. An
    // exception of another type is not caught and fails the test too.
    try {
      LoadBonusContent(Write(c.text));
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& e) {
      // One message has to carry both the file and the field, so that whoever edits the table can
      // find the mistake.
      EXPECT_NE(std::string(e.what()).find("bonus.json"), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
