#pragma once
// The interface's font for the current language, opened at the real pixel sizes texts ask for.
// The font file is read once into memory; each (pixel size, outline) pair is its own open face
// (SDL_ttf flushes its glyph cache when either changes), the least recently used closed beyond
// a small number. Faces are shaped by HarfBuzz with the language's script, left to right.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontLookup.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

class FontLibrary {
 public:
  // The interface's library: the current language's font.
  static FontLibrary& Instance();
  // A library of its own for one language, for a text that keeps its script whatever the
  // interface language (each language's name in the language list). Loaded on first use; when
  // that language has no font, the interface's library (the failure is logged once).
  static FontLibrary& ForLanguage(std::string_view code);
  // Closes the faces of every library (before TTF_Quit).
  static void CloseAllFaces();

  // Finds and loads the font of a language code. An unknown code gets the Latin font with a
  // warning. False when no installed font covers the language or its file cannot be read:
  // lastError() names the language and the fontconfig queries, and the game should stop.
  bool SetLanguage(std::string_view code);
  const std::string& language() const { return language_; }
  const std::string& lastError() const { return error_; }
  const FontFace& face() const { return face_; }
  bool ready() const { return !data_.empty(); }
  // Loads English when no language was set yet; false when there is no font.
  bool EnsureLoaded();
  // Changes whenever another font is loaded, so cached renderings of the old one are not reused;
  // never the same in two libraries.
  std::uint32_t fontId() const { return font_id_; }

  // The face at `pixelSize` (em size in real pixels) with a stroke of `outline` pixels, loading
  // English first when no language was set. Null when there is no font.
  TTF_Font* Get(int pixelSize, int outline = 0);

  // Closes every face (before TTF_Quit); the font stays chosen and reopens on demand.
  void CloseFaces();
  static constexpr std::size_t kMaxOpenFaces = 24;

 private:
  FontLibrary() = default;
  struct Open {
    int size = 0, outline = 0;
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::string language_;
  std::string script_;
  std::string error_;
  FontFace face_;
  std::vector<unsigned char> data_;
  std::vector<Open> open_;
  std::uint32_t font_id_ = 0;
  std::uint64_t clock_ = 0;
};

}  // namespace engine::ui
