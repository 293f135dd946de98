/*
 * Sends runners round the track, one endless path tween each, and calls onLap with the runner's
 * record at each finished lap; the constructor sets that to the lap payout. Runner, record and
 * tween sit at the same index in three vectors, so joining and leaving must change all three.
 * Speed-up acts on the tweens' time scale, so runners keep their place, and at scale 2 a 10 s lap
 * pays every 5 s.
 */
#include "game/track/GameMovingManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/track/Payouts.h"

using ActionID = ActionEnums::ActionID;

namespace {

constexpr float kPopInScale = 1.3f;
constexpr float kPopInSeconds = 0.25f;
constexpr float kLongestStartDelay = 0.5f;

// The speed-up is running while more than a second of it is left.
bool IsEnableSpeedUp() { return PlayerData::TotalTimeSpeedUp > 1; }

}  // namespace

GameMovingManager::GameMovingManager(std::vector<engine::Vec3> waypoints, int startIndexPoint)
    : _PositionPath(std::move(waypoints)), _StartIndexPoint(startIndexPoint) {
  onLap = [](const ItemNodeData& d) { PayLapReward(d); };
}

void GameMovingManager::Awake() {
  if (!SingletonAwake()) return;
  // An empty path leaves path_ unset; runners can still register, but get an empty tween and no
  // laps.
  if (!_PositionPath.empty()) path_ = engine::MakePath(_PositionPath, true, 20);
  Contains::StartIndexPoint = _StartIndexPoint;
  _TweenObject.reserve(16);
  _IMovingObject.reserve(16);
  _INodeData.reserve(16);
  HandleSpeedUp = MakeEventCallback([this](const EventPayload& p) { OnSpeedUp(PayloadBool(p)); });
  ActionManagerExtension::RegisterActionEvent(this, ActionID::SpeedUp, HandleSpeedUp);
  _Speed = kSpeedNormal;
  // Takes up a speed-up already running at start, for which no event need come.
  OnSpeedUp(IsEnableSpeedUp());
}

void GameMovingManager::OnDestroy() {
  if (HandleSpeedUp) {
    if (ActionEventDispatcher* d = ActionEventDispatcher::Instance()) d->RemoveEvent(ActionID::SpeedUp, HandleSpeedUp);
    HandleSpeedUp.reset();
  }
  // Lap callbacks capture this manager, so the tweens must end before it goes.
  for (const engine::Tween& t : _TweenObject) t.Kill();
  SingletonDestroy();
}

int GameMovingManager::IndexOf(const IMoving& iMoving) const {
  for (std::size_t i = 0; i < _IMovingObject.size(); ++i)
    if (_IMovingObject[i] == &iMoving) return static_cast<int>(i);
  return -1;
}

engine::Tween GameMovingManager::TweenOf(const IMoving& iMoving) const {
  const int i = IndexOf(iMoving);
  return i < 0 ? engine::Tween{} : _TweenObject[static_cast<std::size_t>(i)];
}

const ItemNodeData* GameMovingManager::DataOf(const IMoving& iMoving) const {
  const int i = IndexOf(iMoving);
  return i < 0 ? nullptr : &_INodeData[static_cast<std::size_t>(i)];
}

void GameMovingManager::OnLapOf(const IMoving* iMoving) {
  // Looked up by pointer at each lap, because indexes shift when an earlier runner leaves; one no
  // longer listed pays nothing.
  const int i = IndexOf(*iMoving);
  if (i >= 0 && onLap) onLap(_INodeData[static_cast<std::size_t>(i)]);
}

void GameMovingManager::RegisterMoving(IMoving& iMoving, const ItemNodeData& itemNodeData, int indexPoint, float time) {
  if (IndexOf(iMoving) >= 0) return;
  _IMovingObject.push_back(&iMoving);
  _INodeData.push_back(itemNodeData);

  engine::Transform& node = iMoving.GetTransform();
  engine::Tween tween;
  if (path_) {
    node.SetPosition(_PositionPath.front());
    engine::PathOptions options;
    options.orientToPath = true;
    const IMoving* self = &iMoving;
    tween = engine::DOLocalPath(node, path_, time, options)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .OnStepComplete([this, self] { OnLapOf(self); });
  }
  node.SetLocalScale(engine::Vec3::One() * kPopInScale);
  engine::DOScale(node, 1.0f, kPopInSeconds).SetEase(engine::Ease::OutBack);

  // From standstill up to the current pace, so that a runner never jumps into motion.
  tween.SetTimeScale(0);
  tween.DOTimeScale(_Speed, Durations::DurationTimeScale).SetEase(engine::Ease::Linear);
  const int count = static_cast<int>(_PositionPath.size());
  // A negative index means no given place: a random waypoint and a start delay of up to half a
  // second spread the runners. Otherwise the index wraps, so 14 on 12 points gives 2.
  if (indexPoint < 0) {
    tween.GotoWaypoint(engine::Random::Range(count), true);
    tween.SetDelay(static_cast<float>(engine::Random::Unit()) * kLongestStartDelay);
  } else {
    tween.GotoWaypoint(count > 0 ? indexPoint % count : 0, true);
  }
  // Added even when empty, to keep the three vectors aligned.
  _TweenObject.push_back(tween);

  // OnSpeedUp reaches only runners already listed, so a newcomer takes its effect from the stored
  // state.
  if (_IsSpeedUp)
    iMoving.EnableFx();
  else
    iMoving.DisableFx();
}

void GameMovingManager::UnRegisterMoving(IMoving& iMoving) {
  const int i = IndexOf(iMoving);
  if (i < 0) return;
  const auto at = static_cast<std::ptrdiff_t>(i);
  // Killed first, so that no further lap is reported for this runner.
  _TweenObject[static_cast<std::size_t>(i)].Kill();
  _TweenObject.erase(_TweenObject.begin() + at);
  _IMovingObject.erase(_IMovingObject.begin() + at);
  _INodeData.erase(_INodeData.begin() + at);
  iMoving.DisableFx();
}

void GameMovingManager::OnSpeedUp(bool on) {
  // Stored even with no runners out, since RegisterMoving ramps newcomers up to it.
  _Speed = on ? kSpeedUp : kSpeedNormal;
  for (IMoving* m : _IMovingObject) {
    if (on)
      m->EnableFx();
    else
      m->DisableFx();
  }
  _IsSpeedUp = on;
  for (const engine::Tween& t : _TweenObject) t.DOTimeScale(_Speed, Durations::DurationTimeScale).SetEase(engine::Ease::Linear);
}
