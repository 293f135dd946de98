/*
 * Checks the on-disk cache of rasterised pictures, first by itself and then through the sprite
 * service that fills and reads it. A picture is kept under its SVG text and pixel size, and Load
 * returns it only when both match and the file is intact. The cache folder is static state: the
 * fixture points it into a scratch folder for each test and clears it afterwards. The sprite tests
 * tell a cache read from a rasterisation by the service's counters. The last test covers how the
 * default folder follows from the environment.
 */
#include "engine/render/PictureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/Sprites.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::PictureTest;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Svg(const char* name) { return ReadText(fs::path(TIDEPOOL_TEST_DATA) / "svg" / (std::string(name) + ".svg")); }

// Fills every byte from its place and the seed, so that shifted rows or swapped channels show up
// in a comparison. With seed 5 the first row starts at 5 and the second at 18.
SurfacePtr Pattern(int w, int h, int seed) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>((x * 7 + y * 13 + seed) & 0xff);
  return s;
}

bool SameTexels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  // Compared row by row because the pitch may be larger than the row, and the padding bytes are
  // not part of the picture. The length of w * 4 holds for formats with four bytes a pixel, such
  // as the RGBA32 used here.
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch, static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                    static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

class PictureCacheTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    PictureCache::SetDir(dir.path() / "pictures");
  }
  void TearDown() override {
    // The folder setting outlives the fixture. Left in place, it would send later tests to a
    // scratch folder that is gone.
    PictureCache::SetDir({});
    PictureTest::TearDown();
  }
  testsupport::ScratchDir dir;
};

TEST_F(PictureCacheTest, AKeptPictureComesBackTexelForTexelForTheSameSvgAndSizeOnly) {
  const std::string svg = Svg("test_red_square");
  const SurfacePtr picture = Pattern(37, 21, 5);
  ASSERT_TRUE(PictureCache::Store(svg, *picture));
  EXPECT_TRUE(fs::is_regular_file(PictureCache::FileFor(svg, 37, 21)));

  const SurfacePtr back = PictureCache::Load(svg, 37, 21);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SameTexels(*picture, *back));

  struct Miss {
    const char* why;
    std::string svg;
    int w, h;
  };
  // A single added space already makes another picture: what counts is the SVG's text, not what it
  // would look like.
  for (const Miss& m : {Miss{"another size", svg, 36, 21}, Miss{"another height", svg, 37, 22},
                        Miss{"an edited picture", svg + " ", 37, 21}, Miss{"another picture", Svg("test_blue_square"), 37, 21}})
    EXPECT_EQ(PictureCache::Load(m.svg, m.w, m.h), nullptr) << m.why;
  EXPECT_NE(PictureCache::Load(svg, 37, 21), nullptr) << "misses remove nothing that is sound";
}

TEST_F(PictureCacheTest, OffWithoutAFolder) {
  PictureCache::SetDir({});
  const SurfacePtr picture = Pattern(8, 8, 1);
  EXPECT_FALSE(PictureCache::Store("<svg/>", *picture));
  EXPECT_EQ(PictureCache::Load("<svg/>", 8, 8), nullptr);
}

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenKeepsNothingAndFailsQuietly) {
  std::ofstream(dir.path() / "file") << "x";
  PictureCache::SetDir(dir.path() / "file" / "pictures");  // below a plain file: no folder can be made
  const SurfacePtr picture = Pattern(8, 8, 1);
  EXPECT_FALSE(PictureCache::Store("<svg/>", *picture));
  EXPECT_EQ(PictureCache::Load("<svg/>", 8, 8), nullptr);
}

// Each damage is done to a sound kept file; the next read misses, removes it, and a new store
// is read back whole.
TEST_F(PictureCacheTest, ADamagedFileReadsAsAMissIsRemovedAndIsWrittenAnew) {
  const std::string svg = Svg("test_red_square");
  const SurfacePtr picture = Pattern(16, 9, 3);
  const fs::path file = PictureCache::FileFor(svg, 16, 9);
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  // Several of these keep the file's length, such as the one flipped bit near the end, so checking
  // the size alone would not find them. The texels of a 16 x 9 picture take 576 bytes, so cutting
  // 5 still leaves most of them.
  const Damage damages[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"cut in the header", [](std::string& b) { b.resize(20); }},
      {"cut in the texels", [](std::string& b) { b.resize(b.size() - 5); }},
      {"bytes added", [](std::string& b) { b += "more"; }},
      {"one texel changed", [](std::string& b) { b[b.size() - 7] ^= 0x40; }},
      {"another magic", [](std::string& b) { b[0] = 'X'; }},
      {"another format", [](std::string& b) { b[4] ^= 0x7f; }},
      {"the width in the header changed", [](std::string& b) { b[12] ^= 1; }},
      {"another svg recorded", [](std::string& b) { b[24] ^= 1; }},
      {"garbage of the right length", [](std::string& b) { b.assign(b.size(), '\xa5'); }},
  };
  for (const Damage& d : damages) {
    ASSERT_TRUE(PictureCache::Store(svg, *picture)) << d.what;
    std::string bytes = ReadText(file);
    d.apply(bytes);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_EQ(PictureCache::Load(svg, 16, 9), nullptr) << d.what;
    EXPECT_FALSE(fs::exists(file)) << d.what << ": a damaged file is removed";
    ASSERT_TRUE(PictureCache::Store(svg, *picture)) << d.what;
    const SurfacePtr back = PictureCache::Load(svg, 16, 9);
    ASSERT_NE(back, nullptr) << d.what;
    EXPECT_TRUE(SameTexels(*picture, *back)) << d.what;
  }
}

