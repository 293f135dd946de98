#pragma once
// The authored look of the level-up dialog (assets/content/levelup-layout.json): the board and
// its parts, the rays and the star that hold the level number, the two reward plates, the two
// buttons and the number's spin clip. The board's box is in reference pixels of the canvas (y
// down); everything on the board is placed from the board's own top-left corner, and a button's
// icon and label from the button's.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/app/widgets/SettingsLayout.h"
#include "game/economy/SpinClip.h"

struct LevelUpLayout {
  using Box = SettingsLayout::Box;
  using Picture = SettingsLayout::Picture;
  struct Rays {
    Picture picture;
    float seconds_per_turn = 0, pulse_scale = 0, pulse_seconds = 0;
  };
  struct Number {
    Picture star;
    engine::Vec2 text_offset;  // from the star's centre
    float font_size = 120;
  };
  struct Reward {
    Picture plate;
    std::string icon;
    float icon_size = 0;
  };
  struct Button {
    Picture plate;
    std::string icon;  // may be empty: a label only
    float icon_size = 0;
    float font_size = 48;
  };

  int sort_order = 50;
  engine::Color backdrop{0, 0, 0, 0.5f};
  engine::Color text_colour = engine::Color::Hex(0x5b3a29);
  Picture board;
  Picture title;
  float title_font_size = 60;
  Rays rays;
  Number number;
  Box reward_label;
  float reward_label_font_size = 44;
  Reward diamonds, coins;
  float reward_font_size = 52;
  Button double_reward, close_reward;
  SpinClipData spin;
};

// Reads and checks the file; throws ContentError naming the file and field at fault.
// `pictureExists` tells whether a picture name has a file (null: pictures are not checked).
LevelUpLayout LoadLevelUpLayout(const std::filesystem::path& file,
                                const std::function<bool(const std::string&)>& pictureExists = nullptr);
