#pragma once
// Connects the HUD with the managers around it: the HUD's links go to the board, the panels and
// the earnings through their single-instance slots (each doing nothing while its manager is
// absent), and the board's and the track's links into the HUD go to the HUD's managers. The
// component installs the three when it wakes and removes them when it goes.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/app/hud/HudLinks.h"
#include "game/board/BoardLinks.h"
#include "game/track/TrackHud.h"

// The HUD's links through the managers' slots (missions and the tour are not in the game yet).
class HudLinksToGame : public NullHudLinks {
 public:
  bool IsFreeIndexGrid() override;
  void SetRandomTouchBoxReward() override;
  void ShakeCoins() override;
  void OnPlayerLevelUp() override;
  void OpenPanel(HudPanel panel) override;
  void LevelUpDialog(int level) override;
  std::string ProfitPerSecText() override;
  float MultiRewardCoefficient() override;
  bool IsHaveMissionCompleted() override;
  void PostCompletedTutorial() override;
};

// The board's HUD link through the HUD's managers; without them the board's own fallbacks.
class BoardHudToHud : public NullBoardHud {
 public:
  std::optional<engine::Vec3> GetPositionHubExp() override;
  void SetExp(int exp) override;
  void ShowExp() override;
  void PlayEffect(BoardEffect effect, engine::Vec3 at) override;
  void UnlockItemLevel(int level) override;
};

// The board's signals to the tour and the tour's start, through its slot.
class BoardTutorialToTour : public IBoardTutorial {
 public:
  void PostTapAnyWhere() override;
  void PostCompletedTutorial(TutorialEnums::TutorialId id) override;
  void ExecuteTutorial(TutorialEnums::TutorialId id) override;
  bool TourRunning() const override;
};

// The track's HUD link through the HUD's managers.
class TrackHudToHud : public ITrackHud {
 public:
  void UpdateTextProfitPerSec() override;
  bool InstanceFxCoins(engine::Vec3 from, Money coins) override;
  void FxDisplayGold(engine::Vec3 at, std::string_view text) override;
  void InstanceFxFireWork(engine::Vec3 at) override;
  void InstanceFxTapFlower(engine::Vec3 at) override;
  void InstanceFxTapCoins(engine::Vec3 at) override;
};

// The board's rewards link: the offline earnings at start; no bonus balloons yet.
class BoardRewardsToGame : public NullBoardRewards {
 public:
  void LoadRevenueOffline() override;
  bool PostPositionBonusCoins(engine::Vec3 position) override;
};

class HudWiring : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  HudLinksToGame hud_links_;
  BoardHudToHud board_hud_;
  BoardRewardsToGame board_rewards_;
  TrackHudToHud track_hud_;
  BoardTutorialToTour board_tutorial_;
};
