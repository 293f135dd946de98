#pragma once
// What the last drawn frame showed, so that a frame showing nothing new is not drawn again: the
// same quads in the same order, the same view and clear colour, on the same renderer and drawable
// size, with no texture made or written since.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameLists.h"

namespace engine {

struct FrameLook {
  bool hasView = false;
  OrthoView view;
  Color clear;
  Vec2 pixels;
  std::uint32_t generation = 0;
  std::uint64_t textureWrites = 0;
  bool operator==(const FrameLook& o) const {
    return hasView == o.hasView && (!hasView || (view.center == o.view.center && view.halfHeight == o.view.halfHeight &&
                                                 view.viewport == o.view.viewport)) &&
           clear == o.clear && pixels == o.pixels && generation == o.generation && textureWrites == o.textureWrites;
  }
};

class FrameMemory {
 public:
  // True when `lists` seen as `look` would draw exactly the kept frame.
  bool Shows(const detail::FrameLists& lists, const FrameLook& look) const;
  // Keeps a copy; the copies reuse their storage, so steady frames allocate nothing.
  void Keep(const detail::FrameLists& lists, const FrameLook& look);
  void Forget() { kept_ = false; }

 private:
  bool kept_ = false;
  FrameLook look_;
  std::vector<detail::QuadEntry> world_;
  std::vector<detail::ScreenEntry> screen_;
};

}  // namespace engine
