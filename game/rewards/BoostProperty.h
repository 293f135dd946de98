#pragma once
// One time-jump row of the boost shop: its span, its payout in coins (worked out from the profit
// per second when the shop opens) and its price in diamonds.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/BonusData.h"
#include "game/core/Money.h"

class BoostProperty : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> description_jump_time, description_value_coins, label_price_buy;
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Button> button_buy;
  double profit = 0;
  int profit_unit = 0;
  BoostData::TimeJumpId time_jump_id = BoostData::TimeJumpId::OneDay;
  int price_buy = 0;
  BoostData::BoostProperty boost_property;

  void Init(const BoostData::BoostProperty& offer);
  // The payout of the span at `perSecond` (at least one coin a second).
  static Money Payout(BoostData::TimeJumpId id, Money perSecond);
  void RefreshCash();
  void RefreshLanguage();
  // Takes the diamonds and pays the coins shown, in one write; false (with the alert) when short.
  bool InteractBuy();
  // The buy button is switched off while the diamonds do not cover the price; a tap on it then
  // says so (RefuseBuy).
  void RefreshInteract();
  void RefuseBuy();
};
