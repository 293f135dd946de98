/*
 * Runs one equipment row: copies the ability's record and saved level into fields, derives the
 * next price and the current effect, and shows them. InitUpgradeItems comes first, then
 * RefreshUpgrade, then RefreshUi, since each uses what the one before has stored. A press passes
 * the open gate and then either asks for a video, whose callback grants the level, or takes the
 * price and grants the level inside one save batch. Both ways meet in OnUpgradeCompleted, which
 * raises and saves the level, redraws the row and posts the events of the abilities that have one.
 */
#include "game/economy/UIEquipmentView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/content/Content.h"
#include "game/content/GameData.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/MoneyText.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/economy/EquipmentRules.h"
#include "game/economy/ShopRules.h"

namespace {

using ActionID = ActionEnums::ActionID;
using SoundId = AudioEnums::SoundId;
namespace ui = engine::ui;

// An empty Unit stands in while content is not loaded, so the formatter still gets a valid
// reference.
const Unit& Units() {
  static const Unit none;
  return Content::Loaded() ? Content::Get().units : none;
}

// Null covers both a scene without GameData and an ability without a record.
const EquipmentData* RecordOf(EquipmentEnums::AbilityId id) {
  const GameData* data = GameData::Instance();
  return data ? data->EquipmentData.GetData(id) : nullptr;
}

}  // namespace

// Packs the row's fields back into a record so the rules judge what the row holds now. The price
// is the base price, not price_real_upgrade, because the rules take the level as a separate
// argument.
EquipmentData UIEquipmentView::Record() const {
  EquipmentData e;
  e.AbilityId = equipment_id;
  e.CurrencyId = currency_id;
  e.UpgradeCoefficient = profit_coefficient_per_upgrade;
  e.Price = static_cast<float>(price_upgrade);
  e.PriceUnit = price_unit_upgrade;
  e.PriceCoefficient = price_coefficient_per_buy;
  e.UpgradeFromLevel = upgrade_from_level;
  e.MaxLevel = upgrade_max_level;
  return e;
}

void UIEquipmentView::InitUpgradeItems(AbilityId id) {
  equipment_id = id;
  level_upgrade = PlayerData::GetEquipmentUpgrade(id);
  // A negative saved level counts as not upgraded yet.
  if (level_upgrade < 0) level_upgrade = 0;
  const EquipmentData* e = RecordOf(id);
  // The id and level are set by now; without a record the price, limit and currency fields keep
  // the values they had.
  if (!e) return;
  upgrade_max_level = e->MaxLevel;
  profit_coefficient_per_upgrade = e->UpgradeCoefficient;
  price_upgrade = e->Price;
  price_unit_upgrade = e->PriceUnit;
  price_coefficient_per_buy = e->PriceCoefficient;
  upgrade_from_level = e->UpgradeFromLevel;
  currency_id = e->CurrencyId;
}

// Has to follow a change of level_upgrade: the price text, the affordability test and the payment
// use the amounts stored here, so skipping it would charge the previous level's price.
void UIEquipmentView::RefreshUpgrade() {
  const EquipmentData e = Record();
  const Money price = EquipmentRules::NextPrice(e, level_upgrade);
  price_real_upgrade = price.value;
  price_unit_real_upgrade = price.unit;
  const Money effect = EquipmentRules::Effect(e, level_upgrade);
  profit_upgrade = effect.value;
  profit_upgrade_unit = effect.unit;
}

bool UIEquipmentView::IsMaxed() const { return EquipmentRules::IsMaxed(Record(), level_upgrade); }

