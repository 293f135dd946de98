// The shop's equipment page as the game builds it: a row per record, what each row shows, the
// upgrade paid in its record's currency and saved with its payment, the gates, and the effects
// the upgrades have on the cat page and the earnings.
#include <gtest/gtest.h>

#include "engine/platform/AdStandIn.h"
#include "game/core/Prefs.h"
#include "game/economy/UIEquipmentView.h"
#include "tests/game/economy/ShopFixture.h"
#include "tests/game/services/StandInAds.h"

namespace testsupport {
namespace {

using AbilityId = EquipmentEnums::AbilityId;
using CurrencyId = CurrencyEnums::CurrencyId;

// Builds a record whose price is worth price times 1000 to the power unit, so 5 with unit 1 is
// 5000 coins. A max of 0 means no limit, and from is the player level that opens the row.
EquipmentData Row(AbilityId id, CurrencyId currency, float c, float price, int unit, float growth, int from, int max) {
  EquipmentData e;
  e.AbilityId = id;
  e.CurrencyId = currency;
  e.UpgradeCoefficient = c;
  e.Price = price;
  e.PriceUnit = unit;
  e.PriceCoefficient = growth;
  e.UpgradeFromLevel = from;
  e.MaxLevel = max;
  return e;
}

// The shop built over an equipment table of four rows: coins, diamonds, a video, and a coin row
// that opens only at level 9.
class EquipmentPageTest : public HudFixture {
 protected:
  // The equipment table, the texts and the player's level are set before BuildShop, because the
  // shop makes its rows from the table it finds then. A table changed afterwards would not match
  // the four views asserted below.
  void SetUp() override {
    HudFixture::SetUp();
    language = &engine::GameObject::Create("language").AddComponent<ApplicationLanguage>();
    data = &engine::GameObject::Create("data").AddComponent<GameData>();
    // The order here fixes the indices the tests pass to RowAt: 0 is the coin row, 1 the diamond
    // row, 2 the video row and 3 the row behind the level gate.
    data->EquipmentData._EquipmentData = {
        Row(AbilityId::IncreaseEarnCoins, CurrencyId::Cash, 1.5f, 5, 1, 3, 1, 0),
        Row(AbilityId::DiscountBuy, CurrencyId::Diamonds, 2, 5, 0, 2, 1, 3),
        Row(AbilityId::DiscountUpgradeItems, CurrencyId::Ads, 1.5f, 1, 0, 1, 1, 8),
        Row(AbilityId::MultiRewardCoins, CurrencyId::Cash, 1.1f, 1, 0, 1, 9, 0)};
    ApplicationLanguage::Text_description_equip_earning = "Laps pay {0}% more";
    ApplicationLanguage::Text_description_equip_discount_buy = "Cats cost {0}% less";
    ApplicationLanguage::Text_description_lv = "Lv.{0}";
    ApplicationLanguage::Text_label_max = "Max";
    ApplicationLanguage::Text_description_not_enough_cash = "Not enough coins!";
    ShopBoardLink::Install(board);
    // Level 2 meets the opening level of 1 on the first three rows and falls short of the fourth
    // row's 9.
    PlayerData::Level = 2;
    BuildShop(engine::SceneManager::Instance().activeScene());
    shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->equipment_view_list.size(), 4u);
    Frame(0);
  }
  // The board is a member of this fixture and dies with it, so it is unlinked before the base
  // class tears the rest down.
  void TearDown() override {
    ShopBoardLink::Remove(board);
    HudFixture::TearDown();
  }
  // The index is not checked here; SetUp has asserted four rows, so 0 to 3 are valid.
  UIEquipmentView& RowAt(int i) { return *shop->equipment_view_list[static_cast<std::size_t>(i)].Get(); }
  static bool Enabled(const UIEquipmentView& v) { return v.IsButtonEnabled(); }
  static std::string Text(const engine::Handle<engine::ui::Text>& t) { return t ? t->text() : std::string(); }
  // Sets the balance and writes it to the save, but tells the page nothing. A test that calls this
  // with the page already open has to post RefreshUICoins before it looks at a button.
  static void SetCoins(double value, int unit) {
    PlayerData::Coins = value;
    PlayerData::CoinUnit = unit;
    PlayerData::SaveCoinsExact();
  }

