#pragma once
// Draws a frame: the world DrawList through a camera (sorted, then batched into one
// SDL_RenderGeometry call per run of quads on the same texture), then the screen quads. What
// stays the same from frame to frame is drawn once into the static layer's texture and copied
// (StaticLayer).
// Frame order for the loop: BeginFrame, the frame's updates (which may add to the DrawList),
// Render, Present; a screenshot is taken after Render and before the next BeginFrame.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameMemory.h"
#include "engine/render/SdlPtr.h"
#include "engine/render/StaticLayer.h"

namespace engine {

class Renderer {
 public:
  static Renderer& Instance();

  // Empties the DrawList for a new frame.
  void BeginFrame();
  // Collects the registered sprite renderers and particle systems, clears to the camera's
  // background colour and draws. `camera` nullptr means Camera::main(); with no camera at all only
  // the screen quads are drawn, on the clear colour.
  void Render(const Camera* camera = nullptr);
  // The loop's render: collects like Render, then draws only when the frame would show something
  // the last drawn frame did not (`When::IfChanged`), or not at all (`When::Never`, paused; a
  // screenshot still sees the collected frame). True when drawn: only then is there a frame to present.
  enum class When { Always, IfChanged, Never };
  bool Render(const Camera* camera, When when);
  // The next IfChanged frame is drawn whatever it holds: the window was uncovered, resized or
  // came back from the background, and what it showed may be gone.
  void ForgetLastFrame() { memory_.Forget(); }
  // SDL_RENDER_TARGETS_RESET and SDL_RENDER_DEVICE_RESET: the static layer's pixels (or its
  // texture) are gone, so it is drawn anew, and so is the next frame.
  void HandleEvent(const SDL_Event& event);
  // Frees the renderer's own textures (the static layer) before the SDL renderer goes.
  void ReleaseTextures() { layer_.Release(); }
  // Off: every quad is drawn every frame (tests and benchmarks compare the two).
  void SetStaticLayer(bool on) { layer_.SetEnabled(on); }
  const StaticLayer& staticLayer() const { return layer_; }
  // Frames drawn by Render since the process started.
  std::uint64_t framesDrawn() const { return frames_drawn_; }
  void Present();
  // Clears the window to `color` and presents it: the first frame, while the first scene is still
  // being built. Not counted as drawn, and the next Render draws whatever it holds.
  void PresentOpening(Color color);
  // The monotonic clock (ns) at the first present of the process; 0 before it.
  std::int64_t firstPresentNs() const { return first_present_ns_; }
  // Reads the last rendered frame back and writes it as a PNG (parent folders are created).
  bool SaveScreenshot(const std::filesystem::path& png, std::string& error);
  // The last rendered frame as RGB pixels at the drawable's size; null with the reason in `error`
  // ("no window is open", "no frame has been rendered yet", ...).
  SurfacePtr CaptureFrame(std::string& error);

  void SetClearColor(Color color) { clear_ = color; }
  Color clearColor() const { return clear_; }

  struct Stats {
    std::size_t worldQuads = 0, screenQuads = 0, drawCalls = 0;
    std::size_t layerQuads = 0;  // drawn from the static layer's texture
  };
  const Stats& stats() const { return stats_; }
  // The mapping of the last rendered frame (valid after Render with a camera).
  const OrthoView& lastView() const { return view_; }

 private:
  Renderer() = default;
  void Draw();
  // The frame's quads in drawing order and in window pixels, into quads_.
  void PixelQuads();
  // The quads of quads_ whose `held` is `held`, in order, in runs of one texture and clip.
  void DrawQuads(SDL_Renderer* r, bool software, bool held);
  void Collect(const Camera* camera);
  void DrawFrame();
  FrameLook Look() const;
  // A run of quads on one texture: BeginRun, then per quad fill quad_ and AddQuad, then DrawRun.
  void BeginRun(SDL_Texture* texture, bool software);
  void AddQuad();
  void DrawRun(SDL_Renderer* r, SDL_Texture* texture);
  void EnsureIndices(std::size_t quads);

  std::vector<SDL_Vertex> vertices_;
  SDL_Vertex quad_[4] = {};
  std::size_t run_vertices_ = 0;
  int run_texture_w_ = 0, run_texture_h_ = 0;  // set on the software renderer only
  std::vector<int> indices_;
  std::vector<PixelQuad> quads_;
  StaticLayer layer_;
  OrthoView view_;
  bool has_view_ = false;
  bool has_frame_ = false;
  Color clear_ = Color::Hex(0xFFF6E5);
  Color frame_clear_ = clear_;
  Stats stats_;
  FrameMemory memory_;
  std::uint64_t frames_drawn_ = 0;
  std::int64_t first_present_ns_ = 0;
};

// Writes a surface as a PNG file (parent folders are created).
bool SavePng(const SDL_Surface& surface, const std::filesystem::path& png, std::string& error);

}  // namespace engine
