#pragma once
// Keeps every runner on the track with its endless path animation and its level record, pays a
// lap each time a runner passes waypoint 0, and changes every runner's pace with the speed-up.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/content/ItemNodeData.h"
#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"
#include "game/track/IMoving.h"

namespace engine {
struct CatmullRomPath;
}

class GameMovingManager : public Singleton<GameMovingManager> {
 public:
  static constexpr float kSpeedNormal = 1.0f;
  static constexpr float kSpeedUp = 1.5f;

  // The waypoints in path order (world positions; replayed as local positions of runners whose
  // parent sits at the world origin) and the waypoint where a dropped runner enters.
  GameMovingManager(std::vector<engine::Vec3> waypoints, int startIndexPoint);

  // Adds a runner; `time` is one lap at time scale 1. A runner already listed is ignored.
  void RegisterMoving(IMoving& iMoving, const ItemNodeData& itemNodeData, int indexPoint, float time);
  // Removes a runner; one that is not listed is ignored.
  void UnRegisterMoving(IMoving& iMoving);
  bool IsMovingCars() const { return !_IMovingObject.empty(); }
  void OnSpeedUp(bool on);

  // What the lap callback runs; the track's lap payout unless replaced (tests count laps here).
  std::function<void(const ItemNodeData&)> onLap;

  int Count() const { return static_cast<int>(_IMovingObject.size()); }
  bool IsSpeedUp() const { return _IsSpeedUp; }
  float Speed() const { return _Speed; }
  int StartIndexPoint() const { return _StartIndexPoint; }
  const std::vector<engine::Vec3>& PositionPath() const { return _PositionPath; }
  // The path animation of a listed runner (an inactive handle otherwise).
  engine::Tween TweenOf(const IMoving& iMoving) const;
  const ItemNodeData* DataOf(const IMoving& iMoving) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  int IndexOf(const IMoving& iMoving) const;
  void OnLapOf(const IMoving* iMoving);

  std::vector<engine::Tween> _TweenObject;
  std::vector<IMoving*> _IMovingObject;  // runners unregister themselves before they go away
  std::vector<ItemNodeData> _INodeData;
  std::vector<engine::Vec3> _PositionPath;
  std::shared_ptr<const engine::CatmullRomPath> path_;  // one length table for every runner
  int _StartIndexPoint = 0;
  float _Speed = kSpeedNormal;
  bool _IsSpeedUp = false;
  EventCallback HandleSpeedUp;
};
