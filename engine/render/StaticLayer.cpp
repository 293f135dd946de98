#include "engine/render/StaticLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// How far from its place in the previous frame a quad is looked for: quads come and go in
// front of it (a runner leaves the track, a dialog closes) and the rest keeps its order.
constexpr std::size_t kLookAhead = 256;
constexpr std::size_t kLookBack = 64;

int Floor(float v) { return std::isfinite(v) ? static_cast<int>(std::floor(std::clamp(v, -1e7f, 1e7f))) : 0; }
int Ceil(float v) { return std::isfinite(v) ? static_cast<int>(std::ceil(std::clamp(v, -1e7f, 1e7f))) : 0; }

// Every pixel the quad may touch, with a pixel to spare for the rasterisers' rounding.
SDL_Rect Box(const PixelQuad& q) {
  float x0 = q.v[0].position.x, x1 = x0, y0 = q.v[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : q.v) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  const bool finite = std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
  if (!finite) return {-10'000'000, -10'000'000, 20'000'000, 20'000'000};  // anywhere
  SDL_Rect box{Floor(x0) - 1, Floor(y0) - 1, 0, 0};
  box.w = Ceil(x1) + 1 - box.x;
  box.h = Ceil(y1) + 1 - box.y;
  if (q.clipped) {
    const int l = std::max(box.x, q.clip.x), t = std::max(box.y, q.clip.y);
    const int r = std::min(box.x + box.w, q.clip.x + q.clip.w), b = std::min(box.y + box.h, q.clip.y + q.clip.h);
    box = {l, t, std::max(0, r - l), std::max(0, b - t)};
  }
  return box;
}

bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

bool SameQuad(const PixelQuad& a, const PixelQuad& b) {
  if (a.texture != b.texture || a.textureSerial != b.textureSerial || a.clipped != b.clipped) return false;
  if (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.w != b.clip.w || a.clip.h != b.clip.h)) return false;
  // Bit for bit: a vertex that differs in any way may draw differently.
  return std::memcmp(a.v, b.v, sizeof a.v) == 0;
}

double StaticLayer::ScreenArea() const { return static_cast<double>(look_.width) * static_cast<double>(look_.height); }

bool StaticLayer::BelowChanged(const SDL_Rect& box) const {
  for (const SDL_Rect& c : changed_)
    if (Touch(c, box)) return true;
  return false;
}

StaticLayer::Fit StaticLayer::Holds(std::vector<PixelQuad>& frame) {
  changed_.clear();
  std::size_t h = 0;
  double gain = 0;  // pixels of quads that have become steady since, and could be held too
  for (PixelQuad& q : frame) {
    if (h < held_.size() && !q.clipped && SameQuad(q, held_[h]) && !BelowChanged(q.box)) {
      q.held = true;
      ++h;
      continue;
    }
    if (!q.clipped && q.age >= wait_ && !BelowChanged(q.box)) gain += static_cast<double>(q.box.w) * static_cast<double>(q.box.h);
    changed_.push_back(q.box);
  }
  // Drawing the texture anew costs about one frame, once; what it saves is saved every frame.
  if (h == held_.size() && gain < ScreenArea() / 16) return Fit::Holds;
  for (PixelQuad& q : frame) q.held = false;
  return h == held_.size() ? Fit::Grows : Fit::Broken;
}

void StaticLayer::Choose(std::vector<PixelQuad>& frame) {
  changed_.clear();
  held_.clear();
  double area = 0;
  for (PixelQuad& q : frame) {
    if (!q.clipped && q.age >= wait_ && !BelowChanged(q.box)) {
      q.held = true;
      held_.push_back(q);
      area += static_cast<double>(q.box.w) * static_cast<double>(q.box.h);
    } else {
      changed_.push_back(q.box);
    }
  }
  // Copying the texture costs about one full-screen quad: hold less than a screen's worth and
  // the frame is cheaper drawn as it is.
  if (area < ScreenArea()) {
    held_.clear();
    for (PixelQuad& q : frame) q.held = false;
  }
}

StaticLayer::Use StaticLayer::Plan(std::vector<PixelQuad>& frame, const Look& look, bool canDraw) {
  ++frame_;
  // Each quad is looked for near where it stood in the previous frame: a quad that changed
  // takes the place of its old self, and quads that come or go shift the rest a little.
  std::size_t at = 0, floor = 0;  // where this quad should be; the first place not matched yet
  for (PixelQuad& q : frame) {
    q.box = Box(q);
    q.held = false;
    q.age = 0;
    std::size_t found = last_.size();
    const std::size_t ahead = std::min(last_.size(), at + kLookAhead);
    for (std::size_t k = std::max(at, floor); k < ahead && found == last_.size(); ++k)
      if (SameQuad(q, last_[k])) found = k;
    for (std::size_t k = std::min(at, last_.size()); k > floor && k + kLookBack > at && found == last_.size(); --k)
      if (SameQuad(q, last_[k - 1])) found = k - 1;
    if (found < last_.size()) {
      q.age = std::min<std::uint32_t>(last_[found].age, 1u << 30) + 1;
      floor = found + 1;
      at = found + 1;
    } else {
      ++at;
    }
  }
  last_.assign(frame.begin(), frame.end());

  if (!enabled_ || !canDraw) {
    held_.clear();
    return Use::None;
  }
  const Fit fit = !held_.empty() && look == look_ ? Holds(frame) : Fit::Broken;
  if (fit == Fit::Holds) return Use::Copy;
  if (!held_.empty() && fit == Fit::Broken) {
    // Something held changed: if soon, hold only what stays the same for longer.
    const std::uint64_t lasted = frame_ - made_at_;
    wait_ = lasted < 4 * static_cast<std::uint64_t>(wait_) ? std::min(wait_ * 2, kLongestWait) : kSteadyFrames;
  }
  look_ = look;
  Choose(frame);
  if (held_.empty()) return Use::None;
  made_at_ = frame_;
  ++redraws_;
  return Use::Redraw;
}

SDL_Texture* StaticLayer::Target(SDL_Renderer* renderer, const Look& look) {
  if (texture_ && texture_look_.generation != look.generation) Drop();  // its renderer may be gone
  if (texture_ && (texture_look_.width != look.width || texture_look_.height != look.height)) Release();
  if (texture_) return texture_.get();
  if (!renderer || look.width <= 0 || look.height <= 0) return nullptr;
  if (target_failed_ && texture_look_.generation == look.generation) return nullptr;
  texture_look_ = look;
  target_failed_ = true;
  if (!SDL_RenderTargetSupported(renderer)) return nullptr;
  // The window's own format, so that blending into the texture takes the same paths as into the
  // window and the copy is a plain one.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
    const Uint32 own = SDL_GetWindowPixelFormat(window);
    if (own != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(own) && SDL_BYTESPERPIXEL(own) == 4) format = own;
  }
  texture_.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, look.width, look.height));
  if (!texture_) {
    Log::Warning(std::string("no texture for the static layer (") + SDL_GetError() + "); every layer is drawn every frame");
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  target_failed_ = false;
  held_.clear();  // a new texture starts undefined
  return texture_.get();
}

void StaticLayer::Release() {
  texture_.reset();
  held_.clear();
}

void StaticLayer::Drop() {
  (void)texture_.release();  // freed with its renderer
  held_.clear();
}

void StaticLayer::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) held_.clear();
}

}  // namespace engine
