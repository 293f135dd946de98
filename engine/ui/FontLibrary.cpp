/*
 * Keeps one language's font file in memory and opens SDL_ttf faces over those bytes as sizes are
 * requested. SetLanguage resolves the code to a file, swaps the bytes and takes a new font id; Get
 * then finds or opens a face in a small cache. Open faces read from data_ directly, so they are
 * closed before it changes. The shared library and the pinned ones work alike but hold separate
 * bytes and faces.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {

// One counter serves all libraries, which keeps ids distinct between them. The first id is 1, so 0
// means nothing was loaded.
std::uint32_t NextFontId() {
  static std::uint32_t next = 0;
  return ++next;
}

// The library sits behind a pointer so that references handed out by ForLanguage stay valid when
// the vector grows.
struct Pinned {
  std::string code;
  std::unique_ptr<FontLibrary> library;  // null: the language has no font
};

// Never destroyed, like the interface's library: faces close in CloseAllFaces at shutdown.
std::vector<Pinned>& PinnedLibraries() {
  static auto* pinned = new std::vector<Pinned>();
  return *pinned;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
  // Never destroyed: faces must close before TTF_Quit, which CloseAllFaces() does at shutdown.
  static FontLibrary* instance = new FontLibrary();
  return *instance;
}

FontLibrary& FontLibrary::ForLanguage(std::string_view code) {
  for (const Pinned& p : PinnedLibraries())
    if (p.code == code) return p.library ? *p.library : Instance();
  std::unique_ptr<FontLibrary> library(new FontLibrary());
  // A failure is stored as null, so later calls fall back without another search. An unknown code
  // does not fail here as long as the English font loads.
  if (!library->SetLanguage(code)) library.reset();
  PinnedLibraries().push_back({std::string(code), std::move(library)});
  const Pinned& added = PinnedLibraries().back();
  return added.library ? *added.library : Instance();
}

void FontLibrary::CloseAllFaces() {
  Instance().CloseFaces();
  for (const Pinned& p : PinnedLibraries())
    if (p.library) p.library->CloseFaces();
}

bool FontLibrary::SetLanguage(std::string_view code) {
  if (code == language_ && !data_.empty()) return true;  // nothing to reload, nothing to re-render
  const LanguageFonts* language = FindLanguageFonts(code);
  if (!language) {
    Log::Warning("fonts: unknown language code '" + std::string(code) + "', using the English font");
    language = FindLanguageFonts("en");
  }
  const FontLookup lookup = LookUpFont(*language);
  // Returning here leaves the previous language, bytes and open faces in use.
  if (!lookup.found) {
    error_ = lookup.error;
    Log::Error(error_);
    return false;
  }
  language_ = std::string(code);
  script_ = std::string(language->script);
  if (lookup.face.file == face_.file && lookup.face.index == face_.index && !data_.empty()) {
    face_ = lookup.face;
    // Same file, another script: reopen so that shaping follows the new language.
    CloseFaces();
    // The bytes are the same, but text rendered under the old script must not be reused, hence a
    // new id. Going from "en" to "fr" takes this path, as both name the same file.
    font_id_ = NextFontId();
    error_.clear();
    return true;
  }
  std::vector<unsigned char> bytes;
  // Opening at the end makes tellg give the file size.
  std::ifstream in(lookup.face.file, std::ios::binary | std::ios::ate);
  if (in) {
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0) {
      bytes.resize(static_cast<std::size_t>(size));
      if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
    }
  }
  if (bytes.empty()) {
    error_ = "cannot read the font file " + lookup.face.file + " for language '" + std::string(code) + "'";
    Log::Error(error_);
    return false;
  }
  // Must precede the assignment to data_, whose old memory the open faces still read.
  CloseFaces();
  data_ = std::move(bytes);
  face_ = lookup.face;
  font_id_ = NextFontId();
  error_.clear();
  Log::Info("fonts: " + std::string(code) + " uses " + face_.family + " (" + face_.file + ")");
  return true;
}

bool FontLibrary::EnsureLoaded() {
  if (!data_.empty()) return true;
  return error_.empty() && SetLanguage("en");  // a failed lookup is reported once, not every frame
}

TTF_Font* FontLibrary::Get(int pixelSize, int outline) {
  if (!EnsureLoaded()) return nullptr;
  if (pixelSize < 1) pixelSize = 1;
  if (outline < 0) outline = 0;
  // Counts requests, not time; the lowest lastUse marks the face to evict.
  ++clock_;
  for (Open& o : open_) {
    if (o.size == pixelSize && o.outline == outline) {
      o.lastUse = clock_;
      return o.font;
    }
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error_ = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    Log::Error(error_);
    return nullptr;
  }
  // SDL does not copy the bytes, so data_ must outlive the face. The 1 passed below makes SDL_ttf
  // close rw, even when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, face_.index) : nullptr;
  if (!font) {
    Log::Error("cannot open the font " + face_.file + " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontScriptName(font, script_.c_str());  // -1 only without HarfBuzz: shaping then stays basic
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontKerning(font, 1);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (face_.embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);

  // The 25th distinct pair closes the face unused for longest, so a pointer from Get may die on a
  // later Get and should not be kept.
  if (open_.size() >= kMaxOpenFaces) {
    auto oldest = open_.begin();
    for (auto it = open_.begin(); it != open_.end(); ++it)
      if (it->lastUse < oldest->lastUse) oldest = it;
    TTF_CloseFont(oldest->font);
    *oldest = {pixelSize, outline, font, clock_};
  } else {
    open_.push_back({pixelSize, outline, font, clock_});
  }
  return font;
}

void FontLibrary::CloseFaces() {
  // After TTF_Quit the faces can no longer be closed; the pointers are only dropped.
  if (TTF_WasInit())
    for (Open& o : open_) TTF_CloseFont(o.font);
  open_.clear();
}

}  // namespace engine::ui
