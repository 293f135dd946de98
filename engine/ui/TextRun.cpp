#include "engine/ui/TextRun.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {
constexpr float kNominalLine = 1.15f;  // em
}  // namespace

std::uint32_t PackRgba(Color c) {
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

int TextRun::Measure(void* font, std::string_view text) {
  if (text.empty()) return 0;
  scratch_.assign(text);
  int w = 0, h = 0;
  TTF_SizeUTF8(static_cast<TTF_Font*>(font), scratch_.c_str(), &w, &h);
  return w;
}

const TextImage* TextRun::Resolve(SDL_Renderer* renderer, float scale, const TextRequest& r) {
  if (!renderer || r.text.empty() || scale <= 0) return nullptr;
  FontLibrary& fonts = r.fontLanguage.empty() ? FontLibrary::Instance() : FontLibrary::ForLanguage(r.fontLanguage);
  if (!fonts.EnsureLoaded()) return nullptr;
  TextCache& cache = TextCache::Instance();

  // The fill is baked opaque: the text's alpha is applied when drawing, so fades cost nothing.
  const Key key{fonts.fontId(), r.revision, scale, r.fontSize, r.outlineWidth, r.wrapWidth, r.minFontSize, r.box,
                PackRgba(r.color.WithAlpha(1)), PackRgba(r.outlineColor), r.align, r.bestFit};
  if (laid_out_ && key == key_) {
    if (const TextImage* image = cache.Redeem(ticket_)) return image;
  } else {
    const auto px = [scale](float v) { return std::max(1, static_cast<int>(std::lround(v * scale))); };
    const int outline = r.outlineWidth > 0 ? px(r.outlineWidth) : 0;
    const int wrap = r.wrapWidth > 0 ? std::max(1, static_cast<int>(r.wrapWidth * scale)) : 0;
    const auto wrapAt = [&](int size) -> WrapResult {
      TTF_Font* font = fonts.Get(size);
      if (!font) return {};
      const WrapResult w = WrapText(r.text, wrap, [this, font](std::string_view s) { return Measure(font, s); }, lines_);
      return w;
    };
    int size = px(r.fontSize);
    if (r.bestFit && r.box.x > 0 && r.box.y > 0) {
      const float boxW = r.box.x * scale, boxH = r.box.y * scale;
      size = BestFitSize(size, std::min(size, px(r.minFontSize)), [&](int s) {
        const WrapResult w = wrapAt(s);
        TTF_Font* font = fonts.Get(s);
        // Faces with a generous line box (room for stacked marks: Manrope, Quicksand) are fitted
        // by a nominal line, so that their labels are not smaller than the same box's in Comfortaa
        // (1.12 em); the extra is leading, and may reach past the box.
        const int line = std::min(font ? TTF_FontLineSkip(font) : s, static_cast<int>(std::ceil(s * kNominalLine)));
        const int height = w.lines * line + 2 * outline;
        return height <= boxH && w.widest + 2 * outline <= boxW;
      });
    }
    wrapAt(size);
    pixel_size_ = size;
    asked_size_ = px(r.fontSize);
    style_ = {size, outline, key.fill, key.outline, r.align};
    key_ = key;
    laid_out_ = true;
  }
  const TextImage* image = cache.Get(renderer, fonts, style_, lines_);
  ticket_ = cache.ticketOfLast();
  return image;
}

}  // namespace engine::ui
