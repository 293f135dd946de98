/*
 * Checks sprite lookup by name with no window open, so that sizes, pivots and texel counts can be
 * tested while the checked texture stays null. A name goes in through Get, GetSized or GetScaled
 * and a pointer comes back; comparing pointers tells a shared picture from a separately made one.
 * Failures take two paths: Get hands out a usable fallback, while Require and Preload report
 * through an error string. Pictures made in memory enter by FromSurface under a name of their own.
 */
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace engine {
namespace {

using testing_support::PictureTest;

using SpritesWithoutWindow = PictureTest;

TEST_F(SpritesWithoutWindow, SizesComeFromTheSvgInReferencePixels) {
  const Sprite* square = Sprites::Get("test_red_square");
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->size, (Vec2{1, 1}));  // 100 reference pixels per world unit
  EXPECT_EQ(square->pivot, (Vec2{0.5f, 0.5f}));
  // Without a window the canvas scale is 1: rasterised at reference size, but not on a texture.
  EXPECT_EQ(square->pixelWidth, 100);
  EXPECT_EQ(square->texture, nullptr);

  // 200 by 50 reference pixels give 2 by 0.5 units. The pivot is not the centre here, so it has to
  // come from the picture and not from a default.
  const Sprite* bar = Sprites::Get("test_ground_bar");
  EXPECT_EQ(bar->size, (Vec2{2.0f, 0.5f}));
  EXPECT_EQ(bar->pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(Sprites::Get("test_red_square"), square) << "a name loads once";
}

TEST_F(SpritesWithoutWindow, APictureSizedForDrawingHasThoseTexelsAndIsSharedBySize) {
  const Sprite* full = Sprites::Get("test_red_square");
  const Sprite* half = Sprites::GetSized("test_red_square", {50, 50});
  ASSERT_NE(half, full);
  EXPECT_EQ(half->pixelWidth, 50);
  EXPECT_EQ(half->size, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(full->pixelWidth, 100) << "the picture at its own size is untouched";
  // 50.2 and 49.8 both round to 50, so the request finds the picture already made for {50, 50}.
  EXPECT_EQ(Sprites::GetSized("test_red_square", {50.2f, 49.8f}), half) << "whole reference pixels";
  EXPECT_NE(Sprites::GetSized("test_red_square", {60, 60}), half);
  // A zero size means the picture's own size, and an unknown name still yields a sprite that can
  // be drawn.
  EXPECT_EQ(Sprites::GetSized("test_red_square", {0, 0}), full);
  EXPECT_EQ(Sprites::GetSized("no_such_picture", {10, 10})->size, Sprites::Fallback()->size);

  // Scaled: the world size stays the picture's own, only the texels shrink.
  const Sprite* scaled = Sprites::GetScaled("test_ground_bar", 0.55f);
  EXPECT_EQ(scaled->size, (Vec2{2.0f, 0.5f}));
  EXPECT_EQ(scaled->pivot, (Vec2{0.5f, 0}));
  // 200 reference pixels times 0.55 is 110 texels; 0.5501 gives 110.02, which lands on the same
  // 110 and so on the same sprite.
  EXPECT_EQ(scaled->pixelWidth, 110);
  EXPECT_EQ(Sprites::GetScaled("test_ground_bar", 0.5501f), scaled);
  EXPECT_EQ(Sprites::GetScaled("test_ground_bar", 1), Sprites::Get("test_ground_bar"));
}

TEST_F(SpritesWithoutWindow, MissingOrBrokenFilesGiveTheFallbackButRequireReportsThem) {
  for (const char* name : {"no_such_picture", "test_broken", "../outside", "bad name"}) {
    const Sprite* got = Sprites::Get(name);
    ASSERT_NE(got, nullptr) << name;
    EXPECT_EQ(got->size, Sprites::Fallback()->size) << name;
    std::string error;
    EXPECT_EQ(Sprites::Require(name, error), nullptr) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  std::string error;
  Sprites::Require("no_such_picture", error);
  EXPECT_NE(error.find("svg/no_such_picture.svg"), std::string::npos) << "names the file: " << error;
  // Emptied first, so that text from the previous call cannot satisfy the next search.
  error.clear();
  Sprites::Require("test_broken", error);
  EXPECT_NE(error.find("test_broken.svg"), std::string::npos) << error;
}

TEST_F(SpritesWithoutWindow, PreloadListsEveryFailure) {
  // The bad names sit second and last, so a Preload that stopped at its first failure would miss
  // gone_two.
  const std::vector<std::string> names = {"test_red_square", "gone_one", "test_blue_square", "gone_two"};
  std::string error;
  EXPECT_FALSE(Sprites::Preload(names, error));
  EXPECT_NE(error.find("gone_one"), std::string::npos);
  EXPECT_NE(error.find("gone_two"), std::string::npos);
  EXPECT_EQ(error.find("test_blue_square"), std::string::npos);
  error.clear();
  EXPECT_TRUE(Sprites::Preload(std::vector<std::string>{"test_red_square", "test_blue_square"}, error)) << error;
}

TEST_F(SpritesWithoutWindow, GeneratedPicturesKeepTheirPointerWhenReplaced) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32));
  const Sprite* a = Sprites::FromSurface("gen", s.get());
  EXPECT_EQ(a->size, (Vec2{0.4f, 0.2f}));
  SurfacePtr t(SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32));
  // The third argument sets the size in reference pixels apart from the surface: 200 / 100 is 2
  // units, though only 10 texels wide.
  const Sprite* b = Sprites::FromSurface("gen", t.get(), {200, 200});
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->size, (Vec2{2, 2}));
  EXPECT_EQ(b->pixelWidth, 10);
  EXPECT_NE(Sprites::FromSurface("empty", nullptr), nullptr);
}

}  // namespace
}  // namespace engine
