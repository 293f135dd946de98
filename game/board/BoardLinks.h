#pragma once
// What the board asks of the parts of the game above it: the track and its earnings, the HUD and
// the player level, the rewards, the tour. Each is a small interface the higher part implements
// and app/startup installs (core/Link.h); the null implementations below are what the board does
// while that part is missing.
#include <optional>

#include "engine/core/Math.h"
#include "game/core/Link.h"
#include "game/core/TutorialEnums.h"

class BasePlaneComponent;
class IIdle;
class NodeComponent;

// The one-shot effects the board shows through the HUD's effect pools.
enum class BoardEffect { TapFlower, LevelUpItem, FireWork, TapBox, TapCoins };

// The track (bases and runners) and the earnings of cats on the board.
class IBoardTrack {
 public:
  virtual ~IBoardTrack() = default;
  // Start-up steps 7 and 9: build the bases, put back the saved runners.
  virtual void InitBaseActive() = 0;
  virtual void LoadBaseMoving() = 0;
  // Whether a drop at this world point goes onto the track (the zone, with a free base).
  virtual bool IsSetItemForMinerGold(engine::Vec3 position) = 0;
  // A drop at this world point aims at the track, but every base is taken.
  virtual bool IsOnFullTrack(engine::Vec3 position) = 0;
  // Hands the cat dragged from cell (px, py) to a runner. True when it went; false (no runner)
  // lets the board return the cat to its cell.
  virtual bool SetItemForMinerGold(NodeComponent& item, int px, int py) = 0;
  // A tap on a cat whose runner is out: call the runner back (the cat forgets it afterwards in
  // every case).
  virtual void CallBackRunner(BasePlaneComponent& item) = 0;
  // The tap reward of a cat resting on the board, and the idle reward of one tick (compute, show
  // and pay).
  virtual void TapReward(BasePlaneComponent& item) = 0;
  virtual void IdleReward(BasePlaneComponent& item) = 0;
  // The idle rhythm: start / stop a cat's routine.
  virtual void RegisterIdle(IIdle& idle, float interval) = 0;
  virtual void UnRegisterIdle(IIdle& idle) = 0;
};

// No track: no bases, no drop zone, no runners, nothing paid, no idle rhythm.
class NullBoardTrack : public IBoardTrack {
 public:
  void InitBaseActive() override {}
  void LoadBaseMoving() override {}
  bool IsSetItemForMinerGold(engine::Vec3) override { return false; }
  bool IsOnFullTrack(engine::Vec3) override { return false; }
  bool SetItemForMinerGold(NodeComponent&, int, int) override { return false; }
  void CallBackRunner(BasePlaneComponent&) override {}
  void TapReward(BasePlaneComponent&) override {}
  void IdleReward(BasePlaneComponent&) override {}
  void RegisterIdle(IIdle&, float) override {}
  void UnRegisterIdle(IIdle&) override {}
};
using BoardTrackLink = Link<IBoardTrack, NullBoardTrack>;

// The HUD, its effects and the player level.
class IBoardHud {
 public:
  virtual ~IBoardHud() = default;
  // World position of the HUD's experience counter; none: the experience bar's authored place.
  virtual std::optional<engine::Vec3> GetPositionHubExp() = 0;
  // Adds experience (with level-ups) and saves it, at the merge.
  virtual void SetExp(int exp) = 0;
  // The merge's star reached the experience counter: what was earned shows.
  virtual void ShowExp() = 0;
  // Plays a pooled effect at a world point.
  virtual void PlayEffect(BoardEffect effect, engine::Vec3 position) = 0;
  // Presents a new highest cat level (the new-cat announcement).
  virtual void UnlockItemLevel(int level) = 0;
};

// No HUD: the authored place, experience added to the save as it is, nothing to show, no effects,
// no announcement.
class NullBoardHud : public IBoardHud {
 public:
  std::optional<engine::Vec3> GetPositionHubExp() override { return std::nullopt; }
  void SetExp(int exp) override;
  void ShowExp() override {}
  void PlayEffect(BoardEffect, engine::Vec3) override {}
  void UnlockItemLevel(int) override {}
};
using BoardHudLink = Link<IBoardHud, NullBoardHud>;

// The rewards around the board: offline earnings at start, bonus balloons under a press.
class IBoardRewards {
 public:
  virtual ~IBoardRewards() = default;
  // Start-up step 10: offer the offline earnings.
  virtual void LoadRevenueOffline() = 0;
  // Offers a press to the bonus rewards; true when a balloon took it.
  virtual bool PostPositionBonusCoins(engine::Vec3 position) = 0;
};

// No rewards yet: nothing offered, no press taken.
class NullBoardRewards : public IBoardRewards {
 public:
  void LoadRevenueOffline() override {}
  bool PostPositionBonusCoins(engine::Vec3) override { return false; }
};
using BoardRewardsLink = Link<IBoardRewards, NullBoardRewards>;

// The guided tour.
class IBoardTutorial {
 public:
  virtual ~IBoardTutorial() = default;
  virtual void PostTapAnyWhere() = 0;
  virtual void PostCompletedTutorial(TutorialEnums::TutorialId id) = 0;
  // Start-up step 13 (only while the tour is not completed).
  virtual void ExecuteTutorial(TutorialEnums::TutorialId id) = 0;
  // The guided tour is on (not its idle hints): what would draw the player away waits.
  virtual bool TourRunning() const = 0;
};

// No tour: its signals go nowhere and it never starts.
class NullBoardTutorial : public IBoardTutorial {
 public:
  void PostTapAnyWhere() override {}
  void PostCompletedTutorial(TutorialEnums::TutorialId) override {}
  void ExecuteTutorial(TutorialEnums::TutorialId) override {}
  bool TourRunning() const override { return false; }
};
using BoardTutorialLink = Link<IBoardTutorial, NullBoardTutorial>;
