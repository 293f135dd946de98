#include "engine/render/DrawList.h"

#include <algorithm>
#include <utility>

#include "engine/render/FrameLists.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace detail {

FrameLists& Frame() {
  static FrameLists lists = [] {
    FrameLists l;
    l.world.reserve(4096);
    l.screen.reserve(1024);
    l.keys.reserve(4096);
    l.sorted.reserve(4096);
    return l;
  }();
  return lists;
}

namespace {
// Maps a signed int onto an unsigned one of the same order.
std::uint64_t Biased(int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) ^ 0x80000000u); }
}  // namespace

const std::vector<std::uint32_t>& SortWorld() {
  FrameLists& f = Frame();
  f.keys.clear();
  for (std::uint32_t i = 0; i < f.world.size(); ++i)
    f.keys.push_back({Biased(f.world[i].sortingLayer) << 32 | Biased(f.world[i].sortingOrder), i});
  // Keys are unique (the index breaks ties), so an unstable sort gives the insertion order and,
  // unlike stable_sort, needs no temporary buffer.
  std::sort(f.keys.begin(), f.keys.end(),
            [](const FrameLists::Key& a, const FrameLists::Key& b) { return a.rank != b.rank ? a.rank < b.rank : a.index < b.index; });
  f.sorted.clear();
  for (const auto& k : f.keys) f.sorted.push_back(k.index);
  return f.sorted;
}

}  // namespace detail

namespace {

// The sprite's rectangle in its own space (world units, pivot at the origin), corners in the
// DrawList order, and the matching texture coordinates with the flips applied.
void SpriteCorners(const Sprite& s, bool flipX, bool flipY, Vec2 (&pos)[4], Vec2 (&uv)[4]) {
  const float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
  const float x1 = x0 + s.size.x, y1 = y0 + s.size.y;
  pos[0] = {x0, y0};
  pos[1] = {x1, y0};
  pos[2] = {x1, y1};
  pos[3] = {x0, y1};
  float u0 = s.u0, u1 = s.u1, v0 = s.v0, v1 = s.v1;  // v0 is the top row of the region
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  uv[0] = {u0, v1};
  uv[1] = {u1, v1};
  uv[2] = {u1, v0};
  uv[3] = {u0, v0};
}

}  // namespace

void DrawList::Add(const DrawItem& item) {
  if (!item.sprite || item.color.a <= 0) return;
  if (!Sprites::Prepare(*item.sprite)) return;
  detail::QuadEntry e;
  e.texture = item.sprite->texture;
  SpriteCorners(*item.sprite, item.flipX, item.flipY, e.corners, e.uvs);
  for (Vec2& p : e.corners) p = item.world.Apply(p);
  e.color = item.color;
  e.sortingLayer = item.sortingLayer;
  e.sortingOrder = item.sortingOrder;
  detail::Frame().world.push_back(e);
}

void DrawList::AddQuad(const Quad& quad) {
  if (quad.color.a <= 0) return;
  detail::QuadEntry e;
  e.texture = quad.texture;
  std::copy(std::begin(quad.corners), std::end(quad.corners), e.corners);
  std::copy(std::begin(quad.uvs), std::end(quad.uvs), e.uvs);
  e.color = quad.color;
  e.sortingLayer = quad.sortingLayer;
  e.sortingOrder = quad.sortingOrder;
  detail::Frame().world.push_back(e);
}

void DrawList::AddScreen(const Quad& quad) {
  if (quad.color.a <= 0) return;
  detail::ScreenEntry e;
  e.quad.texture = quad.texture;
  std::copy(std::begin(quad.corners), std::end(quad.corners), e.quad.corners);
  std::copy(std::begin(quad.uvs), std::end(quad.uvs), e.quad.uvs);
  e.quad.color = quad.color;
  detail::Frame().screen.push_back(e);
}

void DrawList::AddScreenSprite(const Sprite& sprite, Rect px, Color color) {
  if (!Sprites::Prepare(sprite)) return;
  Quad q;
  q.texture = sprite.texture;
  // Screen space is y down: the "lower" corners are the bottom of the rectangle on screen.
  q.corners[0] = {px.x, px.y + px.h};
  q.corners[1] = {px.x + px.w, px.y + px.h};
  q.corners[2] = {px.x + px.w, px.y};
  q.corners[3] = {px.x, px.y};
  q.uvs[0] = {sprite.u0, sprite.v1};
  q.uvs[1] = {sprite.u1, sprite.v1};
  q.uvs[2] = {sprite.u1, sprite.v0};
  q.uvs[3] = {sprite.u0, sprite.v0};
  q.color = color;
  AddScreen(q);
}

void DrawList::SetScreenClip(const Rect* pixels) {
  detail::ScreenEntry e;
  e.kind = pixels ? detail::ScreenEntry::Kind::Clip : detail::ScreenEntry::Kind::Unclip;
  if (pixels) e.clip = *pixels;
  detail::Frame().screen.push_back(e);
}

void DrawList::Clear() {
  detail::Frame().world.clear();
  detail::Frame().screen.clear();
}

std::size_t DrawList::worldCount() { return detail::Frame().world.size(); }
std::size_t DrawList::screenCount() { return detail::Frame().screen.size(); }

}  // namespace engine
