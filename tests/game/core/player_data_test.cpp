// The saved record: a fresh install's defaults, the balance change test, the lists, and saved
// values that must never reach the game as they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace {

// Runs the player record against a preference store held in memory. Tests either put raw keys in
// the store, call PlayerData::Load and look at the static fields, or change the fields, save, and
// read the keys back. The store is new for each test, but PlayerData's fields are static and
// outlive it, so a test that depends on their starting values has to load or clear them first.
// Prefs holds a bare pointer to the fixture's store, which ties its use to the fixture's lifetime.
class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    auto opened = engine::PreferenceStore::OpenInMemory();
    ASSERT_TRUE(opened.store);
    // The store moves into the fixture before its address is taken; a pointer into the local
    // result would dangle as soon as SetUp returned.
    store.emplace(std::move(*opened.store));
    Prefs::Use(&*store);
  }
  // Runs before the fixture's members are destroyed, so Prefs is not left pointing at a dead
  // store.
  void TearDown() override { Prefs::Use(nullptr); }
  engine::PreferenceStore& s() { return *store; }
  std::optional<engine::PreferenceStore> store;
};

TEST_F(PlayerDataTest, FreshInstallLoadsTheDefaults) {
  PlayerData::Load();
  EXPECT_EQ(PlayerData::Coins, 0);
  EXPECT_EQ(PlayerData::CoinUnit, 0);
  EXPECT_EQ(PlayerData::Level, 1);
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 1);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3);
  EXPECT_FALSE(PlayerData::IsWatchAdsForSpin);
  EXPECT_TRUE(Contains::IsSoundOn());
  EXPECT_TRUE(Contains::IsMusicOn());
  EXPECT_TRUE(Contains::IsNotificationOn());
  EXPECT_FALSE(Contains::IsBatteryOn());
  EXPECT_EQ(Contains::LastVersionUpdate(), "2019050901");
  // -1 marks a cell with nothing saved for it.
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(1, 2), -1);
  EXPECT_EQ(PlayerData::TutorialId.size(), 10u);
  EXPECT_EQ(PlayerData::ShopItemProfitPercent.size(), 32u);
  EXPECT_EQ(PlayerData::EquipmentUpgrade.size(), 7u);
  EXPECT_FALSE(PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame));
  EXPECT_EQ(PlayerData::_LastTimeSpinLucky, "01/01/2000");
  // The text depends on the current time, so only its length is checked: 10 characters of date, a
  // space and 8 of time.
  EXPECT_EQ(PlayerData::_LastTimeOnline.size(), 19u) << "the current time stamp";
}

// Mantissa and unit are judged separately. From 12.25, a change to 12.75 keeps the integer part 12
// and is skipped, while 13.1 is written. The store may therefore lag behind the balance by a
// fraction until an exact save.
TEST_F(PlayerDataTest, BalanceIsWrittenOnlyWhenItsIntegerPartOrUnitMoves) {
  PlayerData::Load();
  PlayerData::Coins = 12.25;
  PlayerData::SaveCoins();
  EXPECT_EQ(s().GetString("PlayerCoins", "none"), "12.25");
  PlayerData::Coins = 12.75;
  PlayerData::SaveCoins();
  EXPECT_EQ(s().GetString("PlayerCoins", "none"), "12.25");
  PlayerData::Coins = 13.1;
  PlayerData::SaveCoins();
  EXPECT_EQ(s().GetString("PlayerCoins", "none"), "13.1");
  // The unit has stayed 0 since the load, so its key was never written.
  EXPECT_FALSE(s().HasKey("PlayerCoinsUnit"));

  // 5.0 at unit 2 (left by a negative addend; a load would lower it), saved, then 5.3 at unit 3.
  PlayerData::Coins = 5;
  PlayerData::CoinUnit = 2;
  PlayerData::SaveCoins();
  ASSERT_EQ(s().GetString("PlayerCoins", ""), "5");
  PlayerData::Coins = 5.3;
  PlayerData::CoinUnit = 3;
  PlayerData::SaveCoins();
  EXPECT_EQ(s().GetString("PlayerCoins", ""), "5") << "same integer part: the mantissa is not written";
  EXPECT_EQ(s().GetInt("PlayerCoinsUnit", 0), 3);
}

