/*
 * Feeds short inline SVG texts to ReadSvgInfo. One table holds texts that must yield a size and a
 * pivot, the other texts that must yield no result but a message. Each text gets a fresh error
 * string, so no message can be left over from the one before.
 */
#include "engine/render/SvgInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct SizeCase {
  const char* svg;
  Vec2 size;
  Vec2 pivot;
};

TEST(SvgInfo, ReadsSizeFromWidthHeightOrViewBox) {
  // With only a height, the width follows from the viewBox ratio: 100 * 200 / 50 = 400. Physical
  // units count 96 to the inch, so 72pt and 1in both give 96. Without data-pivot the pivot is the
  // centre.
  const SizeCase cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"></svg>)", {120, 80}, {0.5f, 0.5f}},
      {R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><svg width='64px' height='32px' viewBox='0 0 8 4'/>)", {64, 32}, {0.5f, 0.5f}},
      {R"(<svg viewBox="0 0 200,50" data-pivot="0.5 0"></svg>)", {200, 50}, {0.5f, 0}},
      {R"(<svg height="100" viewBox="0 0 200 50"></svg>)", {400, 100}, {0.5f, 0.5f}},
      {R"(<svg width="72pt" height="1in"></svg>)", {96, 96}, {0.5f, 0.5f}},
      // stroke-width must not be read as width
      {R"(<svg stroke-width="3" width="10" height="20"/>)", {10, 20}, {0.5f, 0.5f}},
  };
  for (const SizeCase& c : cases) {
    std::string error;
    const auto info = ReadSvgInfo(c.svg, error);
    ASSERT_TRUE(info) << c.svg << ": " << error;
    EXPECT_NEAR(info->size.x, c.size.x, 1e-3f) << c.svg;
    EXPECT_NEAR(info->size.y, c.size.y, 1e-3f) << c.svg;
    EXPECT_EQ(info->pivot, c.pivot) << c.svg;
  }
}

TEST(SvgInfo, RefusesFilesWithoutAUsableRootOrSize) {
  for (const char* bad : {"", "<html></html>", "<svg width=\"10\"></svg>", "<svg width=\"50%\" height=\"50%\"/>",
                          "<svg viewBox=\"0 0 0 10\"/>", "<svg width=\"1e9\" height=\"10\"/>", "<svg width=\"1e40\" height=\"10\"/>", "<svg width=\"1\" height=\"1\" data-pivot=\"x\"/>", "<svgx width=\"1\" height=\"1\"/>"}) {
    std::string error;
    EXPECT_FALSE(ReadSvgInfo(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace engine
