/*
 * Runs the cat page: shows one level with its prices, earnings and figure, and handles stepping,
 * buying and upgrading. InitParameters loads a level's record and counts, RefreshData turns them
 * into current prices, and RefreshUIForLevel derives the lock and currency flags and draws the
 * page. Labels, affordability tests and payments share the stored prices, so these must be current
 * first. A purchase takes the price and saves its result in one batch, then posts the balance
 * event. Apart from that, the notice remembers an upgrade too dear for now and raises the shop
 * badge once the coins cover it.
 */
#include "game/economy/UIItemView.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/hud/UIGameManager.h"
#include "game/board/GameManager.h"
#include "game/content/Content.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/MoneyText.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/content/GameData.h"
#include "game/economy/ShopBoard.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopRules.h"

namespace {

using engine::GameObject;
using ActionID = ActionEnums::ActionID;
using SoundId = AudioEnums::SoundId;
using AbilityId = EquipmentEnums::AbilityId;
namespace ui = engine::ui;

// Compared with a random value after an upgrade to decide whether the cat changes its animation
// and talks.
constexpr float kTalkChance = 0.3f;

const Unit& Units() {
  static const Unit none;
  return Content::Loaded() ? Content::Get().units : none;
}

void SetShown(const engine::Handle<GameObject>& object, bool shown) {
  // Passes on real changes only, so repeated refreshes do not activate an object again.
  if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetFill(const engine::Handle<ui::Image>& image, float fill) {
  if (ui::Image* i = image.Get()) i->SetFillAmount(fill);
}

void SetInteractable(const engine::Handle<ui::Button>& button, bool on) {
  if (ui::Button* b = button.Get()) b->SetInteractable(on);
}

// The discount an equipment gives at the player's upgrade level of it. The equipment table may
// not hold the ability yet: no record, no discount.
double DiscountOf(AbilityId id) {
  const int level = PlayerData::GetEquipmentUpgrade(id);
  const GameData* data = GameData::Instance();
  const EquipmentData* record = data ? data->EquipmentData.GetData(id) : nullptr;
  if (!record) return 0;
  return ShopRules::DiscountFraction(record->UpgradeCoefficient, level);
}

// The payment functions and alerts of the application manager; a scene without one shows the
// same messages directly and pays nothing.
bool Pay(Money price, CurrencyEnums::CurrencyId id) {
  ApplicationManager* app = ApplicationManager::Instance();
  // True means the price has already been taken, so the caller has to deliver; false must stop the
  // purchase.
  return app && app->IsMinusCurrency(price, id);
}

void AlertNotEnough(const engine::Component* from, CurrencyEnums::CurrencyId id) {
  if (ApplicationManager* app = ApplicationManager::Instance()) {
    app->AlertNotEnoughCurrency(id);
    return;
  }
  // Without an application manager, a currency other than diamonds gets the cash message.
  MessageManagerExtension::ShowMessage(from, id == CurrencyEnums::CurrencyId::Diamonds
                                                 ? ApplicationLanguage::Text_description_not_enough_diamonds
                                                 : ApplicationLanguage::Text_description_not_enough_cash);
}

}  // namespace

// ---- loading a level ----

UIItemView& UIItemView::InitParameters(CurrencyId id, int new_level) {
  // The icon chosen here is provisional: for an unlocked level RefreshUI sets it again from
  // is_use_diamond.
  currency_id = id;
  if (ui::Image* icon = icon_currency.Get())
    icon->SetSprite(engine::Sprites::Get(id == CurrencyId::Diamonds ? sprite_diamonds : sprite_coins));
  level = new_level;
  total_cat = CatsEnums::GetSize();
  const ItemNodeData* d = Content::Loaded() ? Content::Get().items.GetDataItemWithLevel(level) : nullptr;
  // Both counts are stored per level and serve as exponents in RefreshData, so they are read for
  // the new level before it runs.
  number_buy_times = PlayerData::GetNumberBuyItemProfitCoefficient(level);
  number_upgrade_times = PlayerData::GetNumberUpgradeItemProfitCoefficient(level);
  if (d) {
    price_data = {d->Prices, d->PricesUnit};
    price_upgrade_data = {d->PricesUpgrade, d->PricesUnitUpgrade};
    profit_per_sec = {d->ProfitPerSec, d->ProfitPerSecUnit};
    price_buy_coefficient = d->PricesCoefficient;
    price_upgrade_coefficient = d->PriceUpgradeCoefficient;
    profit_per_upgrade_coefficient = d->ProfitPerUpgradeCoefficient;
    buy_from_level = d->BuyFromLevel;
  }
  if (Content::Loaded()) {
    const ShopTables& shop = Content::Get().shop;
    earning_value_percents = shop.detail.GetEarning(level);
    speed_value_percents = shop.detail.GetSpeed(level);
    price_diamonds = shop.diamondPrices.GetPrice(level);
  }
  // Has to stay last, since it computes from the counts, base amounts and coefficients assigned
  // above.
  RefreshData();
  return *this;
}

// Starts from the undiscounted base amounts and not from the current price, so a changed discount
// replaces the old one instead of stacking on it.
void UIItemView::RefreshData() {
  discount_prices = DiscountOf(AbilityId::DiscountBuy);
  discount_upgrade_prices = DiscountOf(AbilityId::DiscountUpgradeItems);
  ItemNodeData base;
  base.Prices = static_cast<float>(price_data.value);
  base.PricesUnit = price_data.unit;
  base.PricesUpgrade = static_cast<float>(price_upgrade_data.value);
  base.PricesUnitUpgrade = price_upgrade_data.unit;
  base.ProfitPerSec = static_cast<float>(profit_per_sec.value);
  base.ProfitPerSecUnit = profit_per_sec.unit;
  base.PricesCoefficient = price_buy_coefficient;
  base.PriceUpgradeCoefficient = price_upgrade_coefficient;
  base.ProfitPerUpgradeCoefficient = profit_per_upgrade_coefficient;
  // For example, base 100, discount 0.05, coefficient 1.1 and 2 purchases give 95 * 1.21 = 114.95.
  const ShopRules::Prices p =
      ShopRules::PricesFor(base, number_buy_times, number_upgrade_times, discount_prices, discount_upgrade_prices);
  price = p.price;
  price_upgrade = p.price_upgrade;
  price_earning = p.price_earning;
}

UIItemView& UIItemView::SetId(CatsId id) {
  cat_id = id;
  // The old figure is disabled before the handle moves on; afterwards it could not be reached
  // through skeleton_manager_cat_ and might stay visible beside the new one.
  if (SkeletonManager* in_use = skeleton_manager_cat_.Get()) in_use->Disable();
  skeleton_manager_cat_ = CatsEnums::IsSkeletonCatsII(id) ? skeleton_manager_cat_II : skeleton_manager_cat_I;
  if (SkeletonManager* figure = skeleton_manager_cat_.Get()) {
    figure->Init();
    figure->SetSkinAnimation(CatsEnums::GetKey(id));
    PlayFigure(CatsEnums::GetRandomAnimationItem());
    // Enabled last, once the skin and animation of the new cat are set.
    figure->Enable();
  }
  // The name is cached for RefreshUI, which puts it on the label when the level is unlocked.
  item_name = ApplicationLanguage::GetCatsName(id);
  return *this;
}

// The name is remembered even when there is no figure to play it.
void UIItemView::PlayFigure(std::string_view animation) {
  figure_animation_ = animation;
  if (SkeletonManager* figure = skeleton_manager_cat_.Get()) figure->SetAnimation(animation, true, 0);
}

// ---- showing ----

void UIItemView::RefreshEnabled() {
  // Set before the redraw, because RefreshInteract marks an affordable upgrade as seen only while
  // the page counts as enabled.
  is_enabled = true;
  // A discount may have been upgraded since the page was last shown, so the prices are computed
  // again.
  RefreshData();
  RefreshUIForLevel();
}

// The flags come from the current LastLevelUnlocked, so a newly made cat can change a level's
// currency: level 5 costs diamonds while the highest is 6, and coins once it is 7.
void UIItemView::RefreshUIForLevel() {
  const ShopRules::Conditions c = ShopRules::ConditionsFor(level, PlayerData::LastLevelUnlocked);
  RefreshUI(c.is_unlock, c.is_can_buy, c.is_use_diamond);
}

void UIItemView::RefreshUI(bool unlock, bool can_buy, bool use_diamond) {
  is_unlock = unlock;
  is_can_buy = can_buy;
  is_use_diamond = use_diamond;
  SkeletonManager* figure = skeleton_manager_cat_.Get();
  if (!is_unlock) {
    SetFill(bar_earning, 0);
    SetFill(bar_speed, 0);
    if (figure) {
      // Opaque black turns the figure into a silhouette, so a locked cat shows its shape but not
      // its look.
      figure->SetColor({0, 0, 0, 1});
      PlayFigure(CatsEnums::GetKey(CatsEnums::AnimationId{0}));
    }
    for (const auto* t : {&text_name, &text_earning, &text_upgrade_level, &text_price, &text_price_upgrade})
      SetText(*t, kLocked);
    SetInteractable(button_buy, false);
    SetInteractable(button_upgrade, false);
    SetShown(banner_discount_buy, false);
    SetShown(banner_discount_upgrade, false);
    if (ui::Image* icon = icon_currency.Get())
      icon->SetSprite(engine::Sprites::Get(currency_id == CurrencyId::Diamonds ? sprite_diamonds : sprite_coins));
  } else {
    SetFill(bar_earning, earning_value_percents);
    SetFill(bar_speed, speed_value_percents);
    SetText(text_name, item_name);
    char percent[32];
    // A fraction of 0.05 prints as "-5.00%". DiscountFraction stops at 0.9, so the longest text is
    // "-90.00%" and fits the buffer easily.
    std::snprintf(percent, sizeof percent, "-%.2f%%", discount_prices * 100);
    SetText(text_discount_buy, percent);
    SetShown(banner_discount_buy, discount_prices > 0);
    std::snprintf(percent, sizeof percent, "-%.2f%%", discount_upgrade_prices * 100);
    SetText(text_discount_upgrade, percent);
    SetShown(banner_discount_upgrade, discount_upgrade_prices > 0);
    // Both buttons are set provisionally here; RefreshInteract below replaces this with what the
    // player can pay.
    SetInteractable(button_buy, is_can_buy);
    SetInteractable(button_upgrade, is_can_buy);
    if (is_use_diamond) {
      // A level without a diamond price is shown as unknown and never sold (RefreshInteract).
      scratch_ = price_diamonds >= 0 ? std::to_string(price_diamonds) : std::string(kLocked);
      SetText(text_price, scratch_);
    } else {
      SetText(text_price, AmountText(price));
    }
    // The icon follows is_use_diamond and not currency_id, because ShowCat loads levels with Cash
    // even when they are sold for diamonds.
    if (ui::Image* icon = icon_currency.Get())
      icon->SetSprite(engine::Sprites::Get(is_use_diamond ? sprite_diamonds : sprite_coins));
    SetText(text_price_upgrade, AmountText(price_upgrade));
    SetText(text_earning, StringExtensions::Format(ApplicationLanguage::Text_description_earning_each_sec,
                                                   {AmountText(price_earning, 2)}));
    // Named as the upgrade's level: a bare "Lv.0" under the name read as the cat's own level.
    SetText(text_upgrade_level, StringExtensions::Format(ApplicationLanguage::Text_description_upgrade_lv, number_upgrade_times));
    RefreshInteract();
    // Undoes the black of a locked level, as cats of the same skeleton share one figure.
    if (figure) figure->SetColor(engine::Color::White());
  }
  // Shown for locked levels too: level 3 of 12 reads "3/12".
  scratch_ = std::to_string(level) + "/" + std::to_string(total_cat);
  SetText(text_counter, scratch_);
}

void UIItemView::RefreshInteract() {
  if (!is_unlock) {
    SetInteractable(button_buy, false);
    SetInteractable(button_upgrade, false);
    return;
  }
  // The test for a negative price is needed because a missing one is -1, which a balance of 0
  // would otherwise cover.
  const bool can_pay = is_use_diamond
                           ? price_diamonds >= 0 && PlayerData::Diamonds >= price_diamonds
                           : ShopRules::Covers({PlayerData::Coins, PlayerData::CoinUnit}, price);
  SetInteractable(button_buy, can_pay);
  // Upgrades cost coins even on a level whose cat is sold for diamonds.
  const bool can_upgrade =
      ShopRules::Covers({PlayerData::Coins, PlayerData::CoinUnit}, price_upgrade);
  SetInteractable(button_upgrade, can_upgrade);
  // An upgrade in reach on the open page is an offer seen: no badge is to announce it later.
  if (is_enabled && can_upgrade) PlayerData::SaveShopNoticeSeen(level, true);
}

void UIItemView::RefreshLanguage() {
  using L = ApplicationLanguage;
  SetText(label_title, L::Text_label_shop_kitty);
  SetText(label_upgrade, L::Text_label_upgrade);
  SetText(label_buy, L::Text_label_buy);
  SetText(label_speed, L::Text_label_speed);
  SetText(label_earning, L::Text_label_earning);
  // This replaces the cached name but not the name label, which changes at the next RefreshUI.
  item_name = L::GetCatsName(cat_id);
}

// Hiding clears is_enabled, but showing does not set it; that is left to RefreshEnabled. While it
// is clear, coin changes leave the buttons alone.
void UIItemView::SetState(bool shown) {
  gameObject().SetActive(shown);
  if (!shown) is_enabled = false;
}

// ---- notice ----

void UIItemView::RefreshNotice() {
  // Price and level are copied, so stepping to another cat afterwards does not change which offer
  // is being watched.
  last_price_notice = price_upgrade;
  notice_level = level;
  const bool short_now = !ShopRules::Covers({PlayerData::Coins, PlayerData::CoinUnit}, last_price_notice);
  // Only a price the player cannot pay yet may raise the badge later: one already covered was
  // just seen in the shop, and a badge back at once would never clear. Nor may an offer seen
  // before the coins ran short again.
  is_enabled_notice = short_now && is_unlock && !PlayerData::IsShopNoticeSeen(level);
}

// Opening the page answers the badge, so the announced offer is saved as seen. It is found by
// notice_level, since level may have moved to another cat meanwhile.
void UIItemView::OnPageOpened() {
  if (notice_shown) PlayerData::SaveShopNoticeSeen(notice_level, true);
  notice_shown = false;
}

// The two checks are independent: the buttons follow the coins while the page is enabled, and the
// watched upgrade is tested even when it is not.
void UIItemView::OnRefreshUiCoins() {
  if (is_enabled) RefreshInteract();
  if (is_enabled_notice && ShopRules::Covers({PlayerData::Coins, PlayerData::CoinUnit}, last_price_notice)) {
    // Disarmed before the badge goes up, so further coin changes do not raise it again until
    // RefreshNotice arms it anew.
    is_enabled_notice = false;
    notice_shown = true;
    if (UIGameManager* hud = UIGameManager::Instance()) hud->SetStateNoticeShop(true);
  }
}

// ---- buttons ----

void UIItemView::Step(CatsId next) {
  // The sound belongs to the button press, so ShowCat can also change the cat silently.
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  ShowCat(next);
}

void UIItemView::ShowCat(CatsId next) {
  // Asking for the cat already shown returns at once, which avoids a reload and a restarted
  // animation.
  if (next == cat_id) return;
  cat_id = next;
  // Ids count from 0 and levels from 1, so id 4 is level 5.
  level = static_cast<int>(next) + 1;
  InitParameters(CurrencyId::Cash, level);
  // Must come before the redraw, which uses the name cached here and tints the figure selected
  // here.
  SetId(next);
  RefreshUIForLevel();
}

void UIItemView::InteractNextCats() { Step(CatsEnums::GetNextId(cat_id)); }
void UIItemView::InteractPreviousCats() { Step(CatsEnums::GetPreviousId(cat_id)); }

// Gives the reason for a refusal and moves no money. The lock is tested first, so a locked level
// is not reported as a lack of funds.
void UIItemView::RefuseBuyCats() {
  SoundManagerExtension::PlayAudioSound(this, SoundId::Backward);
  if (!is_unlock)
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_locked);
  else
    AlertNotEnough(this, is_use_diamond ? CurrencyId::Diamonds : currency_id);
}

