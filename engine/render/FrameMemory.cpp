/*
 * Compares a queued frame with a copy of the last kept one.
 */
#include "engine/render/FrameMemory.h"

namespace engine {

bool FrameMemory::Shows(const detail::FrameLists& lists, const FrameLook& look) const {
  // Quads are compared in insertion order, so the same quads queued differently count as a new
  // frame.
  return kept_ && look == look_ && lists.world == world_ && lists.screen == screen_;
}

void FrameMemory::Keep(const detail::FrameLists& lists, const FrameLook& look) {
  // assign() copies into the capacity already there.
  world_.assign(lists.world.begin(), lists.world.end());
  screen_.assign(lists.screen.begin(), lists.screen.end());
  look_ = look;
  kept_ = true;
}

}  // namespace engine
