#include "game/app/hud/GameActionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/hud/CurrencySplit.h"
#include "game/app/hud/HudLinks.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/hud/UIGameManager.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/BoostClock.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ActionID = ActionEnums::ActionID;
using SoundId = AudioEnums::SoundId;

// The flight of one icon: it appears near the start, grows, then swoops to the counter.
struct FlightTiming {
  float grow, stagger, moveDelay, move;
};
constexpr FlightTiming kCoinTiming{0.1f, 0.2f / 3, 0.1f, 0.5f};
constexpr FlightTiming kDiamondTiming{0.2f, 0.2f / 3, 0.2f, 1.0f};
constexpr float kStartScatter = 2.0f;  // world units either way around the start

PoolEnums::PoolId PoolOf(FlyingKind kind) {
  return kind == FlyingKind::Coins ? PoolEnums::PoolId::FxItem_Coins : PoolEnums::PoolId::FxItem_Diamond;
}

void PostRefresh(const engine::Component* from, FlyingKind kind) {
  ActionManagerExtension::PostActionEvent(from, kind == FlyingKind::Coins ? ActionID::RefreshUICoins : ActionID::RefreshUIDiamonds);
}

// The tween callback of a landing icon: the manager may be gone by then (scene closing); the
// share was credited when the flight began.
void Land(GameObject* go) {
  FlyingIcon* icon = go->GetComponent<FlyingIcon>();
  if (!icon) return;
  const engine::Vec3 at = go->transform().localPosition();
  if (GameActionManager* m = GameActionManager::Instance()) {
    m->OnIconLanded(*icon, {at.x, at.y});
    return;
  }
  icon->Drop();
  PoolExtension::SetPool(PoolOf(icon->kind()), *go);
}

}  // namespace

// ---- experience ----

void GameActionManager::Awake() {
  if (!SingletonAwake()) return;
  unshown_levels_.reserve(PlayerData::kMaxLevelRewardsOwed);
}

void GameActionManager::EarnExp(int exp) {
  // A save edited past the top is at the top too: it must not be levelled "up" to the top.
  if (PlayerData::Level >= GameConfig::_MaxLevel) return;
  // Widened first: a late cat's experience on a large balance must not wrap round.
  long long total = static_cast<long long>(PlayerData::Exp) + exp;
  // A level missing from the table needs -1: any gain levels up at once, and the whole balance
  // is the surplus (taking away -1 would hand out a point).
  const long long need = std::max(0, Contains::ExpNeedReach);
  const bool levelUp = total >= need;
  if (levelUp) total -= need;
  PlayerData::Exp = static_cast<int>(std::clamp(total, 0LL, static_cast<long long>(std::numeric_limits<int>::max())));
  // One commit: a kill between the level and the experience would count the experience twice.
  Prefs::Batch batch;
  if (levelUp) RaiseLevel();
  PlayerData::SaveExp();
}

void GameActionManager::RaiseLevel() {
  const int before = PlayerData::Level;
  PlayerData::Level = std::clamp(PlayerData::Level + 1, 0, GameConfig::_MaxLevel);
  PlayerData::SaveLevel();
  // Written with the level, so that a save from before the key owes this level's reward too.
  PlayerData::SaveLevelRewardClaimed();
  if (Content::Loaded()) Contains::ExpNeedReach = Content::Get().levels.GetExpWithLevel(PlayerData::Level);
  if (PlayerData::Level > before) unshown_levels_.push_back(PlayerData::Level);
}

void GameActionManager::LevelUp() {
  {
    Prefs::Batch batch;
    RaiseLevel();
  }
  ShowEarnedExp();
}

void GameActionManager::ShowEarnedExp() {
  UIGameManager* hud = UIGameManager::Instance();
  if (!unshown_levels_.empty()) {
    const int level = unshown_levels_.front();
    unshown_levels_.erase(unshown_levels_.begin());
    if (hud) hud->UpdateTextLevel();
    HudLinksLink::Get().OnPlayerLevelUp();
    HudLinksLink::Get().LevelUpDialog(level);
    MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::ReachLevel);
    AnalyticsManagerExtension::RecordLevelUp(level);
  }
  if (hud) hud->UpdateTextExp();
}

