/*
 * Loads the shop layout, puts one stretched canvas in the scene and lets the two dialog builders
 * fill it, then registers a filler that reports the shop to the state dump. The filler keeps no
 * pointers to the dialogs: on each run it looks up the managers again and writes a section only if
 * its manager exists. It reads view fields and widget texts as they stand and changes nothing in
 * the shop.
 */
#include "game/economy/ShopScene.h"

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/economy/ShopLayout.h"
#include "game/economy/ShopPanels.h"
#include "game/content/Content.h"
#include "game/core/PlayerData.h"
#include "game/economy/EquipmentRules.h"
#include "game/economy/ShopManager.h"
#include "game/economy/UIEquipmentView.h"
#include "game/economy/UIItemView.h"
#include "game/economy/UIUnlockManager.h"
#include "game/economy/UnlockManager.h"

namespace {

namespace ui = engine::ui;

// A missing button reads as disabled, so the dump gets false instead of a null access.
bool Enabled(const engine::Handle<ui::Button>& b) { return b && b->IsInteractableInHierarchy(); }

// The flag outlives the scene, so building the shop again does not add a second filler for the
// same keys.
void AddStateFiller() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    if (const ShopManager* shop = ShopManager::Instance()) {
      nlohmann::json s = {{"open", shop->IsOpen()},
                          {"page", ShopManager::IsEnabledItemShop ? "cats"
                                   : ShopManager::IsEnableEquipmentShop ? "equipment"
                                                                        : "none"}};
      // Without a cat view the section holds just "open" and "page"; a reader must not count on
      // the other keys.
      if (const UIItemView* v = shop->cat_shop_view.Get()) {
        s["level"] = v->level;
        s["price_text"] = widgets::TextOf(v->text_price);
        s["upgrade_price_text"] = widgets::TextOf(v->text_price_upgrade);
        // The amount itself goes beside the shown text, so it can be compared without parsing a
        // formatted string.
        s["price"] = {{"mantissa", v->price.value}, {"unit", v->price.unit}};
        s["upgrade_price"] = {{"mantissa", v->price_upgrade.value}, {"unit", v->price_upgrade.unit}};
        s["price_diamonds"] = v->price_diamonds;
        s["is_unlock"] = v->is_unlock;
        s["is_use_diamond"] = v->is_use_diamond;
        s["buy_enabled"] = Enabled(v->button_buy);
        s["upgrade_enabled"] = Enabled(v->button_upgrade);
        s["number_buy_times"] = v->number_buy_times;
        s["number_upgrade_times"] = v->number_upgrade_times;
        s["notice_armed"] = v->is_enabled_notice;
      }
      state["shop"] = std::move(s);
    }
    if (const ShopManager* shop = ShopManager::Instance()) {
      // The equipment rows: ability, level, next price (as amount and as shown) and the button.
      nlohmann::json rows = nlohmann::json::array();
      for (const auto& handle : shop->equipment_view_list) {
        const UIEquipmentView* v = handle.Get();
        // A dead handle is skipped, so a row's index in the dump can differ from its index in the
        // list; match rows by id.
        if (!v) continue;
        rows.push_back({{"id", std::string(EquipmentEnums::GetKey(v->equipment_id))},
                        {"level", v->level_upgrade},
                        {"price", {{"mantissa", v->price_real_upgrade}, {"unit", v->price_unit_real_upgrade}}},
                        {"price_text", widgets::TextOf(v->text_price)},
                        {"description", widgets::TextOf(v->text_description)},
                        {"currency", static_cast<int>(v->currency_id)},
                        {"maxed", v->IsMaxed()},
                        {"open", EquipmentRules::IsOpen(v->Record(), v->level_upgrade, PlayerData::Level)},
                        {"enabled", Enabled(v->button_upgrade)}});
      }
      state["equipment"] = {{"rows", std::move(rows)}, {"notice_armed", shop->is_enabled_notice}};
    }
    if (const UnlockManager* unlock = UnlockManager::Instance()) {
      const UIUnlockManager* view = unlock->_UiUnlockManager.Get();
      state["unlock"] = {{"open", unlock->IsOpen()},
                         {"level", unlock->_Level},
                         {"animating", view && view->is_running_unlocked},
                         {"share_pending", unlock->sharePending()}};
    }
  });
}

}  // namespace

void BuildShop(engine::Scene& scene) {
  // The layout is loaded before any object is created, so a broken file throws while the scene is
  // still untouched. The lambda tells the loader whether a named picture exists: "a/b" is looked
  // up as "svg/a/b.svg".
  const ShopLayout layout =
      LoadShopLayout(Content::Dir() / "shop-layout.json",
                     [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); });
  engine::GameObject& canvas_go = scene.CreateObject("ShopDialogs");
  canvas_go.AddComponent<ui::Canvas>().sortOrder = layout.sort_order;
  ui::RectTransform& canvas = canvas_go.AddComponent<ui::RectTransform>();
  canvas.Stretch();
  BuildShopDialog(scene, canvas, layout);
  BuildUnlockDialog(scene, canvas, layout);
  AddStateFiller();
}
