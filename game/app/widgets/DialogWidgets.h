#pragma once
// The interface kit: boxes, pictures, labels and tap areas of every panel and dialog, placed by
// centre and size in reference pixels (y down) from the top-left corner of their parent's
// rectangle, and a dialog's frame.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/widgets/SettingsLayout.h"

namespace DialogWidgets {

engine::ui::RectTransform& Box(engine::Transform& parent, std::string_view name, engine::Vec2 centre,
                               engine::Vec2 size);
engine::ui::RectTransform& Box(engine::Transform& parent, std::string_view name, const SettingsLayout::Box& box);
engine::ui::RectTransform& Fill(engine::Transform& parent, std::string_view name);
// A picture; `slice` > 0 nine-slices it with that border (reference pixels) on every side.
engine::ui::Image& Picture(engine::ui::RectTransform& box, std::string_view sprite, float slice = 0);
// A label at its own size, wrapping as its text asks (the shell's messages, the loading screen).
engine::ui::Text& PlainLabel(engine::ui::RectTransform& box, float fontSize, engine::Color colour);
// A one-line label that shrinks to fit its box (long German, Russian and Vietnamese labels).
engine::ui::Text& Label(engine::ui::RectTransform& box, float fontSize, engine::Color colour,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
// Makes the box a button published as button:NAME.
engine::ui::Button& Tappable(engine::ui::RectTransform& box, std::string_view name, std::function<void()> onClick);

// A dialog's shared parts: a dimmed backdrop over the whole canvas (it takes every tap outside
// the panel; a tap on it, or Escape, closes the dialog as its close button does: DialogBackdrop.h),
// the frame, the title ribbon with its text, and the close button.
struct Frame {
  engine::ui::RectTransform* root = nullptr;   // the backdrop: shown and hidden as the dialog
  engine::ui::RectTransform* panel = nullptr;  // the frame: children are placed in it
  engine::ui::Text* title = nullptr;
  engine::ui::Button* close = nullptr;
};
// `titleName` names the title's text object, `closeName` the close button.
Frame BuildFrame(engine::Transform& parent, std::string_view name, const SettingsLayout& layout,
                 const SettingsLayout::Panel& panel, std::string_view titleName, std::string_view closeName);

inline constexpr engine::Color kOutline = engine::Color::Hex(0x5b3a29);
inline constexpr engine::Color kCream = engine::Color::Hex(0xfff5df);

}  // namespace DialogWidgets
