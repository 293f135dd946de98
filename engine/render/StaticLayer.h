#pragma once
// The part of a frame that stays the same from frame to frame (the backgrounds, the track and its
// bases, the board's tiles, HUD panels nothing moves under), drawn once into a texture the size of
// the drawable. Each frame copies that texture and draws only the other quads on top.
//
// What the texture holds is decided by comparing frames, not by flags the game raises: a quad
// goes in once it has been drawn the same (texture, corners, colours, texture coordinates) for a
// while, and the texture is drawn anew as soon as one of its quads is missing from a frame (a
// layout change, a language or notation switch, a resize, a picture reload ...). A quad may only
// be held when no quad drawn before it in the frame, and not held, touches its pixels: blending is
// then done in the same order on every pixel, so the picture is the same to the bit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/SdlPtr.h"

namespace engine {

// One quad of a frame as the renderer sends it, in window pixels.
struct PixelQuad {
  SDL_Texture* texture = nullptr;
  std::uint64_t textureSerial = 0;  // which texture lives at that address (RenderContext::TextureSerial)
  SDL_Vertex v[4] = {};             // lower-left, lower-right, upper-right, upper-left
  bool clipped = false;
  SDL_Rect clip{};
  // Filled by StaticLayer::Plan.
  SDL_Rect box{};          // the pixels it may touch
  std::uint32_t age = 0;   // frames in a row it has been drawn the same
  bool held = false;       // drawn from the layer's texture this frame
};

bool SameQuad(const PixelQuad& a, const PixelQuad& b);

class StaticLayer {
 public:
  // What the texture was drawn for besides its quads.
  struct Look {
    int width = 0, height = 0;
    std::uint32_t clear = 0;  // the colour under everything, as 0xRRGGBBAA
    std::uint32_t generation = 0;
    bool operator==(const Look&) const = default;
  };
  enum class Use { None, Copy, Redraw };
  // Marks the quads the layer holds this frame (`held`): Copy when the texture already shows
  // them, Redraw when it must be drawn anew first, None when the frame is drawn without it
  // (also when there is no texture to draw into: `canDraw` false).
  Use Plan(std::vector<PixelQuad>& frame, const Look& look, bool canDraw);
  // The next frame draws the texture anew (its pixels were lost, or may have been).
  void Forget() { held_.clear(); }
  // The texture for this look, made when missing or of another size; nullptr when the renderer
  // cannot draw into textures. Plan turns to None while there is none.
  SDL_Texture* Target(SDL_Renderer* renderer, const Look& look);
  // Frees the texture while its renderer still exists; Drop forgets it when the renderer is gone.
  void Release();
  void Drop();

  void SetEnabled(bool on);
  bool enabled() const { return enabled_; }
  std::size_t heldCount() const { return held_.size(); }
  std::uint64_t redraws() const { return redraws_; }
  SDL_Texture* texture() const { return texture_.get(); }

  // Frames a quad must stay the same before it is held, at first and at most: the wait doubles
  // each time the texture had to be drawn anew soon after it was made (something in it changes
  // on a beat, like a timer's text) and comes back once a texture lasts.
  static constexpr std::uint32_t kSteadyFrames = 30;
  static constexpr std::uint32_t kLongestWait = 480;

 private:
  // Whether the texture still shows this frame's held quads (marking them), or would hold
  // enough more to be worth drawing anew.
  enum class Fit { Holds, Grows, Broken };
  Fit Holds(std::vector<PixelQuad>& frame);
  double ScreenArea() const;
  void Choose(std::vector<PixelQuad>& frame);
  bool BelowChanged(const SDL_Rect& box) const;

  bool enabled_ = true;
  std::vector<PixelQuad> last_;  // the previous frame, with the ages
  std::vector<PixelQuad> held_;  // what the texture shows, in drawing order
  std::vector<SDL_Rect> changed_;  // boxes of the quads drawn so far this frame and not held
  Look look_;
  std::uint32_t wait_ = kSteadyFrames;
  std::uint64_t frame_ = 0, made_at_ = 0;
  std::uint64_t redraws_ = 0;
  TexturePtr texture_;
  Look texture_look_;
  SDL_Renderer* texture_renderer_ = nullptr;
  bool target_failed_ = false;
};

}  // namespace engine
