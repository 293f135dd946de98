// The shop's cat page in the dialog the game builds: opening and closing through the dialog slot,
// buying into a gift box, the refusals that leave everything as it was, upgrades, stepping, the
// equipment discounts and the HUD badge.
#include <cmath>
#include <optional>
#include <string>

#include "ShopFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/RawSqlite.h"
#include "tests/support/ScratchDir.h"
#include "engine/core/Random.h"

namespace {

using testsupport::ShopFixture;
using Currency = CurrencyEnums::CurrencyId;

// Adds no members of its own. The separate type gives these tests their own suite name, and gtest
// builds a new fixture for each test, so balances, counts and the open dialog never carry over
// between them.
class ShopPageTest : public ShopFixture {};

TEST_F(ShopPageTest, TheKittyButtonOpensTheCatPageAsTheOpenDialogAndClosingGivesTheBoardBack) {
  hud->OpenKittyShop();
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_TRUE(ShopManager::IsEnabledItemShop);
  EXPECT_TRUE(page->is_enabled);
  // The cast converts the shop to the interface type the slot holds, so both sides are compared as
  // the same kind of pointer.
  EXPECT_EQ(app->CurrentDialog(), static_cast<IDialog*>(shop));
  EXPECT_EQ(Text(page->label_title), ApplicationLanguage::Text_label_shop_kitty);
  EXPECT_EQ(Text(page->text_counter), "1/32");

  page->InteractClose();
  EXPECT_FALSE(shop->IsOpen());
  // Closing must free the slot as well as hide the shop. A slot still marked as taken would leave
  // the app believing that a dialog is open.
  EXPECT_FALSE(app->IsDialogEnable);
  EXPECT_FALSE(ShopManager::IsEnabledItemShop);
  EXPECT_FALSE(page->is_enabled) << "coin changes no longer refresh a closed page";

  // Another dialog takes the slot: the shop closes itself.
  hud->OpenKittyShop();
  testsupport::TestDialog& other = MakeDialog("other");
  // Nothing here calls the shop, so its closing can only come from the other dialog taking the
  // slot.
  other.EnableHud();
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_EQ(app->CurrentDialog(), static_cast<IDialog*>(&other));
}

// The general button names no page, so the shop has to remember one. The test covers both states
// of that memory: nothing chosen yet, then the cat page chosen.
TEST_F(ShopPageTest, TheGeneralShopButtonReopensThePageLastChosen) {
  hud->OpenShop();
  EXPECT_TRUE(ShopManager::IsEnableEquipmentShop) << "the equipment page until a page was chosen";
  EXPECT_FALSE(page->gameObject().activeSelf());
  shop->DisableHud();

  hud->OpenKittyShop();
  ShowLevel(1);
  // The shop is closed but the choice must survive, because the next opening goes through the
  // general button and depends on it alone.
  shop->DisableHud();
  hud->OpenShop();
  EXPECT_TRUE(ShopManager::IsEnabledItemShop) << "not an empty dialog";
  EXPECT_TRUE(page->gameObject().activeSelf());
  EXPECT_TRUE(page->is_enabled);
}

TEST_F(ShopPageTest, BuyingThreeTimesGrowsTheCoinPriceThreeTimesAndTheSavedCountKeepsItAfterReopening) {
  SetLastLevelUnlocked(5);
  // Amounts are a value and a power of a thousand: 1 at unit 2 is 1 * 1000 * 1000.
  SetCoins(1, 2);  // a million: enough for three kittens
  hud->OpenKittyShop();
  ShowLevel(1);
  // With level 5 the highest unlocked, level 1 lies below the two diamond levels, so the purchases
  // below are paid in coins.
  ASSERT_FALSE(page->is_use_diamond);
  // Read before the first purchase, while the count is 0, so this is the price with no growth in
  // it.
  const double base = page->price.value;
  const float k = page->price_buy_coefficient;
  for (int i = 0; i < 3; ++i) page->InteractBuyCats();
  EXPECT_EQ(dropped, (std::vector<int>{1, 1, 1})) << "each cat arrives as a gift box";
  EXPECT_EQ(page->number_buy_times, 3);
  EXPECT_EQ(store->GetInt("ShopBuyTimeItem-0", -1), 3);
  // The price asked for a fourth cat: every purchase multiplies by the coefficient once, giving
  // base * k * k * k after three.
  const double grown = base * std::pow(double(k), 3);
  EXPECT_NEAR(page->price.value, grown, grown * 1e-9);
  // Each cat is paid at the price shown before it grows: base, then base * k, then base * k * k.
  // Charging the grown price instead would make the sum k times larger.
  const double paid = base * (1 + k + double(k) * k);
  // The balance may have moved to another unit while paying, so its worth in plain coins is
  // compared, not its value alone.
  EXPECT_NEAR(PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit), 1e6 - paid, 1e-3);

