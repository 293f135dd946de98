#pragma once
// What the game reads from an SVG file's root element before rasterising it: its size in
// reference pixels (width/height, or the viewBox when they are missing) and an optional pivot
// (data-pivot="x y", 0..1 from the lower-left corner).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct SvgInfo {
  Vec2 size;                   // reference pixels
  Vec2 pivot{0.5f, 0.5f};
};

// nullopt with a reason in `error` when there is no usable <svg> root or size.
std::optional<SvgInfo> ReadSvgInfo(std::string_view text, std::string& error);

}  // namespace engine
