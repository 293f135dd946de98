#pragma once
// Every authored table the game reads, loaded once from assets/content/ and checked on load.
#include <filesystem>
#include <functional>
#include <string>

#include "game/content/IconTables.h"
#include "game/content/ItemNodeData.h"
#include "game/content/LevelData.h"
#include "game/content/OfflineData.h"
#include "game/content/RandomReward.h"
#include "game/content/ShopTables.h"
#include "game/content/RewardLevelup.h"
#include "game/core/Unit.h"

// The board's authored sizes, in world units.
struct BoardLayout {
  int MaxColumn = 4;
  int MaxRow = 4;
  float DistanceOffset = 0.1f;
  float WidthOffset = 1.5f;
  float HeightOffset = 1.5f;
  float PositionX = 0, PositionY = 0;  // centre of the grid
};

struct GameContent {
  ItemNodeGroupData items;
  ItemNodeImage skins;  // which skin draws which level
  LevelData levels;
  BoardLayout board;
  RandomReward randomReward;    // reward boxes
  RandomReward randomTouchBox;  // timer boxes
  Unit units;
  ItemsData hats, glasses;
  BoxData boxes;
  NumberIcon badges;
  RewardIcon rewardIcons;
  CurrencyIcon currencyIcons;
  ShopTables shop;  // bar fills, diamond prices, share rewards
  RewardLevelup rewardLevelup;  // what each player level reached pays
  OfflineData offline;          // what a returning player is paid
  std::string versionLabel;
  std::string storeLink;
};

// Loads and checks every table; throws ContentError naming the file, row and field at fault.
// `pictureExists` tells whether a picture name has a file (null: pictures are not checked).
GameContent LoadGameContent(const std::filesystem::path& contentDir,
                            const std::function<bool(const std::string&)>& pictureExists = nullptr);
