#pragma once
// The board's authored looks: picture names and sizes from assets/content/layout.json (sections
// "board", "delete_house" and the HUD's experience bar), and the sprites they name, resolved
// once when the board is built.
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/CatalogueEnums.h"

namespace engine {
struct Sprite;
}
struct GameContent;

struct BoardArt {
  std::string cell = "board/cell-tile";
  std::string awayMarker = "board/away-marker";
  std::string mergeHighlight = "board/merge-highlight";
  std::string pieceShadow = "board/piece-shadow";
  float mergeHighlightSize = 1.7f;          // world units across
  engine::Vec2 levelBadgeOffset{-0.5f, 0.5f};  // from the cell centre
  float levelBadgeSize = 0.64f;
  float pieceSize = 1.3f;                   // a cat's height, a box's width
  engine::Vec2 pieceFeet{0, -0.55f};        // where a piece stands, from the cell centre
  engine::Vec2 deleteHouseCentre{4.35f, -5.1f};
  engine::Vec2 deleteHouseSize{1.7f, 1.9f};
  std::array<std::string, 3> deleteHouseFrames{"board/delete-house-closed", "board/delete-house-ajar",
                                               "board/delete-house-open"};
  engine::Vec2 expBarCentrePx{415, 192};    // the star's goal while no HUD tells the board
  std::string expStar = "fx/exp-star";
  float expStarSize = 0.8f;
  std::string sunshine = "fx/sunshine-rays";
  float sunshineSize = 2.4f;
  float sunshineSeconds = 0.6f;
};

// Throws ContentError naming the file and field at fault.
BoardArt LoadBoardArt(const std::filesystem::path& layoutFile);

// Every picture the board draws, looked up once.
struct BoardPictures {
  const engine::Sprite* cell = nullptr;
  const engine::Sprite* awayMarker = nullptr;
  const engine::Sprite* mergeHighlight = nullptr;
  const engine::Sprite* pieceShadow = nullptr;
  const engine::Sprite* expStar = nullptr;
  const engine::Sprite* sunshine = nullptr;
  std::array<const engine::Sprite*, 3> deleteHouse{};
  std::array<const engine::Sprite*, 3> boxes{};             // by BoxId
  std::vector<std::pair<int, const engine::Sprite*>> badges;  // by level
  std::vector<std::pair<int, const engine::Sprite*>> hats, glasses;

  // Null when the table has no picture for it.
  const engine::Sprite* Badge(int level) const { return Find(badges, level); }
  const engine::Sprite* Box(BoxEnums::BoxId id) const;
  const engine::Sprite* Hat(int id) const { return Find(hats, id); }
  const engine::Sprite* Glasses(int id) const { return Find(glasses, id); }

 private:
  static const engine::Sprite* Find(const std::vector<std::pair<int, const engine::Sprite*>>& table, int id) {
    for (const auto& [key, sprite] : table)
      if (key == id) return sprite;
    return nullptr;
  }
};

// Throws ContentError naming every picture that cannot be loaded.
BoardPictures ResolveBoardPictures(const BoardArt& art, const GameContent& content);