  shop->DisableHud();
  hud->OpenKittyShop();
  ShowLevel(1);
  // The price is worked out again from the saved count. Growing an already grown price on
  // reopening would give six factors of k instead of three.
  EXPECT_NEAR(page->price.value, grown, grown * 1e-9);
  ShowLevel(2);
  ShowLevel(1);  // loaded again from the save
  EXPECT_NEAR(page->price.value, grown, grown * 1e-9);
  EXPECT_EQ(page->number_buy_times, 3);
}

TEST_F(ShopPageTest, ADiamondCatGrowsTheCoinPriceButNotTheDiamondPrice) {
  // With only level 1 unlocked, that level is among the two highest and so sells for diamonds.
  SetLastLevelUnlocked(1);
  SetDiamonds(100);
  hud->OpenKittyShop();
  ASSERT_TRUE(page->is_use_diamond);
  const int diamonds = page->price_diamonds;
  // Guards the checks below: with a diamond price of 0 the unchanged balance would look like a
  // correct payment.
  ASSERT_GT(diamonds, 0);
  EXPECT_EQ(Text(page->text_price), std::to_string(diamonds));
  const double coin_price = page->price.value;
  page->InteractBuyCats();
  EXPECT_EQ(PlayerData::Diamonds, 100 - diamonds);
  EXPECT_EQ(store->GetInt("PlayerDiamonds", -1), 100 - diamonds);
  EXPECT_EQ(page->price_diamonds, diamonds);
  // The purchase count drives the coin price even when diamonds paid for the cat. The growth is
  // therefore already there once higher levels are unlocked and this one sells for coins.
  EXPECT_GT(page->price.value, coin_price);
  EXPECT_EQ(dropped, (std::vector<int>{1}));
}


