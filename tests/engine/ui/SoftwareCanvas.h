/*
 * Turns quads into pixels in plain memory: Clear and Draw work through an SDL software renderer
 * whose target is the surface, and Pixel and SavePng read that surface directly.
 */
#pragma once
// A software renderer on a surface, to render texts and rasterise interface quads without a
// window, and to read pixels back.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::ui::testing {

class SoftwareCanvas {
 public:
  SoftwareCanvas(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {}
  SDL_Renderer* renderer() const { return renderer_.get(); }

  void Clear(SDL_Color c) {
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_.get());
  }
  // Draws quads as two triangles each, as the game's renderer does.
  void Draw(const std::vector<DrawList::Quad>& quads) {
    for (const DrawList::Quad& q : quads) {
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) {
        v[i].position = {q.corners[i].x, q.corners[i].y};
        v[i].tex_coord = {q.uvs[i].x, q.uvs[i].y};
        // Colour parts are expected in 0 to 1; the cast cuts off the fraction, so 0.5 becomes 127.
        v[i].color = {static_cast<Uint8>(q.color.r * 255), static_cast<Uint8>(q.color.g * 255),
                      static_cast<Uint8>(q.color.b * 255), static_cast<Uint8>(q.color.a * 255)};
      }
      const int indices[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(renderer_.get(), q.texture, v, 4, indices, 6);
    }
    // SDL may queue geometry, so without the flush the surface could still lack these quads when
    // it is read.
    SDL_RenderFlush(renderer_.get());
  }
  SDL_Color Pixel(int x, int y) const {
    // RGBA32 keeps the bytes in the order r, g, b, a on every platform. Rows are pitch bytes
    // apart, which can exceed 4 * w. x and y are not checked and must lie inside the surface.
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  bool SavePng(const std::string& file) const { return IMG_SavePNG(surface_.get(), file.c_str()) == 0; }

 private:
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
  std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
};

}  // namespace engine::ui::testing
