#include "engine/render/Window.h"

#include <fstream>
#include <sstream>

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"

namespace engine {

bool Window::Open(const WindowOptions& options, std::string& error) {
  Close();
  // Hints that must be in place before the video system starts.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  static bool forced_offscreen = false;
  if (options.headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    forced_offscreen = true;
    const char* current = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (current && std::string_view(current) != "offscreen") SDL_QuitSubSystem(SDL_INIT_VIDEO);
  } else if (forced_offscreen) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // an earlier headless window must not decide this one
    forced_offscreen = false;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a window: no display is available (") + SDL_GetError() +
              "); run with --headless to play without one";
      return false;
    }
    owns_video_ = true;
  }

  const int w = options.width > 0 ? options.width : 540;
  const int h = options.height > 0 ? options.height : 960;
  const std::string title = options.title.empty() ? "Tidepool" : options.title;
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!window_) {
    error = std::string("cannot open a ") + std::to_string(w) + "x" + std::to_string(h) + " window: " + SDL_GetError();
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), 180, 320);

  const bool software = options.renderer == WindowOptions::Renderer::Software ||
                        (options.renderer == WindowOptions::Renderer::Auto && options.headless);
  if (!software) {
    const Uint32 vsync = options.vsync && !options.headless ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!renderer_) Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  }
  if (!renderer_) {
    // The software renderer draws into the window surface; keep that surface off the GPU too.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) {
    error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_RendererInfo info;
  renderer_name_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name ? info.name : "unknown";
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);

  // The game is watched more than touched: never let the screen dim.
  SDL_DisableScreenSaver();
  RenderContext::Attach(renderer_.get());
  UpdateSizes();
  Log::Info("window " + std::to_string(static_cast<int>(points_.x)) + "x" + std::to_string(static_cast<int>(points_.y)) +
            " (" + std::to_string(static_cast<int>(pixels_.x)) + "x" + std::to_string(static_cast<int>(pixels_.y)) +
            " pixels), renderer " + renderer_name_ + ", video " + SDL_GetCurrentVideoDriver());
  return true;
}

void Window::Close() {
  if (renderer_) {
    // Pictures and the static layer live on this renderer: free them while it still exists.
    Sprites::ReleaseTextures();
    Renderer::Instance().ReleaseTextures();
    DrawList::Clear();  // queued quads point at textures of this renderer
    // Nothing is drawn any more: the sizes go back to the reference canvas with the renderer, so
    // what runs after a closed window (another test, a headless step) maps points as without one.
    if (RenderContext::Sdl() == renderer_.get()) RenderContext::Reset();
    renderer_.reset();
  }
  window_.reset();
  if (owns_video_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    owns_video_ = false;
  }
  renderer_name_.clear();
}

void Window::UpdateSizes() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph) != 0) SDL_GL_GetDrawableSize(window_.get(), &pw, &ph);
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (pw > 0 && ph > 0) pixels_ = {static_cast<float>(pw), static_cast<float>(ph)};
  if (ww > 0 && wh > 0) points_ = {static_cast<float>(ww), static_cast<float>(wh)};
  RenderContext::SetSizes(pixels_, points_);
}

bool Window::HandleEvent(const SDL_Event& event) {
  if (!window_) return false;
  if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
      Sprites::ReleaseTextures();
      RenderContext::Invalidate();
    }
    return false;
  }
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_.get())) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
      const Vec2 before = pixels_, before_points = points_;
      UpdateSizes();
      if (before == pixels_ && before_points == points_) return false;
      // Pictures made for a much smaller or larger window would look soft or waste memory.
      Sprites::RebuildIfScaleChanged();
      return true;
    }
    default:
      return false;
  }
}

bool Window::SetIcon(const SDL_Surface& icon) {
  if (!window_) return false;
  SDL_SetWindowIcon(window_.get(), const_cast<SDL_Surface*>(&icon));
  return true;
}

bool Window::SetIcon(const std::filesystem::path& imageFile, std::string& error) {
  SurfacePtr icon;
  if (imageFile.extension() == ".svg") {
    std::ifstream in(imageFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    if (SDL_RWops* rw = in ? SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())) : nullptr) {
      icon.reset(IMG_LoadSizedSVG_RW(rw, 256, 256));
      SDL_RWclose(rw);
    }
  } else {
    icon.reset(IMG_Load(imageFile.string().c_str()));
  }
  if (!icon) {
    error = "cannot load the window icon " + imageFile.string() + ": " + IMG_GetError();
    return false;
  }
  if (!SetIcon(*icon)) {
    error = "no window to set the icon of";
    return false;
  }
  return true;
}

}  // namespace engine