void UIItemView::RefuseUpgradeCats() {
  SoundManagerExtension::PlayAudioSound(this, SoundId::Backward);
  if (!is_unlock)
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_locked);
  else
    AlertNotEnough(this, CurrencyId::Cash);
}

void UIItemView::InteractBuyCats() {
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  if (!is_can_buy) return;
  // Room is checked before payment, because the purchase arrives as a box that needs a free cell
  // on the board.
  if (!ShopBoardLink::Get().IsFreeIndexGrid()) {
    if (ApplicationManager* app = ApplicationManager::Instance())
      app->AlertNoMorePark();
    else
      MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_no_more_park);
    return;
  }
  GameActionManager* actions = GameActionManager::Instance();
  if (is_use_diamond) {
    // A level without a diamond price (-1) is never given away.
    if (price_diamonds < 0 || !PayAndBuy({static_cast<double>(price_diamonds), 0}, CurrencyId::Diamonds)) {
      AlertNotEnough(this, CurrencyId::Diamonds);
      return;
    }
    ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIDiamonds);
    if (actions) actions->InstanceFxTapDiamonds(WorldOf(icon_price), FxLayer::OverDialogs);
    return;
  }
  if (!PayAndBuy(price, currency_id)) {
    AlertNotEnough(this, currency_id);
    return;
  }
  // Posted after PayAndBuy has returned, when its batch is closed and the new balance is in place.
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins);
  if (actions) actions->InstanceFxTap(WorldOf(icon_price), FxLayer::OverDialogs);
}

