#pragma once
// The delete house beside the board: its door opens while a cat is carried, opens wide while the
// cat is over it, and shuts again when the cat is let go.
#include <array>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}  // namespace engine

class DeleteHouse : public engine::Component {
 public:
  enum Frame { Closed = 0, Ajar = 1, Open = 2 };
  std::array<const engine::Sprite*, 3> frames{};

  void Play();
  void Stop();
  // While playing: wide open when a carried cat is over the house.
  void SetHover(bool over);
  bool IsPlaying() const { return playing_; }
  Frame frame() const { return frame_; }

  void Awake() override;

 private:
  void Show(Frame f);
  engine::SpriteRenderer* renderer_ = nullptr;
  bool playing_ = false;
  Frame frame_ = Closed;
};
