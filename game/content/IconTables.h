#pragma once
// Picture tables of the catalogue. A picture is named by its sprite path under assets/svg/
// ("accessories/hat-3"); the renderer turns names into sprites when they are shown.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/CatalogueEnums.h"
#include "game/content/RewardEnums.h"

// Accessory pictures by id (hats, glasses).
struct ItemsData {
  struct ItemIcon {
    int id = 0;
    std::string item_icon;
  };
  std::vector<ItemIcon> ItemIcons;
  const std::string* GetIcon(int id) const {
    for (const auto& i : ItemIcons)
      if (i.id == id) return &i.item_icon;
    return nullptr;
  }
  // One entry drawn uniformly; null for an empty table.
  const ItemIcon* GetRandom() const {
    if (ItemIcons.empty()) return nullptr;
    return &ItemIcons[static_cast<std::size_t>(engine::Random::Range(static_cast<int>(ItemIcons.size())))];
  }
};

template <class Key>
struct KeyedIcons {
  struct Property {
    Key id{};
    std::string icon;
  };
  std::vector<Property> properties;
  const std::string* GetIcon(Key id) const {
    for (const auto& p : properties)
      if (p.id == id) return &p.icon;
    return nullptr;
  }
};

using BoxData = KeyedIcons<BoxEnums::BoxId>;            // the picture of each box kind
using NumberIcon = KeyedIcons<int>;                     // level badges by level
using RewardIcon = KeyedIcons<RewardEnums::RewardId>;   // the picture of each reward kind
using CurrencyIcon = KeyedIcons<CurrencyEnums::CurrencyId>;

// Authored prices for unlocking cells; carried with the content, read by no rule.
struct GridNodeData {
  struct Property {
    CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
    int Level = 0;
    float Price = 0;
    int PriceUnit = 0;
  };
  std::vector<Property> grid_node_properties;
};
