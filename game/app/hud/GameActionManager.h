#pragma once
// Experience and level-up, the multiplied-coins timer, and the effects that carry rewards to the
// HUD. What is earned is in the record and saved the moment it is earned; the flights and the
// counters only show it: coins and diamonds fly from where they were earned to their counter,
// which counts each share as its icon lands. Positions are world positions.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/app/hud/HudEffects.h"
#include "game/app/pools/PoolEnums.h"
#include "game/core/Money.h"
#include "game/core/Singleton.h"

// Where an effect is drawn: the board's, the track's and the HUD's effects stay under every dialog;
// a dialog's own effects (a shop upgrade, a new cat's pop, a reward it pays) over it.
enum class FxLayer { UnderDialogs, OverDialogs };

class GameActionManager : public Singleton<GameActionManager> {
 public:
  using PoolId = PoolEnums::PoolId;

  // The two effect layers' roots (stretched over their canvases), set by the HUD's builder.
  void SetLayers(engine::GameObject& underDialogs, engine::GameObject& overDialogs);

  // Adds experience (none at the top level); at most one level per call, the surplus stays.
  // Experience, level and the new level's owed reward are saved in one commit.
  void EarnExp(int exp);
  // Shows what was earned: the counters, and the oldest level reached and not shown yet (its
  // board and track growth, its dialog, the mission and the record of it).
  void ShowEarnedExp();
  void SetExp(int exp) {
    EarnExp(exp);
    ShowEarnedExp();
  }
  // One level up (never past the table's top), saved and shown.
  void LevelUp();
  int unshownLevels() const { return static_cast<int>(unshown_levels_.size()); }
  // Banks multiplied-coins seconds (capped at GameConfig::MaxTimeMultiRewardCoins) and sets the
  // earning multiplier.
  void SetMultiRewardCoins(int time);

  // Credit and save at once, then fly to the counter.
  void InstanceFxCoins(engine::Vec3 start, engine::Vec3 end, Money coins, FxLayer layer = FxLayer::UnderDialogs);
  void InstanceFxDiamonds(engine::Vec3 start, engine::Vec3 end, int diamonds, FxLayer layer = FxLayer::UnderDialogs);
  // Fly only (at most 6 coins / 10 diamonds), then call back once the last icon is in. With
  // nothing to fly the callback runs at once.
  void InstanceFxCoins(engine::Vec3 start, engine::Vec3 end, int quantity, std::function<void()> OnCompleted);
  void InstanceFxDiamonds(engine::Vec3 start, engine::Vec3 end, int quantity, std::function<void()> OnCompleted);

  void FxDisplayGold(engine::Vec3 position, std::string_view value, FxLayer layer = FxLayer::UnderDialogs);
  void InstanceFxFireWork(engine::Vec3 position, FxLayer layer = FxLayer::UnderDialogs) { OneShot(PoolId::FxExplode_Firework, position, layer); }
  void InstanceFxTap(engine::Vec3 position, FxLayer layer = FxLayer::UnderDialogs) { OneShot(PoolId::FxTapUpgrade, position, layer); }
  void InstanceFxTapFlower(engine::Vec3 position, FxLayer layer = FxLayer::UnderDialogs) { OneShot(PoolId::FxTapFlower, position, layer); }
  void InstanceFxTapCoins(engine::Vec3 position, FxLayer layer = FxLayer::UnderDialogs) { OneShot(PoolId::FxTapCoins, position, layer); }
  void InstanceFxTapBox(engine::Vec3 position, FxLayer layer = FxLayer::UnderDialogs) { OneShot(PoolId::FxTapBox, position, layer); }
  void InstanceFxTapDiamonds(engine::Vec3 position, FxLayer layer = FxLayer::UnderDialogs) { OneShot(PoolId::FxTapDiamonds, position, layer); }
  void InstanceFxLevelUpItems(engine::Vec3 position, FxLayer layer = FxLayer::UnderDialogs) { LevelUpLabel(PoolId::FxLevelUpItem, position, layer); }
  void InstanceFxLevelUp(engine::Vec3 position, FxLayer layer = FxLayer::UnderDialogs) { LevelUpLabel(PoolId::FxLevelUp, position, layer); }
  // Names of the effects showing now on a layer (for the state dump and tests).
  void ActiveEffects(FxLayer layer, std::vector<std::string>& names) const;

  // A flying icon reached its counter (the tween's end): its share shows, effects, and the
  // flight's end.
  void OnIconLanded(FlyingIcon& icon, engine::Vec2 canvasPoint);
  // A carrying icon taken away before it landed: its share shows at once.
  void OnIconLost(FlyingIcon& icon);

  // The balances as the counters show them: credited, less what is still in the air.
  Money ShownCoins(Money credited) const;
  int ShownDiamonds() const;

  // Icons in the air now (for the state dump and tests).
  int flyingCount() const { return flying_; }

  void Awake() override;

  void OnDestroy() override;

 private:
  // One flight: its icons still out, whether it credits, and what runs when the last is in.
  struct Flight {
    bool used = false;
    FlyingKind kind = FlyingKind::Coins;
    bool credits = false;
    int outstanding = 0;
    FxLayer layer = FxLayer::UnderDialogs;
    std::function<void()> onCompleted;
  };
  int OpenFlight(FlyingKind kind, bool credits, int icons, std::function<void()> onCompleted, FxLayer layer = FxLayer::UnderDialogs);
  // Launches one icon; false when its pool had none.
  bool Launch(FlyingKind kind, int flight, int index, engine::Vec3 start, engine::Vec3 end, Money coins, int diamonds);
  void CloseIcon(int flight);
  void ForgetShare(FlyingIcon& icon);
  void RaiseLevel();
  void OneShot(PoolId pool, engine::Vec3 position, FxLayer layer);
  void LevelUpLabel(PoolId pool, engine::Vec3 position, FxLayer layer);
  // Moves a pooled effect onto the layer's root (a no-op while it is there already).
  void PutOn(engine::GameObject& effect, FxLayer layer);
  const engine::GameObject* LayerRoot(FxLayer layer) const { return layers_[layer == FxLayer::OverDialogs ? 1 : 0].Get(); }

  engine::Handle<engine::GameObject> layers_[2];

  std::vector<Flight> flights_;
  int flying_ = 0;
  // Shares credited already and still in the air, so that the counters count up as icons land.
  Money coins_in_air_;
  int coin_shares_in_air_ = 0;
  int diamonds_in_air_ = 0;
  std::vector<int> unshown_levels_;  // levels reached whose stars are still flying
};
