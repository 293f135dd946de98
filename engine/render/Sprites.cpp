/*
 * Turns picture names into sprites whose texture can be dropped and made again at any time. A
 * lookup first syncs with the current renderer, then refills a known entry or loads a new one in
 * three steps: Read takes the file in, Rasterise makes pixels, Finish creates the entry and packs
 * it. Entries keep their SVG text or pixels, so MakeResident can restore a lost texture without
 * the file. Everything is shared through one State object that has no lock; only the rasterising
 * step runs on worker threads, each worker on its own Incoming.
 */
#include "engine/render/Sprites.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

#include <SDL_image.h>

#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SvgInfo.h"

namespace engine {
namespace {

// The literal is in two parts because the hex escape would otherwise take the f of the word as
// another digit. ValidName refuses the control character, so no picture file can load under this
// key.
constexpr std::string_view kFallbackName = "\x01" "fallback";
constexpr int kCheckerTexels = 32;
constexpr float kCheckerReferencePixels = 64;

struct Entry {
  Sprite sprite;  // handed out by address
  std::string name;
  enum class Kind { Svg, Pixels } kind = Kind::Svg;
  std::string svg;     // the file's text, kept so that re-rasterising needs no disk
  SurfacePtr pixels;   // generated pictures and the fallback checker
  std::string failure; // why the file could not be used; empty when it loaded
  float raster_scale = 1;  // texels per world size, relative to the picture's own size
  // Stops MakeResident from rasterising, failing and logging again on every call. It is cleared
  // when the renderer changes, when all pages are released, or when FromSurface replaces the
  // picture.
  bool upload_failed = false;
};

struct State {
  // The transparent comparator lets find take a string_view without building a string. The
  // unique_ptr keeps each Entry at one address, which by_sprite, the atlas and the pointers given
  // to callers all rely on.
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> by_name;
  std::unordered_map<const Sprite*, Entry*> by_sprite;
  std::unique_ptr<SpriteAtlas> atlas = std::make_unique<SpriteAtlas>(2048);
  // Clear builds the next atlas from these two values, so a page size that was set survives it.
  int page_size = 2048, first_page_size = 0;
  SDL_Renderer* renderer = nullptr;
  std::uint32_t generation = 0;
  // False until the first sync, so that a generation that happens to equal the initial 0 is not
  // taken for one already seen.
  bool synced = false;
  float scale = 0;  // canvas scale of the pictures on the pages; 0 while there are none
  std::size_t rasterisations = 0, rasterised_texels = 0, cache_hits = 0;
  double rasterise_seconds = 0;
};

State& S() {
  static State state;
  return state;
}

// Picks up a new or vanished renderer. Textures of a renderer that is gone were freed with it.
void SyncRenderer() {
  State& s = S();
  if (s.synced && s.generation == RenderContext::Generation()) return;
  if (s.synced) s.atlas->ReleaseAll(SpriteAtlas::Release::Drop);
  for (auto& [name, e] : s.by_name) e->upload_failed = false;
  s.synced = true;
  s.generation = RenderContext::Generation();
  s.renderer = RenderContext::Sdl();
  s.scale = 0;
}

// The scale is read from the canvas only while there are no pages and then held, so pictures
// packed later match the texel density of those already there. A changed canvas takes effect once
// the pages are released, for example by RebuildIfScaleChanged.
float PictureScale() {
  State& s = S();
  if (s.atlas->pageCount() == 0 || s.scale <= 0) s.scale = RenderContext::CanvasScale();
  return s.scale;
}

SurfacePtr Checker() {
  SurfacePtr c(SDL_CreateRGBSurfaceWithFormat(0, kCheckerTexels, kCheckerTexels, 32, SDL_PIXELFORMAT_RGBA32));
  if (!c) return nullptr;
  for (int y = 0; y < c->h; ++y)
    for (int x = 0; x < c->w; ++x) {
      auto* p = static_cast<Uint8*>(c->pixels) + y * c->pitch + x * 4;
      // Squares are 8 texels wide, four to a side: x 0 to 7 in the first row is magenta, x 8 to 15
      // dark.
      const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = magenta ? 255 : 20;
      p[1] = magenta ? 0 : 20;
      p[2] = magenta ? 255 : 20;
      p[3] = 255;
    }
  return c;
}

// No picture is rasterised larger than this a side, whatever the texture limit: a full-screen
// background on a 4K-tall phone still fits.
constexpr int kLargestPicture = 4096;

// What one rasterisation cost, added to the service's counters on the main thread.
struct RasterCost {
  double seconds = 0;
  std::size_t texels = 0;
  bool cached = false;  // read from the picture cache, not rasterised
};

void Count(const RasterCost& cost) {
  if (cost.cached) {
    ++S().cache_hits;
    return;
  }
  S().rasterise_seconds += cost.seconds;
  S().rasterised_texels += cost.texels;
  ++S().rasterisations;
}

// Pure (no shared state): safe on worker threads.
SurfacePtr RasteriseSvg(const std::string& svg, Vec2 referenceSize, float scale, int maxSide, std::string& error,
                        RasterCost& cost) {
  maxSide = std::min(maxSide, kLargestPicture);
  float w = std::max(1.0f, std::round(referenceSize.x * scale));
  float h = std::max(1.0f, std::round(referenceSize.y * scale));
  // Both sides shrink by the same factor, which keeps the proportions. A 1080 x 1920 picture at
  // scale 3 asks for 3240 x 5760; with a limit of 4096 it becomes 2304 x 4096. The lower bound of
  // 1 keeps a very thin picture from losing a side entirely.
  if (const float big = std::max(w, h); big > static_cast<float>(maxSide)) {
    // Too big for one texture on this device: a softer picture beats none.
    w = std::max(1.0f, std::floor(w * static_cast<float>(maxSide) / big));
    h = std::max(1.0f, std::floor(h * static_cast<float>(maxSide) / big));
  }
  // The lookup uses the final size, after rounding and limiting, so the same text at another scale
  // is a different request.
  if (SurfacePtr kept = PictureCache::Load(svg, static_cast<int>(w), static_cast<int>(h))) {
    cost.cached = true;
    return kept;
  }
  // The stream reads straight from the string's memory without copying it, so `svg` must stay
  // unchanged until the stream is closed. The SVG loader leaves the stream open, hence the
  // explicit close below.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  const auto started = std::chrono::steady_clock::now();
  SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, static_cast<int>(w), static_cast<int>(h)));
  SDL_RWclose(rw);
  cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Set before the result is checked, so a failed attempt still counts as a rasterisation in
  // Finish.
  cost.texels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (surface && surface->w > 0 && surface->h > 0) PictureCache::Store(svg, *surface);  // best effort
  if (!surface) {
    error = std::string("the SVG could not be rasterised (") + IMG_GetError() + ")";
    return nullptr;
  }
  if (surface->w <= 0 || surface->h <= 0) {
    error = "the SVG rasterised to an empty picture";
    return nullptr;
  }
  return surface;
}

