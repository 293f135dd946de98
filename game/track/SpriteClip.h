#pragma once
// A flip-book on the object's sprite renderer: the coin pile's jingle and the walker's steps.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class SpriteClip : public engine::Component {
 public:
  SpriteClip(std::vector<const engine::Sprite*> frames, float frameSeconds, bool loop)
      : frames_(std::move(frames)), frame_seconds_(frameSeconds > 0 ? frameSeconds : 0.1f), loop_(loop) {}

  // From the first frame, whatever was playing.
  void Play();
  // Back to the first frame.
  void Stop();
  bool isPlaying() const { return playing_; }
  int frame() const { return frame_; }

  void Start() override;
  void Update() override;

 private:
  void Show(int frame);
  std::vector<const engine::Sprite*> frames_;
  float frame_seconds_;
  bool loop_;
  bool playing_ = false;
  int frame_ = 0;
  float elapsed_ = 0;
};
