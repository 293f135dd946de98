#pragma once
// One text as a widget draws it frame after frame: picks the real pixel size (best fit when
// asked), breaks the lines, and keeps its cache ticket, so an unchanged text costs a comparison
// per frame and a changed one a single render.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/TextCache.h"

struct SDL_Renderer;

namespace engine::ui {

struct TextRequest {
  std::string_view text;
  std::uint64_t revision = 0;  // changes with the text
  float fontSize = 48;         // reference pixels
  float outlineWidth = 0;      // reference pixels
  Color color = Color::White();
  Color outlineColor = Color::Black();
  HorizontalAlign align = HorizontalAlign::Center;
  float wrapWidth = 0;  // reference pixels; 0: no wrapping
  bool bestFit = false;
  float minFontSize = 16;
  Vec2 box;  // the space best fit must fit in, reference pixels
  std::string_view fontLanguage;  // empty: the interface's font
};

class TextRun {
 public:
  // The texture for this frame at `scale` window pixels per reference pixel; null when there
  // is nothing to draw.
  const TextImage* Resolve(SDL_Renderer* renderer, float scale, const TextRequest& request);
  int pixelSize() const { return pixel_size_; }
  // The pixel size the font size asks for at the last scale; pixelSize() is smaller after best fit.
  int askedPixelSize() const { return asked_size_; }
  const std::string& lines() const { return lines_; }

 private:
  struct Key {
    std::uint32_t fontId = 0;
    std::uint64_t revision = 0;
    float scale = 0, fontSize = 0, outlineWidth = 0, wrapWidth = 0, minFontSize = 0;
    Vec2 box;
    std::uint32_t fill = 0, outline = 0;
    HorizontalAlign align = HorizontalAlign::Center;
    bool bestFit = false;
    bool operator==(const Key&) const = default;
  };
  int Measure(void* font, std::string_view text);

  Key key_;
  bool laid_out_ = false;
  TextStyle style_;
  TextCache::Ticket ticket_;
  std::string lines_;
  std::string scratch_;
  int pixel_size_ = 0;
  int asked_size_ = 0;
};

// 0xRRGGBBAA of a colour.
std::uint32_t PackRgba(Color c);

}  // namespace engine::ui
