/*
 * Fills a shop row from its offer, works out the payout and carries out the purchase. Init has to
 * come first, then RefreshCash, which stores the payout. InteractBuy pays those stored figures and
 * not a new calculation, so the player receives what the row shows even if the profit rate has
 * changed since.
 */
#include "game/rewards/BoostProperty.h"

#include "engine/render/Sprites.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/rewards/BonusRules.h"
#include "game/rewards/TextByKey.h"
#include "game/track/EarningManager.h"
#include "game/track/TrackEffects.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void BoostProperty::Init(const BoostData::BoostProperty& offer) {
  // Copied before RefreshLanguage, which takes the description key from this copy.
  boost_property = offer;
  RefreshLanguage();
  time_jump_id = offer.time_jump_id;
  if (engine::ui::Image* image = icon.Get(); image && !offer.icon.empty()) image->SetSprite(engine::Sprites::Get(offer.icon));
  SetText(label_price_buy, std::to_string(offer.price_diamonds));
  price_buy = offer.price_diamonds;
}

Money BoostProperty::Payout(BoostData::TimeJumpId id, Money perSecond) {
  // At 2.5 coins a second one day of 86,400 s pays 216,000; a rate of zero, as when there is no
  // EarningManager, counts as 1 and pays 86,400.
  return BonusRules::CashFor(perSecond, static_cast<double>(BoostData::Seconds(id)));
}

void BoostProperty::RefreshLanguage() {
  const std::string* text = TextByKey(BoostData::DescriptionKey(boost_property.time_jump_id));
  SetText(description_jump_time, text ? *text : std::string());
}

void BoostProperty::RefreshCash() {
  const EarningManager* earning = EarningManager::Instance();
  const Money payout = Payout(time_jump_id, earning ? earning->ShownProfit() : Money{0, 0});
  profit = payout.value;
  profit_unit = payout.unit;
  if (ApplicationManager* app = ApplicationManager::InstanceAwake())
    SetText(description_value_coins, StringExtensions::Format(ApplicationLanguage::Text_label_get, {app->AppendFromCashUnit(Money{profit, profit_unit})}));
}

void BoostProperty::RefreshInteract() {
  // A negative price keeps the button off, however many diamonds there are.
  if (engine::ui::Button* b = button_buy.Get()) b->SetInteractable(price_buy >= 0 && PlayerData::Diamonds >= price_buy);
}

void BoostProperty::RefuseBuy() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::Backward);
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
}

bool BoostProperty::InteractBuy() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  ApplicationManager* app = ApplicationManager::InstanceAwake();
  if (!app) return false;
  {
    // The diamonds it costs and the coins it pays in one write: a kill during the coin flight
    // finds both saved, or neither.
    Prefs::Batch batch;
    // Takes the diamonds as well as testing for them, so it must come before the payout; on
    // refusal the method leaves with no coins paid.
    if (!app->IsMinusCurrency(Money{static_cast<double>(price_buy), 0}, CurrencyEnums::CurrencyId::Diamonds)) {
      RefuseBuy();
      return false;
    }
    // The coin flight does the paying when effects exist. Without them the row credits and saves
    // the coins itself, so the payout does not depend on the visuals.
    if (TrackEffects* fx = TrackEffects::Instance()) {
      fx->FxEarnCoin({profit, profit_unit}, {0, 0, 0});
    } else {
      CreditCoins({profit, profit_unit});
      PlayerData::SaveCoinsExact();
    }
  }
  // Posted after the batch has ended, so listeners run outside it; the open shop then rechecks its
  // buy buttons.
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
  const std::string_view touch = BoostData::TouchName(time_jump_id);
  if (!touch.empty()) AnalyticsManagerExtension::RecordTouchButton(touch);
  return true;
}
