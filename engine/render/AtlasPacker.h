#pragma once
// Places rectangles on one atlas page without overlap: a skyline packer that puts each rectangle
// where its bottom edge stays lowest (coordinates here are texels, y down from the page's top).
#include <optional>
#include <vector>

namespace engine {

struct PackRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class AtlasPacker {
 public:
  AtlasPacker(int width, int height);
  // Reserves a w x h block; nullopt when the page has no room for it.
  std::optional<PackRect> Insert(int w, int h);
  void Reset();
  // Makes the page larger (never smaller); blocks already placed stay where they are.
  void Grow(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Share of the page under the skyline (used or wasted below it), 0..1.
  float Fill() const;

 private:
  struct Segment {
    int x, y, w;  // from x to x + w the page is taken down to y
  };
  // The lowest y at which a w-wide block can start on segment `i`, or -1 if it does not fit.
  int FitAt(std::size_t i, int w, int h) const;
  int width_, height_;
  std::vector<Segment> skyline_;
};

}  // namespace engine