void GameActionManager::SetMultiRewardCoins(int time) {
  // Counted on from the saved pair and saved again with a fresh stamp (BoostClock.h): a grant on
  // top of running time neither restarts nor lengthens what was spent, and a spent one is gone.
  const int left = BoostClock::Remaining(PlayerData::TotalTimeMultiRewardCoins, PlayerData::_LastTimeMultiRewardCoins,
                                         GameConfig::MaxTimeMultiRewardCoins, Helper::GetUtcTime());
  PlayerData::TotalTimeMultiRewardCoins = BoostClock::Add(left, time, GameConfig::MaxTimeMultiRewardCoins);
  PlayerData::_LastTimeMultiRewardCoins = Helper::GetUtcTimeString();
  {
    Prefs::Batch batch;
    PlayerData::SaveLastTimeMultiRewardCoins();
    PlayerData::SaveTotalTimeMultiRewardCoins();
  }
  const float coefficient = HudLinksLink::Get().MultiRewardCoefficient();
  Contains::MultiRewardFromSpeed = PlayerData::TotalTimeMultiRewardCoins >= 1 ? coefficient + 1.0f : 0.0f;
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIEquipments,
                                          std::string(EquipmentEnums::GetKey(EquipmentEnums::AbilityId::MultiRewardCoins)));
  // The earning line includes the multiplier, so it is recomputed as for any other boost.
  ActionManagerExtension::PostActionEvent(this, ActionID::UpdateEarningCoins);
}

// ---- flights ----

void GameActionManager::SetLayers(GameObject& underDialogs, GameObject& overDialogs) {
  layers_[0] = &underDialogs;
  layers_[1] = &overDialogs;
}

void GameActionManager::PutOn(GameObject& effect, FxLayer layer) {
  GameObject* root = layers_[layer == FxLayer::OverDialogs ? 1 : 0].Get();
  if (root && effect.transform().parent() != &root->transform()) effect.transform().SetParent(&root->transform(), false);
}

void GameActionManager::ActiveEffects(FxLayer layer, std::vector<std::string>& names) const {
  const GameObject* root = LayerRoot(layer);
  if (!root) return;
  for (const auto& child : root->children())
    if (child && child->activeSelf() && child->name() != "HudPools") names.push_back(child->name());
}

int GameActionManager::OpenFlight(FlyingKind kind, bool credits, int icons, std::function<void()> onCompleted, FxLayer layer) {
  std::size_t slot = 0;
  while (slot < flights_.size() && flights_[slot].used) ++slot;
  if (slot == flights_.size()) flights_.emplace_back();
  Flight& f = flights_[slot];
  f.used = true;
  f.kind = kind;
  f.credits = credits;
  f.outstanding = icons;
  f.layer = layer;
  f.onCompleted = std::move(onCompleted);
  return static_cast<int>(slot);
}

void GameActionManager::CloseIcon(int flight) {
  if (flight < 0 || static_cast<std::size_t>(flight) >= flights_.size()) return;
  Flight& f = flights_[static_cast<std::size_t>(flight)];
  if (!f.used || --f.outstanding > 0) return;
  f.used = false;
  if (f.onCompleted) {
    std::function<void()> done = std::move(f.onCompleted);
    f.onCompleted = nullptr;
    done();
  }
}

void GameActionManager::ForgetShare(FlyingIcon& icon) {
  if (!icon.carrying()) return;
  if (icon.kind() == FlyingKind::Coins) {
    coins_in_air_ = coins_in_air_ - icon.coins();
    // The last share clears what rounding left.
    if (--coin_shares_in_air_ <= 0) {
      coin_shares_in_air_ = 0;
      coins_in_air_ = {};
    }
  } else {
    diamonds_in_air_ = std::max(0, diamonds_in_air_ - icon.diamonds());
  }
  icon.Drop();
}

