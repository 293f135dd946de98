#pragma once
// Small helpers shared by the render tests: test pictures on the asset path, a headless window,
// pixel reads from a saved screenshot.
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SdlPtr.h"
#include "engine/render/Sprites.h"
#include "engine/render/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing_support {

// The GPU driver behind the accelerated renderer keeps a few allocations of its own for the life
// of the process; the leak checker ignores what this thread allocates while such a window is open.
struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
  explicit DriverAllocationsIgnored(bool on) : on_(on) {
    if (on_) __lsan_disable();
  }
  ~DriverAllocationsIgnored() {
    if (on_) __lsan_enable();
  }
  bool on_;
#else
  explicit DriverAllocationsIgnored(bool) {}
#endif
};

// Pictures come from tests/support/data/svg; no window.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    AssetPath::ClearRoots();
    AssetPath::AddRoot(TIDEPOOL_TEST_DATA);
    RenderContext::Reset();
    Sprites::Clear();
    DrawList::Clear();
  }
  void TearDown() override {
    Sprites::Clear();
    DrawList::Clear();
    RenderContext::Reset();
    AssetPath::ClearRoots();
  }
};

// The same with a headless window of 270 x 480 points (a quarter of the reference canvas).
class WindowTest : public PictureTest {
 protected:
  virtual WindowOptions Options() const {
    WindowOptions o;
    o.width = 270;
    o.height = 480;
    o.headless = true;
    return o;
  }
  void SetUp() override {
    PictureTest::SetUp();
    std::string error;
    driver_ = std::make_unique<DriverAllocationsIgnored>(Options().renderer == WindowOptions::Renderer::Accelerated);
    ASSERT_TRUE(window.Open(Options(), error)) << error;
  }
  void TearDown() override {
    Sprites::Clear();
    window.Close();
    driver_.reset();
    PictureTest::TearDown();
  }
  std::filesystem::path TempPng(const std::string& name) const {
    return std::filesystem::temp_directory_path() / ("tidepool-render-" + std::to_string(::getpid()) + "-" + name + ".png");
  }
  Window window;
  std::unique_ptr<DriverAllocationsIgnored> driver_;
};

// The same on either renderer: GetParam() true for the software one (straight alpha), false for
// the accelerated one (premultiplied atlas pages).
class EitherRendererTest : public WindowTest, public ::testing::WithParamInterface<bool> {
 protected:
  WindowOptions Options() const override {
    WindowOptions o = WindowTest::Options();
    o.renderer = GetParam() ? WindowOptions::Renderer::Software : WindowOptions::Renderer::Accelerated;
    return o;
  }
};

inline SurfacePtr LoadRgba(const std::filesystem::path& png) {
  SurfacePtr raw(IMG_Load(png.string().c_str()));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

inline SDL_Color PixelAt(const SDL_Surface& s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

inline ::testing::AssertionResult NearColor(SDL_Color got, int r, int g, int b, int tolerance = 3) {
  if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want (" << r
                                       << ", " << g << ", " << b << ") +- " << tolerance;
}

}  // namespace engine::testing_support