TEST_F(PictureCacheTest, AFolderInThePlaceOfAFileIsAMissAndNeverRead) {
  const std::string svg = Svg("test_red_square");
  // The folder has something inside, so neither a plain remove nor renaming a file over it can
  // clear the path.
  fs::create_directories(PictureCache::FileFor(svg, 4, 4) / "inside");
  EXPECT_EQ(PictureCache::Load(svg, 4, 4), nullptr);
  EXPECT_FALSE(PictureCache::Store(svg, *Pattern(4, 4, 0))) << "the folder stays; the picture is only not kept";
}

// Through the picture service: the first start rasterises and keeps, a later one reads, and a
// damaged cache costs a rasterisation, never the picture.
TEST_F(PictureCacheTest, PicturesAreRasterisedOnceThenReadAndADamagedCacheIsRasterisedAgain) {
  const Sprite* first = Sprites::Get("test_red_square");
  EXPECT_EQ(Sprites::stats().rasterisations, 1u);
  EXPECT_EQ(Sprites::stats().cacheHits, 0u);
  // The service chooses the pixel size. It is copied here because the file name depends on it, and
  // because first is not to be used after Sprites::Clear below.
  const int w = first->pixelWidth, h = first->pixelHeight;
  const fs::path file = PictureCache::FileFor(Svg("test_red_square"), w, h);
  ASSERT_TRUE(fs::is_regular_file(file));

  // The kept texels are the rasteriser's own.
  const std::string svg = Svg("test_red_square");
  // SDL reads straight from svg's memory without copying it, so the string must live until the
  // stream is closed. IMG_LoadSizedSVG_RW does not close its source, which is why that happens
  // here.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  const SurfacePtr rasterised(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  ASSERT_NE(rasterised, nullptr);
  const SurfacePtr kept = PictureCache::Load(svg, w, h);
  ASSERT_NE(kept, nullptr);
  // SameTexels also compares the pixel format, so the fresh picture is brought to RGBA32 first.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(rasterised.get(), SDL_PIXELFORMAT_RGBA32, 0));
  EXPECT_TRUE(SameTexels(*rgba, *kept));

  // Drops the pictures in memory but not the files, which stands in for a new start. The counters
  // start over too: the 0 rasterisations below follow the 1 counted above.
  Sprites::Clear();
  const Sprite* again = Sprites::Get("test_red_square");
  EXPECT_EQ(Sprites::stats().rasterisations, 0u);
  EXPECT_EQ(Sprites::stats().cacheHits, 1u);
  EXPECT_EQ(again->pixelWidth, w);
  EXPECT_EQ(again->size, (Vec2{1, 1}));

  std::string bytes = ReadText(file);
  // Half a file must be refused by Load, so the service falls back to rasterising and the counter
  // shows 1 again.
  bytes.resize(bytes.size() / 2);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  Sprites::Clear();
  const Sprite* mended = Sprites::Get("test_red_square");
  EXPECT_EQ(Sprites::stats().rasterisations, 1u);
  EXPECT_EQ(mended->pixelWidth, w);
  std::string error;
  EXPECT_NE(Sprites::Require("test_red_square", error), nullptr) << error;
  EXPECT_NE(PictureCache::Load(svg, w, h), nullptr) << "kept again, whole";
}

// Sets an environment variable for one scope and puts the earlier state back at its end. A null
// value unsets the variable, which is different from setting it to an empty text. The name is kept
// as a bare pointer, so it has to outlive the object; the literals used here do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, because the setenv or unsetenv that follows may invalidate the pointer from
    // getenv. An empty old_ records that the variable was not set at all.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PictureCacheFolder, FollowsTheXdgCacheHomeThenHomeAndIgnoresRelativePaths) {
  struct Case {
    const char *xdg, *home, *expected;
  };
  // An XDG value that is unset, empty or relative falls through to HOME. When HOME is unset or
  // relative as well, the result is an empty path, the same value the fixture passes to SetDir to
  // turn the cache off.
  for (const Case& c : {Case{"/x/cache", "/home/p", "/x/cache/tidepool/pictures"},
                        Case{nullptr, "/home/p", "/home/p/.cache/tidepool/pictures"},
                        Case{"", "/home/p", "/home/p/.cache/tidepool/pictures"},
                        Case{"relative/cache", "/home/p", "/home/p/.cache/tidepool/pictures"},
                        Case{nullptr, "relative", ""}, Case{nullptr, nullptr, ""}}) {
    // Both live for one pass of the loop, so each case starts from the real environment and not
    // from the values of the case before.
    ScopedEnv xdg("XDG_CACHE_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PictureCache::DefaultDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace engine
