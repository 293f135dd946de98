#pragma once
// The idle rhythm of the cats resting on the board: each registered cat earns every `time`
// seconds, after a random first wait that spreads the cats apart.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "game/core/Singleton.h"
#include "game/board/IIdle.h"

class GameIdleAction : public Singleton<GameIdleAction> {
 public:
  // A cat already registered is left as it is.
  void RegisterIdle(IIdle& idle, float time);
  void UnRegisterIdle(IIdle& idle);
  bool IsRegistered(const IIdle& idle) const { return IndexOf(idle) >= 0; }
  int Count() const { return static_cast<int>(idle_object.size()); }

  engine::Routine enumerator_idle(IIdle* idle, float time);

  void OnDestroy() override;

 private:
  int IndexOf(const IIdle& idle) const;
  std::vector<IIdle*> idle_object;  // cats unregister themselves when disabled or destroyed
  std::vector<engine::RoutineHandle> handle_idle_enumerator;
};