Money GameActionManager::ShownCoins(Money credited) const {
  if (coin_shares_in_air_ == 0) return credited;
  return credited - coins_in_air_;
}

int GameActionManager::ShownDiamonds() const { return std::max(0, PlayerData::Diamonds - diamonds_in_air_); }

bool GameActionManager::Launch(FlyingKind kind, int flight, int index, Vec3 start, Vec3 end, Money coins, int diamonds) {
  GameObject* go = PoolExtension::GetPool(PoolOf(kind), true);
  if (!go) return false;
  FlyingIcon* icon = go->GetComponent<FlyingIcon>();
  if (!icon) {
    PoolExtension::SetPool(PoolOf(kind), *go);
    return false;
  }
  const Flight& f = flights_[static_cast<std::size_t>(flight)];
  PutOn(*go, f.layer);
  if (f.credits) {
    icon->Carry(coins, diamonds, flight);
    if (kind == FlyingKind::Coins) {
      coins_in_air_ += coins;
      ++coin_shares_in_air_;
    } else {
      diamonds_in_air_ += diamonds;
    }
  } else {
    icon->FlyOnly(flight);
  }
  ++flying_;

  const FlightTiming& t = kind == FlyingKind::Coins ? kCoinTiming : kDiamondTiming;
  const float r1 = engine::LookRandom::Range(-kStartScatter, kStartScatter);
  const float r2 = engine::LookRandom::Range(-kStartScatter, kStartScatter);
  const Vec2 from = HudSpace::WorldToCanvas({start.x + r1, start.y + r2, 0});
  const Vec2 to = HudSpace::WorldToCanvas(end);
  engine::Transform& tf = go->transform();
  engine::Tweens::Kill(tf);
  tf.SetLocalPosition({from.x, from.y, 0});
  tf.SetLocalScale({0, 0, 1});
  engine::DOScale(tf, 1.0f, t.grow)
      .SetDelay(static_cast<float>(index) * t.stagger)
      .SetEase(engine::Ease::InBack)
      .OnComplete([go, to] {
        const FlightTiming& tt = go->GetComponent<FlyingIcon>()->kind() == FlyingKind::Coins ? kCoinTiming : kDiamondTiming;
        engine::DOLocalMove(go->transform(), {to.x, to.y, 0}, tt.move)
            .SetDelay(tt.moveDelay)
            .SetEase(engine::Ease::InBack)
            .OnComplete([go] { Land(go); });
      });
  return true;
}

void GameActionManager::OnIconLanded(FlyingIcon& icon, Vec2 canvasPoint) {
  const FlyingKind kind = icon.kind();
  const int flight = icon.flight();
  const bool credited = icon.carrying();
  const FxLayer layer = flight >= 0 && static_cast<std::size_t>(flight) < flights_.size() ? flights_[static_cast<std::size_t>(flight)].layer
                                                                                          : FxLayer::UnderDialogs;
  ForgetShare(icon);  // before it goes back: its share now shows on the counter
  --flying_;
  PoolExtension::SetPool(PoolOf(kind), icon.gameObject());
  const Vec3 at = HudSpace::CanvasToWorld(canvasPoint);
  UIGameManager* hud = UIGameManager::Instance();
  if (kind == FlyingKind::Coins) {
    HudLinksLink::Get().ShakeCoins();
    InstanceFxFireWork(at, layer);
    if (credited) PostRefresh(this, kind);
    SoundManagerExtension::PlayAudioSound(this, SoundId::Coins);
  } else {
    InstanceFxFireWork(at, layer);
    SoundManagerExtension::PlayAudioSound(this, SoundId::Diamonds);
    if (credited) {
      PostRefresh(this, kind);
      if (hud) hud->FxShakeDiamonds();
    }
  }
  CloseIcon(flight);
}

void GameActionManager::OnIconLost(FlyingIcon& icon) {
  if (!icon.carrying()) return;
  ForgetShare(icon);
  --flying_;
}

