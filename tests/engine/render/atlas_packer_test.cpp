/*
 * Exercises the rectangle packer that places blocks on a fixed-size page, looking only at the
 * rectangles it returns. The tests collect what Insert hands out and pass the list to one shared
 * check for blocks that overlap or leave the page. An empty result from Insert means refusal, and
 * several loops use that as their signal that the page is full. Reset and Grow are tried on a
 * packer already in use.
 */
#include "engine/render/AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

// Strict comparisons let blocks share an edge: one over x 0 to 50 and another from x 50 do not
// overlap.
bool Overlap(const PackRect& a, const PackRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void ExpectDisjointInside(const std::vector<PackRect>& placed, int w, int h) {
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PackRect& r = placed[i];
    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h) << "rect " << i << " leaves the page";
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      ASSERT_FALSE(Overlap(r, placed[j])) << "rects " << i << " and " << j << " overlap";
  }
}

TEST(AtlasPacker, RandomSizesNeverOverlapAndFillThePage) {
  for (unsigned seed : {1u, 7u, 99u}) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> side(4, 120);
    AtlasPacker packer(512, 512);
    std::vector<PackRect> placed;
    int refusals = 0;
    // One refusal may only mean a large block, so the loop goes on until 50 have been refused and
    // small ones have had their chance at the gaps.
    while (refusals < 50) {
      if (auto r = packer.Insert(side(rng), side(rng))) {
        placed.push_back(*r);
      } else {
        ++refusals;
      }
    }
    ExpectDisjointInside(placed, 512, 512);
    long long area = 0;
    for (const auto& r : placed) area += static_cast<long long>(r.w) * r.h;
    EXPECT_GT(static_cast<double>(area) / (512.0 * 512.0), 0.7) << "seed " << seed;
  }
}

TEST(AtlasPacker, EdgeSizes) {
  AtlasPacker packer(64, 32);
  EXPECT_FALSE(packer.Insert(65, 1));
  EXPECT_FALSE(packer.Insert(1, 33));
  EXPECT_FALSE(packer.Insert(0, 5));
  std::vector<PackRect> placed;
  // Exactly full: two columns of 32 x 32.
  for (int i = 0; i < 2; ++i) {
    auto r = packer.Insert(32, 32);
    ASSERT_TRUE(r);
    placed.push_back(*r);
  }
  EXPECT_FALSE(packer.Insert(1, 1));
  ExpectDisjointInside(placed, 64, 32);
  packer.Reset();
  EXPECT_TRUE(packer.Insert(64, 32));
}

TEST(AtlasPacker, FillsGapsBelowTallerNeighbours) {
  // A tall block on the left and a short one beside it leave room that a later block must use.
  AtlasPacker packer(100, 100);
  std::vector<PackRect> placed = {*packer.Insert(50, 90), *packer.Insert(50, 10)};
  auto r = packer.Insert(50, 80);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->x, 50);
  EXPECT_EQ(r->y, 10);
  placed.push_back(*r);
  ExpectDisjointInside(placed, 100, 100);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AtlasPacker, GrowingKeepsPlacedBlocksAndUsesTheNewRoom) {
  AtlasPacker packer(64, 64);
  std::vector<PackRect> placed;
  while (auto r = packer.Insert(20, 20)) placed.push_back(*r);
  ASSERT_EQ(placed.size(), 9u);
  packer.Grow(128, 128);
  while (auto r = packer.Insert(20, 20)) placed.push_back(*r);
  // A 64-pixel side holds three blocks of 20 and a 128-pixel side six, so 9 become 36. The full 6
  // x 6 is reached only if the 4-pixel strips left at the old edges join the new room.
  EXPECT_EQ(placed.size(), 36u);
  ExpectDisjointInside(placed, 128, 128);
}

}  // namespace
}  // namespace engine
