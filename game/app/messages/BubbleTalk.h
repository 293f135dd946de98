#pragma once
// The speech bubble above one cat: a picture of a bubble with either a line of text or an icon in
// it, popping in and out. Attach it to an object at unit scale that moves with the cat.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/app/messages/ITalk.h"
#include "game/app/shell/ShellLayout.h"

class BubbleTalk : public engine::Component, public ITalk {
 public:
  static constexpr float kPopSeconds = 0.2f;

  engine::Handle<engine::GameObject> transform_text;  // the bubble, scaled to pop
  engine::Handle<engine::ui::TextMesh> text_talk;
  engine::Handle<engine::SpriteRenderer> sprite_talk;
  // Whether the world rectangle (lower-left, upper-right) the bubble would take is free; none set:
  // it always is.
  std::function<bool(engine::Vec2 lo, engine::Vec2 hi)> room;

  // Builds a hidden bubble under `owner` and returns its component (on `owner`).
  static BubbleTalk& Attach(engine::GameObject& owner, const ShellLayout::Talk& look, int sortingLayer);

  void Enable() override;
  void Disable() override;
  void Register() override;
  void UnRegister() override;
  void InitTextTalk(std::string_view message) override;
  void InitSpriteTalk(const engine::Sprite* icon) override;
  // Above the head to the right (the tail at the lower left), else mirrored to the left, where
  // `room` says the bubble is free; false when neither side is.
  bool CanTalk() override;
  bool flipped() const { return flipped_; }
  // The world rectangle the bubble takes on a side for what it is about to say.
  void Bounds(bool flip, engine::Vec2& lo, engine::Vec2& hi) const;

  bool showing() const;
  void OnDestroy() override { UnRegister(); }
  // Widens the bubble to the line it shows once the line has been measured.
  void LateUpdate() override;

 private:
  void FitPlate(float width);
  void SetFlipped(bool flip);
  engine::Handle<engine::GameObject> plate_;
  engine::Vec2 size_{2, 1};
  float padding_ = 0.5f;
  float fitted_ = 0;  // the width last fitted to a line
  float icon_size_ = 0.6f;  // world units, the icon's height
  engine::Vec2 offset_{0.75f, 2.0f};  // from the cat, on the right side
  float font_size_ = 32;
  float say_width_ = 0;  // the width what it is about to say needs, estimated before it is drawn
  bool flipped_ = false;
};
