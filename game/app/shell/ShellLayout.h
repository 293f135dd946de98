#pragma once
// The authored look of the application shell (assets/content/shell.json): where the loading
// screen, the message widgets and the talk bubbles sit and which pictures they use.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct ShellLayout {
  struct Box {
    engine::Vec2 centre;  // reference pixels, y down
    engine::Vec2 size;
  };
  struct Loading {
    std::string background, icon, title, bar_frame, bar_fill;
    engine::Color veil{1, 1, 1, 0};
    Box icon_box, bar;
    engine::Vec2 title_centre, information_centre, version_centre;
    float title_font_size = 100, information_font_size = 40, version_font_size = 32, bar_inset = 8;
    int sort_order = 1000;
  };
  struct Plate {
    std::string picture;
    Box box;
    float slice = 0, font_size = 40, icon_size = 0;
  };
  struct Panel {
    std::string frame, accept, close, star_empty, star_full;
    Box box, accept_button, close_button;
    engine::Vec2 stars_centre;
    float slice = 0, font_size = 44, button_font_size = 44, star_size = 0;
  };
  struct Talk {
    std::string bubble;
    engine::Vec2 offset, size;  // world units; size is the smallest bubble
    float padding = 0.5f;       // world units added to a line's width
    float font_size = 30, icon_size = 0.6f;
    std::vector<std::string> icons, touch_icons;
  };

  Loading loading;
  int messages_sort_order = 900;
  Plate toast, notice;
  Panel force, rate;
  Talk talk;
};

// Reads and checks the file; throws ContentError naming the file and field at fault.
// `pictureExists` tells whether a picture name has a file (null: pictures are not checked).
ShellLayout LoadShellLayout(const std::filesystem::path& file,
                            const std::function<bool(const std::string&)>& pictureExists = nullptr);

// The layout of this run (the defaults until SetShellLayout).
const ShellLayout& GetShellLayout();
void SetShellLayout(ShellLayout layout);