TEST_F(PlayerDataTest, MantissaTextReadsBackExactly) {
  // The values cover zero, a fraction with no exact binary form, very small and large numbers, and
  // mantissas that use up to 15 significant digits.
  for (double v : {0.0, 0.1, 12.345678901234, 999999.999999999, 1e-7, 123456789012345.0, 1000.001}) {
    double back = -1;
    ASSERT_TRUE(PlayerData::ParseMantissa(PlayerData::MantissaText(v), back)) << v;
    // Comparing texts shows that another save and load would not let the amount drift, even where
    // the 15 digits kept do not restore the last bits of the double.
    EXPECT_EQ(PlayerData::MantissaText(back), PlayerData::MantissaText(v));
    EXPECT_NEAR(back, v, std::abs(v) * 1e-14);
  }
  EXPECT_EQ(PlayerData::MantissaText(1234.5), "1234.5");
  EXPECT_EQ(PlayerData::MantissaText(1.0 / 3), "0.333333333333333");
}

// Item numbers start at 1 while the list and the keys start at 0: item 5 lands in entry 4 and
// under ShopBuyTimeItem-4, with the four entries before it filled with zeros.
TEST_F(PlayerDataTest, ShopCounterGrowsTheListWithZeros) {
  PlayerData::ShopItemProfitPercent.clear();
  PlayerData::SaveItemProfitCoefficient(5, 2);
  EXPECT_EQ(PlayerData::ShopItemProfitPercent, (std::vector<int>{0, 0, 0, 0, 2}));
  EXPECT_EQ(s().GetInt("ShopBuyTimeItem-4", 0), 2);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(5), 2);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(40), 0) << "beyond the list: nothing bought";
  PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToMerge, true);
  EXPECT_EQ(s().GetInt("TutorialId-3", 0), 1);
  EXPECT_TRUE(PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToMerge));
}

// Column and row differ in each call, so swapped indices would show up as a missing key.
TEST_F(PlayerDataTest, CellKeysUseColumnThenRow) {
  PlayerData::SaveItemStatic(7, 2, 1);
  PlayerData::SaveItemHead(3, 2, 1);
  PlayerData::SaveItemMoving(7, 0, 3);
  // The fallback -9 differs from the -1 that stands for an empty cell, so a key that was not
  // written cannot pass for one holding -1.
  EXPECT_EQ(s().GetInt("ItemStatic-2-1", -9), 7);
  EXPECT_EQ(s().GetInt("ItemHead-2-1", -9), 3);
  EXPECT_EQ(s().GetInt("ItemMoving-0-3", -9), 7);
  // The same cell has a static item and a head by now; each kind has its own key, so the glass is
  // still empty.
  EXPECT_EQ(PlayerData::LoadLevelItemGlass(2, 1), -1);
}