bool UIItemView::PayAndBuy(Money amount, CurrencyId id) {
  // The price, the bought count and the box on its cell are one commit: a kill between them
  // must not take the price and deliver nothing.
  Prefs::Batch batch;
  // A refusal leaves before the count is raised or a box is placed.
  if (!Pay(amount, id)) return false;
  PlayerData::SaveBalancesExact();
  OnBuyCompleted();
  return true;
}

// Diamond purchases come through here too, so they also raise the bought count and with it the
// later coin price.
void UIItemView::OnBuyCompleted() {
  number_buy_times += 1;
  // One step of growth matches a full recomputation with the raised count and keeps the discount
  // inside: 114.95 * 1.1 = 126.445.
  price = ShopRules::Grown(price, price_buy_coefficient);
  PlayerData::SaveItemProfitCoefficient(level, number_buy_times);
  RefreshUIForLevel();
  // Delivers the purchase, relying on the free cell that InteractBuyCats found before paying.
  ShopBoardLink::Get().SetBoxReward(level);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::BuyItem);
}

void UIItemView::InteractUpgradeCats() {
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  if (!is_can_buy) return;
  {
    // The price and the upgrade count in one commit.
    Prefs::Batch batch;
    if (!Pay(price_upgrade, CurrencyId::Cash)) {
      AlertNotEnough(this, CurrencyId::Cash);
      return;
    }
    PlayerData::SaveCoinsExact();
    OnUpgradeCompleted();
  }
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins);
  if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxTap(WorldOf(icon_price_upgrade), FxLayer::OverDialogs);
}