// Puts an entry's picture on an atlas page at the current scale; needs a renderer.
bool MakeResident(Entry& e) {
  // An entry with a texture returns at once, which makes this cheap enough to call on every
  // lookup. Without a renderer it fails quietly and leaves upload_failed alone, so a later call
  // can succeed.
  State& s = S();
  if (e.sprite.texture) return true;
  if (!s.renderer || e.upload_failed) return false;
  std::string error;
  // Declared out here because `picture` points into it until Pack has run.
  SurfacePtr raster;
  const SDL_Surface* picture = e.pixels.get();
  if (e.kind == Entry::Kind::Svg) {
    RasterCost cost;
    // The size is stored in world units, so multiplying by kPixelsPerUnit brings back the
    // reference pixels; raster_scale then changes only the number of texels, not the size in the
    // world.
    raster = RasteriseSvg(e.svg, e.sprite.size * (RenderContext::kPixelsPerUnit * e.raster_scale), PictureScale(),
                          s.atlas->MaxPictureSide(s.renderer), error, cost);
    Count(cost);
    picture = raster.get();
  }
  if (!picture || !s.atlas->Pack(s.renderer, *picture, e.sprite, error)) {
    e.upload_failed = true;
    Log::Error("picture \"" + e.name + "\" cannot be put on the atlas: " + error);
    return false;
  }
  return true;
}

