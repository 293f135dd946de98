// Big rotated pictures on the software renderer: SDL 2.26 wraps its texel arithmetic for large
// triangles with large texel coordinates and reads outside the texture (the level-up rays at
// 1080x1920). The renderer cuts such quads into pieces that map the same texels.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTriangles.h"
#include "RenderTestSupport.h"

namespace engine {
namespace {

constexpr int kPage = 2048;

// A square of `side` pixels centred at (cx, cy), turned by `degrees`, showing the texels from
// (u0, v0) to (u0 + texels, v0 + texels) of a page.
std::vector<SDL_Vertex> TurnedSquare(float cx, float cy, float side, float degrees, float u0, float v0, float texels) {
  const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};  // lower-left first, y down
  const float uvs[4][2] = {{u0, v0 + texels}, {u0 + texels, v0 + texels}, {u0 + texels, v0}, {u0, v0}};
  std::vector<SDL_Vertex> q(4);
  for (int k = 0; k < 4; ++k) {
    const float x = corners[k][0] * side / 2, y = corners[k][1] * side / 2;
    q[k].position = {cx + x * c - y * s, cy + x * s + y * c};
    q[k].color = {255, 255, 255, 255};
    q[k].tex_coord = {uvs[k][0] / kPage, uvs[k][1] / kPage};
  }
  return q;
}

double TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   double(b.position.y - a.position.y) * (c.position.x - a.position.x));
}

struct PiecesCase {
  const char* what;
  float side, degrees, u0;
  bool cut;
};

TEST(SoftwarePieces, OnlyBigTurnedQuadsFarIntoAPageAreCut) {
  const PiecesCase cases[] = {
      {"the level-up rays at 1080x1920", 830, 0.34f, 376, true},
      {"the same turned further", 660, 18, 1398, true},
      {"the rays at 540x960", 415, 0.34f, 376, false},
      {"a big turned quad near the page origin", 660, 18, 2, false},
      {"an upright full-screen picture", 1920, 0, 1000, false},
  };
  for (const PiecesCase& c : cases) {
    const auto q = TurnedSquare(540, 960, c.side, c.degrees, c.u0, c.u0, 100);
    const int pieces = SoftwarePiecesPerSide(q.data(), kPage, kPage);
    EXPECT_EQ(pieces > 1, c.cut) << c.what << ": " << pieces;
  }
}

TEST(SoftwarePieces, PiecesTileTheQuadAndKeepItsTexels) {
  const auto q = TurnedSquare(540, 960, 1400, 30, 1900, 1900, 140);
  const int n = SoftwarePiecesPerSide(q.data(), kPage, kPage);
  ASSERT_GT(n, 2);
  std::vector<SDL_Vertex> out(static_cast<std::size_t>(n * n * 4));
  SplitQuad(q.data(), n, out.data());
  double area = 0;
  for (int p = 0; p < n * n; ++p) {
    const SDL_Vertex* piece = &out[static_cast<std::size_t>(p * 4)];
    area += TwiceArea(piece[0], piece[1], piece[3]) / 2 + TwiceArea(piece[1], piece[2], piece[3]) / 2;
    // Every piece is small enough to be drawn whole.
    EXPECT_EQ(SoftwarePiecesPerSide(piece, kPage, kPage), 1) << "piece " << p;
  }
  EXPECT_NEAR(area, 1400.0 * 1400.0, 1400.0 * 1400.0 * 1e-4);
  // The outer corners are the quad's own, position and texels.
  const SDL_Vertex& first = out[0];
  const SDL_Vertex& last = out[out.size() - 2];  // upper-right of the last piece
  EXPECT_FLOAT_EQ(first.position.x, q[0].position.x);
  EXPECT_FLOAT_EQ(first.tex_coord.y, q[0].tex_coord.y);
  EXPECT_NEAR(last.position.y, q[2].position.y, 1e-3);
  EXPECT_FLOAT_EQ(last.tex_coord.x, q[2].tex_coord.x);
}

// A page whose texels say where they are: red and green the low bits of x and y, blue the high ones.
class CodedPageFrame : public testing_support::WindowTest {
 protected:
  WindowOptions Options() const override {
    WindowOptions o = WindowTest::Options();
    o.width = 1080;
    o.height = 1920;
    o.renderer = WindowOptions::Renderer::Software;
    return o;
  }
  void SetUp() override {
    WindowTest::SetUp();
    page_.reset(SDL_CreateTexture(window.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPage, kPage));
    ASSERT_TRUE(page_);
    std::vector<Uint8> texels(std::size_t(kPage) * kPage * 4);
    for (int y = 0; y < kPage; ++y)
      for (int x = 0; x < kPage; ++x) {
        Uint8* p = &texels[(std::size_t(y) * kPage + x) * 4];
        p[0] = Uint8(x & 255), p[1] = Uint8(y & 255), p[2] = Uint8((x >> 8) | ((y >> 8) << 4)), p[3] = 255;
      }
    SDL_UpdateTexture(page_.get(), nullptr, texels.data(), kPage * 4);
    SDL_SetTextureBlendMode(page_.get(), SDL_BLENDMODE_NONE);
  }
  void TearDown() override {
    page_.reset();
    WindowTest::TearDown();
  }
  TexturePtr page_;
};

TEST_F(CodedPageFrame, ABigTurnedQuadShowsOnlyAndAllOfItsTexels) {
  // Without the cut, SDL shows texels from the wrong place (x stops near 1616 here) or crashes.
  const float u0 = 1398, v0 = 974, texels = 640;
  const auto q = TurnedSquare(540, 780, 660, 18, u0, v0, texels);
  DrawList::Clear();
  DrawList::Quad quad;
  quad.texture = page_.get();
  for (int k = 0; k < 4; ++k) {
    quad.corners[k] = {q[k].position.x, q[k].position.y};
    quad.uvs[k] = {q[k].tex_coord.x, q[k].tex_coord.y};
  }
  DrawList::AddScreen(quad);
  const Color clear = Renderer::Instance().clearColor();
  Renderer::Instance().SetClearColor(Color{0, 0, 1, 1});  // blue 255: no texel has it
  Renderer::Instance().Render(nullptr);
  Renderer::Instance().SetClearColor(clear);
  std::string error;
  SurfacePtr frame = Renderer::Instance().CaptureFrame(error);
  ASSERT_TRUE(frame) << error;
  int min_x = kPage, max_x = -1, min_y = kPage, max_y = -1, outside = 0;
  for (int y = 0; y < frame->h; ++y)
    for (int x = 0; x < frame->w; ++x) {
      const auto* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 3;
      if (p[2] == 255) continue;
      const int tx = p[0] | ((p[2] & 15) << 8), ty = p[1] | ((p[2] >> 4) << 8);
      if (tx < u0 - 1 || tx > u0 + texels || ty < v0 - 1 || ty > v0 + texels) ++outside;
      min_x = std::min(min_x, tx), max_x = std::max(max_x, tx), min_y = std::min(min_y, ty), max_y = std::max(max_y, ty);
    }
  EXPECT_EQ(outside, 0);
  EXPECT_LE(min_x, u0 + 2);
  EXPECT_GE(max_x, u0 + texels - 3);
  EXPECT_LE(min_y, v0 + 2);
  EXPECT_GE(max_y, v0 + texels - 3);
  DrawList::Clear();
}

}  // namespace
}  // namespace engine