void GameActionManager::InstanceFxCoins(Vec3 start, Vec3 end, Money coins, FxLayer layer) {
  if (!std::isfinite(coins.value) || coins.value <= 0) return;
  // Earned now, saved now: a kill or a quit while the icons fly must not lose it.
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, coins.value, coins.unit);
  PlayerData::SaveCoinsExact();
  const CoinSplit split = SplitCoins(coins);
  if (split.icons > 0) {
    const int flight = OpenFlight(FlyingKind::Coins, true, split.icons, nullptr, layer);
    for (int i = 0; i < split.icons; ++i) {
      const double share = i == split.icons - 1 ? split.lastShare : split.share;
      // No icon to carry this share: it shows at once.
      if (!Launch(FlyingKind::Coins, flight, i, start, end, {share, split.unit}, 0)) CloseIcon(flight);
    }
  }
  PostRefresh(this, FlyingKind::Coins);
}

void GameActionManager::InstanceFxDiamonds(Vec3 start, Vec3 end, int diamonds, FxLayer layer) {
  const DiamondSplit split = SplitDiamonds(diamonds);
  if (split.icons == 0) return;
  PlayerData::Diamonds += diamonds;
  PlayerData::SaveDiamonds();
  const int flight = OpenFlight(FlyingKind::Diamonds, true, split.icons, nullptr, layer);
  for (int i = 0; i < split.icons; ++i)
    if (!Launch(FlyingKind::Diamonds, flight, i, start, end, {}, split.share)) CloseIcon(flight);
  PostRefresh(this, FlyingKind::Diamonds);
}

void GameActionManager::InstanceFxCoins(Vec3 start, Vec3 end, int quantity, std::function<void()> OnCompleted) {
  const int n = CoinIconsFor(quantity);
  if (n == 0) {
    if (OnCompleted) OnCompleted();
    return;
  }
  const int flight = OpenFlight(FlyingKind::Coins, false, n, std::move(OnCompleted));
  for (int i = 0; i < n; ++i)
    if (!Launch(FlyingKind::Coins, flight, i, start, end, {}, 0)) CloseIcon(flight);
}

void GameActionManager::InstanceFxDiamonds(Vec3 start, Vec3 end, int quantity, std::function<void()> OnCompleted) {
  const int n = DiamondIconsFor(quantity);
  if (n == 0) {
    if (OnCompleted) OnCompleted();
    return;
  }
  const int flight = OpenFlight(FlyingKind::Diamonds, false, n, std::move(OnCompleted));
  for (int i = 0; i < n; ++i)
    if (!Launch(FlyingKind::Diamonds, flight, i, start, end, {}, 0)) CloseIcon(flight);
}

// ---- one-shot effects ----

void GameActionManager::FxDisplayGold(Vec3 position, std::string_view value, FxLayer layer) {
  GameObject* go = PoolExtension::GetPool(PoolId::FxUIRaiseGold, true);
  if (!go) return;
  PutOn(*go, layer);
  if (FXCoin* fx = go->GetComponent<FXCoin>())
    fx->Enable(position, value);
  else
    PoolExtension::SetPool(PoolId::FxUIRaiseGold, *go);
}

void GameActionManager::OneShot(PoolId pool, Vec3 position, FxLayer layer) {
  GameObject* go = PoolExtension::GetPool(pool, false);
  if (!go) return;
  PutOn(*go, layer);
  const Vec2 p = HudSpace::WorldToCanvas(position);
  go->transform().SetLocalPosition({p.x, p.y, 0});
  go->SetActive(true);
}

void GameActionManager::LevelUpLabel(PoolId pool, Vec3 position, FxLayer layer) {
  GameObject* go = PoolExtension::GetPool(pool, false);
  if (!go) return;
  PutOn(*go, layer);
  if (FxLevelUp* fx = go->GetComponent<FxLevelUp>())
    fx->Init(position);
  else
    PoolExtension::SetPool(pool, *go);
}

void GameActionManager::OnDestroy() {
  // What the flights still out carry was paid when they began; their callbacks are not run into
  // a closing scene.
  flights_.clear();
  SingletonDestroy();
}