bool ValidName(std::string_view name) {
  // A name becomes part of a file path, so a leading slash is refused, and so is a double dot
  // anywhere, even within a word such as "a..b".
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.')) return false;
  return true;
}

bool ReadFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return static_cast<bool>(in) || in.eof();
}

// The name must not be in the map yet: emplace would drop the new entry and leave by_sprite
// pointing at freed memory. Each caller looks the name up, or filters duplicates, before it gets
// here.
Entry& Insert(std::string_view name) {
  State& s = S();
  auto entry = std::make_unique<Entry>();
  entry->name = std::string(name);
  Entry& e = *entry;
  s.by_sprite[&e.sprite] = &e;
  s.by_name.emplace(entry->name, std::move(entry));
  return e;
}

void MakeChecker(Entry& e) {
  e.kind = Entry::Kind::Pixels;
  e.pixels = Checker();
  e.sprite.size = Vec2{kCheckerReferencePixels, kCheckerReferencePixels} / RenderContext::kPixelsPerUnit;
  e.sprite.pivot = {0.5f, 0.5f};
  e.sprite.pixelWidth = e.sprite.pixelHeight = kCheckerTexels;
}

// A picture on its way in: read and measured on the main thread, rasterised anywhere.
struct Incoming {
  std::string name, key;
  std::optional<Vec2> size;  // reference pixels; its own size when empty
  float rasterScale = 1;
  std::filesystem::path file;
  std::string text, failure;
  std::optional<SvgInfo> info;
  SurfacePtr raster;
  RasterCost cost;
  // Needs `info` even when `size` is given, because the argument of value_or is evaluated either
  // way. Call it only while `failure` is empty.
  Vec2 Drawn() const { return size.value_or(info->size); }
};

Incoming Read(std::string_view name, std::string_view key, std::optional<Vec2> size, float rasterScale) {
  Incoming in{std::string(name), std::string(key), size, rasterScale, {}, {}, {}, {}, {}, {}};
  // A name is a picture under svg/ ("board/cell-tile"); a path ending in .svg names any picture
  // under the asset roots (the parts of skeletal figures).
  const bool is_path = name.size() > 4 && name.substr(name.size() - 4) == ".svg";
  const std::string relative = is_path ? std::string(name) : "svg/" + std::string(name) + ".svg";
  in.file = AssetPath::Resolve(relative);
  std::string error;
  if (!ValidName(name)) {
    in.failure = std::string("\"").append(name).append("\" is not a valid picture name");
  } else if (!ReadFile(in.file, in.text)) {
    in.failure = "cannot read " + in.file.string();
  } else if (!(in.info = ReadSvgInfo(in.text, error))) {
    in.failure = in.file.string() + ": " + error;
  }
  return in;
}

// Touches nothing but `in`, so several threads may run it at once on different pictures. A picture
// that failed in Read passes through with its first error kept.
void Rasterise(Incoming& in, float scale, int maxSide) {
  if (!in.failure.empty()) return;
  std::string error;
  in.raster = RasteriseSvg(in.text, in.Drawn() * in.rasterScale, scale, maxSide, error, in.cost);
  if (!in.raster) in.failure = in.file.string() + ": " + error;
}

