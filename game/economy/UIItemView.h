#pragma once
// The shop's cat page: one cat level at a time, with its figure, bars, earning, prices, and the
// buy and upgrade buttons; arrows step through the levels. Levels above the highest ever made
// show as a silhouette with "????". A bought cat arrives as a gift box on a free cell. The page
// also arms the HUD's shop badge: when coins first reach the upgrade price it remembered.
// Widgets are made by the builder (ShopPanels) and handed over before the page wakes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/Money.h"
#include "game/core/StringFast.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class SkeletonManager;

class UIItemView : public engine::Component {
 public:
  using CurrencyId = CurrencyEnums::CurrencyId;
  using CatsId = CatsEnums::CatsId;
  template <class T>
  using H = engine::Handle<T>;

  static constexpr const char* kLocked = "????";

  // ---- widgets ----
  H<engine::ui::Text> label_title, label_upgrade, label_buy, label_speed, label_earning;
  H<engine::ui::Text> text_counter, text_name, text_earning, text_upgrade_level, text_price, text_price_upgrade;
  H<engine::ui::Image> bar_earning, bar_speed, icon_currency;
  H<engine::GameObject> banner_discount_buy, banner_discount_upgrade;
  H<engine::ui::Text> text_discount_buy, text_discount_upgrade;
  H<engine::ui::Button> button_buy, button_upgrade;
  H<engine::GameObject> transform_cat;  // the figures' node: punched on an upgrade
  H<SkeletonManager> skeleton_manager_cat_I, skeleton_manager_cat_II;
  H<engine::GameObject> icon_price, icon_price_upgrade;  // where the payment effects play
  std::string sprite_coins = "ui/currency-coin", sprite_diamonds = "ui/currency-diamond";

  // ---- state ----
  CurrencyId currency_id = CurrencyId::Cash;
  int level = 1;
  CatsId cat_id{};
  int total_cat = 0;
  // The amounts are values with their units (price_data holds price_unit_data, and so on).
  Money price_data;
  Money price_upgrade_data;
  Money profit_per_sec;  // read from a float, so its mantissa has a float's precision
  float price_buy_coefficient = 1, price_upgrade_coefficient = 1, profit_per_upgrade_coefficient = 1;
  int buy_from_level = 0;
  int number_buy_times = 0, number_upgrade_times = 0;
  double discount_prices = 0, discount_upgrade_prices = 0;
  Money price;
  Money price_upgrade;
  Money price_earning;
  float earning_value_percents = 0, speed_value_percents = 0;
  int price_diamonds = -1;
  std::string item_name;
  bool is_unlock = false, is_can_buy = false, is_use_diamond = false;
  bool is_enabled = false;
  bool is_enabled_notice = false;
  Money last_price_notice;
  int notice_level = 0;        // the level whose upgrade price the notice waits for
  bool notice_shown = false;   // it raised the badge, and the cat page has not opened since

  // Loads a level's record, counts, bars and diamond price, then the prices.
  UIItemView& InitParameters(CurrencyId id, int level);
  // Dresses the figure set of the skin and names the cat.
  UIItemView& SetId(CatsId id);
  // Discounts from the equipment levels, then the buy, upgrade and earning amounts.
  void RefreshData();
  void RefreshUI(bool is_unlock, bool is_can_buy, bool is_use_diamond);
  // The page opens: prices again and the state for the highest cat level made.
  void RefreshEnabled();
  // Shows that cat's page (no sound; nothing when it shows already).
  void ShowCat(CatsEnums::CatsId next);
  // Buy and upgrade buttons follow what the player can pay now.
  void RefreshInteract();
  // Remembers the upgrade price shown and arms the badge when the coins are short of it and that
  // level's offer was not seen yet (an offer seen once stays seen until the level is upgraded,
  // also after a restart: a badge back for it would never clear).
  void RefreshNotice();
  // The cat page opened: the offer that raised the badge has been seen.
  void OnPageOpened();
  // A coin change: the buttons while open; the badge once coins reach the remembered price.
  void OnRefreshUiCoins();
  void SetState(bool shown);
  // The three conditions for the level shown and the highest cat level made.
  void RefreshUIForLevel();
  void RefreshLanguage();

  // The page's buttons; each plays the tap sound first.
  void InteractBuyCats();
  void InteractUpgradeCats();
  // A tap on the switched-off button: the refusal sound and why (not made yet, or not enough).
  void RefuseBuyCats();
  void RefuseUpgradeCats();
  void InteractNextCats();
  void InteractPreviousCats();
  void InteractClose();

  SkeletonManager* figureInUse() const { return skeleton_manager_cat_.Get(); }
  const std::string& figureAnimation() const { return figure_animation_; }

 private:
  void Step(CatsId next);
  // Pays and delivers in one commit; false (nothing changed) when the balance is short.
  bool PayAndBuy(Money price, CurrencyId id);
  void OnBuyCompleted();
  void OnUpgradeCompleted();
  void PlayFigure(std::string_view animation);
  void SetText(const H<engine::ui::Text>& text, std::string_view value);
  const std::string& AmountText(Money amount, int decimals = -1);
  engine::Vec3 WorldOf(const H<engine::GameObject>& object) const;

  H<SkeletonManager> skeleton_manager_cat_;
  std::string figure_animation_;
  StringFast buffer_{32};
  std::string scratch_;
};
