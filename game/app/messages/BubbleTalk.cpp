/*
 * Builds a speech bubble as child objects of its owner and runs its life on screen. What to say is
 * set first by InitTextTalk or InitSpriteTalk, which also leaves a width in say_width_; CanTalk
 * then tests the rectangle of that width on each side and fixes the side, and Enable pops the
 * bubble open. LateUpdate later stretches the plate to the line as really measured, and Disable
 * shrinks the bubble before switching it off. The plate, the text and the rectangle all follow the
 * same rule: width beyond the resting size is added on the side away from the tail.
 */
#include "game/app/messages/BubbleTalk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "game/app/messages/BubbleTalkManager.h"
#include "game/app/widgets/DialogWidgets.h"

// The component goes on the owner while plate, text and icon hang under a separate bubble object,
// so popping and hiding touch only that object and its children.
BubbleTalk& BubbleTalk::Attach(engine::GameObject& owner, const ShellLayout::Talk& look, int sortingLayer) {
  engine::GameObject& bubble = engine::GameObject::Create("Bubble", &owner.transform());
  bubble.transform().SetLocalPosition({look.offset.x, look.offset.y, 0});

  engine::GameObject& plate = engine::GameObject::Create("Plate", &bubble.transform());
  auto& plate_r = plate.AddComponent<engine::SpriteRenderer>();
  plate_r.sprite = engine::Sprites::Get(look.bubble);
  plate_r.sortingLayer = sortingLayer;

  // The tail sits at the lower left, so the middle of the body is a little above the centre.
  const float body_y = look.size.y * 0.08f;
  engine::GameObject& text = engine::GameObject::Create("Text", &bubble.transform());
  text.transform().SetLocalPosition({0, body_y, 0});
  auto& mesh = text.AddComponent<engine::ui::TextMesh>();
  mesh.fontSize = look.font_size;
  mesh.color = DialogWidgets::kOutline;
  mesh.sortingLayer = sortingLayer;
  mesh.sortingOrder = 2;

  engine::GameObject& icon = engine::GameObject::Create("Icon", &bubble.transform());
  icon.transform().SetLocalPosition({0, body_y, 0});
  auto& icon_r = icon.AddComponent<engine::SpriteRenderer>();
  icon_r.sortingLayer = sortingLayer;
  icon_r.sortingOrder = 2;

  BubbleTalk& self = owner.AddComponent<BubbleTalk>();
  self.transform_text = &bubble;
  self.text_talk = &mesh;
  self.sprite_talk = &icon_r;
  self.icon_size_ = look.icon_size;
  self.size_ = look.size;
  self.offset_ = look.offset;
  self.font_size_ = look.font_size;
  self.padding_ = look.padding;
  self.plate_ = &plate;
  // Comes after the fields are filled, because FitPlate reads the plate, the resting size and the
  // text handle.
  self.FitPlate(look.size.x);
  bubble.SetActive(false);
  return self;
}

// Scales the picture to the wanted width, never below the resting width, and moves it by half the
// extra. With a resting width of 2 and a wanted width of 3 the centre moves 0.5, so the left edge
// stays at 0.5 - 1.5 = -1; flipped, the right edge stays at +1.
void BubbleTalk::FitPlate(float width) {
  engine::GameObject* plate = plate_.Get();
  if (!plate) return;
  const engine::SpriteRenderer* r = plate->GetComponent<engine::SpriteRenderer>();
  if (!r || !r->sprite || r->sprite->size.x <= 0 || r->sprite->size.y <= 0) return;
  // Wider bubbles grow away from the tail, so the tail stays over the cat; mirrored, the plate is
  // flipped and grows to the left.
  const float w = std::max(width, size_.x);
  // The sign both mirrors the picture, through a negative x scale, and turns the direction of
  // growth. The text is a sibling of the plate, not its child, so it is moved but never mirrored.
  const float side = flipped_ ? -1.0f : 1.0f;
  plate->transform().SetLocalScale({side * w / r->sprite->size.x, size_.y / r->sprite->size.y, 1});
  plate->transform().SetLocalPosition({side * (w - size_.x) / 2, 0, 0});
  if (text_talk) {
    engine::Vec3 p = text_talk->transform().localPosition();
    text_talk->transform().SetLocalPosition({side * (w - size_.x) / 2, p.y, 0});
  }
}

void BubbleTalk::LateUpdate() {
  if (!showing() || !text_talk || !text_talk->gameObject().activeSelf()) return;
  const float wanted = text_talk->worldSize().x + padding_;
  // fitted_ keeps the wanted width before FitPlate raises it to the minimum; storing the raised
  // width would make a short line differ, and be fitted again, every frame.
  if (std::abs(wanted - fitted_) > 0.01f) {
    fitted_ = wanted;
    FitPlate(wanted);
  }
}

