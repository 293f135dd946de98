/*
 * Checks how drawables become quads in the frame's world list, and the order in which those quads
 * are to be drawn. Items, sprite renderers and particle systems all end up in the same DrawList,
 * which the tests read back through its count or detail::Frame(). That list is shared static
 * state, so the base fixture empties it before and after each test. Textures are made-up pointer
 * values, which works only as long as nothing here renders.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/FrameLists.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// A sprite that counts as drawable without a renderer: its texture is never touched here.
Sprite FakeSprite(std::uintptr_t id) {
  Sprite s;
  s.texture = reinterpret_cast<SDL_Texture*>(id);
  s.size = {2, 1};
  return s;
}

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override { DrawList::Clear(); }
  void TearDown() override { DrawList::Clear(); }
};

TEST_F(DrawListTest, SortsByLayerThenOrderThenInsertion) {
  struct In {
    int layer, order;
  };
  const std::vector<In> added = {{1, 0}, {0, 5}, {0, -3}, {1, 0}, {-2, 100}, {0, 5}, {1, -1}, {0, -3}};
  for (std::size_t i = 0; i < added.size(); ++i) {
    DrawList::Quad q;
    q.texture = reinterpret_cast<SDL_Texture*>(0x10 + i);
    q.sortingLayer = added[i].layer;
    q.sortingOrder = added[i].order;
    DrawList::AddQuad(q);
  }
  // Layer decides first: index 4 leads with layer -2 although its order is 100. In layer 0 the
  // orders -3, -3, 5, 5 give 2, 7, 1, 5, with equal pairs in insertion order. In layer 1 the order
  // -1 puts 6 ahead of 0 and 3.
  const std::vector<std::uint32_t> expected = {4, 2, 7, 1, 5, 6, 0, 3};
  EXPECT_EQ(detail::SortWorld(), expected);
}

TEST_F(DrawListTest, SpriteItemsPlaceThePivotAtTheTransformAndFlipTextureCoordinates) {
  Sprite s = FakeSprite(1);
  // With a size of 2 x 1 this pivot is the middle of the bottom edge, so the local corners run
  // from (-1, 0) to (1, 1).
  s.pivot = {0.5f, 0};
  s.u0 = 0.25f, s.u1 = 0.5f, s.v0 = 0.1f, s.v1 = 0.2f;
  DrawItem item;
  item.sprite = &s;
  item.world = Affine2::TRS({10, 20}, 90, {1, 1});
  item.flipX = true;
  DrawList::Add(item);
  ASSERT_EQ(detail::Frame().world.size(), 1u);
  const detail::QuadEntry& q = detail::Frame().world[0];
  // Lower-left corner (-1, 0) turned a quarter anticlockwise lands at (10, 19).
  EXPECT_NEAR(q.corners[0].x, 10, 1e-5f);
  EXPECT_NEAR(q.corners[0].y, 19, 1e-5f);
  // Index 2 is the opposite corner: (1, 1) turned a quarter becomes (-1, 1), which added to (10,
  // 20) gives (9, 21). The flip leaves the corners alone and shows only in the texture
  // coordinates.
  EXPECT_NEAR(q.corners[2].x, 9, 1e-5f);
  EXPECT_NEAR(q.corners[2].y, 21, 1e-5f);
  // Flipped in x: the left corners take the right edge of the region; v1 is the bottom row.
  EXPECT_EQ(q.uvs[0], (Vec2{0.5f, 0.2f}));
  EXPECT_EQ(q.uvs[2], (Vec2{0.25f, 0.1f}));
}

TEST_F(DrawListTest, InvisibleAndPictureLessItemsAreSkipped) {
  Sprite no_texture;  // not from the picture service, no texture: nothing to draw with
  Sprite s = FakeSprite(1);
  DrawItem item;
  item.sprite = nullptr;
  DrawList::Add(item);
  item.sprite = &no_texture;
  DrawList::Add(item);
  // The sprite is drawable from here on, so the zero alpha is the only reason left to skip the
  // item.
  item.sprite = &s;
  item.color = Color::White().WithAlpha(0);
  DrawList::Add(item);
  EXPECT_EQ(DrawList::worldCount(), 0u);
}

class SpriteRendererRegistry : public DrawListTest {
 protected:
  Scene scene{"registry"};
  Sprite sprite = FakeSprite(7);
};

TEST_F(SpriteRendererRegistry, DrawsOnlyWhileActiveAndEnabled) {
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.transform());
  SpriteRenderer& a = child.AddComponent<SpriteRenderer>();
  SpriteRenderer& b = scene.CreateObject("b").AddComponent<SpriteRenderer>();
  a.sprite = b.sprite = &sprite;
  a.sortingOrder = 1;

  // Counts one frame's worth of sprites. SubmitAll adds to whatever the list already holds, so
  // without the Clear the counts would pile up from call to call.
  auto drawn = [] {
    DrawList::Clear();
    SpriteRenderer::SubmitAll();
    return DrawList::worldCount();
  };
  EXPECT_EQ(drawn(), 2u);
  a.SetEnabled(false);
  EXPECT_EQ(drawn(), 1u);
  a.SetEnabled(true);
  // Only the parent is switched off. The child's renderer is still enabled and has to drop out
  // through the hierarchy.
  parent.SetActive(false);
  EXPECT_EQ(drawn(), 1u);
  parent.SetActive(true);
  EXPECT_EQ(drawn(), 2u);
  b.gameObject().Destroy();
  scene.FlushDestroyed();
  EXPECT_EQ(drawn(), 1u);
  // The destroyed renderer has left the registry itself; it is not merely passed over when
  // drawing.
  EXPECT_EQ(SpriteRenderer::registeredCount(), 1u);
}

TEST_F(SpriteRendererRegistry, BoundsFollowScaleAndPivot) {
  sprite.pivot = {0, 0};
  SpriteRenderer& r = scene.CreateObject("r").AddComponent<SpriteRenderer>();
  r.sprite = &sprite;
  r.transform().SetPosition({1, 1, 0});
  r.transform().SetLocalScale({2, 3, 1});
  // A pivot of (0, 0) puts the lower-left corner at the position (1, 1), and the size 2 x 1 times
  // the scale 2 x 3 gives 4 x 3.
  EXPECT_EQ(r.bounds(), (Rect{1, 1, 4, 3}));
}

class Particles : public DrawListTest {
 protected:
  ParticleSystem& Make() {
    ParticleSystem& p = scene.CreateObject("fx").AddComponent<ParticleSystem>();
    p.settings.sprite = &sprite;
    // A fixed seed keeps the random part of emission the same from run to run.
    p.Seed(42);
    return p;
  }
  Scene scene{"particles"};
  Sprite sprite = FakeSprite(3);
};

TEST_F(Particles, BurstsLiveTheirLifetimeInAFixedPool) {
  ParticleSystem& p = Make();
  p.settings.lifetimeMin = p.settings.lifetimeMax = 0.5f;
  p.Emit(10);
  EXPECT_EQ(p.particleCount(), 10);
  p.Simulate(0.4f);
  EXPECT_EQ(p.particleCount(), 10);
  // 0.4 + 0.2 passes the lifetime of 0.5, so the whole burst ends in this step.
  p.Simulate(0.2f);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isAlive());
  p.Emit(1000);  // more than the pool: the rest are dropped, nothing grows
  EXPECT_EQ(p.particleCount(), p.settings.maxParticles);
}

TEST_F(Particles, GravitySpeedAndSpreadShapeTheMotion) {
  ParticleSystem& p = Make();
  p.settings.speedMin = p.settings.speedMax = 2;
  p.settings.direction = 0;
  p.settings.spread = 0;
  p.settings.gravity = {0, -10};
  p.settings.lifetimeMin = p.settings.lifetimeMax = 5;
  p.transform().SetPosition({1, 0, 0});
  p.Emit(1);
  // A hundred steps of 0.01 make one second. Adding gravity step by step gives -5.05 or -4.95,
  // depending on whether speed or position is updated first, hence the wide tolerance on y.
  for (int i = 0; i < 100; ++i) p.Simulate(0.01f);
  const auto v = p.particle(0);
  EXPECT_NEAR(v.position.x, 3.0f, 1e-3f);  // 2 units/s for one second along +x
  EXPECT_NEAR(v.position.y, -5.0f, 0.1f);  // about g t^2 / 2
  // Colour and size move from start to end over the lifetime.
  EXPECT_NEAR(v.size, Lerp(p.settings.startSize, p.settings.endSize, 0.2f), 1e-3f);
}

TEST_F(Particles, TrailsEmitAtTheirRateWhilePlaying) {
  ParticleSystem& p = Make();
  p.settings.emissionRate = 30;
  p.settings.lifetimeMin = p.settings.lifetimeMax = 10;
  p.Play();
  // One second at 30 a second. The lifetime of 10 keeps early particles from dying during the
  // count, and the tolerance of one allows for rounding in the summed time steps.
  for (int i = 0; i < 60; ++i) p.Simulate(1.0f / 60);
  EXPECT_NEAR(p.particleCount(), 30, 1);
  p.Stop();
  p.Simulate(0.5f);
  // Half a second more of emission would have added 15. Stopping ends the emission only, so the
  // living particles stay and the system still counts as alive.
  EXPECT_NEAR(p.particleCount(), 30, 1);
  EXPECT_TRUE(p.isAlive());
}

TEST_F(Particles, LocalSpaceParticlesFollowTheEmitterWorldSpaceOnesStay) {
  for (bool world : {true, false}) {
    ParticleSystem& p = Make();
    p.settings.worldSpace = world;
    p.settings.speedMin = p.settings.speedMax = 0;
    p.Emit(1);
    // The particle was emitted at the origin with no speed, so any shift seen below comes from
    // moving the emitter afterwards.
    p.transform().SetPosition({5, 0, 0});
    DrawList::Clear();
    ParticleSystem::SubmitAll();
    ASSERT_EQ(DrawList::worldCount(), 1u);
    const detail::QuadEntry& q = detail::Frame().world[0];
    const float centre_x = (q.corners[0].x + q.corners[2].x) / 2;
    EXPECT_NEAR(centre_x, world ? 0.0f : 5.0f, 1e-4f) << (world ? "world" : "local");
    // Without this the first pass's system would be submitted again in the second, and the list
    // would hold two quads instead of one.
    p.gameObject().Destroy();
    scene.FlushDestroyed();
  }
}

}  // namespace
}  // namespace engine
