#pragma once
// The track's places (bases): how many runners may be out at the player's level, how many are,
// the row of base markers on the start line with its "{0}/{1}" label, and the drop zone.
// The board manager's track operations are these (GameManager forwards to them).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/Singleton.h"
#include "game/core/StringFast.h"
#include "game/track/TrackBand.h"

namespace engine {
class GameObject;
class SpriteRenderer;
namespace ui {
class TextMesh;
}
}  // namespace engine
struct LevelData;

class TrackBases : public Singleton<TrackBases> {
 public:
  // Set with the scene.
  const engine::Sprite* _SpriteBaseActive = nullptr;
  const engine::Sprite* _SpriteBaseDeActive = nullptr;
  engine::Handle<engine::ui::TextMesh> _TextBaseActive;
  float _OffsetHeightSpriteBaseActive = 0.44f;
  float _OffsetDistanceEachBase = 0.08f;
  engine::Handle<engine::GameObject> _TransformLine;     // parent of the markers
  engine::Handle<engine::GameObject> _TransformEndLine;
  engine::Handle<engine::SpriteRenderer> _EndLineRenderer;
  float _WidthLine = 0, _HeightLine = 0;
  TrackBand band;  // drops anywhere on it count as well as in the zone
  engine::Color tint{233 / 255.0f, 168 / 255.0f, 83 / 255.0f, 1};
  int markerSortingLayer = -20;
  // More markers than this wrap into rows (the start line is only so wide).
  int markersPerRow = 8;
  bool _IsInteractGame = true;

  // Caches the line positions (the board's InitConfig step).
  void InitConfig();
  // Empty marker list, no runner, markers for the level, repaint.
  void InitBaseActive(const LevelData& levels, int playerLevel);
  // _MaxBaseActive from the level table; markers added up to it (never removed); laid out.
  void InstanceBaseActive(const LevelData& levels, int playerLevel);
  // Markers, label and end line repainted; the runner count saved.
  void UpdateBaseActiveForEarning();
  // One runner more (a drop or a restore).
  void PlusBaseActive();
  void MinusBaseActive();
  bool IsMaxBaseActive() const { return _NumberBaseActive >= _MaxBaseActive; }
  // Strictly inside the zone centred on the start line, or on the running band.
  bool IsOnTrack(engine::Vec3 position) const;
  // On the track, and a base free.
  bool IsSetItemForMinerGold(engine::Vec3 position) const;
  engine::Vec3 GetPositionStartLine() const;
  engine::Vec3 GetPositionEndLine() const;

  int NumberBaseActive() const { return _NumberBaseActive; }
  int MaxBaseActive() const { return _MaxBaseActive; }
  int MarkerCount() const { return static_cast<int>(_RendererBaseActive.size()); }
  const engine::SpriteRenderer* Marker(int i) const;

  // Without a board to start it, the track starts itself for the player's level.
  void Start() override;
  engine::Vec3 PositionLine() const { return _PositionLine; }

 private:
  static void FxAppear(engine::GameObject& marker);
  bool initialised_ = false;
  int _NumberBaseActive = 0;
  int _MaxBaseActive = 0;
  std::vector<engine::Handle<engine::SpriteRenderer>> _RendererBaseActive;
  engine::Vec3 _PositionLine, _PositionEndLine;
  StringFast label_{16};
  bool labelPlaced_ = false;
  engine::Vec3 labelHome_;  // the label's place over a single row
};
