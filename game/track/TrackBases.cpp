/*
 * Keeps the count of runners against the level's limit and shows it as markers, a label and a
 * saved number. InitBaseActive resets the count and calls InstanceBaseActive, which sets the limit
 * and lays out the markers, then UpdateBaseActiveForEarning, which repaints them. Plus and Minus
 * change the count and repaint through the same method. The drop tests read the zone position
 * cached by InitConfig, so that has to run before them.
 */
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
  // A board may already have called InitBaseActive; doing it again here would throw away the count
  // it restored.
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

// Also called alone after a level-up: it leaves the count, the existing markers' sprites and the
// label text as they are, so UpdateBaseActiveForEarning has to follow.
void TrackBases::InstanceBaseActive(const LevelData& levels, int playerLevel) {
  _MaxBaseActive = std::max(0, levels.GetMaxItemInPlayWithLevel(playerLevel));
  engine::GameObject* line = _TransformLine.Get();
  if (!line) return;
  while (static_cast<int>(_RendererBaseActive.size()) < _MaxBaseActive) {
    engine::GameObject& marker = line->scene()->CreateObject("BaseMarker", &line->transform());
    auto& r = marker.AddComponent<engine::SpriteRenderer>();
    // New markers start with the inactive sprite, so the repaint animates only those that turn
    // active.
    r.sprite = _SpriteBaseDeActive;
    r.sortingLayer = markerSortingLayer;
    r.sortingOrder = 1;
    _RendererBaseActive.emplace_back(&r);
  }
  // Balanced rows of at most markersPerRow, the first on the line and the others stacked away
  // from the straight (the line's local x is world up); one row is the single row it always was.
  const int count = static_cast<int>(_RendererBaseActive.size());
  const int perRow = std::max(1, markersPerRow);
  // Both divisions round up. Nine markers at 8 per row give rows = 16 / 8 = 2 and inRow = 10 / 2 =
  // 5, so the rows hold 5 and 4 instead of 8 and 1. With no markers inRow is 0, but the loop that
  // divides by it does not run.
  const int rows = std::max(1, (count + perRow - 1) / perRow);
  const int inRow = (count + rows - 1) / rows;
  const float h = _OffsetHeightSpriteBaseActive, d = _OffsetDistanceEachBase;
  for (int i = 0; i < count; ++i) {
    const int row = i / inRow, col = i % inRow;
    // Markers in this row, 4 in the second row of nine; the offset below uses it so that a shorter
    // row is shifted by its own length.
    const float n = static_cast<float>(std::min(inRow, count - row * inRow));
    if (engine::SpriteRenderer* r = _RendererBaseActive[static_cast<std::size_t>(i)].Get())
      r->transform().SetLocalPosition({(h + d) * static_cast<float>(row), (h + d) * static_cast<float>(col) - (0.5f * n * h + d), 0});
  }
  if (engine::ui::TextMesh* text = _TextBaseActive.Get()) {
    engine::Transform& plate = text->transform();
    // The home position is taken once, before the first move; reading it again on a later layout
    // would add the row offset on top of the previous one.
    if (!labelPlaced_) {
      labelHome_ = plate.localPosition();
      labelPlaced_ = true;
    }
    plate.SetLocalPosition(labelHome_ + engine::Vec3{0, (h + d) * static_cast<float>(rows - 1), 0});
  }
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
    // Compared before the sprite is assigned, so a marker pops in only when its state changes and
    // not on every repaint.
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
  // Stops at zero: from 0 the value -1 is clamped to the range 0 to 0.
  _NumberBaseActive = std::clamp(_NumberBaseActive - 1, 0, std::max(_NumberBaseActive, 0));
  UpdateBaseActiveForEarning();
}

bool TrackBases::IsOnTrack(engine::Vec3 p) const {
  const float hw = _WidthLine / 2, hh = _HeightLine / 2;
  // The zone's borders are excluded, so a zone of zero width or height accepts nothing and only
  // the band counts.
  const bool inside = _PositionLine.x - hw < p.x && p.x < _PositionLine.x + hw && _PositionLine.y - hh < p.y &&
                      p.y < _PositionLine.y + hh;
  return inside || band.Contains(p);
}

bool TrackBases::IsSetItemForMinerGold(engine::Vec3 p) const {
  return IsOnTrack(p) && _NumberBaseActive < _MaxBaseActive;
}

engine::Vec3 TrackBases::GetPositionStartLine() const {
  const engine::GameObject* line = _TransformLine.Get();
  // The live position while the line object exists, otherwise the one cached by InitConfig.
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