// Makes the entry and puts the picture on the atlas; a failure leaves the checker in its place.
Entry& Finish(Incoming& in) {
  // Both are unset when reading failed and nothing was rasterised, so such a picture does not
  // enter the statistics.
  if (in.cost.texels > 0 || in.cost.cached) Count(in.cost);
  Entry& e = Insert(in.key);
  if (!in.failure.empty()) {
    e.failure = std::move(in.failure);
    Log::Error("picture \"" + in.name + "\" is missing or broken: " + e.failure);
    MakeChecker(e);
    MakeResident(e);
    return e;
  }
  e.kind = Entry::Kind::Svg;
  e.raster_scale = in.rasterScale;
  e.sprite.size = in.Drawn() / RenderContext::kPixelsPerUnit;
  e.sprite.pivot = in.info->pivot;
  e.svg = std::move(in.text);
  e.sprite.pixelWidth = in.raster->w;
  e.sprite.pixelHeight = in.raster->h;
  // Packs the raster already made; going through MakeResident would rasterise it a second time.
  // Without a renderer the entry keeps just its text, and MakeResident does the work once there is
  // one.
  if (S().renderer) {
    std::string pack_error;
    if (!S().atlas->Pack(S().renderer, *in.raster, e.sprite, pack_error)) {
      e.upload_failed = true;
      Log::Error("picture \"" + e.name + "\" cannot be put on the atlas: " + pack_error);
    }
  }
  return e;
}

// Loads a named SVG into a new entry under `key`: at its own size, or at `size` (reference
// pixels), with `rasterScale` times the texels.
Entry& Load(std::string_view name, std::string_view key, std::optional<Vec2> size = std::nullopt, float rasterScale = 1) {
  Incoming in = Read(name, key, size, rasterScale);
  Rasterise(in, PictureScale(), S().atlas->MaxPictureSide(S().renderer));
  return Finish(in);
}

Entry& Lookup(std::string_view name) {
  // Has to come before the search: MakeResident trusts an existing texture and uses the renderer
  // stored in State.
  SyncRenderer();
  State& s = S();
  if (auto it = s.by_name.find(name); it != s.by_name.end()) {
    MakeResident(*it->second);
    return *it->second;
  }
  return Load(name, name);
}

}  // namespace

const Sprite* Sprites::Get(std::string_view name) { return &Lookup(name).sprite; }

const Sprite* Sprites::GetSized(std::string_view name, Vec2 referenceSize) {
  // Rounding decides which requests share a sprite: 49.6 x 30.2 gets the key "name@50x30" and is
  // also loaded at 50 x 30. ValidName refuses the @ sign, so such a key cannot clash with a
  // picture file's name.
  const long w = std::lround(referenceSize.x), h = std::lround(referenceSize.y);
  if (w <= 0 || h <= 0) return Get(name);
  std::string key(name);
  key.append("@").append(std::to_string(w)).append("x").append(std::to_string(h));
  SyncRenderer();
  State& s = S();
  if (auto it = s.by_name.find(key); it != s.by_name.end()) {
    MakeResident(*it->second);
    return &it->second->sprite;
  }
  return &Load(name, key, Vec2{static_cast<float>(w), static_cast<float>(h)}).sprite;
}

const Sprite* Sprites::GetScaled(std::string_view name, float scale) {
  // A scale of 0.5 gives 500 and the key "name@500/1000"; 1.0004 rounds to 1000 and shares the
  // plain picture.
  const long thousandths = std::lround(scale * 1000);
  if (thousandths <= 0 || thousandths == 1000) return Get(name);
  std::string key(name);
  key.append("@").append(std::to_string(thousandths)).append("/1000");
  SyncRenderer();
  State& s = S();
  if (auto it = s.by_name.find(key); it != s.by_name.end()) {
    MakeResident(*it->second);
    return &it->second->sprite;
  }
  return &Load(name, key, std::nullopt, static_cast<float>(thousandths) / 1000).sprite;
}