void UIItemView::OnUpgradeCompleted() {
  number_upgrade_times += 1;
  price_upgrade = ShopRules::Grown(price_upgrade, price_upgrade_coefficient);
  PlayerData::SaveItemUpgradeProfitCoefficient(level, number_upgrade_times);
  PlayerData::SaveShopNoticeSeen(level, false);  // the next upgrade is a new offer
  // Rebuilt from the base rate with the raised count: a base of 2 and a coefficient of 1.5 after 3
  // upgrades give 2 * 3.375 = 6.75 per second.
  price_earning = Money{profit_per_sec.value * std::pow(static_cast<double>(profit_per_upgrade_coefficient), number_upgrade_times),
                        profit_per_sec.unit}
                      .Normalise();
  // Has to follow the cleared mark above: if the next upgrade is affordable too, RefreshInteract
  // marks it as seen on the open page, and clearing afterwards would lose that.
  RefreshUIForLevel();

  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUpgradeCat);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::UpgradeItem);
  if (engine::LookRandom::Value() < kTalkChance) {
    PlayFigure(CatsEnums::GetRandomAnimationItem());
    SoundManagerExtension::PlayAudioSound(this, SoundId::ItemTouchTalk);
  }
  if (GameObject* cat = transform_cat.Get()) {
    if (GameManager* board = GameManager::Instance()) {
      board->FxShakeScale(*cat);
    } else {
      // Finishing the running tweens brings the cat back to rest, so fast upgrades do not punch
      // from an enlarged scale.
      engine::Tweens::CompleteAll(*cat);
      engine::DOPunchScale(cat->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
    }
  }
  if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxLevelUp(WorldOf(transform_cat), FxLayer::OverDialogs);
  SoundManagerExtension::PlayAudioSound(this, SoundId::UpgradeLevelUp);
}

void UIItemView::InteractClose() {
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  if (ShopManager* shop = ShopManager::Instance()) shop->DisableHud();
}

// ---- helpers ----

void UIItemView::SetText(const H<ui::Text>& text, std::string_view value) {
  if (ui::Text* t = text.Get()) t->SetText(value);
}

const std::string& UIItemView::AmountText(Money amount, int decimals) {
  // A negative decimals value leaves the number of places to the formatter's default. Both ways
  // share buffer_, so use or copy the result before asking for another amount.
  if (decimals < 0) return MoneyText::AppendFromCashUnit(buffer_, Units(), amount);
  return MoneyText::AppendFromCashUnit(buffer_, Units(), amount, decimals);
}

// A missing object or rect gives the world origin, so the effects still get a valid position.
engine::Vec3 UIItemView::WorldOf(const H<GameObject>& object) const {
  const GameObject* o = object.Get();
  const ui::RectTransform* rt = o ? o->GetComponent<ui::RectTransform>() : nullptr;
  return rt ? HudSpace::ReferenceToWorld(rt->GetWorldCenter()) : engine::Vec3{0, 0, 0};
}
