#pragma once
// The storage behind DrawList, for the renderer and the tests of ordering: one frame's world and
// screen quads, kept between frames so that steady frames allocate nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Texture;

namespace engine::detail {

struct QuadEntry {
  SDL_Texture* texture = nullptr;
  Vec2 corners[4];  // lower-left, lower-right, upper-right, upper-left (world) or screen pixels
  Vec2 uvs[4];
  Color color = Color::White();
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool operator==(const QuadEntry&) const = default;
};

// A screen entry is a quad or a clip change.
struct ScreenEntry {
  enum class Kind : std::uint8_t { Quad, Clip, Unclip } kind = Kind::Quad;
  QuadEntry quad;
  Rect clip;  // pixels, x, y top-left
  // What it draws: a quad's clip and a clip's quad play no part.
  bool operator==(const ScreenEntry& o) const {
    if (kind != o.kind) return false;
    if (kind == Kind::Quad) return quad == o.quad;
    return kind == Kind::Unclip || clip == o.clip;
  }
};

struct FrameLists {
  std::vector<QuadEntry> world;
  std::vector<ScreenEntry> screen;
  struct Key {
    std::uint64_t rank;
    std::uint32_t index;
  };
  std::vector<Key> keys;
  std::vector<std::uint32_t> sorted;
};

FrameLists& Frame();
// Indices into Frame().world in drawing order: sorting layer, then order, then insertion.
const std::vector<std::uint32_t>& SortWorld();

}  // namespace engine::detail
