// The shell's authored layout: the shipped file loads with every picture present, and a broken
// file stops with its name and field.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPath.h"
#include "engine/core/Scene.h"
#include "engine/platform/SafeArea.h"
#include "engine/ui/CanvasMetrics.h"
#include "game/app/shell/ShellLayout.h"
#include "game/app/shell/TopSafeArea.h"
#include "game/content/ContentFile.h"
#include "support/ScratchDir.h"

namespace {

// Passed to the loader as its test for a picture; names come without folder or extension and may
// contain a subfolder, as in "ui/no-such-plate".
bool PictureExists(const std::string& name) {
  return std::filesystem::exists(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "svg" / (name + ".svg"));
}

TEST(ShellLayoutTest, TheShippedLayoutLoadsWithAllItsPictures) {
  const ShellLayout s = LoadShellLayout(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content/shell.json", PictureExists);
  EXPECT_GT(s.loading.sort_order, s.messages_sort_order) << "the loading screen covers the messages";
  EXPECT_FALSE(s.talk.icons.empty());
  EXPECT_FALSE(s.talk.touch_icons.empty());
  EXPECT_GT(s.toast.box.size.x, 0);
}

// Applies one edit to the shipped layout, loads the result and returns the error text. If the load
// succeeds the text is empty, so the searches in the caller fail the test. Exceptions other than
// ContentError pass through.
std::string LoadError(const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json j = nlohmann::json::parse(std::ifstream(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content/shell.json"));
  edit(j);
  testsupport::ScratchDir dir;
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // it is loaded.
  std::ofstream(dir / "shell.json") << j.dump();
  try {
    LoadShellLayout(dir / "shell.json", PictureExists);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(ShellLayoutTest, ABrokenLayoutNamesTheFileAndField) {
  const std::string missing = LoadError([](nlohmann::json& j) { j["messages"]["toast"]["plate"] = "ui/no-such-plate"; });
  EXPECT_NE(missing.find("shell.json"), std::string::npos) << missing;
  EXPECT_NE(missing.find("plate"), std::string::npos) << missing;
  EXPECT_NE(missing.find("ui/no-such-plate"), std::string::npos) << missing;

  // An array with one number where a point needs two.
  const std::string centre = LoadError([](nlohmann::json& j) { j["loading"]["bar_centre"] = {540}; });
  EXPECT_NE(centre.find("bar_centre"), std::string::npos) << centre;

  const std::string icons = LoadError([](nlohmann::json& j) { j["talk"]["icons"] = nlohmann::json::array(); });
  EXPECT_NE(icons.find("icons"), std::string::npos) << icons;
}

TEST(TopSafeAreaTest, MovesTheAreaDownByTheTopInsetInReferencePixels) {
  engine::ui::CanvasMetrics metrics = engine::ui::ComputeCanvasMetrics({540, 960});  // half scale
  engine::ui::SetCurrentMetrics(metrics);
  // The area is measured from the bottom: 960 - 16 - 900 leaves 44 px at the top.
  engine::SafeArea::Set({960, {0, 16, 540, 900}});  // a 16 px home bar below, a 44 px notch above
  engine::GameObject& go = engine::GameObject::Create("TopBar");
  // Inactive while it is set up, so the component is enabled with the authored position already in
  // place.
  go.SetActive(false);
  go.transform().SetLocalPosition({12, 100, 5});
  go.AddComponent<TopSafeArea>();
  go.SetActive(true);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 12);
  // At half scale 44 screen pixels are 88 reference pixels, so y goes from 100 to 12. The 16 px at
  // the bottom play no part.
  EXPECT_FLOAT_EQ(go.transform().localPosition().y, 100 - 44 / metrics.scale);
  EXPECT_FLOAT_EQ(go.transform().localPosition().z, 0);
  // The safe area and the metrics are shared by the process, so both are put back for later tests.
  engine::SafeArea::Reset();
  engine::ui::SetCurrentMetrics(engine::ui::ComputeCanvasMetrics({1080, 1920}));
  go.Destroy();
  engine::SceneManager::Instance().EndOfFrame();
}

}  // namespace
