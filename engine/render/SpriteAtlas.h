#pragma once
// Atlas pages on the GPU: pictures are packed into shared pages (one texture each) so that many
// sprites draw in one batch. Each page starts small and doubles (copied on the GPU) up to the
// full page size, so a small scene, or the last few pictures, do not pay for a 16 MB texture. Pages hold premultiplied
// alpha where the renderer can blend it (filtered edges never darken); otherwise straight alpha
// with the edge colour bled outwards.
//
// Textures replaced or released during a frame may still be queued for drawing; they are kept
// until DestroyRetired (the start of the next frame).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/SdlPtr.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  static constexpr int kPadding = 2;

  // `pageSize`: the side of a full page; `firstPageSize`: where a page starts (0: 512).
  explicit SpriteAtlas(int pageSize = 2048, int firstPageSize = 0);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // The largest picture side that fits one page (or a page of its own) on this renderer.
  int MaxPictureSide(SDL_Renderer* renderer) const;
  // Uploads an RGBA picture with straight alpha and fills the texture fields of `sprite` (texture,
  // uvs, pixel size). `sprite` must stay at its address while it is packed.
  bool Pack(SDL_Renderer* renderer, const SDL_Surface& picture, Sprite& sprite, std::string& error);
  // Forgets `sprite` (its region is not reused until its page is released).
  void Forget(const Sprite& sprite);

  // Pages remember being drawn; ReleaseUnused frees those not drawn since its previous call and
  // clears the texture of every sprite on them.
  void MarkUsed(SDL_Texture* texture);
  std::size_t ReleaseUnused();
  enum class Release { Retire, DestroyNow, Drop };  // Drop: the renderer is gone with its textures
  void ReleaseAll(Release how);
  void DestroyRetired();

  std::size_t pageCount() const { return pages_.size(); }
  int pageSize() const { return page_size_; }

 private:
  struct Placed {
    Sprite* sprite;
    PackRect texels;  // the picture without its padding
  };
  struct Page {
    TexturePtr texture;
    AtlasPacker packer;
    bool premultiplied = false;
    bool shared = true;     // false: one picture too big for a shared page
    bool used = true;
    std::vector<Placed> placed;
    Page(int w, int h) : packer(w, h) {}
  };
  Page* NewPage(SDL_Renderer* renderer, int w, int h, bool target, std::string& error);
  bool Grow(SDL_Renderer* renderer, Page& page, std::string& error);
  void Retire(TexturePtr texture);

  int page_size_;
  int first_page_size_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::vector<TexturePtr> retired_;
  SDL_Texture* last_used_ = nullptr;
};

// The blend mode of premultiplied pictures (colour already multiplied by alpha).
SDL_BlendMode PremultipliedBlendMode();

}  // namespace engine
