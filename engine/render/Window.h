#pragma once
// The game window and its SDL renderer: resizable, portrait by default, HiDPI aware, the screen
// kept awake. Headless runs use SDL's offscreen video driver and draw exactly as on screen.
#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SdlPtr.h"

namespace engine {

struct WindowOptions {
  int width = 540, height = 960;  // window points
  bool headless = false;
  std::string title;              // "Tidepool" when empty
  bool vsync = true;              // ignored when headless
  // Auto: accelerated on a display (software when that fails), software when headless, which
  // gives the same pixels on every machine and needs no GPU driver.
  enum class Renderer { Auto, Accelerated, Software } renderer = Renderer::Auto;
};

class Window {
 public:
  Window() = default;
  ~Window() { Close(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its renderer and makes them the RenderContext. On failure (no display,
  // no renderer) returns false with a message for the player in `error`; nothing is left open.
  bool Open(const WindowOptions& options, std::string& error);
  // Frees the pictures' textures, then the renderer and the window.
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* sdl() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  const std::string& rendererName() const { return renderer_name_; }
  Vec2 pixelSize() const { return pixels_; }    // drawable, real pixels
  Vec2 windowSize() const { return points_; }   // logical points
  float pixelRatio() const { return points_.x > 0 ? pixels_.x / points_.x : 1.0f; }

  // Feed every SDL event: follows size changes (re-rasterising the pictures when the canvas scale
  // moved by more than a quarter) and device resets. True when the size changed.
  bool HandleEvent(const SDL_Event& event);
  bool SetIcon(const SDL_Surface& icon);
  // A PNG or SVG file (SVGs are rasterised at 256 x 256).
  bool SetIcon(const std::filesystem::path& imageFile, std::string& error);

 private:
  void UpdateSizes();

  WindowPtr window_;
  RendererPtr renderer_;
  bool owns_video_ = false;
  std::string renderer_name_;
  Vec2 pixels_, points_;
};

}  // namespace engine
