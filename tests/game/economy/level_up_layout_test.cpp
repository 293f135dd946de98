// The level-up dialog's layout file: the shipped one loads with all its pictures, its buttons are
// thumb-sized and sit on the board, its popped number stays on the screen; a spin clip whose keys
// do not run forward from 0 stops with the field at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/economy/LevelUpLayout.h"
#include "game/content/ContentFile.h"
#include "game/economy/LevelPlayerManager.h"
#include "support/ScratchDir.h"

namespace {

const std::string kShipped = std::string(TIDEPOOL_ASSET_DIR) + "/content/levelup-layout.json";

bool PictureExists(const std::string& name) {
  return std::filesystem::exists(std::string(TIDEPOOL_ASSET_DIR) + "/svg/" + name + ".svg");
}

TEST(LevelUpLayoutTest, TheShippedLayoutFitsItsBoard) {
  const LevelUpLayout l = LoadLevelUpLayout(kShipped, PictureExists);
  const engine::Vec2 board = l.board.box.size;
  for (const LevelUpLayout::Button* b : {&l.double_reward, &l.close_reward}) {
    const auto& box = b->plate.box;
    EXPECT_GE(std::min(box.size.x, box.size.y), 120) << b->plate.picture << ": a thumb's size";
    EXPECT_GE(box.centre.y - box.size.y / 2, 0);
    EXPECT_LE(box.centre.y + box.size.y / 2, board.y) << b->plate.picture << " lies on the board";
    EXPECT_LE(box.size.x, board.x);
  }
  EXPECT_GT(l.spin.length(), 0);
  // Popped up, the star may cover the board but not leave the screen.
  const float popped = l.number.star.box.size.x * LevelPlayerManager::kNumberPopScale;
  EXPECT_LE(popped, 1080.0f);
  EXPECT_LT(l.sort_order, 100) << "below the effects canvas, so the flower burst and the flying rewards show over it";
}

TEST(LevelUpLayoutTest, ASpinClipMustRunForwardFromZero) {
  const struct {
    const char* what;
    nlohmann::json spin;
    const char* named;
  } cases[] = {
      {"late start", {{{"time", 0.1}, {"angle", 0}, {"flip", 1}}, {{"time", 0.3}, {"angle", 0}, {"flip", 1}}}, "spin[0].time"},
      {"backwards", {{{"time", 0}, {"angle", 0}, {"flip", 1}}, {{"time", 0.3}, {"angle", 0}, {"flip", -1}}, {{"time", 0.2}, {"angle", 0}, {"flip", 1}}},
       "spin[2].time"},
      {"one key", {{{"time", 0}, {"angle", 0}, {"flip", 1}}}, "spin: needs at least two keys"},
      {"flip past the back", {{{"time", 0}, {"angle", 0}, {"flip", 1}}, {{"time", 0.3}, {"angle", 0}, {"flip", -2}}}, "spin[1].flip"},
  };
  std::ifstream in(kShipped);
  const nlohmann::json shipped = nlohmann::json::parse(in);
  for (const auto& c : cases) {
    nlohmann::json j = shipped;
    j["spin"] = c.spin;
    testsupport::ScratchDir dir;
    const auto file = dir.path() / "levelup-layout.json";
    std::ofstream(file) << j.dump();
    try {
      LoadLevelUpLayout(file);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind("content/levelup-layout.json: ", 0), 0u) << m;
      EXPECT_NE(m.find(c.named), std::string::npos) << c.what << ": " << m;
    }
  }
}

}  // namespace