// Each row gives the player everything except one thing, so only one reason for refusal remains.
// The full board rows have ample money and no free cell, and the short balance rows have three
// free cells.
TEST_F(ShopPageTest, AFullBoardOrAShortBalanceRefusesWithItsMessageAndChangesNothing) {
  struct Case {
    const char* name;
    // Picks the currency: 5 makes the page open on a level sold for coins, 1 on a level sold for
    // diamonds.
    int last_unlocked, cells;
    double coins;
    int diamonds;
    const std::string* message;
  };
  const Case cases[] = {
      {"full board, coins", 5, 0, 1e6, 0, &ApplicationLanguage::Text_description_no_more_park},
      {"full board, diamonds", 1, 0, 0, 500, &ApplicationLanguage::Text_description_no_more_park},
      {"short of coins", 5, 3, 1999, 0, &ApplicationLanguage::Text_description_not_enough_cash},
      {"short of diamonds", 1, 3, 1e6, 3, &ApplicationLanguage::Text_description_not_enough_diamonds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastLevelUnlocked(c.last_unlocked);
    SetCoins(c.coins, 0);
    SetDiamonds(c.diamonds);
    free_cells = c.cells;
    // The fixture lives through all the rows, so boxes recorded in one row would otherwise count
    // in the next.
    dropped.clear();
    hud->OpenKittyShop();
    // Read after opening, since the level the page opens on, and with it the price, differs
    // between rows.
    const double price = page->price.value;
    page->InteractBuyCats();
    EXPECT_TRUE(ToastShown());
    EXPECT_EQ(ToastText(), *c.message);
    // Exact equality on purpose: no arithmetic may touch the balance on a refusal, so there is no
    // rounding to allow for.
    EXPECT_EQ(PlayerData::Coins, c.coins);
    EXPECT_EQ(PlayerData::Diamonds, c.diamonds);
    EXPECT_EQ(page->number_buy_times, 0);
    EXPECT_EQ(store->GetInt("ShopBuyTimeItem-0", 0), 0);
    EXPECT_EQ(page->price.value, price);
    EXPECT_TRUE(dropped.empty());
    shop->DisableHud();
    // A toast still on screen would satisfy the next row's ToastShown check without a new refusal.
    Run(3);  // the toast goes
  }
}

TEST_F(ShopPageTest, UpgradesArePaidInCoinsAlsoOnDiamondLevelsAndRaiseTheEarningShown) {
  SetLastLevelUnlocked(1);
  // After paying 48 the player has 12 left, while the next upgrade costs 48 * 1.6 = 76.8, so the
  // same balance serves both the success and the refusal below.
  SetCoins(60, 0);  // one upgrade (48), not the next (76.8)
  hud->OpenKittyShop();
  // Establishes the point of the test: the cat itself costs diamonds here, yet the upgrade is
  // taken from the coins.
  ASSERT_TRUE(page->is_use_diamond);
  EXPECT_TRUE(Enabled(page->button_upgrade));
  // Both amounts are read before the upgrade, because the page replaces them with the next level's
  // figures as soon as it is paid.
  const double upgrade = page->price_upgrade.value;
  const double earning = page->price_earning.value;
  page->InteractUpgradeCats();
  EXPECT_NEAR(PlayerData::Coins, 60 - upgrade, 1e-9);
  EXPECT_EQ(page->number_upgrade_times, 1);
  EXPECT_EQ(store->GetInt("ShopUpgradeTimeItem-0", -1), 1);
  EXPECT_NEAR(page->price_upgrade.value, upgrade * page->price_upgrade_coefficient, 1e-6);
  EXPECT_NEAR(page->price_earning.value, earning * page->profit_per_upgrade_coefficient, 1e-6);
  EXPECT_EQ(Text(page->text_upgrade_level), "Upgrade Lv.1") << "named as the upgrade's level";
  EXPECT_NE(engine::Tweens::CompleteAll(*page->transform_cat.Get()), 0) << "the cat is punched";

  // Not enough for the next one: message, nothing paid.
  const double left = PlayerData::Coins;
  // The button is already greyed out, but the handler is called directly next, so it has to check
  // the balance itself and not rely on the button.
  EXPECT_FALSE(Enabled(page->button_upgrade));
  page->InteractUpgradeCats();
  EXPECT_EQ(ToastText(), ApplicationLanguage::Text_description_not_enough_cash);
  EXPECT_EQ(PlayerData::Coins, left);
  EXPECT_EQ(page->number_upgrade_times, 1);
}

TEST_F(ShopPageTest, LockedLevelsShowASilhouetteAndCannotBeBoughtOrUpgraded) {
  SetLastLevelUnlocked(2);
  // Both balances are large, so the refusals further down come from the lock and not from a lack
  // of money.
  SetCoins(1, 5);
  SetDiamonds(1000);
  hud->OpenKittyShop();
  ShowLevel(3);
  EXPECT_FALSE(page->is_unlock);
  for (const auto* t : {&page->text_name, &page->text_price, &page->text_price_upgrade, &page->text_earning,
                        &page->text_upgrade_level})
    EXPECT_EQ(Text(*t), UIItemView::kLocked);
  EXPECT_FALSE(Enabled(page->button_buy));
  EXPECT_FALSE(Enabled(page->button_upgrade));
  // Black at full opacity turns the figure into a silhouette: its outline shows but not which cat
  // it is.
  EXPECT_EQ(page->figureInUse()->figure()->color(), (engine::Color{0, 0, 0, 1}));
  // Called past the disabled buttons: the handlers must refuse a locked level on their own.
  page->InteractBuyCats();
  page->InteractUpgradeCats();
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(PlayerData::Diamonds, 1000);
  EXPECT_EQ(PlayerData::CoinUnit, 5);

  ShowLevel(2);
  EXPECT_TRUE(page->is_unlock);
  // The black tint has to be taken off again when an unlocked cat follows a locked one. White
  // leaves the figure's own colours unchanged.
  EXPECT_EQ(page->figureInUse()->figure()->color(), engine::Color::White());
}

TEST_F(ShopPageTest, SteppingStopsAtTheFirstAndLastCatAndSwitchesFigureSets) {
  hud->OpenKittyShop();
  // Stepping back from the first cat stays on level 1 and does not wrap round to 32.
  page->InteractPreviousCats();
  EXPECT_EQ(page->level, 1);
  ShowLevel(16);
  // Kept so that the set in use before the step can be compared with the new one and checked for
  // being hidden.
  SkeletonManager* first_set = page->figureInUse();
  page->InteractNextCats();
  EXPECT_EQ(page->level, 17);
  EXPECT_NE(page->figureInUse(), first_set) << "Cat-17 lives in the second figure set";
  // The set left behind must be switched off, or two cats would be drawn on top of each other.
  EXPECT_FALSE(first_set->figure()->gameObject().activeSelf());
  ShowLevel(32);
  // Animation and counter are taken before the refused step, so a page that loaded level 32 a
  // second time could be told from one that did nothing.
  const std::string animation = page->figureAnimation();
  const std::string counter = Text(page->text_counter);
  page->InteractNextCats();
  EXPECT_EQ(page->level, 32);
  EXPECT_EQ(counter, "32/32");
  EXPECT_EQ(Text(page->text_counter), counter);
  EXPECT_EQ(page->figureAnimation(), animation) << "nothing reloaded";
}

TEST_F(ShopPageTest, EquipmentDiscountsLowerPricesAndShowTheirBannersOnlyWhenUpgraded) {
  SetLastLevelUnlocked(5);
  // The number is the base of a power and the saved equipment level its exponent: the discount is
  // coefficient to the power of level, in percent.
  data->EquipmentData._EquipmentData = {{EquipmentEnums::AbilityId::DiscountBuy, 2.0f},
                                        {EquipmentEnums::AbilityId::DiscountUpgradeItems, 5.0f}};
  hud->OpenKittyShop();
  const double base = page->price.value;
  const double base_upgrade = page->price_upgrade.value;
  // Level 0 needs its own rule: 5 to the power of 0 is 1, which would otherwise show a discount of
  // one percent.
  EXPECT_FALSE(page->banner_discount_buy->activeSelf()) << "level 0: no discount, whatever the coefficient";
  EXPECT_FALSE(page->banner_discount_upgrade->activeSelf());
  shop->DisableHud();

  // Level 3 with coefficient 2 gives 2 * 2 * 2 = 8 percent, hence the factor 0.92 and the "-8.00%"
  // below.
  PlayerData::SaveEquipmentUpgrade(EquipmentEnums::AbilityId::DiscountBuy, 3);
  hud->OpenKittyShop();
  EXPECT_NEAR(page->price.value, base * 0.92, 1e-6);
  EXPECT_TRUE(page->banner_discount_buy->activeSelf());
  EXPECT_EQ(Text(page->text_discount_buy), "-8.00%");
  EXPECT_FALSE(page->banner_discount_upgrade->activeSelf());
  // Only the buying discount was raised, so the upgrade price must stay exactly as it was.
  EXPECT_EQ(page->price_upgrade.value, base_upgrade);
}

// The balance is set to each price in turn, exactly. This shows that an equal balance is enough,
// and that each button follows its own price: the upgrade is within reach before the cat is.
TEST_F(ShopPageTest, ButtonsFollowTheCoinsWhileTheCatPageIsOpen) {
  SetLastLevelUnlocked(5);
  SetCoins(0, 0);
  hud->OpenKittyShop();
  EXPECT_FALSE(Enabled(page->button_buy));
  EXPECT_FALSE(Enabled(page->button_upgrade));
  SetCoins(page->price_upgrade.value, 0);
  // The page compares balance and prices again when this message arrives, so it is posted after
  // every change of the coins.
  Post(ActionEnums::ActionID::RefreshUICoins);
  EXPECT_TRUE(Enabled(page->button_upgrade));
  EXPECT_FALSE(Enabled(page->button_buy));
  SetCoins(page->price.value, 0);
  Post(ActionEnums::ActionID::RefreshUICoins);
  EXPECT_TRUE(Enabled(page->button_buy));
}

TEST_F(ShopPageTest, TheBadgeShowsOnceWhenCoinsFirstReachTheRememberedUpgradePrice) {
  SetLastLevelUnlocked(5);
  SetCoins(0, 0);
  hud->OpenKittyShop();
  shop->DisableHud();  // remembers the upgrade price shown, coins below it: armed for sure
  ASSERT_TRUE(page->is_enabled_notice);
  EXPECT_FALSE(hud->noticeShop());
  // One coin below the price must not light the badge, and the exact price further down must.
  SetCoins(page->last_price_notice.value - 1, 0);
  Post(ActionEnums::ActionID::RefreshUICoins);
  EXPECT_FALSE(hud->noticeShop());
  SetCoins(page->last_price_notice.value, 0);
  Post(ActionEnums::ActionID::RefreshUICoins);
  EXPECT_TRUE(hud->noticeShop());
  // The badge disarms itself when it fires, so further coin changes cannot light it a second time
  // for the same price.
  EXPECT_FALSE(page->is_enabled_notice);

  hud->OpenKittyShop();  // the kitty button clears the badge
  EXPECT_FALSE(hud->noticeShop());
  page->InteractClose();
  SetCoins(page->last_price_notice.value * 10, 0);
  // Seen with the price reached already: the badge stays off after every visit.
  for (int i = 0; i < 40; ++i) {
    // Repeated many times because the badge must stay away after every visit, not just after the
    // first.
    hud->OpenKittyShop();
    page->InteractClose();
    Post(ActionEnums::ActionID::RefreshUICoins);
    Post(ActionEnums::ActionID::RefreshUICoins);
    EXPECT_FALSE(hud->noticeShop()) << "visit " << i;
    EXPECT_FALSE(page->is_enabled_notice);
  }
}

// Follows one offer through its life: armed, announced, seen in the shop, out of reach again,
// reloaded from the save, and finally replaced by the next price when the level is upgraded.
TEST_F(ShopPageTest, AnOfferSeenStaysWithoutABadgeWhileThePlayerIsShortAgainUntilTheLevelIsUpgraded) {
  SetLastLevelUnlocked(5);
  SetCoins(0, 0);
  hud->OpenKittyShop();
  const int seenLevel = page->level;
  page->InteractClose();
  ASSERT_EQ(page->last_price_notice.unit, 0);  // the early prices the coins below are counted in
  const double price = page->last_price_notice.value;
  SetCoins(price, 0);
  Post(ActionEnums::ActionID::RefreshUICoins);
  ASSERT_TRUE(hud->noticeShop());

  // Seen in the shop, the coins spent elsewhere: short of the same price again.
  hud->OpenKittyShop();
  // Opening the page while the price is covered is what marks the level as seen. The first visit,
  // with no coins, did not count.
  EXPECT_TRUE(PlayerData::IsShopNoticeSeen(seenLevel));
  // Half the price leaves the player short when the page closes, which would arm the badge again
  // if the offer had not been seen.
  SetCoins(price / 2, 0);
  page->InteractClose();
  EXPECT_FALSE(page->is_enabled_notice);
  SetCoins(price, 0);
  Post(ActionEnums::ActionID::RefreshUICoins);
  EXPECT_FALSE(hud->noticeShop()) << "the same offer, already seen";

  // Kept over a restart: the save says it was seen.
  SetCoins(0, 0);
  PlayerData::Load();
  EXPECT_TRUE(PlayerData::IsShopNoticeSeen(seenLevel));
  // Decides again whether to arm the badge, now from the reloaded state. With no coins, only the
  // saved mark keeps it off.
  page->RefreshNotice();
  EXPECT_FALSE(page->is_enabled_notice);

  // An upgrade of that level is a new offer: short of its price, the badge may come again.
  SetCoins(price, 0);
  hud->OpenKittyShop();
  // The mark is kept per level, so the upgrade below has to hit the same level that was seen.
  ASSERT_EQ(page->level, seenLevel);
  // The balance equals the price exactly, so the upgrade leaves nothing and the next, higher price
  // is out of reach. That is why the level counts as unseen again.
  page->InteractUpgradeCats();
  ASSERT_EQ(page->number_upgrade_times, 1);
  EXPECT_FALSE(PlayerData::IsShopNoticeSeen(seenLevel)) << "the next price is not covered";
  page->InteractClose();
  ASSERT_TRUE(page->is_enabled_notice);
  SetCoins(page->last_price_notice.value, page->last_price_notice.unit);
  Post(ActionEnums::ActionID::RefreshUICoins);
  EXPECT_TRUE(hud->noticeShop());
}

TEST_F(ShopPageTest, AnUpgradeInReachOnTheOpenPageIsSeenWithoutABadge) {
  SetLastLevelUnlocked(5);
  SetCoins(1, 3);
  hud->OpenKittyShop();
  EXPECT_TRUE(Enabled(page->button_upgrade));
  EXPECT_TRUE(PlayerData::IsShopNoticeSeen(page->level));
  EXPECT_FALSE(PlayerData::IsShopNoticeSeen(page->level + 1)) << "only the level shown";
  // The coins are gone before the page closes, so the badge stays off only because the level was
  // marked while its upgrade was affordable.
  SetCoins(0, 0);
  page->InteractClose();
  EXPECT_FALSE(page->is_enabled_notice);
}

// The page opens on the highest level sold for coins, two below the highest unlocked: 10 opens on
// 8. With 1 or 2 unlocked there is no such level, and the newest cat is shown instead.
TEST_F(ShopPageTest, EveryVisitOpensOnTheNextCatToBuy) {
  struct Case {
    int lastUnlocked, opensOn;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 1}, Case{4, 2}, Case{10, 8}}) {
    SetLastLevelUnlocked(c.lastUnlocked);
    hud->OpenKittyShop();
    EXPECT_EQ(page->level, c.opensOn) << "highest unlocked " << c.lastUnlocked;
    // Three steps lead past the highest unlocked cat, for example from 8 to 11 with 10 unlocked,
    // so the next opening would show it if the page kept its last position.
    page->InteractNextCats();
    page->InteractNextCats();
    page->InteractNextCats();  // onto a silhouette, then away
    page->InteractClose();
  }
}

