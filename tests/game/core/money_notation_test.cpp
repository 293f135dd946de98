// Amount texts in each notation: every text form (rounded, with decimals, "$", the int form, the
// cached balance) must follow the player's notation from a thousand up, carry a rounding into
// the next power, and read the same below a thousand in all three.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/MoneyText.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace {

// Checks the setting that makes MoneyText write amounts with suffixes, in scientific or in
// engineering form. The notation is no argument of the text calls; they read the static
// PlayerData::NumberNotation, so each test sets it before a call and the fixtures restore it.
// Tables compare one amount across the three forms, and the later tests cover the cached balance,
// the cycling order and the trip through a preference store.
Unit Suffixes() {
  Unit u;
  u._UnitProperties = {{0, "K"}, {1, "M"}, {2, "B"}, {3, "T"}, {4, "aa"}};
  return u;
}

// Puts the notation back for the tests that follow in the same process.
class NotationTest : public ::testing::Test {
 protected:
  void TearDown() override { PlayerData::NumberNotation = Notation::Suffix; }
  StringFast buffer;
  const Unit units = Suffixes();
};

// One amount, value * 1000^unit, with the text expected in each notation.
struct Case {
  double value;
  int unit;
  const char* suffix;
  const char* scientific;
  const char* engineering;
};

// Rounded form without "$" (Coca, wheel and exchange amounts).
constexpr Case kRounded[] = {
    {0, 0, "0", "0", "0"},
    {7, 0, "7", "7", "7"},
    {999.4, 0, "999", "999", "999"},
    {999.7, 0, "1000", "1.00e3", "1.00e3"},
    {1000, 0, "1000", "1.00e3", "1.00e3"},
    {1, 1, "1K", "1.00e3", "1.00e3"},
    {1.234, 1, "1K", "1.23e3", "1.23e3"},
    {12.34, 1, "12K", "1.23e4", "12.3e3"},
    {123.4, 1, "123K", "1.23e5", "123e3"},
    {999.96, 1, "1000K", "1.00e6", "1.00e6"},
    {9.996, 2, "10M", "1.00e7", "10.0e6"},
    {1.2351, 5, "1aa", "1.24e15", "1.24e15"},
    {45.6, 5, "46aa", "4.56e16", "45.6e15"},
    {456, 5, "456aa", "4.56e17", "456e15"},
    {2.5, 40, "2aa", "2.50e120", "2.50e120"},  // past the suffix table
    {0.0012345, 3, "0B", "1.23e6", "1.23e6"},  // not normalised
    {-12.34, 1, "-12K", "-1.23e4", "-12.3e3"},
};

const std::string& Rounded(StringFast& b, const Unit& u, const Case& c) { return MoneyText::AppendFromUnit(b, u, {c.value, c.unit}); }

TEST_F(NotationTest, RoundedTextsInEachNotationAcrossUnits) {
  for (const Case& c : kRounded) {
    // Suffix texts stay in the unit they are given: 999.96 at unit 1 reads "1000K", and 0.0012345
    // at unit 3 reads "0B".
    PlayerData::NumberNotation = Notation::Suffix;
    EXPECT_EQ(Rounded(buffer, units, c), c.suffix) << c.value << " unit " << c.unit;
    // From a thousand up there are three digits, and the exponent counts the unit as three powers
    // of ten: 12.34 at unit 1 is 12340, so "1.23e4".
    PlayerData::NumberNotation = Notation::Scientific;
    EXPECT_EQ(Rounded(buffer, units, c), c.scientific) << c.value << " unit " << c.unit;
    // The exponent stays a multiple of 3, with one to three digits before the point. 9.996 at unit
    // 2 rounds to "10.0e6", while 999.96 at unit 1 would round to 1000 and carries into "1.00e6".
    PlayerData::NumberNotation = Notation::Engineering;
    EXPECT_EQ(Rounded(buffer, units, c), c.engineering) << c.value << " unit " << c.unit;
  }
}

