// The lucky wheel's rules without widgets: the weighted draw, the turn stock and its clock, and
// the authored segment table.
#include <gtest/gtest.h>

#include <map>

#include <filesystem>
#include "engine/core/Random.h"
#include "game/content/WheelLuckyData.h"
#include "game/rewards/WheelTurns.h"

namespace {

using RewardId = RewardEnums::RewardId;

// Only the weights differ between segments, so a result is told by its index alone.
WheelLuckyData Weights(std::initializer_list<int> weights) {
  WheelLuckyData d;
  for (int w : weights) d._WheelLuckyProperties.push_back({RewardId::Diamonds, 1, w, ""});
  return d;
}

TEST(WheelDrawTest, EachValueOfTheDrawFallsOnTheFirstSegmentWhoseRunningSumReachesIt) {
  struct Case {
    const char* name;
    std::initializer_list<int> weights;
    int r, index;
  } const cases[] = {
      {"weight 0 first: only r = 0", {0, 5, 5}, 0, 0},
      {"second from r = 1", {0, 5, 5}, 1, 1},
      {"second up to its sum", {0, 5, 5}, 5, 1},
      {"third just after", {0, 5, 5}, 6, 2},
      {"third at the last value", {0, 5, 5}, 9, 2},
      {"a weight 0 in the middle never wins past r = its sum", {3, 0, 4}, 4, 2},
      {"negative weights count as 0", {-7, 2}, 1, 1},
  };
  for (const Case& c : cases) {
    const WheelLuckyData d = Weights(c.weights);
    // Starts at -1, below every r in the cases, so the check after the draw also fails if Draw
    // never asks for a number.
    int total_seen = -1;
    // Draw hands the total to the callback and takes its answer as r, which lets each case fix the
    // value without a generator. For {3, 0, 4} the sums are 3, 3 and 7, so r = 4 passes the middle
    // segment and takes the last. With {-7, 2} the total is 2, not -5.
    EXPECT_EQ(d.Draw([&](int total) {
                total_seen = total;
                return c.r;
              }),
              c.index)
        << c.name;
    EXPECT_GT(total_seen, c.r) << c.name << ": r is drawn below the total";
  }
}

TEST(WheelDrawTest, AFixedSeedGivesTheSameSpinsAndTheWeightsShareThemOut) {
  const WheelLuckyData d = Weights({10, 30, 60});
  engine::Random::Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(d.GetRandomIndex());
  engine::Random::Seed(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(d.GetRandomIndex(), first[static_cast<std::size_t>(i)]) << "spin " << i;
  std::map<int, int> counts;
  engine::Random::Seed(11);
  for (int i = 0; i < 10000; ++i) ++counts[d.GetRandomIndex()];
  // The running sums are 10, 40 and 100. An r from 0 to 99 reaches the first for 11 values, 0 to
  // 10, then the second for 30 and the last for 59. The first is thus nearer 1100 than 1000, which
  // its margin covers.
  EXPECT_NEAR(counts[0], 1000, 150);
  EXPECT_NEAR(counts[1], 3000, 250);
  EXPECT_NEAR(counts[2], 6000, 250);
}

TEST(WheelTurnsTest, TurnsComeBackByWholePeriodsUpToThreeAndTheWaitStaysInOnePeriod) {
  struct Case {
    const char* name;
    int turns;
    double elapsed;
    int turns_after, wait;
    bool restart, countdown;
  } const cases[] = {
      {"a full stock waits for nothing", 3, 5, 3, 0, false, false},
      {"just after a spin from 3", 2, 0, 2, 600, false, true},
      {"halfway to the next", 2, 300, 2, 300, false, true},
      {"0 turns, 25 minutes away: 2, the rest dropped", 0, 1500, 2, 600, true, true},
      {"2 turns, 15 minutes away: capped at 3", 2, 900, 3, 0, false, false},
      {"0 turns, 2 hours away: 3", 0, 7200, 3, 0, false, false},
      {"the clock moved back: no time", 1, -5000, 1, 600, false, true},
      {"a huge jump forward", 0, 1e12, 3, 0, false, false},
      {"a broken stock above 3", 9, 0, 3, 0, false, false},
      {"a broken stock below 0", -4, 100, 0, 500, false, true},
  };
  for (const Case& c : cases) {
    const WheelTurns::Refreshed r = WheelTurns::Refresh(c.turns, c.elapsed);
    EXPECT_EQ(r.turns, c.turns_after) << c.name;
    EXPECT_EQ(r.wait, c.wait) << c.name;
    EXPECT_EQ(r.restartClock, c.restart) << c.name;
    EXPECT_EQ(r.countdown, c.countdown) << c.name;
    EXPECT_GE(r.wait, 0) << c.name;
    EXPECT_LE(r.wait, WheelTurns::kSecondsPerTurn) << c.name;
  }
}

TEST(WheelTurnsTest, AStampInTheFutureReadsAsNegativeTimeSoItCanBeReplaced) {
  const Helper::UtcTime now = Helper::ParseUtcTime("06/01/2026 12:00:00");
  // The sign is what lets a caller tell a moved clock from a normal absence, so the negative value
  // is passed on and not raised to 0.
  EXPECT_LT(WheelTurns::ElapsedSince("06/01/2026 13:00:00", now), 0);
  EXPECT_DOUBLE_EQ(WheelTurns::ElapsedSince("06/01/2026 11:50:00", now), 600);
  // Text that cannot be read must not look like the future or like just now, as either would make
  // the player wait for turns.
  EXPECT_GT(WheelTurns::ElapsedSince("not a stamp", now), WheelTurns::kLongestAbsence) << "broken: long ago";
}

TEST(WheelContentTest, TheAuthoredWheelHasOneEntryPerSegmentAndNoCoins) {
  const WheelLuckyData d = LoadWheelLuckyData(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content");
  // The wheel is drawn with a fixed number of segments, so a missing or extra entry would put the
  // pictures and the draw out of step.
  EXPECT_EQ(d.GetSize(), d._MaxPartItem);
  std::map<RewardId, int> kinds;
  for (const auto& p : d._WheelLuckyProperties) {
    ++kinds[p.Id];
    EXPECT_NE(p.Id, RewardId::Cash);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "svg" / (p.Icon + ".svg"))) << p.Icon;
  }
  for (RewardId id : {RewardId::X5RewardCoins, RewardId::Diamonds, RewardId::SpeedUp, RewardId::Box})
    EXPECT_GE(kinds[id], 1) << "every kind the wheel pays is on it: " << static_cast<int>(id);
  // One past the end and one before the start: both must give an empty answer instead of reading
  // outside the table.
  EXPECT_EQ(d.GetQuantity(d.GetSize()), 0);
  EXPECT_EQ(d.GetIcon(-1), "");
}

}  // namespace
