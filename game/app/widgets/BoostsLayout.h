#pragma once
// The authored look of the welcome-back, speed-up and more-cash dialogs and of the two boost
// badges on the HUD (assets/content/boosts-layout.json). A dialog is its frame (as every dialog's:
// panel, title ribbon, close button) and named parts placed from the panel's top-left corner in
// reference pixels (y down): pictures, texts, bars and buttons, a button's icons and labels from
// its own top-left corner. The builders look their parts up by name; a name a builder needs and
// the file lacks is an error naming the file and the dialog.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/app/widgets/SettingsLayout.h"

struct BoostsLayout {
  using Box = SettingsLayout::Box;
  struct Picture {
    std::string name, picture;
    Box box;
    float slice = 0;
  };
  struct Text {
    std::string name;
    Box box;
    float font_size = 44;
    bool white = false;  // white with the outline (on buttons and plates); else the dialog's colour
  };
  struct Bar {
    std::string name, frame, fill;
    Box box;
    float slice = 0, inset = 0;
  };
  struct Button {
    std::string name, plate;  // name: the handler (button:NAME)
    Box box;
    float slice = 0;
    std::vector<Picture> icons;
    std::vector<Text> labels;
  };
  struct Dialog {
    SettingsLayout::Panel panel;
    bool close = true;  // the frame's close button is used
    std::vector<Picture> pictures;
    std::vector<Text> texts;
    std::vector<Bar> bars;
    std::vector<Button> buttons;
  };
  // A badge over a HUD button, placed from the button's centre.
  struct Badge {
    Picture plate;
    Text text;
  };

  int sort_order = 60;
  engine::Color backdrop{0, 0, 0, 0.5f};
  engine::Color text_colour = engine::Color::Hex(0x5b3a29);
  Dialog offline, speed_up, more_cash, lucky_wheel;
  Badge speed_up_badge, more_cash_badge;
};

// The parts each builder needs, by kind; checked on load.
struct BoostsLayoutNeeds {
  std::vector<std::string> pictures, texts, bars, buttons;
};

// Reads and checks the file; throws ContentError naming the file and field at fault.
BoostsLayout LoadBoostsLayout(const std::filesystem::path& file,
                              const std::function<bool(const std::string&)>& pictureExists = nullptr);
// The layout in the content folder of this run.
BoostsLayout GameBoostsLayout();

class ContentRow;
// One dialog of the same form in another layout file, checked for `needs` the same way.
BoostsLayout::Dialog ReadBoostDialog(const ContentRow& row, const std::function<bool(const std::string&)>& pictureExists,
                                     const BoostsLayoutNeeds& needs);
