// The three payments: a lap goes through the equipment bonus and both boosts and has no minimum;
// a tap pays 5 % of a lap with no bonus and at least a coin; an idle tick pays 10 % of a lap with
// the more-cash boost only and at least a coin. Shop upgrades multiply all three.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/track/EarningRules.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using track_test::Record;

enum class Kind { Lap, Tap, Idle };

struct PayCase {
  // Also becomes part of the test's name, so it must stay unique once everything but letters and
  // digits has turned into underscores.
  std::string name;
  Kind kind;
  ItemNodeData record;
  int upgrades;
  EarningBonus bonus;
  Money expected;
};

// Hands each formula only the inputs it takes. A tap receives no bonus, and an idle tick just the
// more-cash boost, so the rest of a case's bonus has no effect there.
Money Pay(const PayCase& c) {
  switch (c.kind) {
    case Kind::Lap:
      return EarningRules::LapReward(c.record, c.upgrades, c.bonus);
    case Kind::Tap:
      return EarningRules::TapReward(c.record, c.upgrades);
    case Kind::Idle:
      return EarningRules::IdleReward(c.record, c.upgrades, c.bonus.multiRewardFromCoins);
  }
  return {};
}

// No engine or player record is set up, because the upgrade count and the bonuses are passed in as
// arguments.
class Payments : public ::testing::TestWithParam<PayCase> {};

TEST_P(Payments, PayTheAmountOfTheirFormula) {
  const PayCase& c = GetParam();
  const Money got = Pay(c);
  EXPECT_EQ(got.unit, c.expected.unit);
  // The tolerance is relative because the records hold floats: 1.1f differs slightly from the 1.1
  // in the expected values. An expected value of 0 would leave no tolerance.
  EXPECT_NEAR(got.value, c.expected.value, std::abs(c.expected.value) * 1e-6) << c.name;
}

const EarningBonus kNone{};
const EarningBonus kOnePercent{1, 0, 0, 0};          // equipment at level 0
const EarningBonus kMoreCash{0, 0, 2, 0};
// Boosts add up and do not multiply each other: 10 x (1 + 2 + 1.5) = 45, where multiplying would
// give 75.
const EarningBonus kBothBoosts{0, 0, 2, 1.5f};
const EarningBonus kTenPercentAndMoreCash{10, 0, 2, 0};

// Level 1 of the catalogue: $2/s, 5 s a lap, +10 % per upgrade.
const ItemNodeData kKitten = Record(1, 2, 0, 5);
// A lap brings 1000, so a tap of 50 and an idle tick of 100 lie well above the one-coin minimum
// and the percentages can be seen.
const ItemNodeData kRich = Record(5, 200, 0, 5);
const ItemNodeData kPoor = Record(1, 0.01f, 0, 5);
const ItemNodeData kMillions = Record(9, 2, 2, 5);   // $2M/s
// A lap comes to 4999995, which is raised once to 4999.995 in unit 1. A value above 1000 may thus
// stay in its unit.
const ItemNodeData kNearRaise = Record(9, 999999, 0, 5);

// Amounts also move down a unit: a rate of 2 in unit 1 makes a lap of 10, and the tap's 5 % is
// 0.5, paid as 500 in unit 0. For the kitten a tap works out at 0.5 and is lifted to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, Payments,
    ::testing::Values(
        PayCase{"lap", Kind::Lap, kKitten, 0, kNone, {10, 0}},
        PayCase{"lap with two upgrades", Kind::Lap, kKitten, 2, kNone, {10 * 1.1 * 1.1, 0}},
        PayCase{"lap with the equipment bonus at level 0", Kind::Lap, kKitten, 0, kOnePercent, {10.1, 0}},
        PayCase{"lap with more cash is tripled", Kind::Lap, kKitten, 0, kMoreCash, {30, 0}},
        PayCase{"lap with both boosts adds both", Kind::Lap, kKitten, 0, kBothBoosts, {10 + 20 + 15, 0}},
        PayCase{"boosts apply to the amount after equipment", Kind::Lap, kKitten, 0, kTenPercentAndMoreCash, {33, 0}},
        PayCase{"lap with upgrades, equipment and boost", Kind::Lap, kKitten, 1, kTenPercentAndMoreCash, {11 * 1.1 * 3, 0}},
        PayCase{"a lap may pay under one coin", Kind::Lap, kPoor, 0, kNone, {0.05, 0}},
        PayCase{"equipment counts in a high unit too", Kind::Lap, kMillions, 0, kTenPercentAndMoreCash, {33, 2}},
        PayCase{"a large lap is raised to the next unit", Kind::Lap, kNearRaise, 0, kNone, {4999.995, 1}},
        PayCase{"tap pays at least one coin", Kind::Tap, kKitten, 0, kNone, {1, 0}},
        PayCase{"tap is five percent of a lap", Kind::Tap, kRich, 0, kNone, {50, 0}},
        PayCase{"tap takes upgrades", Kind::Tap, kRich, 1, kNone, {55, 0}},
        PayCase{"tap ignores every boost", Kind::Tap, kRich, 0, kBothBoosts, {50, 0}},
        PayCase{"tap lowers a fraction of a unit", Kind::Tap, Record(3, 2, 1, 5), 0, kNone, {500, 0}},
        PayCase{"idle tick of a kitten is exactly the minimum", Kind::Idle, kKitten, 0, kNone, {1, 0}},
        PayCase{"idle tick never pays under one coin", Kind::Idle, Record(1, 0.2f, 0, 5), 0, kNone, {1, 0}},
        PayCase{"idle tick is ten percent of a lap", Kind::Idle, kRich, 0, kNone, {100, 0}},
        PayCase{"idle tick takes upgrades", Kind::Idle, kRich, 2, kNone, {121, 0}},
        PayCase{"idle tick is tripled by more cash only", Kind::Idle, kRich, 0, kBothBoosts, {300, 0}}),
    [](const ::testing::TestParamInfo<PayCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "lap with two
      // upgrades" becomes lap_with_two_upgrades.
      std::string n;
      // The cast is needed because isalnum is undefined for negative char values.
      for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(EarningRulesTest, UpgradeFactorIsTheCoefficientToThePowerOfTheUpgrades) {
  // With this coefficient an unguarded count of -2 would give about 0.39, so negative counts are
  // treated as no upgrades.
  const ItemNodeData d = Record(2, 1, 0, 5, 1.6f);
  EXPECT_FLOAT_EQ(EarningRules::UpgradeFactor(d, 0), 1.0f);
  EXPECT_FLOAT_EQ(EarningRules::UpgradeFactor(d, 3), 1.6f * 1.6f * 1.6f);
  EXPECT_FLOAT_EQ(EarningRules::UpgradeFactor(d, -2), 1.0f) << "a damaged count never shrinks the earning";
}

TEST(EarningRulesTest, PerSecondShareIsTheRateTimesUpgradesRaised) {
  // 900000 x 1.5 is 1350000 in unit 1, raised to 1350 in unit 2. The lap time of 5 s plays no part
  // in a per-second share.
  const Money s = EarningRules::PerSecond(Record(4, 900000, 1, 5, 1.5f), 1);
  EXPECT_EQ(s.unit, 2);
  EXPECT_NEAR(s.value, 1350, 1e-6);
}

}  // namespace