TEST_F(NotationTest, EveryTextFormFollowsTheNotation) {
  const struct {
    Notation notation;
    const char* cash;       // prices, flights, the offline offer
    const char* cashTwo;    // the earning line, with two decimals
    const char* plainTwo;   // the boost descriptions, with two decimals
    const char* intForm;    // the wheel's diamond quantities
    const char* smallTwo;   // below a thousand the decimals asked for stay
  } cases[] = {
      {Notation::Suffix, "$12K", "$12.35K", "12.35M", "2500", "$12.35"},
      {Notation::Scientific, "$1.23e4", "$1.23e4", "1.23e7", "2.50e3", "$12.35"},
      {Notation::Engineering, "$12.3e3", "$12.3e3", "12.3e6", "2.50e3", "$12.35"},
  };
  for (const auto& c : cases) {
    PlayerData::NumberNotation = c.notation;
    const int n = static_cast<int>(c.notation);
    EXPECT_EQ(MoneyText::AppendFromCashUnit(buffer, units, {12.3456, 1}), c.cash) << n;
    // The two decimals asked for shape only the suffix text here; the exponent forms keep their
    // three digits.
    EXPECT_EQ(MoneyText::AppendFromCashUnit(buffer, units, {12.3456, 1}, 2), c.cashTwo) << n;
    EXPECT_EQ(MoneyText::AppendFromUnit(buffer, units, {12.3456, 2}, 2), c.plainTwo) << n;
    // Unit 0 does not exempt an amount: 2500 is above a thousand and takes an exponent.
    EXPECT_EQ(MoneyText::AppendFromUnit(buffer, units, 2500, 0), c.intForm) << n;
    EXPECT_EQ(MoneyText::AppendFromCashUnit(buffer, units, {12.3456, 0}, 2), c.smallTwo) << n;
  }
}

TEST_F(NotationTest, AmountsThatAreNotNumbersKeepTheirSuffixText) {
  for (double v : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    PlayerData::NumberNotation = Notation::Suffix;
    // Copied into a string of its own, since the next call writes into the same buffer and a
    // reference could then compare the new text with itself.
    const std::string suffixText = MoneyText::AppendFromCashUnit(buffer, units, {v, 2});
    PlayerData::NumberNotation = Notation::Scientific;
    EXPECT_EQ(MoneyText::AppendFromCashUnit(buffer, units, {v, 2}), suffixText) << v;
  }
}

TEST_F(NotationTest, CachedBalanceFollowsASwitchAndDigitsPastThePoint) {
  MoneyText::CachedBalanceText coins(true);
  EXPECT_EQ(coins.Get(buffer, units, {1.234, 2}), "$1M");
  PlayerData::NumberNotation = Notation::Scientific;
  EXPECT_EQ(coins.Get(buffer, units, {1.234, 2}), "$1.23e6") << "the switch alone rebuilds the text";
  // With suffixes 1.234 and 1.256 may share a cached text; here, comparing integer parts alone
  // would keep the stale "$1.23e6".
  EXPECT_EQ(coins.Get(buffer, units, {1.256, 2}), "$1.26e6") << "same integer part, new digits";
  PlayerData::NumberNotation = Notation::Suffix;
  EXPECT_EQ(coins.Get(buffer, units, {1.256, 2}), "$1M");
}

TEST(NotationSetting, CyclesThroughTheThree) {
  EXPECT_EQ(NextNotation(Notation::Suffix), Notation::Scientific);
  EXPECT_EQ(NextNotation(Notation::Scientific), Notation::Engineering);
  EXPECT_EQ(NextNotation(Notation::Engineering), Notation::Suffix);
}

// Points Prefs at an in-memory store opened anew for each test, so a choice saved by one test is
// not there for the next.
class NotationSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    auto opened = engine::PreferenceStore::OpenInMemory();
    // Leaves SetUp when opening failed, before the empty result is dereferenced below.
    ASSERT_TRUE(opened.store);
    // Moved into the fixture so that the store outlives SetUp, because Prefs is handed its
    // address.
    store.emplace(std::move(*opened.store));
    Prefs::Use(&*store);
  }
  void TearDown() override {
    // Prefs has to drop the pointer here, before the fixture and its store are destroyed.
    Prefs::Use(nullptr);
    PlayerData::NumberNotation = Notation::Suffix;
  }
  std::optional<engine::PreferenceStore> store;
};

TEST_F(NotationSaveTest, TheChoiceIsSavedAndLoadedBack) {
  PlayerData::Load();
  EXPECT_EQ(PlayerData::NumberNotation, Notation::Suffix) << "a fresh install reads with suffixes";
  PlayerData::NumberNotation = Notation::Engineering;
  PlayerData::SaveNumberNotation();
  // Overwrites the value in memory, so only a read from the store can bring Engineering back.
  PlayerData::NumberNotation = Notation::Suffix;
  PlayerData::Load();
  EXPECT_EQ(PlayerData::NumberNotation, Notation::Engineering);
}

TEST_F(NotationSaveTest, AStoredValueOutsideTheThreeLoadsAsSuffixes) {
  for (int stored : {-1, 3, 1000}) {
    // The key has to be the one PlayerData reads; under another key the default would let the test
    // pass without trying the stored value.
    store->SetInt("PlayerNumberNotation", stored);
    // Starts from another notation, so Load must set Suffix itself; leaving the old value in place
    // would fail.
    PlayerData::NumberNotation = Notation::Scientific;
    PlayerData::Load();
    EXPECT_EQ(PlayerData::NumberNotation, Notation::Suffix) << stored;
  }
}

}  // namespace