const Sprite* Sprites::Require(std::string_view name, std::string& error) {
  Entry& e = Lookup(name);
  // A failed entry stays in the map with its reason, so asking again reports the same failure
  // without reading the file again.
  if (e.failure.empty()) return &e.sprite;
  error = "picture \"" + std::string(name) + "\": " + e.failure;
  return nullptr;
}

bool Sprites::Preload(std::span<const std::string> names, std::string& error) {
  SyncRenderer();
  State& s = S();
  // Pictures not loaded yet are read here, rasterised side by side on worker threads (the slow
  // part, and independent per picture), then packed here in the order asked.
  std::vector<Incoming> incoming;
  for (const std::string& name : names) {
    if (s.by_name.count(name)) continue;
    bool twice = false;
    // A repeated name must be dropped here, since Finish would otherwise insert the same key
    // twice.
    for (const Incoming& in : incoming) twice = twice || in.key == name;
    if (!twice) incoming.push_back(Read(name, name, std::nullopt, 1));
  }
  // Both values are fetched before any thread starts, because PictureScale may write to State.
  const float scale = PictureScale();
  const int maxSide = s.atlas->MaxPictureSide(s.renderer);
  // hardware_concurrency may return 0, which the clamp turns into 1. Three pictures on a
  // twelve-core machine use three workers: two threads and the calling one, which is why the pool
  // loop starts at 1.
  const std::size_t workers = std::min<std::size_t>(incoming.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // fetch_add hands each index to exactly one worker, and whoever finishes early takes the next
    // picture. The vector must not change size until the joins are done.
    for (std::size_t i; (i = next.fetch_add(1)) < incoming.size();) Rasterise(incoming[i], scale, maxSide);
  };
  std::vector<std::thread> pool;
  for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (Incoming& in : incoming) Finish(in);

  bool ok = true;
  for (const std::string& name : names) {
    std::string one;
    // Goes through all names asked for, not just the new ones, so earlier failures are reported
    // too and released pictures get their texture back. Messages are appended to `error`, one per
    // line.
    if (!Require(name, one)) {
      error += (ok ? "" : "\n") + one;
      ok = false;
    }
  }
  return ok;
}

const Sprite* Sprites::FromSurface(std::string_view name, const SDL_Surface* surface, Vec2 referenceSize) {
  SyncRenderer();
  State& s = S();
  auto it = s.by_name.find(name);
  Entry& e = it != s.by_name.end() ? *it->second : Insert(name);
  if (e.sprite.texture) {
    // Takes the sprite off its old page; otherwise releasing that page later would clear the
    // texture of the new picture.
    s.atlas->Forget(e.sprite);
    e.sprite.texture = nullptr;
  }
  e.svg.clear();
  e.failure.clear();
  e.upload_failed = false;
  SurfacePtr copy;
  // The conversion returns a new surface even if the format already matches, so the entry owns its
  // pixels and can upload them again later.
  if (surface) copy.reset(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0));
  if (!copy || copy->w <= 0 || copy->h <= 0) {
    e.failure = surface ? std::string("cannot copy the generated picture: ") + SDL_GetError() : "no pixels given";
    Log::Error("picture \"" + std::string(name) + "\": " + e.failure);
    MakeChecker(e);
  } else {
    e.kind = Entry::Kind::Pixels;
    const Vec2 ref = referenceSize.x > 0 && referenceSize.y > 0
                         ? referenceSize
                         : Vec2{static_cast<float>(copy->w), static_cast<float>(copy->h)};
    e.sprite.size = ref / RenderContext::kPixelsPerUnit;
    e.sprite.pixelWidth = copy->w;
    e.sprite.pixelHeight = copy->h;
    e.pixels = std::move(copy);
  }
  MakeResident(e);
  return &e.sprite;
}

const Sprite* Sprites::Find(std::string_view name) {
  // Neither syncs nor uploads, so the sprite returned may have no texture until Prepare is called.
  auto it = S().by_name.find(name);
  return it == S().by_name.end() ? nullptr : &it->second->sprite;
}

