#pragma once
// The picture service: sprites by name, loaded lazily from assets/svg/<name>.svg and rasterised
// at the window's real pixel size (an SVG's own width and height are reference pixels of the
// 1080 x 1920 canvas; 100 reference pixels make one world unit), packed into atlas pages.
//
// A returned pointer stays valid until Clear(): releasing or re-rasterising only refills it.
// Code that reads Sprite::texture directly (instead of going through DrawList::Add or
// AddScreenSprite) calls Prepare first, since a picture released by ReleaseUnused has no texture.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprites {
 public:
  // Never null: a missing or broken file logs an error naming the file and gives a magenta
  // checker in its place. A name ending in ".svg" is a path under the asset roots instead.
  static const Sprite* Get(std::string_view name);
  // The same picture rasterised for drawing at `referenceSize` reference pixels (its size in
  // world units is that size too): a figure's parts drawn at half size get half the texels, and
  // stay sharp instead of being shrunk on the screen. Equal sizes share one sprite; a size of
  // zero is Get(name).
  static const Sprite* GetSized(std::string_view name, Vec2 referenceSize);
  // The picture at its own size in the world, with the texels of `scale` times that size: for a
  // picture always drawn scaled (a hat on a figure drawn at half size). Equal scales (to a
  // thousandth) share one sprite; a scale of 1 (or less than nothing) is Get(name).
  static const Sprite* GetScaled(std::string_view name, float scale);
  // Like Get, but a missing or broken file returns nullptr with the reason in `error`, so that
  // content errors can stop the game.
  static const Sprite* Require(std::string_view name, std::string& error);
  // Loads every name now (a scene's pictures before it is built, the loading screen), the
  // rasterising spread over the machine's cores; false with every failure listed in `error`.
  static bool Preload(std::span<const std::string> names, std::string& error);
  // A generated picture (straight-alpha pixels; the surface is copied, the caller keeps it).
  // `referenceSize` is its size in reference pixels; zero means one texel per reference pixel.
  // Giving an existing name replaces that picture in place.
  static const Sprite* FromSurface(std::string_view name, const SDL_Surface* surface, Vec2 referenceSize = {});
  static const Sprite* Find(std::string_view name);  // loaded already, or nullptr
  // The picture drawn for missing files.
  static const Sprite* Fallback();

  // Makes a sprite drawable again after a release or a renderer change (re-rasterises it);
  // true when it has a texture. Cheap when it already has one.
  static bool Prepare(const Sprite& sprite);
  // The renderer reports the textures it draws with, so that ReleaseUnused knows what is in use.
  static void MarkTextureUsed(SDL_Texture* texture);
  // Frees the atlas pages not drawn since the previous call; their sprites reload when next
  // drawn. Returns how many pages were freed.
  static std::size_t ReleaseUnused();
  // Destroys every texture now, before the renderer goes away (the window does this); pictures
  // come back, at the canvas scale of the time, as they are drawn.
  static void ReleaseTextures();
  // Textures released or replaced during a frame stay alive until this call, since quads queued
  // that frame may still use them; Renderer::BeginFrame makes it.
  static void DestroyRetired();
  // Re-rasterises when the canvas scale moved by more than `tolerance` (0.25 = 25 %) from the
  // scale the pictures were made at; true when it did.
  static bool RebuildIfScaleChanged(float tolerance = 0.25f);
  // Forgets every sprite (tests, shutdown): earlier pointers become invalid.
  static void Clear();

  struct Stats {
    std::size_t sprites = 0, resident = 0, pages = 0;
    float scale = 0;
    // Since the last Clear(): SVG rasterisations, the texels they made and the time they took
    // (start-up measurements).
    std::size_t rasterisations = 0, rasterisedTexels = 0;
    double rasteriseSeconds = 0;
    std::size_t cacheHits = 0;  // pictures read from the picture cache instead (PictureCache)
  };
  static Stats stats();
  // Full page side in texels, and the side a page starts at before doubling (0: 512);
  // forgets every sprite (tests use small pages).
  static void SetPageSize(int texels, int firstTexels = 0);
};

}  // namespace engine
