// The HUD's authored layout: the game's own files load, and a mistake names its file and key.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/app/hud/HudButtons.h"
#include "game/app/hud/HudLayout.h"
#include "game/content/ContentFile.h"
#include "support/ScratchDir.h"

namespace {

// Checks the HUD layout loader from two sides: the game's own content must load with a usable
// button for each panel rule, and copies with one deliberate mistake must be refused with a
// helpful message. The error cases read the real JSON, edit it in memory and write it to a scratch
// directory. The first test is therefore a premise of the others: if the unedited files did not
// load, an error case could meet a different error than its own.
const std::filesystem::path kContent = std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content";

nlohmann::json Read(const char* file) {
  std::ifstream in(kContent / file);
  return nlohmann::json::parse(in);
}

TEST(HudLayoutTest, TheGamesFilesLayOutEveryHandler) {
  const HudLayout h = LoadHudLayout(kContent);
  ASSERT_NE(h.Button(kBoxButton), nullptr);
  EXPECT_FALSE(h.Button(kBoxButton)->ringFill.empty());
  for (const HudPanelRule& rule : kHudPanelRules) {
    const HudButton* b = h.Button(rule.handler);
    ASSERT_NE(b, nullptr) << rule.handler;
    // A hidden button must still exist in the layout, but the thumb-size minimum applies only to
    // visible ones.
    if (b->visible) {
      EXPECT_GE(b->hitSize.x, 120) << rule.handler << " is big enough for a thumb";
      EXPECT_GE(b->hitSize.y, 100) << rule.handler;
    }
  }
  EXPECT_EQ(h.diamonds.button, "OpenDiamondsShop");
  EXPECT_EQ(h.effects.size(), 6u);
  EXPECT_GT(h.effectsSortOrder, h.sortOrder) << "effects fly over the HUD";
}

struct Breakage {
  const char* name;
  const char* file;
  std::function<void(nlohmann::json&)> edit;
  const char* message;  // a part of the error
};

class HudLayoutErrors : public ::testing::TestWithParam<Breakage> {};

TEST_P(HudLayoutErrors, NameTheFileAndTheKey) {
  const Breakage& b = GetParam();
  testsupport::ScratchDir dir;
  // Both files are written although only one is edited, so an absent file cannot be the cause of
  // the error.
  for (const char* file : {"layout.json", "hud.json"}) {
    nlohmann::json j = Read(file);
    // The std::string makes this a comparison of text; two const char* would compare addresses.
    if (std::string(file) == b.file) b.edit(j);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // loader reads it.
    std::ofstream(dir.path() / file) << j.dump(1);
  }
  // Only ContentError is caught; another exception type leaves the body and GoogleTest fails the
  // case.
  try {
    LoadHudLayout(dir.path());
    FAIL() << "loaded a broken " << b.file;
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HudLayoutErrors,
    ::testing::Values(
        Breakage{"AHandlerWithoutAButton", "layout.json", [](nlohmann::json& j) { j["buttons"].erase("OpenMission"); },
                 "content/layout.json: buttons.OpenMission: missing"},
        Breakage{"ACounterNamingAMissingButton", "layout.json", [](nlohmann::json& j) { j["hud"]["coca"]["button"] = "OpenCoca"; },
                 "\"OpenCoca\" is not among the buttons"},
        Breakage{"APictureThatIsNoSvg", "layout.json", [](nlohmann::json& j) { j["hud"]["level_badge"]["image"] = "ui/badge.png"; },
                 "content/layout.json: hud.level_badge.image: expected an .svg picture"},
        Breakage{"ANegativeSize", "layout.json", [](nlohmann::json& j) { j["buttons"]["OpenShop"]["size"] = {-150, 150}; },
                 "buttons.OpenShop.size"},
        Breakage{"ANegativePool", "hud.json", [](nlohmann::json& j) { j["flying_coin"]["pool"]["quantity"] = -1; },
                 "content/hud.json: flying_coin.pool.quantity"},
        Breakage{"AMissingEffect", "hud.json", [](nlohmann::json& j) { j["effects"].erase("FxTapBox"); },
                 "content/hud.json: effects.FxTapBox: missing"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

}  // namespace
