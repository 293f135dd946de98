#pragma once
// The authored look of the daily-quest panel and of the tour's hand and talk board
// (assets/content/missions-layout.json), in reference pixels (y down); a row's parts are placed
// from the row's top-left corner, the panel's from the panel's.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "game/app/widgets/SettingsLayout.h"

struct MissionsLayout {
  using Box = SettingsLayout::Box;
  using Picture = SettingsLayout::Picture;
  struct Label {
    Box box;
    float font_size = 44;
  };
  struct Row {
    Picture plate;
    float first_centre_y = 0, step_y = 0;
    Picture icon;
    Label description;
    Picture bar_frame;
    std::string bar_fill;
    float bar_inset = 0;
    Label progress;
    Box reward_icon;     // the first reward's icon; the next ones follow by reward_step_x
    Label reward_value;  // beside its icon
    float reward_step_x = 0;
    Picture claim;       // the collect button (its picture when the mission is complete)
    std::string claim_waiting;  // its picture while the count runs
    Label claim_label;
    std::map<std::string, std::string, std::less<>> icons;  // picture by mission key
  };
  struct Tour {
    int sort_order = 800;
    bool hints = true;
    float hint_after_seconds = 20;
    Picture hand;
    engine::Vec2 hand_tip;  // from the hand picture's centre to its fingertip
    engine::Color dim{0, 0, 0, 0.4f};
    Picture board;  // the speech panel
    Label text;
    Picture figure;  // the cat beside the messages
  };

  int sort_order = 55;
  engine::Color backdrop{0, 0, 0, 0.5f};
  engine::Color text_colour = engine::Color::Hex(0x5b3a29);
  SettingsLayout::Panel panel;
  Label countdown;  // the time to the next day's quests
  Label out_of_quests;
  Row row;
  Tour tour;
};

// Reads and checks the file; throws ContentError naming the file and field at fault.
MissionsLayout LoadMissionsLayout(const std::filesystem::path& file,
                                  const std::function<bool(const std::string&)>& pictureExists = nullptr);
