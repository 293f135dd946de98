#include "game/track/TrackBases.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "game/content/Content.h"
#include "game/content/LevelData.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

void TrackBases::InitConfig() {
  if (const engine::GameObject* line = _TransformLine.Get()) _PositionLine = line->transform().position();
  if (const engine::GameObject* end = _TransformEndLine.Get()) _PositionEndLine = end->transform().position();
}

void TrackBases::Start() {
  if (!initialised_) InitBaseActive(Content::Get().levels, PlayerData::Level);
}

void TrackBases::InitBaseActive(const LevelData& levels, int playerLevel) {
  initialised_ = true;
  // Started again (the board's start step after the track's own): the old markers go.
  for (const auto& r : _RendererBaseActive)
    if (engine::SpriteRenderer* marker = r.Get()) marker->gameObject().Destroy();
  _RendererBaseActive.clear();
  _NumberBaseActive = 0;
  InstanceBaseActive(levels, playerLevel);
  UpdateBaseActiveForEarning();
}

void TrackBases::InstanceBaseActive(const LevelData& levels, int playerLevel) {
  _MaxBaseActive = std::max(0, levels.GetMaxItemInPlayWithLevel(playerLevel));
  engine::GameObject* line = _TransformLine.Get();
  if (!line) return;
  while (static_cast<int>(_RendererBaseActive.size()) < _MaxBaseActive) {
    engine::GameObject& marker = line->scene()->CreateObject("BaseMarker", &line->transform());
    auto& r = marker.AddComponent<engine::SpriteRenderer>();
    r.sprite = _SpriteBaseDeActive;
    r.sortingLayer = markerSortingLayer;
    r.sortingOrder = 1;
    _RendererBaseActive.emplace_back(&r);
  }
  const float n = static_cast<float>(_RendererBaseActive.size());
  const float h = _OffsetHeightSpriteBaseActive, d = _OffsetDistanceEachBase;
  for (std::size_t i = 0; i < _RendererBaseActive.size(); ++i)
    if (engine::SpriteRenderer* r = _RendererBaseActive[i].Get())
      r->transform().SetLocalPosition({0, (h + d) * static_cast<float>(i) - (0.5f * n * h + d), 0});
}

void TrackBases::FxAppear(engine::GameObject& marker) {
  engine::Transform& t = marker.transform();
  engine::Tweens::Kill(t, engine::TweenProperty::Scale);
  t.SetLocalScale({0, 0, 1});
  engine::DOScale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
}

void TrackBases::UpdateBaseActiveForEarning() {
  const int shown = std::min(_MaxBaseActive, static_cast<int>(_RendererBaseActive.size()));
  for (int i = 0; i < shown; ++i) {
    engine::SpriteRenderer* r = _RendererBaseActive[static_cast<std::size_t>(i)].Get();
    if (!r) continue;
    const engine::Sprite* wanted = i < _NumberBaseActive ? _SpriteBaseActive : _SpriteBaseDeActive;
    if (r->sprite != wanted) FxAppear(r->gameObject());
    r->sprite = wanted;
    r->color = tint;
  }
  if (engine::ui::TextMesh* text = _TextBaseActive.Get()) {
    label_.Clear();
    Helper::AppendInt(label_, _NumberBaseActive);
    label_.Append('/');
    Helper::AppendInt(label_, _MaxBaseActive);
    text->SetText(label_.view());
  }
  if (engine::SpriteRenderer* end = _EndLineRenderer.Get()) end->color = tint;
  PlayerData::SaveTotalItemMoving(_NumberBaseActive);
}

void TrackBases::PlusBaseActive() {
  _NumberBaseActive += 1;
  UpdateBaseActiveForEarning();
}

void TrackBases::MinusBaseActive() {
  _NumberBaseActive = std::clamp(_NumberBaseActive - 1, 0, std::max(_NumberBaseActive, 0));
  UpdateBaseActiveForEarning();
}

bool TrackBases::IsSetItemForMinerGold(engine::Vec3 p) const {
  const float hw = _WidthLine / 2, hh = _HeightLine / 2;
  const bool inside = _PositionLine.x - hw < p.x && p.x < _PositionLine.x + hw && _PositionLine.y - hh < p.y &&
                      p.y < _PositionLine.y + hh;
  return inside && _NumberBaseActive < _MaxBaseActive;
}

engine::Vec3 TrackBases::GetPositionStartLine() const {
  const engine::GameObject* line = _TransformLine.Get();
  return line ? line->transform().position() : _PositionLine;
}

engine::Vec3 TrackBases::GetPositionEndLine() const {
  const engine::GameObject* end = _TransformEndLine.Get();
  return end ? end->transform().position() : _PositionEndLine;
}

const engine::SpriteRenderer* TrackBases::Marker(int i) const {
  if (i < 0 || i >= static_cast<int>(_RendererBaseActive.size())) return nullptr;
  return _RendererBaseActive[static_cast<std::size_t>(i)].Get();
}