// A value out of range falls back to the default and is not clamped to the nearest bound: an
// unlocked level of 99 with a maximum of 32 loads as 1, and 7 spins load as 3.
TEST_F(PlayerDataTest, HostileSavedValuesLoadAsDefaults) {
  struct Case {
    const char* key;
    const char* text;  // stored as a string
    int number;        // stored as an int when text is null
  };
  const Case cases[] = {
      {"PlayerCoins", "NaN", 0},       {"PlayerCoca", "inf", 0},        {"PlayerCoinsUnit", nullptr, -4},
      {"PlayerDiamonds", nullptr, -50}, {"PlayerLevel", nullptr, 0},    {"PlayerLevelUnlocked", nullptr, 99},
      {"PlayerExp", nullptr, -1},      {"PlayerNumberTurnSpin", nullptr, 7}, {"PlayerWatchForSpin", nullptr, 2},
      {"PlayerTimeSpin", "yesterday", 0}, {"ShopBuyTimeItem-3", nullptr, -2},
      {"PlayerWheelReward", nullptr, 900}, {"PlayerWheelBoxesOwed", nullptr, -3},
  };
  for (const Case& c : cases) {
    // A null text selects the int form, because the store is given a string or a number depending
    // on the key.
    if (c.text)
      s().SetString(c.key, c.text);
    else
      s().SetInt(c.key, c.number);
  }
  s().SetString("PlayerCoins", "-12");
  PlayerData::Limits limits;
  // Load checks the saved levels against these limits.
  limits.maxPlayerLevel = 30;
  limits.maxItemLevel = 32;
  PlayerData::Load(limits);
  EXPECT_EQ(PlayerData::Coins, 0);
  EXPECT_EQ(PlayerData::Coca, 0);
  EXPECT_EQ(PlayerData::CoinUnit, 0);
  EXPECT_EQ(PlayerData::Diamonds, 0);
  EXPECT_EQ(PlayerData::Level, 1);
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 1);
  EXPECT_EQ(PlayerData::Exp, 0);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3);
  EXPECT_FALSE(PlayerData::IsWatchAdsForSpin);
  EXPECT_EQ(PlayerData::_LastTimeSpinLucky, "01/01/2000");
  // Item 4 reads the entry saved as ShopBuyTimeItem-3, whose stored -2 counts as nothing bought.
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(4), 0);
  EXPECT_EQ(PlayerData::WheelRewardPending, -1) << "no segment owed";
  EXPECT_EQ(PlayerData::WheelBoxesOwed, 0);
}

// Two raises: 2'500'000'000 at unit 1 is 2'500'000 at unit 2 and 2500 at unit 3.
TEST_F(PlayerDataTest, AnUnnormalisedBalanceIsNormalisedOnLoad) {
  s().SetString("PlayerCoins", "2500000000");
  s().SetInt("PlayerCoinsUnit", 1);
  PlayerData::Load();
  EXPECT_EQ(PlayerData::CoinUnit, 3);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 2500);
}

TEST_F(PlayerDataTest, BalancesAtTheEdgesOfTheUnitRangeLoadNormalised) {
  struct Case {
    const char* mantissa;
    int unit;
    double value;
    int expectedUnit;
  };
  // In the first row the unit is dropped before the mantissa is raised, so the result is unit 1;
  // counting up from the largest int would overflow. In the second, 0.5 at unit 7 becomes 500 at
  // unit 6 and then 500'000 at unit 5.
  const Case cases[] = {
      {"2000000", 2'147'483'647, 2000, 1},  // a unit near the int's end loads as 0, then raises
      {"0.5", 7, 500000, 5},                 // lowered, so that comparisons hold
      {"0", 40, 0, 0},                       // zero has no unit
      {"123456", 500, 123456, 500},          // past the suffix table is still an amount
  };
  for (const Case& c : cases) {
    s().SetString("PlayerCoins", c.mantissa);
    s().SetInt("PlayerCoinsUnit", c.unit);
    PlayerData::Load();
    EXPECT_DOUBLE_EQ(PlayerData::Coins, c.value) << c.mantissa << " at " << c.unit;
    EXPECT_EQ(PlayerData::CoinUnit, c.expectedUnit) << c.mantissa << " at " << c.unit;
  }
}

// Loaded in normal form, saved later after a change: the save must keep the amount's worth,
// whatever unit the store held (3.5 at unit 1 is $3500, not $3.5 M).
TEST_F(PlayerDataTest, ABalanceNormalisedOnLoadIsSavedBackAtItsWorth) {
  struct Case {
    const char* mantissa;
    int unit;
    double worth;  // in plain coins
  };
  const Case cases[] = {
      {"3.5", 1, 3500},                // lowered on load
      {"2500000000", 1, 2.5e12},       // raised on load
      {"0.5", 7, 0.5e21},              // lowered by two units
      {"1200", 0, 1200},               // already normal
      {"not a number", 2, 0},          // read as nothing: the store holds something else
  };
  // Pointers to the static fields and the save function let the same cases run over both
  // currencies.
  struct Balance {
    const char *mantissaKey, *unitKey;
    double* value;
    int* unit;
    void (*save)();
  };
  const Balance balances[] = {{"PlayerCoins", "PlayerCoinsUnit", &PlayerData::Coins, &PlayerData::CoinUnit, &PlayerData::SaveCoins},
                              {"PlayerCoca", "PlayerCocaUnit", &PlayerData::Coca, &PlayerData::CocaUnit, &PlayerData::SaveCoca}};
  for (const Balance& b : balances) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b.mantissaKey) + " " + c.mantissa + " at " + std::to_string(c.unit));
      // Clears the keys of the previous case and of the other currency, so Load sees just this
      // pair.
      s().DeleteAll();
      s().SetString(b.mantissaKey, c.mantissa);
      s().SetInt(b.unitKey, c.unit);
      PlayerData::Load();
      // A gain worth a thousandth of the amount (at least 7 coins), in the loaded unit.
      const double gain = std::max(7.0, c.worth / 1000);
      // The gain is converted from plain coins to the loaded unit. It moves the integer part in
      // every case, without which the save would skip the mantissa: 0.5 at unit 7 loads as 500'000
      // at unit 5, and its gain of 5e17 coins adds 500 there.
      Helper::AddValue(*b.value, *b.unit, gain / std::pow(1000.0, *b.unit), *b.unit);
      b.save();
      double saved = -1;
      ASSERT_TRUE(PlayerData::ParseMantissa(s().GetString(b.mantissaKey, ""), saved));
      // Worth is compared in plain coins, so a mantissa saved beside a stale unit is caught: 3.5
      // at unit 1 loads as 3500 at unit 0, and 3507 saved with unit 1 would be worth a thousand
      // times too much.
      const double worth = saved * std::pow(1000.0, s().GetInt(b.unitKey, 0));
      EXPECT_NEAR(worth, c.worth + gain, (c.worth + gain) * 1e-9);
    }
  }
}

