/*
 * Packs rectangles by keeping only the skyline: segments ordered left to right that together span
 * the page's width. Insert asks FitAt about each segment, takes the best place and rewrites the
 * skyline there. Space below the line is never offered again until Reset.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <limits>

namespace engine {

AtlasPacker::AtlasPacker(int width, int height) : width_(width), height_(height) { Reset(); }

void AtlasPacker::Reset() {
  skyline_.clear();
  skyline_.push_back({0, 0, width_});
}

void AtlasPacker::Grow(int width, int height) {
  if (width > width_) {
    // The added strip is empty, so it starts at y 0 whatever the height beside it.
    skyline_.push_back({width_, 0, width - width_});
    width_ = width;
  }
  height_ = std::max(height_, height);
}

// A block may span several segments and must clear the deepest. With {0,10,4} and {4,6,8}, a block
// 6 wide gets y 10 at the first and 6 at the second.
int AtlasPacker::FitAt(std::size_t i, int w, int h) const {
  const int x = skyline_[i].x;
  if (x + w > width_) return -1;
  int y = 0, remaining = w;
  for (std::size_t j = i; remaining > 0; ++j) {
    if (j >= skyline_.size()) return -1;
    y = std::max(y, skyline_[j].y);
    if (y + h > height_) return -1;
    remaining -= skyline_[j].w;
  }
  return y;
}

std::optional<PackRect> AtlasPacker::Insert(int w, int h) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
  int best_bottom = std::numeric_limits<int>::max(), best_x = 0, best_y = 0;
  std::size_t best = skyline_.size();
  for (std::size_t i = 0; i < skyline_.size(); ++i) {
    const int y = FitAt(i, w, h);
    if (y < 0) continue;
    // On equal bottoms the leftmost place wins.
    if (y + h < best_bottom || (y + h == best_bottom && skyline_[i].x < best_x)) {
      best_bottom = y + h;
      best_x = skyline_[i].x;
      best_y = y;
      best = i;
    }
  }
  if (best == skyline_.size()) return std::nullopt;

  // The new block becomes a segment; the segments it covers shrink or go.
  skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best), Segment{best_x, best_y + h, w});
  const int right = best_x + w;
  for (std::size_t j = best + 1; j < skyline_.size();) {
    Segment& s = skyline_[j];
    if (s.x >= right) break;
    // On an empty page 100 wide, a 30 by 20 block cuts 30 from {0,0,100}, leaving {0,20,30} and
    // {30,0,70}.
    const int cut = std::min(right - s.x, s.w);
    s.x += cut;
    s.w -= cut;
    if (s.w <= 0) {
      skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(j));
    } else {
      break;
    }
  }
  // Joins neighbours of equal height; `j` stays put after a join, so a run of three becomes one.
  for (std::size_t j = 0; j + 1 < skyline_.size();) {
    if (skyline_[j].y == skyline_[j + 1].y) {
      skyline_[j].w += skyline_[j + 1].w;
      skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    } else {
      ++j;
    }
  }
  return PackRect{best_x, best_y, w, h};
}

float AtlasPacker::Fill() const {
  long long area = 0;
  for (const Segment& s : skyline_) area += static_cast<long long>(s.w) * s.y;
  return static_cast<float>(area) / (static_cast<float>(width_) * static_cast<float>(height_));
}

}  // namespace engine