  ApplicationLanguage* language = nullptr;
  GameData* data = nullptr;
  ShopManager* shop = nullptr;
  // Reports a free cell whatever happens and drops box rewards, so a full board cannot influence
  // these tests.
  struct NoBoard : IShopBoard {
    bool IsFreeIndexGrid() override { return true; }
    void SetBoxReward(int) override {}
  } board;
};

TEST_F(EquipmentPageTest, RowsAppearInRecordOrderWithTheirLevelPriceAndEffect) {
  // SetUp built the rows with this ability at level 0, so the level is saved first and
  // InitUpgradeShop then fills the rows again from it.
  PlayerData::SaveEquipmentUpgrade(AbilityId::IncreaseEarnCoins, 3);
  shop->InitUpgradeShop();
  hud->OpenUpgradeShop();
  const UIEquipmentView& earn = RowAt(0);
  EXPECT_EQ(earn.equipment_id, AbilityId::IncreaseEarnCoins);
  EXPECT_EQ(Text(earn.text_level), "Lv.3");
  EXPECT_EQ(Text(earn.text_description), "Laps pay 3.38% more") << "1.5^3 with 2 decimals";
  // Value and unit are multiplied out, so the check holds however the price is split between them:
  // 5000 times 3^3 is 135000.
  EXPECT_NEAR(earn.price_real_upgrade * std::pow(1000.0, earn.price_unit_real_upgrade), 5000 * 27.0, 1e-6);
  EXPECT_EQ(RowAt(1).equipment_id, AbilityId::DiscountBuy);
  // The plain power would give 2^0 = 1 at level 0, yet an unbought discount has to read 0.
  EXPECT_EQ(Text(RowAt(1).text_description), "Cats cost 0% less") << "no level, no discount";
  EXPECT_EQ(RowAt(2).currency_id, CurrencyId::Ads);
}

TEST_F(EquipmentPageTest, ACoinUpgradeTakesThePriceAndSavesTheLevelInOneCommit) {
  SetCoins(4, 1);
  hud->OpenUpgradeShop();
  UIEquipmentView& earn = RowAt(0);
  EXPECT_FALSE(Enabled(earn)) << "$4000 short of $5000";
  // Called directly, past the switched-off button, to show that the upgrade checks the balance
  // itself: the level stays 0 and the toast gives the reason.
  earn.InteractUpgrade();
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AbilityId::IncreaseEarnCoins), 0);
  EXPECT_EQ(ToastText(), "Not enough coins!");

  SetCoins(20, 1);
  // The balance changed without the page knowing, and this event makes the row compare its price
  // again.
  Post(ActionEnums::ActionID::RefreshUICoins);
  EXPECT_TRUE(Enabled(earn));
  earn.InteractUpgrade();
  // Read from Prefs rather than PlayerData to prove the level was written. The default of -1 tells
  // a missing key from a saved 0.
  EXPECT_EQ(Prefs::GetInt("EquipmentUpgrade-1", -1), 1);
  double coins = 0;
  // The saved balance is a mantissa kept as text with its unit under a second key, so both are
  // needed: 20000 less 5000 leaves 15000.
  ASSERT_TRUE(PlayerData::ParseMantissa(Prefs::GetString("PlayerCoins", ""), coins));
  EXPECT_NEAR(coins * std::pow(1000.0, Prefs::GetInt("PlayerCoinsUnit", 0)), 15000, 1e-6) << "the price saved with the level";
  EXPECT_EQ(Text(earn.text_level), "Lv.1");
  EXPECT_NEAR(earn.price_real_upgrade * std::pow(1000.0, earn.price_unit_real_upgrade), 15000, 1e-6);
  EXPECT_TRUE(Enabled(earn)) << "$15000 left, the next costs $15000: exactly enough";
}

