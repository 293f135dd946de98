/*
 * Turns a styled text into an SDL texture once and hands the same image back until its entry is
 * evicted. Get searches for a matching entry; on a miss it takes a place from Slot, fills it
 * through Render and then trims the cache to its texel budget. Later calls can skip the search by
 * passing Redeem the ticket of the last Get. Evict only moves a texture to retired_, so quads
 * already queued with it stay drawable until DestroyRetired or Clear empties that list.
 */
#include "engine/ui/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/FontLibrary.h"

namespace engine::ui {
namespace {

// Xors in one byte at a time and multiplies after each. The result only rejects mismatches
// quickly: Get still compares the font, style and text, so a collision cannot return the wrong
// image.
std::uint64_t Hash(std::uint32_t fontId, const TextStyle& s, std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (i * 8)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  mix(fontId);
  // Two 32-bit values share one word: size 48 with outline 3 becomes 0x0000003000000003. The
  // outline is cast to 32 bits first so that a negative one could not spill into the size.
  mix(static_cast<std::uint64_t>(s.pixelSize) << 32 | static_cast<std::uint32_t>(s.outline));
  mix(static_cast<std::uint64_t>(s.fill) << 32 | s.outlineColor);
  mix(static_cast<std::uint64_t>(s.align));
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Each cast keeps the low byte after the shift: 0x4A2C1FFF gives r 0x4A, g 0x2C, b 0x1F, a 0xFF.
SDL_Color ToSdl(std::uint32_t rgba) {
  return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
          static_cast<Uint8>(rgba)};
}

int TtfAlign(HorizontalAlign a) {
  switch (a) {
    case HorizontalAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case HorizontalAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case HorizontalAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface RenderLines(TTF_Font* font, const std::string& text, SDL_Color color, HorizontalAlign align) {
  // The alignment is state of the font, which other texts share, so it is set before each render.
  TTF_SetFontWrappedAlign(font, TtfAlign(align));
  if (text.find('\n') == std::string::npos) return Surface(TTF_RenderUTF8_Blended(font, text.c_str(), color));
  // A wrap length of 0 breaks at newlines only; the lines were already chosen by the caller.
  return Surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, 0));
}

}  // namespace

void TextCache::TextureFree::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

TextCache& TextCache::Instance() {
  // Never destroyed: its textures belong to the renderer and go with Clear() before it does.
  static TextCache* instance = new TextCache();
  return *instance;
}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  // Evict moves the textures to retired_, and clearing that list destroys them at once.
  // next_serial_ is not reset, so tickets from before cannot match entries made later.
  for (Entry& e : entries_) Evict(e);
  entries_.clear();
  retired_.clear();
  texels_ = 0;
  renderer_ = nullptr;
}

void TextCache::SetLimits(std::size_t entries, std::size_t texels) {
  // At least one entry, because Slot must have something to evict once it may not grow.
  max_entries_ = entries < 1 ? 1 : entries;
  max_texels_ = texels;
}

void TextCache::DestroyRetired() { retired_.clear(); }

TextCache::Stats TextCache::stats() const {
  Stats s = stats_;
  s.texels = texels_;
  s.entries = 0;
  for (const Entry& e : entries_) s.entries += e.used ? 1 : 0;
  return s;
}

void TextCache::Evict(Entry& e) {
  if (!e.used) return;
  // Must come before the image is reset, since the size to give back is read from it.
  texels_ -= static_cast<std::size_t>(e.image.width) * static_cast<std::size_t>(e.image.height);
  if (e.texture) retired_.push_back(std::move(e.texture));
  e.image = {};
  e.used = false;
  e.serial = 0;
}

// Returns the index of an unused entry: a free one first, then a new one while the limit allows,
// else the least recently used after evicting it.
std::size_t TextCache::Slot() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].used) return i;
  if (entries_.size() < max_entries_) {
    entries_.emplace_back();
    return entries_.size() - 1;
  }
  std::size_t oldest = 0;
  for (std::size_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].lastUse < entries_[oldest].lastUse) oldest = i;
  Evict(entries_[oldest]);
  ++stats_.evictions;
  return oldest;
}

