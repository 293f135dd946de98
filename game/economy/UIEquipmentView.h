#pragma once
// One row of the shop's equipment page: the ability's picture, what its current level gives, the
// level, and the upgrade button with the next level's price in the record's currency (a video for
// Ads). A paid upgrade takes the price and saves the new level in one commit. Widgets are made by
// the builder (ShopPanels) and handed over before the row is initialised.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/app/shell/IAdsManager.h"
#include "game/content/EquipmentData.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/EquipmentEnums.h"
#include "game/core/StringFast.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIEquipmentView : public engine::Component {
 public:
  using AbilityId = EquipmentEnums::AbilityId;
  using CurrencyId = CurrencyEnums::CurrencyId;
  template <class T>
  using H = engine::Handle<T>;

  // ---- widgets ----
  H<engine::ui::Image> icon_equipment, icon_currency;
  H<engine::ui::Text> text_description, text_level, text_price;
  H<engine::ui::Button> button_upgrade;
  std::string sprite_coins = "ui/currency-coin", sprite_diamonds = "ui/currency-diamond",
              sprite_coca = "ui/currency-coca", sprite_video = "ui/icon-video", sprite_lock = "ui/icon-lock";

  // ---- state ----
  AbilityId equipment_id = AbilityId::None;
  int level_upgrade = 0;
  double price_upgrade = 0;
  int price_unit_upgrade = 0;
  double price_real_upgrade = 0;
  int price_unit_real_upgrade = 0;
  float price_coefficient_per_buy = 1;
  float profit_coefficient_per_upgrade = 1;
  double profit_upgrade = 1;
  int profit_upgrade_unit = 0;
  int upgrade_from_level = 1;
  int upgrade_max_level = 0;
  CurrencyId currency_id = CurrencyId::Cash;

  // The saved level and the record of that ability (nothing to show without one).
  void InitUpgradeItems(AbilityId id);
  // The next price and the current effect from the level.
  void RefreshUpgrade();
  void RefreshUi();
  void RefreshInteract();
  void RefreshLanguage();
  // The row's button: pays, or shows a video for Ads; a refusal says why.
  void InteractUpgrade();
  void OnUpgradeCompleted();
  void IncreaseUpgradeValue();
  void GetPrice(double& price, int& unit) const;
  bool IsMaxed() const;
  bool IsButtonEnabled() const;
  // The shop's discount at this level in percent (clamped as the shop clamps it).
  double ShopDiscountPercent() const;
  // The row's fields as a record, for the rules.
  EquipmentData Record() const;

 private:
  void SetText(const H<engine::ui::Text>& text, std::string_view value);
  void PlayUpgradeEffects();
  engine::Vec3 WorldOfButton() const;

  IAdsManager::Callback on_video_completed_;
  StringFast buffer_{32};
  std::string scratch_;
};
