/*
 * Turns the quads collected for a frame into SDL_RenderGeometry calls. Collect fills the shared
 * frame lists and copies the view and clear colour; Draw has PixelQuads flatten those lists into
 * quads_, asks the static layer for its plan, then draws held and other quads in separate passes
 * of DrawQuads. Both passes reuse one vertex and one index buffer, filled a run at a time. The
 * lists are kept until BeginFrame, so the same frame can be drawn again for a capture.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <SDL_image.h>

#include "engine/render/DrawList.h"
#include "engine/render/FrameLists.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SdlPtr.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace {

// Clamps to 0..1 and rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255 without
// overflowing.
Uint8 Byte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

// Vertex colours multiply the texels, so for premultiplied textures the alpha has to be in the
// colour channels too: red at half alpha becomes (128, 0, 0, 128) instead of (255, 0, 0, 128).
SDL_Color ToSdl(Color c, bool premultiplied) {
  if (premultiplied) return {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(c.a)};
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Positions on a 1/256 pixel grid: below what any rasteriser resolves, and it keeps a quad that
// should be 48 pixels wide from coming out 47.99999 (which the software renderer truncates to 47).
float Snap(float v) { return std::nearbyint(v * 256.0f) * (1.0f / 256.0f); }

// Asks the texture itself, so a page that fell back to ordinary blending gets straight colours. No
// texture, or a failed query, counts as not premultiplied.
bool IsPremultiplied(SDL_Texture* texture) {
  if (!texture) return false;
  SDL_BlendMode mode;
  return SDL_GetTextureBlendMode(texture, &mode) == 0 && mode == PremultipliedBlendMode();
}

}  // namespace

Renderer& Renderer::Instance() {
  static Renderer renderer;
  return renderer;
}

// The lists are emptied first: their quads may name retired textures, which have to live for as
// long as CaptureFrame can draw those lists again.
void Renderer::BeginFrame() {
  DrawList::Clear();
  Sprites::DestroyRetired();
}

// The index pattern is the same for every quad, so the buffer is only ever extended. A first
// request for 10 quads makes 256; a later one for 257 makes 256 * 2 + 256 = 768.
void Renderer::EnsureIndices(std::size_t quads) {
  const std::size_t have = indices_.size() / 6;
  if (have >= quads) return;
  // Grows in steps so that a slowly rising count does not reallocate every frame.
  const std::size_t want = std::max(quads, have * 2 + 256);
  indices_.reserve(want * 6);
  // Triangles (lower-left, lower-right, upper-left) and (lower-right, upper-right, upper-left):
  // the software renderer recognises this order as an upright rectangle and blits it, several
  // times faster than filling two triangles.
  for (std::size_t q = have; q < want; ++q) {
    // Quad 2 starts at vertex 8 and gets the indices 8, 9, 11, 9, 10, 11.
    const int v = static_cast<int>(q * 4);
    for (int i : {0, 1, 3, 1, 2, 3}) indices_.push_back(v + i);
  }
}

// Runs even for frames that are then not drawn, so a capture sees the current state. View and
// background are copied out of the camera, which leaves a later Draw independent of it.
void Renderer::Collect(const Camera* camera) {
  if (!camera) camera = Camera::main();
  SpriteRenderer::SubmitAll();
  ParticleSystem::SubmitAll();
  has_view_ = camera != nullptr;
  if (camera) {
    view_ = camera->View();
    frame_clear_ = camera->backgroundColor;
  } else {
    frame_clear_ = clear_;
  }
  has_frame_ = RenderContext::Sdl() != nullptr;
}

// Everything besides the quads that decides the picture. The two counters catch the case where
// equal texture pointers stand for new textures or new contents.
FrameLook Renderer::Look() const {
  return {has_view_, view_, frame_clear_, RenderContext::PixelSize(), RenderContext::Generation(), RenderContext::TextureWrites()};
}

// Look is taken after Draw, so texture writes counted while drawing belong to the remembered frame
// and do not make the next one look changed.
void Renderer::DrawFrame() {
  Draw();
  if (!RenderContext::Sdl()) return;
  ++frames_drawn_;
  memory_.Keep(detail::Frame(), Look());
}

void Renderer::Render(const Camera* camera) {
  Collect(camera);
  DrawFrame();
}

bool Renderer::Render(const Camera* camera, When when) {
  Collect(camera);
  if (when == When::Never) return false;
  if (when == When::IfChanged && RenderContext::Sdl() && memory_.Shows(detail::Frame(), Look())) {
    return false;  // the stats stay those of the frame on screen
  }
  // Without a renderer this still updates the stats, but the result is false because there is
  // nothing to present.
  DrawFrame();
  return RenderContext::Sdl() != nullptr;
}

// The texture size stays 0 unless the software renderer is in use, and AddQuad reads 0 as "never
// split".
void Renderer::BeginRun(SDL_Texture* texture, bool software) {
  run_vertices_ = 0;
  run_texture_w_ = run_texture_h_ = 0;
  if (software && texture) SDL_QueryTexture(texture, nullptr, nullptr, &run_texture_w_, &run_texture_h_);
}

// Appends quad_ to the current run, cut into pieces where the software renderer needs it: 3 pieces
// per side make 9 quads, or 36 vertices.
void Renderer::AddQuad() {
  const int pieces = run_texture_w_ > 0 ? SoftwarePiecesPerSide(quad_, run_texture_w_, run_texture_h_) : 1;
  const std::size_t count = static_cast<std::size_t>(pieces) * static_cast<std::size_t>(pieces) * 4;
  // Grows only when a run is longer than any before, so steady frames allocate nothing.
  if (vertices_.size() < run_vertices_ + count) vertices_.resize(std::max(run_vertices_ + count, vertices_.size() * 2));
  // Taken only after the resize, which may move the buffer.
  SDL_Vertex* out = vertices_.data() + run_vertices_;
  if (pieces == 1) std::copy(quad_, quad_ + 4, out);
  else SplitQuad(quad_, pieces, out);
  run_vertices_ += count;
}

// Counts pieces rather than original quads: each has 4 vertices and 6 indices. An empty run
// neither marks its texture as used nor counts as a draw call.
void Renderer::DrawRun(SDL_Renderer* r, SDL_Texture* texture) {
  const std::size_t quads = run_vertices_ / 4;
  if (quads == 0) return;
  EnsureIndices(quads);
  Sprites::MarkTextureUsed(texture);
  SDL_RenderGeometry(r, texture, vertices_.data(), static_cast<int>(quads * 4), indices_.data(), static_cast<int>(quads * 6));
  ++stats_.drawCalls;
}

void Renderer::PixelQuads() {
  detail::FrameLists& f = detail::Frame();
  if (quads_.capacity() == 0) quads_.reserve(4096 + 1024);
  quads_.clear();
  // Texture facts change only between runs of quads: asked once a run.
  SDL_Texture* known = nullptr;
  // These starting values are already right for a null texture, for which texture_facts returns at
  // once.
  bool pre = false;
  std::uint64_t serial = 0;
  const auto texture_facts = [&](SDL_Texture* texture) {
    if (texture == known) return;
    known = texture;
    pre = IsPremultiplied(texture);
    serial = RenderContext::TextureSerial(texture);
  };
  if (has_view_ && !f.world.empty()) {
    const std::vector<std::uint32_t>& order = detail::SortWorld();
    const float ppu = view_.PixelsPerUnit();
    // Pixel y grows downwards while world y grows upwards, hence the opposite signs. With a 1080 x
    // 1920 viewport, 100 pixels per unit and the centre at (0, 0), the origin is (540, 960) and
    // the world point (1, 2) lands on (640, 760).
    const float ox = view_.viewport.x / 2 - view_.center.x * ppu, oy = view_.viewport.y / 2 + view_.center.y * ppu;
    for (const std::uint32_t index : order) {
      const detail::QuadEntry& q = f.world[index];
      texture_facts(q.texture);
      PixelQuad& p = quads_.emplace_back();
      p.texture = q.texture;
      p.textureSerial = serial;
      // Needs the facts of this quad's texture, so texture_facts has to run before it.
      const SDL_Color c = ToSdl(q.color, pre);
      for (int k = 0; k < 4; ++k)
        p.v[k] = {{Snap(ox + q.corners[k].x * ppu), Snap(oy - q.corners[k].y * ppu)}, c, {q.uvs[k].x, q.uvs[k].y}};
    }
  }
  // Screen quads, in the order added, each with the clip in force where it was added.
  bool clipped = false;
  SDL_Rect clip{};
  for (const detail::ScreenEntry& e : f.screen) {
    if (e.kind == detail::ScreenEntry::Kind::Clip) {
      clipped = true;
      // Fractions are cut off, so 10.7 becomes 10. Clips do not nest: a new one replaces the one
      // before, and a single Unclip ends clipping.
      clip = {static_cast<int>(e.clip.x), static_cast<int>(e.clip.y), static_cast<int>(e.clip.w), static_cast<int>(e.clip.h)};
      continue;
    }
    if (e.kind == detail::ScreenEntry::Kind::Unclip) {
      clipped = false;
      continue;
    }
    const detail::QuadEntry& q = e.quad;
    texture_facts(q.texture);
    PixelQuad& p = quads_.emplace_back();
    p.texture = q.texture;
    p.textureSerial = serial;
    p.clipped = clipped;
    p.clip = clip;
    const SDL_Color c = ToSdl(q.color, pre);
    for (int k = 0; k < 4; ++k) p.v[k] = {{q.corners[k].x, q.corners[k].y}, c, {q.uvs[k].x, q.uvs[k].y}};
    ++stats_.screenQuads;
  }
}

namespace {
// Quads added after an Unclip still carry the old rectangle, so rectangles are compared only when
// both quads are clipped; otherwise equal unclipped quads would split a run.
bool SameClip(const PixelQuad& a, const PixelQuad& b) {
  return a.clipped == b.clipped &&
         (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h));
}
}  // namespace

// Draws one of the two passes over quads_. The clip is cleared on entry and on exit, so neither
// the other pass nor later drawing inherits it.
void Renderer::DrawQuads(SDL_Renderer* r, bool software, bool held) {
  SDL_RenderSetClipRect(r, nullptr);
  bool clipping = false;
  const std::size_t n = quads_.size();
  std::size_t i = 0;
  while (i < n) {
    if (quads_[i].held != held) {
      ++i;
      continue;
    }
    const PixelQuad& first = quads_[i];
    if (first.clipped) {
      SDL_RenderSetClipRect(r, &first.clip);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(r, nullptr);
      clipping = false;
    }
    // A run: the next quads of this pass on the same texture and clip (the other pass's quads
    // between them are drawn elsewhere and do not end it).
    BeginRun(first.texture, software);
    std::size_t j = i;
    for (; j < n; ++j) {
      const PixelQuad& q = quads_[j];
      if (q.held != held) continue;
      if (q.texture != first.texture || !SameClip(q, first)) break;
      std::copy(q.v, q.v + 4, quad_);
      AddQuad();
    }
    DrawRun(r, first.texture);
    // The quad at i always matches itself, so j has moved on by at least one and the loop ends.
    i = j;
  }
  SDL_RenderSetClipRect(r, nullptr);
}

void Renderer::Draw() {
  SDL_Renderer* r = RenderContext::Sdl();
  detail::FrameLists& f = detail::Frame();
  stats_ = {};
  // Set before the renderer check, so the world count is available without a window too.
  stats_.worldQuads = has_view_ ? f.world.size() : 0;
  if (!r) return;

  SDL_RenderSetClipRect(r, nullptr);
  const SDL_Color bg = ToSdl(frame_clear_, false);
  SDL_RendererInfo info;
  const bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  PixelQuads();

  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  // The background is part of the key because it is painted into the layer. It is packed as red,
  // green, blue, alpha: (255, 246, 229) gives 0xFFF6E5FF.
  const StaticLayer::Look look{w, h, static_cast<std::uint32_t>(bg.r) << 24 | bg.g << 16 | bg.b << 8 | 255u, RenderContext::Generation()};
  SDL_Texture* layer = layer_.enabled() ? layer_.Target(r, look) : nullptr;
  // Has to come after PixelQuads, which fills the list, and before either DrawQuads pass, which
  // picks quads by their held flag.
  const StaticLayer::Use use = layer_.Plan(quads_, look, layer != nullptr);
  if (use == StaticLayer::Use::Redraw) {
    SDL_SetRenderTarget(r, layer);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);
    DrawQuads(r, software, true);
    // Back to the window before the copy below, which would otherwise draw the layer into itself.
    SDL_SetRenderTarget(r, nullptr);
  }
  if (use != StaticLayer::Use::None) {
    // A plain copy (the texture's blend mode is none) replaces the clear.
    SDL_RenderCopy(r, layer, nullptr, nullptr);
    stats_.layerQuads = layer_.heldCount();
  } else {
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);
  }
  // The quads that are not held always go on top of the layer or the cleared background.
  DrawQuads(r, software, false);
}

// A device reset costs the layer its texture, a targets reset only the pixels. Either way the
// remembered frame is dropped, or an unchanged scene would be skipped.
void Renderer::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_DEVICE_RESET) layer_.Release();
  if (event.type == SDL_RENDER_TARGETS_RESET) layer_.Forget();
  if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) memory_.Forget();
}

void Renderer::Present() {
  SDL_Renderer* r = RenderContext::Sdl();
  if (!r) return;
  SDL_RenderPresent(r);
  // Zero doubles as "not presented yet", so later presents leave the first time alone.
  if (first_present_ns_ == 0)
    first_present_ns_ = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Renderer::PresentOpening(Color color) {
  SDL_Renderer* r = RenderContext::Sdl();
  if (!r) return;
  const SDL_Color bg = ToSdl(color, false);  // as Draw clears, so the first drawn frame matches
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r);
  // The window now shows a plain colour, so a frame equal to the last drawn one must not be
  // skipped.
  memory_.Forget();
  Present();
}

// Calls Draw rather than DrawFrame: the frame count and the frame memory stay untouched, though
// the stats are computed anew. It also works for a frame that was collected but not drawn.
SurfacePtr Renderer::CaptureFrame(std::string& error) {
  SDL_Renderer* r = RenderContext::Sdl();
  if (!r) {
    error = "no window is open";
    return nullptr;
  }
  if (!has_frame_) {
    error = "no frame has been rendered yet";
    return nullptr;
  }
  // After a present the back buffer's content is undefined, so the kept lists are drawn again.
  Draw();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  // The surface's own pitch is passed because its rows may be padded beyond w * 3 bytes.
  if (!shot || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return nullptr;
  }
  return shot;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& png, std::string& error) {
  std::string why;
  SurfacePtr shot = CaptureFrame(why);
  if (!shot) {
    error = "cannot take a screenshot: " + why;
    return false;
  }
  return SavePng(*shot, png, error);
}

bool SavePng(const SDL_Surface& surface, const std::filesystem::path& png, std::string& error) {
  std::error_code ec;
  // A bare file name has no parent to create. The error code is not examined here: if the folder
  // is missing, writing the file fails and reports it.
  if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
  if (IMG_SavePNG(const_cast<SDL_Surface*>(&surface), png.string().c_str()) != 0) {
    error = "cannot write " + png.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