// ---- one commit per purchase ----

// The shop on a save file, read behind its back the way the next start after a kill would read it.
class ShopOnDiskTest : public ShopFixture {
 protected:
  // Runs the base setup first and then puts a store backed by a real file in its place, so that
  // later saves go to disk.
  void SetUp() override {
    ShopFixture::SetUp();
    auto opened = engine::PreferenceStore::Open(dir.path());
    ASSERT_TRUE(opened.store);
    // Moved into the fixture because Prefs is given a pointer to it, which has to stay valid for
    // the whole test.
    disk.emplace(std::move(*opened.store));
    Prefs::Use(&*disk);
  }
  // Reads through a separate connection, which sees only what has been committed. A key that was
  // never written comes back as "none".
  std::string OnDisk(std::string_view key) {
    testsupport::RawSqlite raw(engine::PreferenceStore::DatabasePath(dir.path()));
    return raw.ValueOf(key).value_or("none");
  }
  // Declared before the store, so it is destroyed after it: the database is closed before its
  // directory is removed.
  testsupport::ScratchDir dir;
  std::optional<engine::PreferenceStore> disk;
};

TEST_F(ShopOnDiskTest, ThePricePaidTheCountAndTheDeliveryAreOneCommit) {
  struct Case {
    const char* what;
    int lastUnlocked;  // 1: level 1 sells for diamonds; 5: for coins
    bool upgrade;
    const char* paidKey;
    const char* countKey;
  };
  const Case cases[] = {
      {"a cat bought with coins", 5, false, "PlayerCoins", "ShopBuyTimeItem-0"},
      {"a cat bought with diamonds", 1, false, "PlayerDiamonds", "ShopBuyTimeItem-0"},
      {"an upgrade", 5, true, "PlayerCoins", "ShopUpgradeTimeItem-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the file and then loads the player from it, so counts from the previous row are gone
    // from disk and from memory.
    disk->DeleteAll();
    PlayerData::Load();
    SetLastLevelUnlocked(c.lastUnlocked);
    SetCoins(1, 2);
    SetDiamonds(100);
    hud->OpenKittyShop();
    ShowLevel(2);
    ShowLevel(1);  // the counts as the fresh save holds them
    // Taken after all the setup has been saved, so that any later difference comes from the
    // purchase alone.
    const std::string paidBefore = OnDisk(c.paidKey);
    // The delivery (the box, the upgrade's news) happens inside the purchase's commit: at that
    // moment nothing of it may be on disk yet, or a kill there would take the price for nothing.
    int seen = 0;
    // Runs in the middle of the purchase, called by the delivery itself, and compares the file
    // with its state from before the purchase.
    const auto checkDisk = [&] {
      ++seen;
      EXPECT_EQ(OnDisk(c.paidKey), paidBefore) << "the price is on disk before what it buys";
      EXPECT_EQ(OnDisk(c.countKey), "none");
    };
    onDrop = checkDisk;
    // An upgrade delivers no box, so its check hangs on the message it posts, while a bought cat
    // reaches the check through onDrop.
    const EventCallback onUpgrade = MakeEventCallback([&](const EventPayload&) { checkDisk(); });
    bus->RegisterEvent(ActionEnums::ActionID::RefreshUpgradeCat, onUpgrade);
    if (c.upgrade)
      page->InteractUpgradeCats();
    else
      page->InteractBuyCats();
    // The callback refers to variables of this pass of the loop, so it must be off the bus before
    // they go out of scope.
    bus->RemoveEvent(ActionEnums::ActionID::RefreshUpgradeCat, onUpgrade);
    // Without this count the test would pass even if the delivery never happened and the check
    // never ran.
    EXPECT_EQ(seen, 1);
    EXPECT_NE(OnDisk(c.paidKey), paidBefore) << "paid";
    EXPECT_EQ(OnDisk(c.countKey), "1") << "and delivered, together";
    shop->DisableHud();
  }
}

}  // namespace
