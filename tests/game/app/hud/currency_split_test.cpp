// How rewards are shared out among the icons that fly them to their counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/app/hud/CurrencySplit.h"

namespace {

// The expected split: how many icons fly, what each carries, and the remainder credited without an
// icon.
struct DiamondCase {
  int diamonds, icons, share, atOnce;
};

// For 25 diamonds, ten icons carry 25 / 10 = 2 each and the remaining 5 are paid at once. Seven
// diamonds need only seven icons of one, and a negative amount gives nothing at all.
TEST(DiamondSplitTest, TenIconsAtMostWithTheRemainderAtOnce) {
  const DiamondCase cases[] = {{25, 10, 2, 5}, {7, 7, 1, 0}, {30, 10, 3, 0}, {10, 10, 1, 0}, {11, 10, 1, 1},
                               {1, 1, 1, 0},   {0, 0, 0, 0}, {-4, 0, 0, 0}};
  for (const DiamondCase& c : cases) {
    const DiamondSplit s = SplitDiamonds(c.diamonds);
    EXPECT_EQ(s.icons, c.icons) << c.diamonds;
    EXPECT_EQ(s.share, c.share) << c.diamonds;
    EXPECT_EQ(s.atOnce, c.atOnce) << c.diamonds;
    EXPECT_EQ(s.icons * s.share + s.atOnce, std::max(c.diamonds, 0)) << "every diamond is paid once";
  }
}

struct CoinCase {
  double coins;
  // The unit counts powers of a thousand, so 5 at unit 2 is five million.
  int unit;
  int icons;
  double share;
  int shareUnit;
};

TEST(CoinSplitTest, WholeCoinsOfASmallAmountElseSixSixths) {
  // Under six coins there is one icon for each whole coin, and the fraction is spread over them:
  // 3.7 flies as three icons of 3.7 / 3.
  const CoinCase cases[] = {
      {3.7, 0, 3, 3.7 / 3, 0},
      {250, 0, 6, 250.0 / 6, 0},
      {5.99, 0, 5, 5.99 / 5, 0},
      {6, 0, 6, 1, 0},
      {5, 2, 6, 5e6 / 6, 0},  // a sixth of 5 M is lowered until it reads in plain units
      {1200, 1, 6, 200000, 0},
      {9000, 3, 6, 1500, 3},
      {0.5, 0, 0, 0, 0},  // under one coin nothing flies
      {-3, 0, 0, 0, 0},
  };
  for (const CoinCase& c : cases) {
    const CoinSplit s = SplitCoins({c.coins, c.unit});
    EXPECT_EQ(s.icons, c.icons) << c.coins << " unit " << c.unit;
    EXPECT_NEAR(s.share, c.share, 1e-9) << c.coins << " unit " << c.unit;
    EXPECT_EQ(s.unit, c.shareUnit) << c.coins << " unit " << c.unit;
  }
}

TEST(CoinSplitTest, TheSharesAddUpToTheAmountExactly) {
  for (const double coins : {250.0, 3.7, 5.99, 1e6, 0.3 * 7 + 100, 12345.678}) {
    const CoinSplit s = SplitCoins({coins, 0});
    double sum = 0;
    // Equal shares added up in floating point can miss the amount by a rounding error, so the last
    // icon carries its own share. The sum is compared without tolerance for that reason.
    for (int i = 0; i < s.icons; ++i) sum += i == s.icons - 1 ? s.lastShare : s.share;
    EXPECT_EQ(sum, coins) << coins;
    EXPECT_NEAR(s.lastShare, s.share, 1e-6 * coins) << coins;
  }
}

TEST(CoinSplitTest, NotANumberFliesNothing) {
  // Amounts that are not finite must give no icons, since no share of them could be credited.
  EXPECT_EQ(SplitCoins({std::numeric_limits<double>::quiet_NaN(), 0}).icons, 0);
  EXPECT_EQ(SplitCoins({std::numeric_limits<double>::infinity(), 3}).icons, 0);
}

TEST(FlyOnlyIconsTest, AreCappedAtSixCoinsAndTenDiamonds) {
  EXPECT_EQ(CoinIconsFor(4), 4);
  EXPECT_EQ(CoinIconsFor(40), 6);
  EXPECT_EQ(CoinIconsFor(-1), 0);
  EXPECT_EQ(DiamondIconsFor(9), 9);
  EXPECT_EQ(DiamondIconsFor(40), 10);
  EXPECT_EQ(DiamondIconsFor(-1), 0);
}

}  // namespace