TEST_F(EquipmentPageTest, GatesKeepTheButtonOffWhateverTheBalance) {
  // A balance of 999 times 1000^5 rules out lack of coins as the reason for a refusal.
  SetCoins(999, 5);
  PlayerData::Diamonds = 1000;
  hud->OpenUpgradeShop();
  EXPECT_FALSE(Enabled(RowAt(3))) << "opens at level 9, the player is at 2";
  RowAt(3).InteractUpgrade();
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AbilityId::MultiRewardCoins), 0);

  UIEquipmentView& discount = RowAt(1);
  // The price doubles with each level, from 5 to 10 to 20, so three upgrades take 35 diamonds and
  // reach the row's maximum of 3.
  for (int i = 0; i < 3; ++i) discount.InteractUpgrade();
  EXPECT_EQ(PlayerData::Diamonds, 1000 - 5 - 10 - 20);
  EXPECT_TRUE(discount.IsMaxed());
  EXPECT_EQ(Text(discount.text_price), "Max");
  EXPECT_FALSE(Enabled(discount));
  // 965 diamonds are left and a fourth step at the same growth would cost 40, so the maximum alone
  // stops this call.
  discount.InteractUpgrade();
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AbilityId::DiscountBuy), 3) << "never past the maximum";
}

TEST_F(EquipmentPageTest, ADiamondRowFollowsTheGrownPriceItShows) {
  // 9 diamonds cover the base price of 5 but not the level 1 price of 5 times 2, so a button that
  // compared the base price would wrongly be on.
  PlayerData::Diamonds = 9;
  PlayerData::SaveEquipmentUpgrade(AbilityId::DiscountBuy, 1);
  shop->InitUpgradeShop();
  hud->OpenUpgradeShop();
  EXPECT_EQ(Text(RowAt(1).text_price), "10");
  EXPECT_FALSE(Enabled(RowAt(1)));
  PlayerData::Diamonds = 10;
  Post(ActionEnums::ActionID::RefreshUICoins);
  EXPECT_TRUE(Enabled(RowAt(1)));
}

TEST_F(EquipmentPageTest, AVideoRowLevelsUpOnlyWhenTheVideoIsWatched) {
  engine::platform::AdStandIn* stand_in = UseStandInAds(ads, engine::platform::AdAvailability::Never);
  Frame(0.05f);
  hud->OpenUpgradeShop();
  UIEquipmentView& video = RowAt(2);
  // A video needs no balance, so the button stays on even when no video can be had; the attempt
  // below then leaves the level at 0.
  EXPECT_TRUE(Enabled(video));
  video.InteractUpgrade();
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AbilityId::DiscountUpgradeItems), 0);

  stand_in = UseStandInAds(ads, engine::platform::AdAvailability::Always);
  Frame(0.05f);
  video.InteractUpgrade();
  // Runs a little past the video's length so that closing it counts as watched to the end.
  Run(stand_in->options().videoSeconds + 0.2);
  ASSERT_TRUE(stand_in->Close());
  // Two frames are stepped because the reward arrives after the video has closed, not inside
  // Close.
  Frame(0.02f);
  Frame(0.02f);
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AbilityId::DiscountUpgradeItems), 1);
  EXPECT_EQ(Prefs::GetInt("EquipmentUpgrade-4", -1), 1);
}

TEST_F(EquipmentPageTest, ADiscountBoughtHereLowersTheNextCatPriceShown) {
  PlayerData::LastLevelUnlocked = 5;
  PlayerData::Diamonds = 100;
  hud->OpenKittyShop();
  UIItemView* cats = shop->cat_shop_view.Get();
  // The price is turned into plain coins before comparing, since a discount could also move it to
  // another unit.
  const double before = cats->price.value * std::pow(1000.0, cats->price.unit);
  hud->OpenUpgradeShop();
  RowAt(1).InteractUpgrade();  // 2 % off
  RowAt(1).InteractUpgrade();  // 4 % off
  // The cat page is opened again before its price is read, so that it shows the discount bought
  // meanwhile. The level 2 discount of 2^2 = 4 % replaces the 2 % of level 1 instead of adding to
  // it, hence 0.96 and not 0.94.
  hud->OpenKittyShop();
  EXPECT_NEAR(cats->price.value * std::pow(1000.0, cats->price.unit), before * 0.96, before * 1e-9);
}

}  // namespace
}  // namespace testsupport