TEST_F(PlayerDataTest, TheExactSaveWritesWhatTheIntegerStepSkips) {
  PlayerData::Load();
  PlayerData::Coins = 12.25;
  PlayerData::SaveCoins();
  PlayerData::Coins = 12.75;
  PlayerData::SaveCoins();
  ASSERT_EQ(s().GetString("PlayerCoins", ""), "12.25");
  PlayerData::SaveCoinsExact();
  EXPECT_EQ(s().GetString("PlayerCoins", ""), "12.75");
  PlayerData::Coca = 4.5;
  // 12.5 has the same integer part as the stored 12.75, so this write shows that SaveBalancesExact
  // does not apply the integer test either.
  PlayerData::Coins = 12.5;
  PlayerData::SaveBalancesExact();
  EXPECT_EQ(s().GetString("PlayerCoca", ""), "4.5");
  EXPECT_EQ(s().GetString("PlayerCoins", ""), "12.5");
}

// The field holds the level up to which rewards are claimed, so the debt is Level minus it: level
// 7 with 6 claimed owes one. A stored value outside the allowed span loads as the level itself,
// which owes nothing, and is not cut to the largest debt.
TEST_F(PlayerDataTest, TheClaimedLevelRewardLoadsWithinWhatALevelCanOwe) {
  struct Case {
    const char* what;
    int level;
    int stored;  // -1: no key
    int loaded;
  };
  const int most = PlayerData::kMaxLevelRewardsOwed;
  const Case cases[] = {
      {"a save from before the key owes nothing", 7, -1, 7},
      {"one level owed", 7, 6, 6},
      {"nothing owed", 7, 7, 7},
      {"past the level", 7, 9, 7},
      {"more owed than play can leave", 40, 40 - most - 1, 40},
      {"the most play can leave", 40, 40 - most, 40 - most},
      {"below the first level", 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s().DeleteAll();
    s().SetInt("PlayerLevel", c.level);
    // -1 leaves the key absent, while 0 is a real stored value that Load must refuse.
    if (c.stored >= 0) s().SetInt("PlayerLevelRewardClaimed", c.stored);
    PlayerData::Load();
    EXPECT_EQ(PlayerData::LevelRewardClaimed, c.loaded);
  }
}

}  // namespace
