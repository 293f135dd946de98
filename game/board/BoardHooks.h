#pragma once
// What the board asks of the areas around it that it cannot reach through their managers: the
// track, the earnings, the HUD and its effects, the player level, the bonus balloons and the tutorial. Each area sets the
// hooks it serves when it is created (and clears them when it goes); an empty hook means that
// area is not in the game, and the board does what the comment says instead.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "game/core/TutorialEnums.h"

class BasePlaneComponent;
class IIdle;
class NodeComponent;

// The one-shot effects the board shows through the HUD's effect pools.
enum class BoardEffect { TapFlower, LevelUpItem, FireWork, TapBox, TapCoins };

struct BoardHooks {
  // ---- track (bases and runners) ----
  // Start-up steps 7 and 9: build the bases, put back the saved runners. Empty: no track.
  static inline std::function<void()> InitBaseActive;
  static inline std::function<void()> LoadBaseMoving;
  // Whether a drop at this world point goes onto the track (the zone, with a free base).
  // Empty: never.
  static inline std::function<bool(engine::Vec3 position)> IsSetItemForMinerGold;
  // Hands the cat dragged from cell (px, py) to a runner. True when it went; false (no runner)
  // lets the board return the cat to its cell.
  static inline std::function<bool(NodeComponent& item, int px, int py)> SetItemForMinerGold;
  // A tap on a cat whose runner is out: call the runner back (the cat forgets it afterwards in
  // every case). Empty: the cat just forgets its runner.
  static inline std::function<void(BasePlaneComponent& item)> CallBackRunner;

  // ---- earnings ----
  // The tap reward of a cat resting on the board (compute and pay). Empty: nothing is paid.
  static inline std::function<void(BasePlaneComponent& item)> TapReward;
  // The idle reward of one tick (compute, show and pay). Empty: nothing is paid.
  static inline std::function<void(BasePlaneComponent& item)> IdleReward;
  // The idle rhythm: start / stop a cat's routine. Empty: cats do not idle-earn.
  static inline std::function<void(IIdle& idle, float interval)> RegisterIdle;
  static inline std::function<void(IIdle& idle)> UnRegisterIdle;
  // Start-up step 10: offer the offline earnings. Empty: skipped.
  static inline std::function<void()> LoadRevenueOffline;

  // ---- HUD, effects and the player level ----
  // World position of the HUD's experience counter. Empty: the experience bar's authored place.
  static inline std::function<std::optional<engine::Vec3>()> GetPositionHubExp;
  // Adds experience (with level-ups). Empty: added to the saved experience as it is.
  static inline std::function<void(int exp)> SetExp;
  // Plays a pooled effect at a world point. Empty: no effect.
  static inline std::function<void(BoardEffect effect, engine::Vec3 position)> PlayEffect;
  // Presents a new highest cat level (the new-cat announcement). Empty: skipped.
  static inline std::function<void(int level)> UnlockItemLevel;

  // ---- bonus balloons, tutorial ----
  // Offers a press to the bonus rewards; true when a balloon took it. Empty: never taken.
  static inline std::function<bool(engine::Vec3 position)> PostPositionBonusCoins;
  static inline std::function<void()> PostTapAnyWhere;
  static inline std::function<void(TutorialEnums::TutorialId id)> PostCompletedTutorial;
  // Start-up step 13 (only while the tour is not completed). Empty: no tour.
  static inline std::function<void(TutorialEnums::TutorialId id)> ExecuteTutorial;

  // Clears every hook (tests, scene teardown).
  static void Reset();
};
