#pragma once
// Where everything goes on the art review sheet: plain data, worked out without a window. The
// sheet is 1080 reference pixels wide and as tall as its sections need; positions are reference
// pixels from its top-left corner, y down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct GalleryPicture {
  std::string name;   // sprite name under svg/ ("board/cell-tile")
  engine::Vec2 size;  // its SVG size in reference pixels
};

struct GalleryInput {
  std::vector<GalleryPicture> pictures;      // every picture under svg/, accessories included
  std::vector<std::string> hats, glasses;    // accessory pictures by id
};

struct GalleryItem {
  enum class Kind { Heading, Label, Picture, Figure } kind = Kind::Label;
  std::string name;        // Heading/Label: the text; Picture: the sprite; Figure: the skin
  std::string animation;   // Figure
  // Figure: seconds into the animation; negative: the moment the head swings furthest from its
  // rest pose (the hardest test of what a cat wears).
  float time = 0;
  std::string hat, glasses;  // Figure: accessory pictures worn, empty for none
  engine::Vec2 at;           // Picture: centre; Figure: origin (ground between the feet); texts: centre
  float scale = 1;           // Picture: of its reference size; Figure: reference pixels per figure pixel
  float rotation = 0;        // Picture: degrees counter-clockwise
  int order = 0;             // drawing order among pictures that overlap on purpose
  // Picture: 0xRRGGBB of a plate drawn behind it (light effects are lost on the paper); 0: none.
  std::uint32_t backdrop = 0;
};

struct GalleryLayout {
  static constexpr float kWidth = 1080;
  static constexpr float kLabelSize = 18, kHeadingSize = 36;  // font sizes, reference pixels
  std::vector<GalleryItem> items;
  float height = 0;  // reference pixels
};

// Every skin in an idle pose and mid-run, the skins at board size on cell tiles, every idle with
// and without accessories, each hat and each pair of glasses on six skins from low to high
// levels, the boxes closed and open, the level badges, then every other picture by folder, each
// with its name.
GalleryLayout LayOutGallery(const GalleryInput& input);
