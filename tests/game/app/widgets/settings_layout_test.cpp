// The settings and language dialogs' layout file: the shipped one loads with all its pictures,
// and a broken one stops with the file and the field at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/AssetPath.h"
#include "game/app/widgets/SettingsLayout.h"
#include "game/content/ContentFile.h"
#include "support/ScratchDir.h"

namespace {

const std::string kShipped = std::string(TIDEPOOL_ASSET_DIR) + "/content/settings.json";

// The loader takes this as its picture lookup. A name may hold a folder: "ui/toggle-on" becomes
// svg/ui/toggle-on.svg under the asset directory.
bool PictureExists(const std::string& name) {
  return std::filesystem::exists(std::string(TIDEPOOL_ASSET_DIR) + "/svg/" + name + ".svg");
}

TEST(SettingsLayoutTest, TheShippedLayoutLoadsWithEveryPicture) {
  const SettingsLayout l = LoadSettingsLayout(kShipped, PictureExists);
  EXPECT_EQ(l.settings.toggle.on, "ui/toggle-on");
  EXPECT_EQ(l.language.columns, 2);
  EXPECT_FALSE(l.twitter_fanpage.empty());
  // Everything a thumb taps is at least 120 reference pixels across.
  for (engine::Vec2 size : {l.settings.row.size, l.settings.panel.close.box.size, l.settings.rate.plate.box.size,
                            l.settings.social_size, l.language.button.size, l.language.panel.close.box.size})
    EXPECT_GE(std::min(size.x, size.y), 120) << size.x << "x" << size.y;
}

// A null `value` means that the field is removed, not set to null.
struct Broken {
  const char* pointer;  // JSON pointer of the field to break
  nlohmann::json value;
  const char* named;  // what the message must name
};

class BrokenLayoutTest : public ::testing::TestWithParam<Broken> {};

// Each case starts from a fresh parse of the shipped file and changes one field, so the error can
// be pinned on that field.
TEST_P(BrokenLayoutTest, NamesTheFileAndTheField) {
  const Broken& c = GetParam();
  std::ifstream in(kShipped);
  nlohmann::json j = nlohmann::json::parse(in);
  // JSON erases a key through its parent: for "/settings/close" the object at "/settings" is
  // looked up and "close" is erased from it. `at` throws if the parent is missing, while the
  // assignment in the other branch would create a missing key in an object.
  if (c.value.is_null())
    j.at(nlohmann::json::json_pointer(c.pointer).parent_pointer())
        .erase(nlohmann::json::json_pointer(c.pointer).back());
  else
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
  testsupport::ScratchDir dir;
  // The copy keeps the shipped file's name because the message is searched for "settings.json"
  // below.
  const auto file = dir.path() / "settings.json";
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before the loader opens it.
  std::ofstream(file) << j.dump();
  try {
    LoadSettingsLayout(file, PictureExists);
    FAIL() << "loaded with " << c.pointer << " broken";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("settings.json"), std::string::npos) << message;
    // The message names fields with dots where the pointer has slashes, and may use other words
    // for the path, so `named` is given separately.
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
  }
}

// The cases cover a missing picture, wrong sizes and numbers, a tint with three entries, a colour
// entry of 300, and a removed section. The braced pairs and lists become JSON arrays, and
// `nullptr` becomes the null that asks for removal.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenLayoutTest,
    ::testing::Values(Broken{"/settings/switch/knob", "ui/no-such-knob", "settings.switch.knob"},
                      Broken{"/settings/switch/knob_size", {200, 66}, "settings.switch.knob_size"},
                      Broken{"/settings/row/label_right", 100, "settings.row.label_right"},
                      Broken{"/language/list/columns", 0, "language.list.columns"},
                      Broken{"/language/button/selected_tint", {1, 2, 3}, "language.button.selected_tint"},
                      Broken{"/settings/close", nullptr, "settings.close"},
                      Broken{"/backdrop", {0, 0, 0, 300}, "backdrop"},
                      Broken{"/settings/rate/size", {0, 140}, "settings.rate.size"}));

}  // namespace
