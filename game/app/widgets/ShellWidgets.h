#pragma once
// Small builders for the shell's interface pieces, placed by centre and size in reference pixels
// (y down) within the canvas.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ShellWidgets {

// An empty interface object centred at `centre` (reference pixels of its parent's rectangle,
// measured from its top-left corner).
engine::ui::RectTransform& Box(engine::Transform& parent, std::string_view name, engine::Vec2 centre, engine::Vec2 size);
// The same filling its parent.
engine::ui::RectTransform& Fill(engine::Transform& parent, std::string_view name);
// A picture; `slice` > 0 nine-slices it with that border (reference pixels) on every side.
engine::ui::Image& Picture(engine::ui::RectTransform& box, std::string_view sprite, float slice = 0);
engine::ui::Text& Label(engine::ui::RectTransform& box, float fontSize, engine::Color colour);

inline constexpr engine::Color kOutline = engine::Color::Hex(0x5b3a29);
inline constexpr engine::Color kCream = engine::Color::Hex(0xfff5df);

}  // namespace ShellWidgets
