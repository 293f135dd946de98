#pragma once
// The authored look of the settings panel and the language dialog (assets/content/settings.json)
// and the two social page addresses. A panel's box is in reference pixels of the canvas (y down);
// what lies inside a panel is placed from the panel's own top-left corner.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Math.h"

struct SettingsLayout {
  struct Box {
    engine::Vec2 centre;
    engine::Vec2 size;
  };
  struct Picture {
    std::string picture;
    Box box;
    float slice = 0;
  };
  struct Titled {
    Picture picture;
    float font_size = 56;
  };
  // The parts every dialog shares: the frame, the title ribbon and the close button.
  struct Panel {
    std::string frame;
    Box box;
    float slice = 0;
    Titled title;
    Picture close;
  };
  struct Row {
    std::string plate;
    float slice = 0;
    engine::Vec2 size;
    float first_centre_y = 0, step_y = 0;
    float icon_x = 0, icon_size = 0, label_left = 0, label_right = 0, font_size = 44;
  };
  struct Switch {
    std::string on, off, knob;
    float centre_x = 0;
    engine::Vec2 track_size, knob_size;
  };
  struct IconButton {
    Picture plate;
    std::string icon;
    float icon_size = 0, font_size = 44;
  };
  struct Settings {
    Panel panel;
    Row row;
    Switch toggle;
    std::string icon_sound, icon_music, icon_battery, icon_notification, icon_language, icon_notation, icon_export,
        icon_import;
    float flag_centre_x = 0;
    engine::Vec2 flag_size;
    IconButton rate;
    Box follow;
    float follow_font_size = 36;
    std::string social_plate, twitter_icon, social_icon;
    float social_slice = 0, social_icon_size = 0;
    engine::Vec2 twitter_centre, social_centre, social_size;
    Box version;
    float version_font_size = 30;
  };
  struct LanguageButton {
    std::string plate;
    float slice = 0;
    engine::Vec2 size;
    engine::Color selected_tint = engine::Color::White();
    Box flag;
    float label_left = 0, label_right = 0, font_size = 40;
    Picture check;
  };
  struct Language {
    Panel panel;
    Box list;
    int columns = 2;
    float spacing = 20, padding = 24;
    LanguageButton button;
  };
  // A dialog asking for one of two answers: its text over a wide button for each.
  struct Choice {
    Panel panel;
    Box body;
    float body_font_size = 44;
    Picture accept, decline;
    float accept_font_size = 44, decline_font_size = 40;
  };
  // A stand-in for the HUD's settings button while the scene has none.
  struct HudButton {
    std::string name, picture;
    Box box;
  };

  int sort_order = 500;
  engine::Color backdrop{0, 0, 0, 0.5f};
  engine::Color text_colour = engine::Color::Hex(0x5b3a29);
  std::string twitter_fanpage, social_fanpage;
  HudButton hud_button;
  Settings settings;
  Language language;
  Choice choice;
};

// Reads and checks the file; throws ContentError naming the file and field at fault.
// `pictureExists` tells whether a picture name has a file (null: pictures are not checked).
SettingsLayout LoadSettingsLayout(const std::filesystem::path& file,
                                  const std::function<bool(const std::string&)>& pictureExists = nullptr);
