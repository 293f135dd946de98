#pragma once
// The speech bubble above one cat: a picture of a bubble with either a line of text or an icon in
// it, popping in and out. Attach it to an object at unit scale that moves with the cat.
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

  // Builds a hidden bubble under `owner` and returns its component (on `owner`).
  static BubbleTalk& Attach(engine::GameObject& owner, const ShellLayout::Talk& look, int sortingLayer);

  void Enable() override;
  void Disable() override;
  void Register() override;
  void UnRegister() override;
  void InitTextTalk(std::string_view message) override;
  void InitSpriteTalk(const engine::Sprite* icon) override;

  bool showing() const;
  void OnDestroy() override { UnRegister(); }
  // Widens the bubble to the line it shows once the line has been measured.
  void LateUpdate() override;

 private:
  void FitPlate(float width);
  engine::Handle<engine::GameObject> plate_;
  engine::Vec2 size_{2, 1};
  float padding_ = 0.5f;
  float fitted_ = 0;  // the width last fitted to a line
  float icon_size_ = 0.6f;  // world units, the icon's height
};
