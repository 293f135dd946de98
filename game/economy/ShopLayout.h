#pragma once
// The authored look of the shop dialog and the new-cat announcement
// (assets/content/shop-layout.json): each panel's frame, title and close button, and its parts by
// name, each placed by centre and size from the panel's top-left corner (reference pixels, y down).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/app/widgets/SettingsLayout.h"

struct ShopLayout {
  struct Part {
    engine::Vec2 centre;
    engine::Vec2 size;
    std::string picture;  // empty: none
    float slice = 0;
    float font_size = 40;
    std::string fill;     // a bar's fill picture
    float fill_inset = 0;
  };
  using Parts = std::map<std::string, Part, std::less<>>;

  int sort_order = 50;
  engine::Color backdrop{0, 0, 0, 0.5f};
  engine::Color text_colour = engine::Color::Hex(0x5b3a29);
  engine::Color light_text_colour = engine::Color::White();
  SettingsLayout::Panel shop_panel, unlock_panel;
  Parts shop, equipment, unlock;
  float equipment_row_gap = 0;  // between two equipment rows

  // The dialogs' shared frame builder reads its backdrop from a settings layout.
  SettingsLayout FrameStyle() const;
};

// The parts each panel must have; a file without one stops with its name.
inline constexpr std::string_view kShopParts[] = {
    "tab_cats",   "tab_equipment", "stage",         "glow",        "counter",      "figure",    "previous",
    "next",       "name",          "upgrade_level", "earning_icon", "earning_label", "earning_bar", "speed_icon",
    "speed_label", "speed_bar",    "earning",       "upgrade_button", "buy_button", "button_label", "button_price",
    "button_icon", "discount"};
inline constexpr std::string_view kEquipmentParts[] = {"row",        "row_icon",  "row_description", "row_level",
                                                      "row_button", "row_price", "row_currency"};
inline constexpr std::string_view kUnlockParts[] = {
    "stage",      "rays",        "figure",     "bubble",       "bubble_text", "name",        "level",
    "earning",    "earning_icon", "earning_label", "earning_bar", "speed_icon", "speed_label", "speed_bar",
    "share_button", "share_icon", "share_label", "share_value", "share_coin"};

// Reads and checks the file; throws ContentError naming the file and field at fault.
// `pictureExists` tells whether a picture name has a file (null: pictures are not checked).
ShopLayout LoadShopLayout(const std::filesystem::path& file,
                          const std::function<bool(const std::string&)>& pictureExists = nullptr);
