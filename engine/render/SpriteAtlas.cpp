/*
 * Packs pictures into texture pages and points each sprite at its region. Pack tries the shared
 * pages, then grows the newest one, then makes a new page, and uploads the picture with a padding
 * ring. Each page remembers the address of its sprites, so that growing or releasing it can
 * rewrite them. Replaced and released textures normally wait in retired_ until DestroyRetired,
 * because quads already listed for drawing may still name them. MarkUsed and ReleaseUnused
 * together drop pages that were not drawn between two sweeps.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/render/RenderContext.h"

namespace engine {

// The result is source + destination * (1 - source alpha), as the source already contains its
// alpha: 128 at alpha 128 over 200 gives 128 + 99.6, about 228. The renderer compares a texture's
// mode with this value to choose its vertex colours.
SDL_BlendMode PremultipliedBlendMode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A first size of zero or less means 512, and it never exceeds the page size: a page size of 256
// gives a first page of 256.
SpriteAtlas::SpriteAtlas(int pageSize, int firstPageSize)
    : page_size_(pageSize), first_page_size_(std::min(pageSize, firstPageSize > 0 ? firstPageSize : 512)) {}

SpriteAtlas::~SpriteAtlas() {
  // At exit the renderer may already be gone; dropping is safe, destroying might not be.
  ReleaseAll(Release::Drop);
}

// The largest picture side that still leaves room for padding on both sides. A reported maximum of
// 0 sets no limit, so the cap of 16384 stays.
int SpriteAtlas::MaxPictureSide(SDL_Renderer* renderer) const {
  int limit = 16384;
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) limit = std::min(limit, info.max_texture_width);
    if (info.max_texture_height > 0) limit = std::min(limit, info.max_texture_height);
  }
  return limit - 2 * kPadding;
}

// Adds a page only once its texture exists; on failure pages_ is unchanged and error is set. Pages
// with target set start cleared to transparent.
SpriteAtlas::Page* SpriteAtlas::NewPage(SDL_Renderer* renderer, int w, int h, bool target, std::string& error) {
  auto page = std::make_unique<Page>(w, h);
  page->texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                        target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h));
  if (!page->texture) {
    error = std::string("cannot create a ") + std::to_string(w) + "x" + std::to_string(h) + " atlas texture: " + SDL_GetError();
    return nullptr;
  }
  RenderContext::NoteTextureMade(page->texture.get());
  // Not every renderer accepts the custom mode. The flag records the outcome, because the texels
  // uploaded later have to match the blending in use.
  page->premultiplied = SDL_SetTextureBlendMode(page->texture.get(), PremultipliedBlendMode()) == 0;
  if (!page->premultiplied) SDL_SetTextureBlendMode(page->texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(page->texture.get(), SDL_ScaleModeLinear);
  if (target) {
    // A texture that can be drawn into starts undefined: clear it, padding rings rely on zero.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, page->texture.get());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
  }
  pages_.push_back(std::move(page));
  // The page is held by a unique_ptr, so this pointer survives later growth of pages_, until the
  // page itself is released.
  return pages_.back().get();
}

void SpriteAtlas::Retire(TexturePtr texture) {
  if (texture) retired_.push_back(std::move(texture));
}

void SpriteAtlas::DestroyRetired() { retired_.clear(); }

bool SpriteAtlas::Grow(SDL_Renderer* renderer, Page& page, std::string& error) {
  // Doubles each side up to the page size: with a limit of 2048, 512 becomes 1024, and 1536 would
  // become 2048.
  const int w = std::min(page_size_, page.packer.width() * 2), h = std::min(page_size_, page.packer.height() * 2);
  TexturePtr bigger(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!bigger) {
    error = std::string("cannot grow an atlas page: ") + SDL_GetError();
    return false;
  }
  RenderContext::NoteTextureMade(bigger.get());
  SDL_SetTextureBlendMode(bigger.get(), page.premultiplied ? PremultipliedBlendMode() : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(bigger.get(), SDL_ScaleModeLinear);
  // Copy texel for texel: no blending, same size, then the new texture takes the old one's place.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_BlendMode draw_mode = SDL_BLENDMODE_BLEND, old_mode = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &draw_mode);
  SDL_GetTextureBlendMode(page.texture.get(), &old_mode);
  SDL_SetRenderTarget(renderer, bigger.get());
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  // With blending on, the copy would multiply or mix the texels with the cleared background; the
  // mode is put back right after.
  SDL_SetTextureBlendMode(page.texture.get(), SDL_BLENDMODE_NONE);
  const SDL_Rect old_area{0, 0, page.packer.width(), page.packer.height()};
  const int copied = SDL_RenderCopy(renderer, page.texture.get(), nullptr, &old_area);
  SDL_SetTextureBlendMode(page.texture.get(), old_mode);
  SDL_SetRenderTarget(renderer, previous);
  SDL_SetRenderDrawBlendMode(renderer, draw_mode);
  // Checked only after target and blend modes are restored. On failure the page keeps its old
  // texture, packer and sprites, and the bigger texture is freed on return.
  if (copied != 0) {
    error = std::string("cannot copy an atlas page: ") + SDL_GetError();
    return false;
  }
  // The old texture lives on for quads that were listed with its pointer and its old coordinates.
  Retire(std::move(page.texture));
  page.texture = std::move(bigger);
  page.packer.Grow(w, h);
  // Regions stay at the same texels, but coordinates are fractions of the page: texel 256 was 0.5
  // on a 512 page and is 0.25 on a 1024 one.
  for (Placed& p : page.placed) {
    p.sprite->texture = page.texture.get();
    p.sprite->u0 = static_cast<float>(p.texels.x) / static_cast<float>(w);
    p.sprite->v0 = static_cast<float>(p.texels.y) / static_cast<float>(h);
    p.sprite->u1 = static_cast<float>(p.texels.x + p.texels.w) / static_cast<float>(w);
    p.sprite->v1 = static_cast<float>(p.texels.y + p.texels.h) / static_cast<float>(h);
  }
  return true;
}

namespace {

// The picture with a ring of `pad` transparent texels that carry the colour of the nearest edge
// texel, so that filtering across the region's border blends towards its own colour. Premultiplied
// output has colour times alpha, which makes the ring plain zero.
SurfacePtr PaddedBlock(const SDL_Surface& src, int pad, bool premultiply) {
  const int w = src.w, h = src.h, bw = w + 2 * pad, bh = h + 2 * pad;
  SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_RGBA32));
  if (!block) return nullptr;
  // Reads four bytes per texel in RGBA order, so Pack converts other formats first; it also
  // rejects empty pictures, for which the clamps below would have no valid range.
  const auto* in = static_cast<const Uint8*>(src.pixels);
  auto* out = static_cast<Uint8*>(block->pixels);
  for (int y = 0; y < bh; ++y) {
    // Ring positions fall back to the nearest edge texel: with a pad of 2 and a height of 10, y =
    // 0 reads row 0 and y = 13 reads row 9.
    const int sy = std::clamp(y - pad, 0, h - 1);
    for (int x = 0; x < bw; ++x) {
      const int sx = std::clamp(x - pad, 0, w - 1);
      const Uint8* s = in + sy * src.pitch + sx * 4;
      Uint8* d = out + y * block->pitch + x * 4;
      const bool ring = x < pad || y < pad || x >= pad + w || y >= pad + h;
      const Uint8 a = ring ? 0 : s[3];
      if (premultiply) {
        // Adding 127 rounds to nearest: 200 at alpha 128 is 25600 + 127, divided by 255 gives 100.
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
  // Points either at the caller's picture or at the converted copy, which rgba keeps alive until
  // the function returns.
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
  // MaxPictureSide has the padding taken off, so adding it back compares the padded block with the
  // texture limit itself.
  if (src->w <= 0 || src->h <= 0 || bw > MaxPictureSide(renderer) + 2 * kPadding || bh > MaxPictureSide(renderer) + 2 * kPadding) {
    error = "picture of " + std::to_string(src->w) + "x" + std::to_string(src->h) + " texels does not fit a texture";
    return false;
  }

  Page* page = nullptr;
  std::optional<PackRect> at;
  for (auto& p : pages_) {
    if (!p->shared || !p->texture) continue;
    if ((at = p->packer.Insert(bw, bh))) {
      page = p.get();
      break;
    }
  }
  // The newest shared page may still grow (the first one starts small).
  Page* newest = nullptr;
  for (auto& p : pages_)
    if (p->shared && p->texture) newest = p.get();
  // One doubling may not be enough, so this goes on until the block fits, the page is full size or
  // growing fails. A failure is not final: a new page is tried next.
  while (!page && newest && newest->packer.width() < page_size_) {
    if (!Grow(renderer, *newest, error)) break;
    if ((at = newest->packer.Insert(bw, bh))) page = newest;
  }
  if (!page) {
    // A block larger than a page gets a texture of exactly its size, which is then marked as not
    // shared so that later pictures skip it.
    const bool own = bw > page_size_ || bh > page_size_;
    int w = own ? bw : page_size_, h = own ? bh : page_size_;
    // Every shared page starts small and grows as pictures come: the last one is sized to what
    // it holds, not a full page for a few pictures.
    const bool small = !own && SDL_RenderTargetSupported(renderer);
    // Growing copies by drawing into a texture, so without render target support the page is made
    // full size at once. Otherwise a block 700 wide turns a first size of 512 into 1024; the loop
    // ends because the block is known to fit page_size_.
    if (small) {
      w = h = first_page_size_;
      while (w < bw || h < bh) w = h = std::min(page_size_, w * 2);
    }
    page = NewPage(renderer, w, h, small, error);
    if (!page) return false;
    page->shared = !own;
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
  // Counted before the upload, so a frame cannot be taken for unchanged even if the upload fails.
  RenderContext::NoteTextureWrite();
  if (SDL_UpdateTexture(page->texture.get(), &rect, block->pixels, block->pitch) != 0) {
    error = std::string("cannot upload a picture: ") + SDL_GetError();
    return false;
  }
  const float pw = static_cast<float>(page->packer.width()), ph = static_cast<float>(page->packer.height());
  // The upload covers the ring, but the sprite's region leaves it out, so only filtering at the
  // edges reaches it.
  const PackRect texels{at->x + kPadding, at->y + kPadding, src->w, src->h};
  sprite.texture = page->texture.get();
  sprite.u0 = static_cast<float>(texels.x) / pw;
  sprite.v0 = static_cast<float>(texels.y) / ph;
  sprite.u1 = static_cast<float>(texels.x + texels.w) / pw;
  sprite.v1 = static_cast<float>(texels.y + texels.h) / ph;
  sprite.pixelWidth = src->w;
  sprite.pixelHeight = src->h;
  // Stores the sprite's address: it has to stay where it is until Forget or the release of its
  // page. Marking the page used lets it outlive the next sweep even if nothing has been drawn from
  // it yet.
  page->placed.push_back({&sprite, texels});
  page->used = true;
  return true;
}

// To be called before a packed sprite goes away, or Grow and the release methods would write to a
// dead address. Its texels are not handed back to the packer.
void SpriteAtlas::Forget(const Sprite& sprite) {
  for (auto& p : pages_) std::erase_if(p->placed, [&](const Placed& x) { return x.sprite == &sprite; });
}

// Called for each run drawn, so the last texture found is remembered to avoid the search. Null and
// textures of no page here are ignored.
void SpriteAtlas::MarkUsed(SDL_Texture* texture) {
  if (!texture || texture == last_used_) return;
  for (auto& p : pages_)
    if (p->texture.get() == texture) {
      p->used = true;
      last_used_ = texture;
      return;
    }
}

// A page survives if it was marked since the previous call, and its mark is then cleared. Sprites
// of a released page are left with a null texture and need packing again.
std::size_t SpriteAtlas::ReleaseUnused() {
  std::size_t released = 0;
  for (std::size_t i = 0; i < pages_.size();) {
    Page& p = *pages_[i];
    if (p.used) {
      p.used = false;
      ++i;
      continue;
    }
    for (Placed& x : p.placed) x.sprite->texture = nullptr;
    Retire(std::move(p.texture));
    // The next page moves into position i, so i is not advanced here.
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(i));
    ++released;
  }
  // All marks were just cleared; a remembered texture would make MarkUsed return early and its
  // page would go in the next sweep although it is being drawn.
  last_used_ = nullptr;
  return released;
}

void SpriteAtlas::ReleaseAll(Release how) {
  for (auto& p : pages_) {
    for (Placed& x : p->placed) x.sprite->texture = nullptr;
    // Gives up ownership without destroying, for when the renderer has gone and taken its textures
    // with it.
    if (how == Release::Drop) (void)p->texture.release();
    else Retire(std::move(p->texture));
  }
  pages_.clear();
  if (how == Release::Drop)
    for (auto& t : retired_) (void)t.release();
  // After Drop the entries are null and clearing destroys nothing. Retire keeps them for
  // DestroyRetired; otherwise the textures moved here above are destroyed at once.
  if (how != Release::Retire) retired_.clear();
  last_used_ = nullptr;
}

}  // namespace engine
