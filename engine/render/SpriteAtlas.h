#pragma once
// Atlas pages on the GPU: pictures are packed into shared pages (one texture each) so that many
// sprites draw in one batch. Pages hold premultiplied alpha where the renderer can blend it (so
// filtered edges never darken); otherwise straight alpha with the edge colour bled outwards.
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

  explicit SpriteAtlas(int pageSize = 2048);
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
  // Frees every page. With destroy false the textures are only dropped: their renderer is gone.
  void ReleaseAll(bool destroy = true);

  std::size_t pageCount() const { return pages_.size(); }
  SDL_Texture* pageTexture(std::size_t i) const { return pages_[i]->texture.get(); }
  bool premultiplied(SDL_Texture* texture) const;
  int pageSize() const { return page_size_; }

 private:
  struct Page {
    TexturePtr texture;
    AtlasPacker packer;
    bool premultiplied = false;
    bool used = true;
    std::vector<Sprite*> sprites;
    Page(int w, int h) : packer(w, h) {}
  };
  Page* NewPage(SDL_Renderer* renderer, int w, int h, std::string& error);

  int page_size_;
  std::vector<std::unique_ptr<Page>> pages_;
  SDL_Texture* last_used_ = nullptr;
};

// The blend mode of premultiplied pictures (colour already multiplied by alpha).
SDL_BlendMode PremultipliedBlendMode();

}  // namespace engine
