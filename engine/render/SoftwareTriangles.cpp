#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Half the wrap point, for the rounding of SDL's fixed-point steps.
constexpr double kSafeProduct = 1073741824.0;  // 2^30
// One fixed-point bit: the area SDL multiplies is four times the one in pixels.
constexpr double kAreaScale = 4.0;

bool Upright(const SDL_Vertex q[4]) {
  auto same = [](float a, float b) { return a == b; };
  return same(q[0].position.y, q[1].position.y) && same(q[2].position.y, q[3].position.y) &&
         same(q[0].position.x, q[3].position.x) && same(q[1].position.x, q[2].position.x) &&
         same(q[0].tex_coord.y, q[1].tex_coord.y) && same(q[2].tex_coord.y, q[3].tex_coord.y) &&
         same(q[0].tex_coord.x, q[3].tex_coord.x) && same(q[1].tex_coord.x, q[2].tex_coord.x);
}

double TwiceArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
  return std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(b.y - a.y) * (c.x - a.x));
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  SDL_Vertex v = a;
  v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
  v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  return v;
}

// The point at (s, t) of the quad: s along lower-left to lower-right, t from the bottom edge up.
SDL_Vertex At(const SDL_Vertex q[4], float s, float t) { return Lerp(Lerp(q[0], q[1], s), Lerp(q[3], q[2], s), t); }

}  // namespace

int SoftwarePiecesPerSide(const SDL_Vertex quad[4], int textureWidth, int textureHeight) {
  if (Upright(quad)) return 1;
  double texel = 1;
  for (int k = 0; k < 4; ++k)
    texel = std::max({texel, std::fabs(quad[k].tex_coord.x * static_cast<double>(textureWidth)) + 1,
                      std::fabs(quad[k].tex_coord.y * static_cast<double>(textureHeight)) + 1});
  // The two triangles the index buffer makes of a quad: (0, 1, 3) and (1, 2, 3).
  const double area = std::max(TwiceArea(quad[0].position, quad[1].position, quad[3].position),
                               TwiceArea(quad[1].position, quad[2].position, quad[3].position));
  const double product = kAreaScale * area * texel;
  if (!(product > kSafeProduct)) return 1;  // also NaN: nothing sane to cut
  // Each piece has 1/n^2 of the area.
  return static_cast<int>(std::min(64.0, std::ceil(std::sqrt(product / kSafeProduct))));
}

void SplitQuad(const SDL_Vertex quad[4], int pieces, SDL_Vertex* out) {
  const float step = 1.0f / static_cast<float>(pieces);
  for (int row = 0; row < pieces; ++row) {
    const float t0 = static_cast<float>(row) * step, t1 = row + 1 == pieces ? 1.0f : static_cast<float>(row + 1) * step;
    for (int col = 0; col < pieces; ++col) {
      const float s0 = static_cast<float>(col) * step, s1 = col + 1 == pieces ? 1.0f : static_cast<float>(col + 1) * step;
      *out++ = At(quad, s0, t0);
      *out++ = At(quad, s1, t0);
      *out++ = At(quad, s1, t1);
      *out++ = At(quad, s0, t1);
    }
  }
}

}  // namespace engine
