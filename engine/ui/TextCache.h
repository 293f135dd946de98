#pragma once
// Rendered texts as textures, keyed by (font, pixel size, outline, colours, alignment, text),
// so a text is rasterised once and again only when one of those changes. The colours are baked
// in (the outline is drawn under the fill in one texture, so fading a text never shows its
// outline through the letters); alpha and tints come from the vertex colour when drawing.
// Least recently used entries go when the entry or texel budget is exceeded; entry storage and
// text buffers are reused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::ui {

class FontLibrary;

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };

struct TextStyle {
  int pixelSize = 0;
  int outline = 0;          // pixels
  std::uint32_t fill = 0;     // 0xRRGGBBAA
  std::uint32_t outlineColor = 0;
  HorizontalAlign align = HorizontalAlign::Center;
  bool operator==(const TextStyle&) const = default;
};

struct TextImage {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  int outline = 0;            // pixels of outline around the fill's box
};

class TextCache {
 public:
  static TextCache& Instance();

  // `lines` is the final text with '\n' between lines. Renders on a miss; null when the text is
  // empty or cannot be rendered (no renderer, no font).
  const TextImage* Get(SDL_Renderer* renderer, FontLibrary& fonts, const TextStyle& style, std::string_view lines);

  // A lookup made earlier stays usable while its entry lives: callers keep (slot, serial).
  struct Ticket {
    std::size_t slot = 0;
    std::uint64_t serial = 0;
  };
  Ticket ticketOfLast() const { return last_; }
  const TextImage* Redeem(Ticket t);

  // Destroys every texture: call before the renderer goes, or when it changes.
  void Clear();
  // An entry evicted while the frame is being built may still be queued for drawing, so its
  // texture is kept until this call at the start of the next frame's drawing (ui::Draw makes it).
  void DestroyRetired();
  void SetLimits(std::size_t entries, std::size_t texels);

  struct Stats {
    std::uint64_t hits = 0, renders = 0, evictions = 0;
    std::size_t entries = 0, texels = 0;
  };
  Stats stats() const;

  ~TextCache();

 private:
  TextCache() = default;
  struct TextureFree {
    void operator()(SDL_Texture* t) const;
  };
  struct Entry {
    std::uint64_t hash = 0, serial = 0, lastUse = 0;
    std::uint32_t fontId = 0;
    TextStyle style;
    std::string text;
    std::unique_ptr<SDL_Texture, TextureFree> texture;
    TextImage image;
    bool used = false;
  };
  bool Render(SDL_Renderer* renderer, FontLibrary& fonts, Entry& e);
  std::size_t Slot();
  void Evict(Entry& e);
  std::vector<std::unique_ptr<SDL_Texture, TextureFree>> retired_;

  std::vector<Entry> entries_;
  SDL_Renderer* renderer_ = nullptr;
  std::size_t max_entries_ = 256, max_texels_ = 16u << 20;  // 64 MB of RGBA at most
  std::size_t texels_ = 0;
  std::uint64_t clock_ = 0, next_serial_ = 1;
  Ticket last_;
  Stats stats_;
};

}  // namespace engine::ui