void UIEquipmentView::RefreshUi() {
  SetText(text_level, StringExtensions::Format(ApplicationLanguage::Text_description_lv, level_upgrade));
  // The maximum is tested first, so a full row shows the max label whatever its currency is.
  if (IsMaxed())
    SetText(text_price, ApplicationLanguage::Text_label_max);
  else if (currency_id == CurrencyId::Ads)
    SetText(text_price, ApplicationLanguage::Text_label_free);
  else if (currency_id == CurrencyId::Diamonds || currency_id == CurrencyId::Coca)  // no coin sign
    SetText(text_price, MoneyText::AppendFromUnit(buffer_, Units(), Money{price_real_upgrade, price_unit_real_upgrade}));
  else
    SetText(text_price, MoneyText::AppendFromCashUnit(buffer_, Units(), Money{price_real_upgrade, price_unit_real_upgrade}));
  if (ui::Image* icon = icon_currency.Get()) {
    const std::string* sprite = &sprite_coins;
    switch (currency_id) {
      case CurrencyId::Diamonds: sprite = &sprite_diamonds; break;
      case CurrencyId::Coca: sprite = &sprite_coca; break;
      case CurrencyId::Cash: sprite = &sprite_coins; break;
      case CurrencyId::Ads: sprite = &sprite_video; break;
      case CurrencyId::Lock: sprite = &sprite_lock; break;
    }
    icon->SetSprite(engine::Sprites::Get(*sprite));
    // A full row has nothing left to pay, so the currency icon goes with the price.
    icon->gameObject().SetActive(!IsMaxed());
  }
  if (ui::Image* icon = icon_equipment.Get()) {
    const GameData* data = GameData::Instance();
    const std::string* picture = data ? data->EquipmentImage.GetIcon(equipment_id) : nullptr;
    icon->SetSprite(picture ? engine::Sprites::Get(*picture) : nullptr);
  }
  // The description contains a number that depends on the level, so it is rebuilt along with the
  // rest.
  RefreshLanguage();
  RefreshInteract();
}

void UIEquipmentView::RefreshLanguage() {
  const std::string* pattern = nullptr;
  switch (equipment_id) {
    case AbilityId::IncreaseEarnCoins: pattern = &ApplicationLanguage::Text_description_equip_earning; break;
    case AbilityId::DiscountBuy: pattern = &ApplicationLanguage::Text_description_equip_discount_buy; break;
    case AbilityId::DiscountUpgradeItems: pattern = &ApplicationLanguage::Text_description_equip_discount_upgrade; break;
    // An ability without a pattern keeps the description it has.
    default: return;
  }
  // A discount shows what the shop takes off, which stops short of the whole price.
  double shown = profit_upgrade;
  int unit = profit_upgrade_unit;
  if (equipment_id != AbilityId::IncreaseEarnCoins) {
    // At the cap of 0.9 this reads 90, even if the uncapped effect is larger. The unit is reset to
    // 0 because the percentage is a plain number, while profit_upgrade may be scaled by its unit.
    shown = ShopDiscountPercent();
    unit = 0;
  }
  scratch_ = MoneyText::AppendFromUnit(buffer_, Units(), Money{shown, unit}, 2);
  SetText(text_description, StringExtensions::Format(*pattern, {scratch_}));
}

// Goes through the same function as the cat page's prices, so the text and the actual discount
// agree: a fraction of 0.05 gives 5.
double UIEquipmentView::ShopDiscountPercent() const {
  return ShopRules::DiscountFraction(profit_coefficient_per_upgrade, level_upgrade) * 100;
}

bool UIEquipmentView::IsButtonEnabled() const {
  const ui::Button* b = button_upgrade.Get();
  return b && b->interactable;
}

void UIEquipmentView::RefreshInteract() {
  ui::Button* b = button_upgrade.Get();
  if (!b) return;
  // The gate comes before the currency, so even a video row stays disabled while it is closed.
  if (!EquipmentRules::IsOpen(Record(), level_upgrade, PlayerData::Level)) {
    b->SetInteractable(false);
    return;
  }
  // A video is asked for when pressed; a locked record keeps its button as it was.
  if (currency_id == CurrencyId::Ads || currency_id == CurrencyId::Lock) {
    if (currency_id == CurrencyId::Ads) b->SetInteractable(true);
    return;
  }
  // Balances are read at the moment of the call, so the button is right only until the next
  // balance change; this has to run again after one.
  const EquipmentRules::Balances balances{PlayerData::Diamonds, {PlayerData::Coins, PlayerData::CoinUnit},
                                          {PlayerData::Coca, PlayerData::CocaUnit}};
  b->SetInteractable(EquipmentRules::CanPay(currency_id, {price_real_upgrade, price_unit_real_upgrade}, balances));
}