// Mirrors the offset from the owner and lays the plate out again for the new side, at the last
// fitted line width or, when that is 0, at the resting width.
void BubbleTalk::SetFlipped(bool flip) {
  flipped_ = flip;
  if (engine::GameObject* bubble = transform_text.Get())
    bubble->transform().SetLocalPosition({flip ? -offset_.x : offset_.x, offset_.y, 0});
  FitPlate(fitted_ > 0 ? fitted_ : size_.x);
}

// Uses the estimate in say_width_, since the line has not been measured when room is asked for.
// With size 2 by 1, offset (0.75, 2), a width of 3 and the owner at the origin, the right side
// gives x from -0.25 to 2.75 and the left side -2.75 to 0.25, both with y from 1.5 to 2.5.
void BubbleTalk::Bounds(bool flip, engine::Vec2& lo, engine::Vec2& hi) const {
  const engine::Vec3 at = transform().position();
  const float w = std::max(say_width_, size_.x);
  const float side = flip ? -1.0f : 1.0f;
  const float cx = at.x + side * (offset_.x + (w - size_.x) / 2);
  const float cy = at.y + offset_.y;
  lo = {cx - w / 2, cy - size_.y / 2};
  hi = {cx + w / 2, cy + size_.y / 2};
}

// The right side is tried first, and the bubble is turned only once a side is accepted, so a
// refusal leaves the layout as it was. Without a room callback the current side is kept.
bool BubbleTalk::CanTalk() {
  if (!room) return true;
  for (const bool flip : {false, true}) {
    engine::Vec2 lo, hi;
    Bounds(flip, lo, hi);
    if (room(lo, hi)) {
      SetFlipped(flip);
      return true;
    }
  }
  return false;
}

// Still true while the bubble shrinks, because it is deactivated only when that tween completes.
bool BubbleTalk::showing() const { return transform_text && transform_text->activeSelf(); }

void BubbleTalk::Enable() {
  engine::GameObject* bubble = transform_text.Get();
  if (!bubble) return;
  // A shrink still running would hide the bubble when completed, so it is finished first.
  engine::Tweens::CompleteAll(*bubble);
  // The scale is zeroed before activation so the bubble does not appear at its old size before
  // growing.
  bubble->transform().SetLocalScale({0, 0, 1});
  bubble->SetActive(true);
  engine::DOScale(bubble->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void BubbleTalk::Disable() {
  engine::GameObject* bubble = transform_text.Get();
  if (!bubble) return;
  engine::Tweens::CompleteAll(*bubble);
  // The callback holds a handle, not the raw pointer, since the bubble may be destroyed before the
  // tween ends.
  engine::DOScale(bubble->transform(), 0.0f, kPopSeconds).SetEase(engine::Ease::InBack).OnComplete([h = engine::Handle<engine::GameObject>(bubble)] {
    if (engine::GameObject* b = h.Get()) b->SetActive(false);
  });
}

void BubbleTalk::Register() {
  if (BubbleTalkManager* m = BubbleTalkManager::InstanceAwake()) m->Register(this);
}

// Also runs from OnDestroy, so it must accept that there is no manager.
void BubbleTalk::UnRegister() {
  if (BubbleTalkManager* m = BubbleTalkManager::Instance()) m->UnRegister(this);
}

void BubbleTalk::InitTextTalk(std::string_view message) {
  // About 0.56 em a letter (letters, not bytes: Cyrillic and Vietnamese take two or three);
  // font sizes are in hundredths of a world unit.
  std::size_t letters = 0;
  // UTF-8 continuation bytes have the top bits 10 and are skipped. Ten letters at font size 32
  // with padding 0.5 give 10 * 0.56 * 0.32 + 0.5 = 2.292 units.
  for (const char c : message) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  say_width_ = static_cast<float>(letters) * 0.56f * font_size_ / 100.0f + padding_;
  if (text_talk) {
    text_talk->SetText(message);
    text_talk->gameObject().SetActive(true);
  }
  if (sprite_talk) sprite_talk->gameObject().SetActive(false);
}

void BubbleTalk::InitSpriteTalk(const engine::Sprite* icon) {
  // Forgets the width of an earlier line, so SetFlipped lays the icon out at the resting width.
  // There the plate is not shifted, which is why the icon needs no move of its own.
  fitted_ = 0;
  say_width_ = size_.x;
  FitPlate(size_.x);
  if (text_talk) text_talk->gameObject().SetActive(false);
  if (engine::SpriteRenderer* r = sprite_talk.Get()) {
    r->sprite = icon;
    if (icon && icon->size.y > 0) {
      // One factor for both axes keeps the proportions: an icon 1.2 high shown at 0.6 gets scale
      // 0.5.
      const float s = icon_size_ / icon->size.y;
      r->transform().SetLocalScale({s, s, 1});
    }
    r->gameObject().SetActive(true);
  }
}
