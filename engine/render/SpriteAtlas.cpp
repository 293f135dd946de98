#include "engine/render/SpriteAtlas.h"

#include <algorithm>

namespace engine {

SDL_BlendMode PremultipliedBlendMode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SpriteAtlas::SpriteAtlas(int pageSize) : page_size_(pageSize) {}

SpriteAtlas::~SpriteAtlas() {
  // At exit the renderer may already be gone; dropping is safe, destroying might not be.
  ReleaseAll(false);
}

int SpriteAtlas::MaxPictureSide(SDL_Renderer* renderer) const {
  int limit = 16384;
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) limit = std::min(limit, info.max_texture_width);
    if (info.max_texture_height > 0) limit = std::min(limit, info.max_texture_height);
  }
  return limit - 2 * kPadding;
}

SpriteAtlas::Page* SpriteAtlas::NewPage(SDL_Renderer* renderer, int w, int h, std::string& error) {
  auto page = std::make_unique<Page>(w, h);
  page->texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!page->texture) {
    error = std::string("cannot create a ") + std::to_string(w) + "x" + std::to_string(h) + " atlas texture: " + SDL_GetError();
    return nullptr;
  }
  page->premultiplied = SDL_SetTextureBlendMode(page->texture.get(), PremultipliedBlendMode()) == 0;
  if (!page->premultiplied) SDL_SetTextureBlendMode(page->texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(page->texture.get(), SDL_ScaleModeLinear);
  pages_.push_back(std::move(page));
  return pages_.back().get();
}

namespace {

// The picture with a ring of `pad` transparent texels that carry the colour of the nearest edge
// texel, so that filtering across the region's border blends towards its own colour. Premultiplied
// output has colour times alpha, which makes the ring plain zero.
SurfacePtr PaddedBlock(const SDL_Surface& src, int pad, bool premultiply) {
  const int w = src.w, h = src.h, bw = w + 2 * pad, bh = h + 2 * pad;
  SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_RGBA32));
  if (!block) return nullptr;
  const auto* in = static_cast<const Uint8*>(src.pixels);
  auto* out = static_cast<Uint8*>(block->pixels);
  for (int y = 0; y < bh; ++y) {
    const int sy = std::clamp(y - pad, 0, h - 1);
    for (int x = 0; x < bw; ++x) {
      const int sx = std::clamp(x - pad, 0, w - 1);
      const Uint8* s = in + sy * src.pitch + sx * 4;
      Uint8* d = out + y * block->pitch + x * 4;
      const bool ring = x < pad || y < pad || x >= pad + w || y >= pad + h;
      const Uint8 a = ring ? 0 : s[3];
      if (premultiply) {
        d[0] = static_cast<Uint8>((s[0] * a + 127) / 255);
        d[1] = static_cast<Uint8>((s[1] * a + 127) / 255);
        d[2] = static_cast<Uint8>((s[2] * a + 127) / 255);
      } else {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
      d[3] = a;
    }
  }
  return block;
}

}  // namespace

bool SpriteAtlas::Pack(SDL_Renderer* renderer, const SDL_Surface& picture, Sprite& sprite, std::string& error) {
  if (!renderer) {
    error = "no renderer";
    return false;
  }
  SurfacePtr rgba;
  const SDL_Surface* src = &picture;
  if (picture.format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba.reset(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&picture), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
      error = std::string("cannot convert the picture: ") + SDL_GetError();
      return false;
    }
    src = rgba.get();
  }
  const int bw = src->w + 2 * kPadding, bh = src->h + 2 * kPadding;
  if (src->w <= 0 || src->h <= 0 || bw > MaxPictureSide(renderer) + 2 * kPadding || bh > MaxPictureSide(renderer) + 2 * kPadding) {
    error = "picture of " + std::to_string(src->w) + "x" + std::to_string(src->h) + " texels does not fit a texture";
    return false;
  }

  Page* page = nullptr;
  std::optional<PackRect> at;
  for (auto& p : pages_) {
    if (!p->texture || p->packer.width() != page_size_) continue;  // pictures of their own fill their page
    if ((at = p->packer.Insert(bw, bh))) {
      page = p.get();
      break;
    }
  }
  if (!page) {
    const bool own = bw > page_size_ || bh > page_size_;
    page = NewPage(renderer, own ? bw : page_size_, own ? bh : page_size_, error);
    if (!page) return false;
    at = page->packer.Insert(bw, bh);
    if (!at) {
      error = "atlas packing failed";
      return false;
    }
  }

  SurfacePtr block = PaddedBlock(*src, kPadding, page->premultiplied);
  if (!block) {
    error = std::string("out of memory for a picture: ") + SDL_GetError();
    return false;
  }
  const SDL_Rect rect{at->x, at->y, at->w, at->h};
  if (SDL_UpdateTexture(page->texture.get(), &rect, block->pixels, block->pitch) != 0) {
    error = std::string("cannot upload a picture: ") + SDL_GetError();
    return false;
  }
  const float pw = static_cast<float>(page->packer.width()), ph = static_cast<float>(page->packer.height());
  sprite.texture = page->texture.get();
  sprite.u0 = static_cast<float>(at->x + kPadding) / pw;
  sprite.v0 = static_cast<float>(at->y + kPadding) / ph;
  sprite.u1 = static_cast<float>(at->x + kPadding + src->w) / pw;
  sprite.v1 = static_cast<float>(at->y + kPadding + src->h) / ph;
  sprite.pixelWidth = src->w;
  sprite.pixelHeight = src->h;
  page->sprites.push_back(&sprite);
  page->used = true;
  return true;
}

void SpriteAtlas::Forget(const Sprite& sprite) {
  for (auto& p : pages_) std::erase(p->sprites, &sprite);
}

void SpriteAtlas::MarkUsed(SDL_Texture* texture) {
  if (!texture || texture == last_used_) return;
  last_used_ = texture;
  for (auto& p : pages_)
    if (p->texture.get() == texture) {
      p->used = true;
      return;
    }
}

std::size_t SpriteAtlas::ReleaseUnused() {
  std::size_t released = 0;
  for (std::size_t i = 0; i < pages_.size();) {
    Page& p = *pages_[i];
    if (p.used) {
      p.used = false;
      ++i;
      continue;
    }
    for (Sprite* s : p.sprites) s->texture = nullptr;
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(i));
    ++released;
  }
  last_used_ = nullptr;
  return released;
}

void SpriteAtlas::ReleaseAll(bool destroy) {
  for (auto& p : pages_) {
    for (Sprite* s : p->sprites) s->texture = nullptr;
    if (!destroy) (void)p->texture.release();
  }
  pages_.clear();
  last_used_ = nullptr;
}

bool SpriteAtlas::premultiplied(SDL_Texture* texture) const {
  for (const auto& p : pages_)
    if (p->texture.get() == texture) return p->premultiplied;
  return false;
}

}  // namespace engine
