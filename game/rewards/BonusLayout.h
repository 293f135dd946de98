#pragma once
// The authored look of the small rewards' dialogs (assets/content/bonus-layout.json), in the form
// of the boost dialogs, and of the balloon (layout.json, bonus_balloon).
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/app/widgets/BoostsLayout.h"

struct BonusLayout {
  int sort_order = 62;
  BoostsLayout::Dialog bonus, diamond_shop, exchange, boost_shop;
  // The balloon: its picture, where it waits (world) and its size there.
  std::string balloon_picture;
  engine::Vec2 balloon_centre{0, 0}, balloon_size{1, 1};
};

// Reads and checks the files; the boost shop has a row for each of `jumpRows` offers. Throws
// ContentError naming the file and field at fault.
BonusLayout LoadBonusLayout(const std::filesystem::path& file, const std::filesystem::path& screenLayout, int jumpRows,
                            const std::function<bool(const std::string&)>& pictureExists = nullptr);
// The layout in the content folder of this run.
BonusLayout GameBonusLayout(int jumpRows);

// The names of row i's parts.
std::string BoostRowPart(std::string_view part, int row);
