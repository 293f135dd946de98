/*
 * Moves the HUD's one-shot and ambient effects and keeps the share a flying icon carries. Pops and
 * loops advance their own clock in Update and work out their pose from it, while the two floating
 * labels leave their rise to a tween whose completion hands the object back to its pool. World
 * positions are turned into canvas points before they are set. A flying icon is not moved here; it
 * only settles its share when it is disabled while still carrying.
 */
#include "game/app/hud/HudEffects.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/pools/PoolManager.h"
#include "game/content/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLevelUpRiseSeconds = 0.35f;

// An effect object stands at a canvas point through its Transform, with its layout at the origin.
void PlaceAt(engine::GameObject& object, engine::Vec3 world) {
  const engine::Vec2 p = HudSpace::WorldToCanvas(world);
  object.transform().SetLocalPosition({p.x, p.y, 0});
}

}  // namespace

// ---- FxPop ----

FxPop::FxPop(PoolEnums::PoolId pool, Look look, engine::ui::RectTransform& picture,
             std::vector<engine::Handle<engine::ui::RectTransform>> sparkles, engine::ui::CanvasGroup& group)
    : pool_(pool), look_(look), picture_(&picture), sparkles_(std::move(sparkles)), group_(&group) {}

// A pooled object comes back with the pose its last play ended on, shrunken sparkles and zero
// alpha. Resetting the clock and applying at once shows the starting pose without waiting for the
// first Update.
void FxPop::OnEnable() {
  elapsed_ = 0;
  ++plays_;
  Apply();
}

void FxPop::Update() {
  elapsed_ += engine::Time::deltaTime();
  Apply();
  if (elapsed_ >= look_.duration) PoolExtension::SetPool(pool_, gameObject());
}

// Derives the whole pose from elapsed_ alone. A duration of zero or less counts as finished (u =
// 1).
void FxPop::Apply() {
  const float u = look_.duration > 0 ? std::min(elapsed_ / look_.duration, 1.0f) : 1.0f;
  if (engine::ui::RectTransform* p = picture_.Get()) {
    // OutBack overshoots before it settles, so the picture briefly grows past endScale.
    const float s = look_.startScale + (look_.endScale - look_.startScale) * engine::EaseValue(engine::Ease::OutBack, u);
    p->transform().SetLocalScale({s, s, 1});
    p->transform().SetLocalRotation(look_.spin * u);
  }
  // Opaque for the first half, then a straight fade: u = 0.75 gives alpha 0.5.
  if (engine::ui::CanvasGroup* g = group_.Get()) g->SetAlpha(u < 0.5f ? 1.0f : 1.0f - (u - 0.5f) * 2.0f);
  const std::size_t n = sparkles_.size();
  const float reach = look_.sparkleDistance * engine::EaseValue(engine::Ease::OutQuad, u);
  // Each play shifts the pattern by 11.25 degrees and the shifts repeat after eight plays.
  const float turn = static_cast<float>(plays_ % 8) * (kPi / 16);
  for (std::size_t i = 0; i < n; ++i) {
    engine::ui::RectTransform* s = sparkles_[i].Get();
    if (!s) continue;
    const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    s->transform().SetLocalPosition({std::cos(a) * reach, std::sin(a) * reach, 0});
    const float k = 1.0f - 0.6f * u;
    s->transform().SetLocalScale({k, k, 1});
  }
}

// ---- FxLoop ----

void FxLoop::Play() {
  // Calling this on a running effect changes nothing, so the turn and pulse do not jump back to
  // the start.
  if (!gameObject().activeSelf()) {
    time_ = 0;
    gameObject().SetActive(true);
  }
}

void FxLoop::Stop() {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

bool FxLoop::isPlaying() const { return gameObject().activeInHierarchy(); }

void FxLoop::Update() {
  time_ += engine::Time::deltaTime();
  engine::Transform& t = transform();
  // Only the fraction of the current turn matters: at 4 seconds per turn, 5 seconds gives 0.25 and
  // so -90 degrees.
  if (seconds_per_turn_ > 0) t.SetLocalRotation(-360.0f * std::fmod(time_ / seconds_per_turn_, 1.0f));
  const float s = pulse_seconds_ > 0 ? 1.0f + pulse_scale_ * std::sin(2 * kPi * time_ / pulse_seconds_) : 1.0f;
  t.SetLocalScale({s, s, 1});
}

// ---- FXCoin ----

FXCoin::FXCoin(engine::ui::Text& text, PoolEnums::PoolId pool) : _TextCoins(&text), _PoolId(pool) {}

void FXCoin::Enable(engine::Vec3 position, std::string_view value) {
  engine::GameObject& go = gameObject();
  if (!go.activeSelf()) go.SetActive(true);
  if (engine::ui::Text* t = _TextCoins.Get()) t->SetText(value);
  // A leftover motion is stopped, not finished: finishing it would send this object back to its
  // pool while it is being shown.
  engine::Tweens::Kill(go.transform());
  // Placed after the old tween is killed and before the new one starts, because the rise target is
  // computed from this position.
  PlaceAt(go, position);
  const float rise = HudSpace::ReferencePerWorldUnit();
  const PoolEnums::PoolId pool = _PoolId;
  engine::GameObject* self = &go;
  engine::DOLocalMoveY(go.transform(), go.transform().localPosition().y + rise, Durations::DurationMovingUpFx)
      .OnComplete([self, pool] { PoolExtension::SetPool(pool, *self); });
}

// ---- FxLevelUp ----

FxLevelUp::FxLevelUp(engine::GameObject& label, engine::ui::Text& text, PoolEnums::PoolId pool)
    : label_(&label), text_level_up(&text), pool_(pool) {}

// The root stays at the given point and only the child label rises, so the label must be put back
// to its origin on each reuse.
void FxLevelUp::Init(engine::Vec3 position) {
  engine::GameObject& go = gameObject();
  if (!go.activeSelf()) go.SetActive(true);
  PlaceAt(go, position);
  if (engine::ui::Text* t = text_level_up.Get()) t->SetText(ApplicationLanguage::Text_label_level_up_upgrade);
  engine::GameObject* label = label_.Get();
  if (!label) return;
  engine::Tweens::Kill(label->transform());
  label->transform().SetLocalPosition({0, 0, 0});
  engine::GameObject* self = &go;
  const PoolEnums::PoolId pool = pool_;
  engine::DOLocalMoveY(label->transform(), HudSpace::ReferencePerWorldUnit(), kLevelUpRiseSeconds)
      .OnComplete([self, pool] { PoolExtension::SetPool(pool, *self); });
}

// ---- FlyingIcon ----

void FlyingIcon::Carry(Money coins, int diamonds, int flight) {
  carrying_ = true;
  coins_ = coins;
  diamonds_ = diamonds;
  flight_ = flight;
}

// An icon whose share has been dropped passes through here silently. With no manager alive to
// settle the share, the flag is simply cleared.
void FlyingIcon::OnDisable() {
  if (!carrying_) return;
  if (GameActionManager* m = GameActionManager::Instance())
    m->OnIconLost(*this);
  else
    Drop();
}