const Sprite* Sprites::Fallback() {
  SyncRenderer();
  State& s = S();
  if (auto it = s.by_name.find(kFallbackName); it != s.by_name.end()) {
    MakeResident(*it->second);
    return &it->second->sprite;
  }
  Entry& e = Insert(kFallbackName);
  MakeChecker(e);
  MakeResident(e);
  return &e.sprite;
}

bool Sprites::Prepare(const Sprite& sprite) {
  if (sprite.texture) return true;
  State& s = S();
  // The way back from a sprite to its source. A sprite that did not come from this service has no
  // entry and cannot be refilled.
  auto it = s.by_sprite.find(&sprite);
  if (it == s.by_sprite.end()) return false;
  SyncRenderer();
  return MakeResident(*it->second);
}

void Sprites::MarkTextureUsed(SDL_Texture* texture) { S().atlas->MarkUsed(texture); }

std::size_t Sprites::ReleaseUnused() {
  const std::size_t n = S().atlas->ReleaseUnused();
  if (S().atlas->pageCount() == 0) S().scale = 0;
  return n;
}

namespace {
void ReleaseAllPages(SpriteAtlas::Release how) {
  State& s = S();
  // If the renderer changed since the last sync, the textures went with the old one, so they are
  // dropped whatever the caller asked for.
  const bool renderer_alive = s.synced && s.generation == RenderContext::Generation();
  s.atlas->ReleaseAll(renderer_alive ? how : SpriteAtlas::Release::Drop);
  for (auto& [name, e] : s.by_name) e->upload_failed = false;
  s.scale = 0;
}
}  // namespace

void Sprites::ReleaseTextures() { ReleaseAllPages(SpriteAtlas::Release::DestroyNow); }

void Sprites::DestroyRetired() { S().atlas->DestroyRetired(); }

bool Sprites::RebuildIfScaleChanged(float tolerance) {
  const float built = S().scale;
  if (built <= 0 || S().atlas->pageCount() == 0) return false;
  // The limits are symmetric as a ratio: a tolerance of 0.25 accepts 0.8 to 1.25. Pictures built
  // at scale 2 stay at a canvas scale of 2.4 (1.2) and are released at 3 (1.5). Rasterising
  // happens later, as each sprite is next prepared.
  const float ratio = RenderContext::CanvasScale() / built;
  if (ratio <= 1 + tolerance && ratio >= 1 / (1 + tolerance)) return false;
  ReleaseAllPages(SpriteAtlas::Release::Retire);  // this frame's queued quads may still use them
  return true;
}

void Sprites::Clear() {
  // The atlas holds pointers to the sprites inside the entries, so its pages go before the entries
  // are destroyed.
  ReleaseTextures();
  State& s = S();
  s.by_sprite.clear();
  s.by_name.clear();
  s.atlas = std::make_unique<SpriteAtlas>(s.page_size, s.first_page_size);
  s.rasterisations = s.rasterised_texels = s.cache_hits = 0;
  s.rasterise_seconds = 0;
}

Sprites::Stats Sprites::stats() {
  Stats st;
  for (const auto& [name, e] : S().by_name) {
    ++st.sprites;
    // Counts sprites that have a texture right now; released ones and failed uploads are only in
    // the total.
    if (e->sprite.texture) ++st.resident;
  }
  st.pages = S().atlas->pageCount();
  st.scale = S().scale;
  st.rasterisations = S().rasterisations;
  st.rasterisedTexels = S().rasterised_texels;
  st.rasteriseSeconds = S().rasterise_seconds;
  st.cacheHits = S().cache_hits;
  return st;
}

void Sprites::SetPageSize(int texels, int firstTexels) {
  // Stored before Clear, which builds the new atlas from these values.
  S().page_size = std::max(64, texels);
  S().first_page_size = firstTexels;
  Clear();
}

}  // namespace engine
