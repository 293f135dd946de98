// The offline bands: which share an absence of so many whole hours is paid, and the longest
// absence paid at all.
#include <gtest/gtest.h>

#include "engine/core/AssetPath.h"
#include "game/content/OfflineData.h"

namespace {

// Pins how an absence is paid by bands, each holding a first hour, a last hour and a percent. Two
// tests share the small table built here, which ends at 12 hours, and try its edges; the last
// takes the cap from the game's own table and walks every hour up to it.
OfflineData Bands() {
  OfflineData d;
  d._OfflineProperties = {{0, 1, 100}, {2, 5, 70}, {6, 12, 50}};
  return d;
}

TEST(OfflineBands, AnAbsenceIsPaidTheShareOfTheBandHoldingItsHours) {
  struct Case {
    int hours;
    float share;
  };
  // Both end hours belong to their band; hours past the last band keep its share, and negative
  // hours get the first band's.
  const Case cases[] = {{0, 1.0f},  {1, 1.0f},  {2, 0.7f},  {5, 0.7f}, {6, 0.5f},
                        {12, 0.5f}, {13, 0.5f}, {400, 0.5f}, {-3, 1.0f}};
  const OfflineData d = Bands();
  for (const Case& c : cases) EXPECT_FLOAT_EQ(d.GetPercentProfit(c.hours), c.share) << c.hours << " h";
  EXPECT_FLOAT_EQ(OfflineData{}.GetPercentProfit(3), 0.0f) << "no bands pay nothing";
}

TEST(OfflineBands, TheTimePaidStopsAtTheLastBandsEnd) {
  struct Case {
    double away, paid;
  };
  const Case cases[] = {{59 * 60, 59 * 60}, {12 * 3600, 12 * 3600}, {12 * 3600 + 1, 12 * 3600}, {30 * 86400, 12 * 3600},
                        {-500, 0},          {0, 0}};
  const OfflineData d = Bands();
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(d.GetMaxSeconds(c.away), c.paid) << c.away << " s away";
  EXPECT_DOUBLE_EQ(OfflineData{}.GetMaxSeconds(7200), 0) << "an empty table pays no time";
  // 7200 s at 70 percent is 5040 s; a float 0.7 widened to double would land near 5039.9999 and
  // fail.
  EXPECT_DOUBLE_EQ(d.GetPaidSeconds(2 * 3600), 5040) << "exactly: the time text shows 01:24:00";
  // Three days are cut to 12 hours, paid at 50 percent.
  EXPECT_DOUBLE_EQ(d.GetPaidSeconds(3 * 86400), 12 * 3600 * 0.5);
}

TEST(OfflineBands, TheGamesTablePaysEveryHourUpToItsCap) {
  const OfflineData d = LoadOfflineData(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content");
  ASSERT_FALSE(d._OfflineProperties.empty());
  const double cap = d.GetMaxSeconds(1e12);
  EXPECT_GT(cap, 0);
  for (int h = 0; h * 3600.0 <= cap; ++h) {
    const float share = d.GetPercentProfit(h);
    EXPECT_GT(share, 0.0f) << h << " h";
    EXPECT_LE(share, 1.0f) << h << " h";
  }
}

}  // namespace