void UIEquipmentView::InteractUpgrade() {
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  // The gates hold even for a press that reaches a disabled button (a script, a stale frame).
  if (!EquipmentRules::IsOpen(Record(), level_upgrade, PlayerData::Level)) return;
  // This may be null. The paid way then buys nothing, while the video way still works but cannot
  // show its alert.
  ApplicationManager* app = ApplicationManager::InstanceAwake();
  if (currency_id == CurrencyId::Ads) {
    // The callback is made once and reused for later presses. It holds a handle rather than a bare
    // pointer because the row may be gone when the video ends; nothing is granted then.
    if (!on_video_completed_)
      on_video_completed_ = [self = engine::Handle<UIEquipmentView>(this)] {
        UIEquipmentView* row = self.Get();
        if (!row) return;
        row->OnUpgradeCompleted();
        row->PlayUpgradeEffects();
      };
    // A reward video is preferred and an ordinary one is the fallback; both grant the same level.
    // With neither, new videos are requested and the player is told.
    if (AdManagerExtension::IsRewardVideoAvailable(this)) {
      AdManagerExtension::ExecuteRewardAds(this, on_video_completed_);
    } else if (AdManagerExtension::IsVideoAvailable(this)) {
      AdManagerExtension::ExecuteVideoAds(this, on_video_completed_);
    } else {
      AdManagerExtension::RefreshVideo(this);
      if (app) app->AlertNoAdsAvailable();
    }
    return;
  }
  {
    // The price and the level it buys in one commit: a kill keeps both or neither.
    Prefs::Batch batch;
    // This call both tests and takes the price. Once it returns true the price is gone, so nothing
    // between here and OnUpgradeCompleted may leave early.
    if (!app || !app->IsMinusCurrency(Money{price_real_upgrade, price_unit_real_upgrade}, currency_id)) {
      if (app) app->AlertNotEnoughCurrency(currency_id);
      return;
    }
    if (currency_id == CurrencyId::Cash) PlayerData::SaveCoinsExact();
    if (currency_id == CurrencyId::Coca) PlayerData::SaveCocaExact();
    OnUpgradeCompleted();
  }
  // Posted once the batch has gone out of scope, so listeners to the balance event run after the
  // purchase is written.
  switch (currency_id) {
    case CurrencyId::Diamonds: ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIDiamonds); break;
    case CurrencyId::Coca: ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoca); break;
    default: ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins); break;
  }
  PlayUpgradeEffects();
}

// Shared by the paid and the video way, so it must not touch a balance. The level rises before the
// events go out, and listeners therefore read the new value.
void UIEquipmentView::OnUpgradeCompleted() {
  IncreaseUpgradeValue();
  AnalyticsManagerExtension::RecordUpdateEquipments(EquipmentEnums::GetKey(equipment_id));
  if (equipment_id == AbilityId::IncreaseEarnCoins) ActionManagerExtension::PostActionEvent(this, ActionID::UpdateEarningCoins);
  if (equipment_id == AbilityId::DiscountBuy) ActionManagerExtension::PostActionEvent(this, ActionID::UpdateDiscountBuy);
}

// The order matters: the save and the new price need the raised level, and RefreshUi shows the
// amounts RefreshUpgrade has just stored.
void UIEquipmentView::IncreaseUpgradeValue() {
  level_upgrade += 1;
  PlayerData::SaveEquipmentUpgrade(equipment_id, level_upgrade);
  RefreshUpgrade();
  RefreshUi();
}

void UIEquipmentView::GetPrice(double& price, int& unit) const {
  price = price_real_upgrade;
  unit = price_unit_real_upgrade;
}

void UIEquipmentView::PlayUpgradeEffects() {
  engine::GameObject& row = gameObject();
  if (GameManager* board = GameManager::Instance()) {
    board->FxShakeScale(row);
  } else {
    // Running tweens are finished first, so a quick second press punches from the resting scale
    // and not from a half-swollen one.
    engine::Tweens::CompleteAll(row);
    engine::DOPunchScale(row.transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
  }
  if (GameActionManager* actions = GameActionManager::Instance()) {
    actions->InstanceFxLevelUp(WorldOfButton(), FxLayer::OverDialogs);
    actions->InstanceFxTap(WorldOfButton(), FxLayer::OverDialogs);
  }
  SoundManagerExtension::PlayAudioSound(this, SoundId::UpgradeLevelUp);
}

void UIEquipmentView::SetText(const H<ui::Text>& text, std::string_view value) {
  if (ui::Text* t = text.Get()) t->SetText(value);
}

// Converts the button's centre from the interface's reference space to the world for the effects;
// without a button or rect the result is the origin.
engine::Vec3 UIEquipmentView::WorldOfButton() const {
  const ui::Button* b = button_upgrade.Get();
  const ui::RectTransform* rt = b ? b->gameObject().GetComponent<ui::RectTransform>() : nullptr;
  return rt ? HudSpace::ReferenceToWorld(rt->GetWorldCenter()) : engine::Vec3{0, 0, 0};
}