const TextImage* TextCache::Redeem(Ticket t) {
  if (t.slot >= entries_.size()) return nullptr;
  Entry& e = entries_[t.slot];
  // A reused slot carries a newer serial, so a stale ticket fails here. Serials start at 1, so a
  // default ticket with serial 0 fails too.
  if (!e.used || e.serial != t.serial) return nullptr;
  // Counts as a use; otherwise texts drawn through tickets would look old and be evicted first.
  e.lastUse = ++clock_;
  ++stats_.hits;
  return &e.image;
}

// The result points into entries_, so it must be read before another Get, which may grow the
// vector and move its entries.
const TextImage* TextCache::Get(SDL_Renderer* renderer, FontLibrary& fonts, const TextStyle& style,
                                std::string_view lines) {
  // Reset first, so that after a failure ticketOfLast() gives a ticket Redeem refuses.
  last_ = {};
  if (!renderer || lines.empty() || style.pixelSize <= 0) return nullptr;
  if (renderer != renderer_) {
    Clear();  // textures of another renderer cannot be drawn by this one
    renderer_ = renderer;
  }
  const std::uint32_t fontId = fonts.fontId();
  const std::uint64_t hash = Hash(fontId, style, lines);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.used && e.hash == hash && e.fontId == fontId && e.style == style && e.text == lines) {
      e.lastUse = ++clock_;
      ++stats_.hits;
      last_ = {i, e.serial};
      return &e.image;
    }
  }
  const std::size_t slot = Slot();
  Entry& e = entries_[slot];
  e.hash = hash;
  e.fontId = fontId;
  e.style = style;
  e.text.assign(lines);  // keeps the buffer of the entry it replaced
  // The entry is still marked unused here, so a failed render leaves it free for the next Slot
  // call.
  if (!Render(renderer, fonts, e)) return nullptr;
  e.used = true;
  e.serial = next_serial_++;
  e.lastUse = ++clock_;
  texels_ += static_cast<std::size_t>(e.image.width) * static_cast<std::size_t>(e.image.height);
  ++stats_.renders;
  // Over the texel budget: drop the least recently used others.
  while (texels_ > max_texels_) {
    // Here slot stands for "none found yet". The new entry is never a candidate, so with a budget
    // of 100 texels a 120-texel image evicts all the others and still stays.
    std::size_t oldest = slot;
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (i != slot && entries_[i].used && (oldest == slot || entries_[i].lastUse < entries_[oldest].lastUse)) oldest = i;
    if (oldest == slot) break;
    Evict(entries_[oldest]);
    ++stats_.evictions;
  }
  last_ = {slot, e.serial};
  return &e.image;
}

bool TextCache::Render(SDL_Renderer* renderer, FontLibrary& fonts, Entry& e) {
  TTF_Font* fill = fonts.Get(e.style.pixelSize, 0);
  if (!fill) return false;
  Surface surface = RenderLines(fill, e.text, ToSdl(e.style.fill), e.style.align);
  if (!surface) {
    Log::Warning(std::string("text: cannot render \"") + e.text + "\": " + TTF_GetError());
    return false;
  }
  int outline = 0;
  if (e.style.outline > 0) {
    if (TTF_Font* stroke = fonts.Get(e.style.pixelSize, e.style.outline)) {
      Surface under = RenderLines(stroke, e.text, ToSdl(e.style.outlineColor), e.style.align);
      if (under) {
        // The stroked lines are the fill's lines grown by the outline on every side.
        SDL_Rect at{e.style.outline, e.style.outline, surface->w, surface->h};
        // Blending lets the stroke show through wherever the fill is transparent.
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(surface.get(), nullptr, under.get(), &at);
        // From here surface is the larger, outlined picture, so the image size below includes the
        // outline.
        surface = std::move(under);
        outline = e.style.outline;
      }
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface.get());
  RenderContext::NoteTextureMade(texture);
  if (!texture) {
    Log::Warning(std::string("text: cannot make a texture: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  e.texture.reset(texture);
  // The image borrows the pointer; e.texture owns it.
  e.image = {texture, surface->w, surface->h, outline};
  return true;
}

}  // namespace engine::ui
