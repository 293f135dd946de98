/*
 * Pays rewards into the player's balance and plays the effects that go with them. For a flight of
 * icons, OpenFlight reserves a record that counts them and Launch sends each one off with its
 * share; the end of its tween reaches Land and then OnIconLanded, which credits the share, returns
 * the icon to its pool and calls CloseIcon. The last icon closes the flight, which saves a
 * credited balance and runs the callback if there is one. Experience takes a separate path, from
 * SetExp to LevelUp. A flight must be open before its icons are launched, because they carry its
 * index in flights_.
 */
#include "game/app/GameActionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/app/AnalyticsManagerExtension.h"
#include "game/app/CurrencySplit.h"
#include "game/app/HudLinks.h"
#include "game/app/HudSpace.h"
#include "game/app/PoolManager.h"
#include "game/app/SoundManagerExtension.h"
#include "game/app/UIGameManager.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/rewards/BoostClock.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ActionID = ActionEnums::ActionID;
using SoundId = AudioEnums::SoundId;

// The flight of one icon: it appears near the start, grows, then swoops to the counter.
struct FlightTiming {
  // The four parts add up in sequence. Coin icon 3 waits 3 * 0.2 / 3 = 0.2, grows for 0.1, pauses
  // 0.1 and moves for 0.5, so it lands 0.9 after launch; diamond icon 3 lands at 0.2 + 0.2 + 0.2 +
  // 1.0 = 1.6.
  float grow, stagger, moveDelay, move;
};
constexpr FlightTiming kCoinTiming{0.1f, 0.2f / 3, 0.1f, 0.5f};
constexpr FlightTiming kDiamondTiming{0.2f, 0.2f / 3, 0.2f, 1.0f};
constexpr float kStartScatter = 2.0f;  // world units either way around the start

PoolEnums::PoolId PoolOf(FlyingKind kind) {
  return kind == FlyingKind::Coins ? PoolEnums::PoolId::FxItem_Coins : PoolEnums::PoolId::FxItem_Diamond;
}

void SaveBalance(FlyingKind kind) {
  if (kind == FlyingKind::Coins)
    PlayerData::SaveCoins();
  else
    PlayerData::SaveDiamonds();
}

void PostRefresh(const engine::Component* from, FlyingKind kind) {
  ActionManagerExtension::PostActionEvent(from, kind == FlyingKind::Coins ? ActionID::RefreshUICoins : ActionID::RefreshUIDiamonds);
}

// The tween callback of a landing icon: the manager may be gone by then (scene closing).
void Land(GameObject* go) {
  FlyingIcon* icon = go->GetComponent<FlyingIcon>();
  if (!icon) return;
  const engine::Vec3 at = go->transform().localPosition();
  if (GameActionManager* m = GameActionManager::Instance()) {
    m->OnIconLanded(*icon, {at.x, at.y});
    return;
  }
  // With no manager there is no flight record to save at the end, so every icon landing this way
  // saves the balance itself.
  icon->Credit();
  SaveBalance(icon->kind());
  PoolExtension::SetPool(PoolOf(icon->kind()), *go);
}

}  // namespace

// ---- experience ----

void GameActionManager::SetExp(int exp) {
  // A save edited past the top is at the top too: it must not be levelled "up" to the top.
  if (PlayerData::Level >= GameConfig::_MaxLevel) return;
  // Widened first: a late cat's experience on a large balance must not wrap round.
  long long total = static_cast<long long>(PlayerData::Exp) + exp;
  // A level missing from the table needs -1: any gain levels up at once, and the whole balance
  // is the surplus (taking away -1 would hand out a point).
  const long long need = std::max(0, Contains::ExpNeedReach);
  // With 80 held, 50 gained and 100 needed, the total is 130: one level is gained and 30 is kept.
  // A call raises one level at most; a larger surplus stays in Exp and is compared again at the
  // next gain.
  const bool levelUp = total >= need;
  if (levelUp) total -= need;
  // Clamped before narrowing, so a negative total becomes 0 and an oversized one becomes the
  // largest int.
  PlayerData::Exp = static_cast<int>(std::clamp(total, 0LL, static_cast<long long>(std::numeric_limits<int>::max())));
  // Runs after the surplus is stored, so the level-up hooks see the new Exp, and before the text
  // update below, by which time ExpNeedReach can belong to the new level.
  if (levelUp) LevelUp();
  PlayerData::SaveExp();
  if (UIGameManager* hud = UIGameManager::Instance()) hud->UpdateTextExp();
}

void GameActionManager::LevelUp() {
  PlayerData::Level = std::clamp(PlayerData::Level + 1, 0, GameConfig::_MaxLevel);
  PlayerData::SaveLevel();
  if (UIGameManager* hud = UIGameManager::Instance()) hud->UpdateTextLevel();
  // Must follow the change of Level, which is the key of the lookup. Without content the old need
  // stays in force.
  if (Content::Loaded()) Contains::ExpNeedReach = Content::Get().levels.GetExpWithLevel(PlayerData::Level);
  if (HudLinks::OnPlayerLevelUp) HudLinks::OnPlayerLevelUp();
  if (HudLinks::LevelUpDialog) HudLinks::LevelUpDialog(PlayerData::Level);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::ReachLevel);
  AnalyticsManagerExtension::RecordLevelUp(PlayerData::Level);
}

void GameActionManager::SetMultiRewardCoins(int time) {
  // Counted on from the saved pair and saved again with a fresh stamp (BoostClock.h): a grant on
  // top of running time neither restarts nor lengthens what was spent, and a spent one is gone.
  const int left = BoostClock::Remaining(PlayerData::TotalTimeMultiRewardCoins, PlayerData::_LastTimeMultiRewardCoins,
                                         GameConfig::MaxTimeMultiRewardCoins, Helper::GetUtcTime());
  PlayerData::TotalTimeMultiRewardCoins = BoostClock::Add(left, time, GameConfig::MaxTimeMultiRewardCoins);
  PlayerData::_LastTimeMultiRewardCoins = Helper::GetUtcTimeString();
  {
    // The remaining time and its stamp only make sense together, so both are saved inside one
    // batch; the braces end it before the events below go out.
    Prefs::Batch batch;
    PlayerData::SaveLastTimeMultiRewardCoins();
    PlayerData::SaveTotalTimeMultiRewardCoins();
  }
  const float coefficient = HudLinks::MultiRewardCoefficient ? HudLinks::MultiRewardCoefficient() : 0.0f;
  // The coefficient is the extra part: 0.5 gives a multiplier of 1.5, and an unset link gives 1.
  // With no time left the value is 0, not 1.
  Contains::MultiRewardFromSpeed = PlayerData::TotalTimeMultiRewardCoins >= 1 ? coefficient + 1.0f : 0.0f;
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIEquipments,
                                          std::string(EquipmentEnums::GetKey(EquipmentEnums::AbilityId::MultiRewardCoins)));
  // The earning line includes the multiplier, so it is recomputed as for any other boost.
  ActionManagerExtension::PostActionEvent(this, ActionID::UpdateEarningCoins);
}

// ---- flights ----

int GameActionManager::OpenFlight(FlyingKind kind, bool credits, int icons, std::function<void()> onCompleted) {
  // Finished records are reused in place and not erased, because icons in the air hold indexes
  // that must keep pointing at their own flight.
  std::size_t slot = 0;
  while (slot < flights_.size() && flights_[slot].used) ++slot;
  // Growing the vector can move its elements, so no Flight reference may be kept across a call to
  // OpenFlight.
  if (slot == flights_.size()) flights_.emplace_back();
  Flight& f = flights_[slot];
  f.used = true;
  f.kind = kind;
  f.credits = credits;
  // Counts all planned icons before the first launch. An icon that cannot be launched is closed by
  // the caller, so early failures cannot end the flight while others are still to come.
  f.outstanding = icons;
  f.onCompleted = std::move(onCompleted);
  return static_cast<int>(slot);
}

void GameActionManager::CloseIcon(int flight) {
  // Also covers icons whose index has outlived the list, which OnDestroy empties.
  if (flight < 0 || static_cast<std::size_t>(flight) >= flights_.size()) return;
  Flight& f = flights_[static_cast<std::size_t>(flight)];
  // Each icon must be closed exactly once. With 3 icons the count goes 2, 1, 0, and only the third
  // call goes on to finish the flight.
  if (!f.used || --f.outstanding > 0) return;
  f.used = false;
  if (f.credits) SaveBalance(f.kind);
  if (f.onCompleted) {
    // The callback is moved out and the record released first, since it may start another flight
    // that reuses this slot or reallocates flights_. Nothing touches f after the call.
    std::function<void()> done = std::move(f.onCompleted);
    f.onCompleted = nullptr;
    done();
  }
}

bool GameActionManager::Launch(FlyingKind kind, int flight, int index, Vec3 start, Vec3 end, double value, int unit,
                               int diamonds) {
  GameObject* go = PoolExtension::GetPool(PoolOf(kind), true);
  // False means that no icon is in the air, so the caller must close this icon itself and, in a
  // crediting flight, pay its share.
  if (!go) return false;
  FlyingIcon* icon = go->GetComponent<FlyingIcon>();
  if (!icon) {
    PoolExtension::SetPool(PoolOf(kind), *go);
    return false;
  }
  // The reference is good for this whole method, as nothing here adds to flights_.
  const Flight& f = flights_[static_cast<std::size_t>(flight)];
  if (f.credits)
    icon->Carry(value, unit, diamonds, flight);
  else
    icon->FlyOnly(flight);
  ++flying_;

  const FlightTiming& t = kind == FlyingKind::Coins ? kCoinTiming : kDiamondTiming;
  const float r1 = engine::Random::Range(-kStartScatter, kStartScatter);
  const float r2 = engine::Random::Range(-kStartScatter, kStartScatter);
  // The scatter is added in world units before conversion, so the icons spread by up to 2 units on
  // each axis around the start.
  const Vec2 from = HudSpace::WorldToCanvas({start.x + r1, start.y + r2, 0});
  const Vec2 to = HudSpace::WorldToCanvas(end);
  engine::Transform& tf = go->transform();
  // A pooled icon may still have tweens from an earlier use; one left running could move it or
  // land it a second time.
  engine::Tweens::Kill(tf);
  tf.SetLocalPosition({from.x, from.y, 0});
  // Starts at zero size, so the icon stays invisible through its stagger delay.
  tf.SetLocalScale({0, 0, 1});
  engine::DOScale(tf, 1.0f, t.grow)
      .SetDelay(static_cast<float>(index) * t.stagger)
      .SetEase(engine::Ease::InBack)
      .OnComplete([go, to] {
        // The move is created only once the growth has finished. Its target was converted at
        // launch, so a counter that moves in the meantime is not followed.
        const FlightTiming& tt = go->GetComponent<FlyingIcon>()->kind() == FlyingKind::Coins ? kCoinTiming : kDiamondTiming;
        engine::DOLocalMove(go->transform(), {to.x, to.y, 0}, tt.move)
            .SetDelay(tt.moveDelay)
            .SetEase(engine::Ease::InBack)
            .OnComplete([go] { Land(go); });
      });
  return true;
}

void GameActionManager::OnIconLanded(FlyingIcon& icon, Vec2 canvasPoint) {
  // Kind, flight and carrying state are read first, because crediting and the return to the pool
  // may change them.
  const FlyingKind kind = icon.kind();
  const int flight = icon.flight();
  const bool credited = icon.carrying();
  icon.Credit();  // before it goes back: a hidden icon that still carries pays by itself
  --flying_;
  PoolExtension::SetPool(PoolOf(kind), icon.gameObject());
  const Vec3 at = HudSpace::CanvasToWorld(canvasPoint);
  UIGameManager* hud = UIGameManager::Instance();
  if (kind == FlyingKind::Coins) {
    if (HudLinks::ShakeCoins) HudLinks::ShakeCoins();
    InstanceFxFireWork(at);
    if (credited) PostRefresh(this, kind);
    SoundManagerExtension::PlayAudioSound(this, SoundId::Coins);
  } else {
    InstanceFxFireWork(at);
    SoundManagerExtension::PlayAudioSound(this, SoundId::Diamonds);
    // A flight that is only for show changes no balance, so it posts no refresh.
    if (credited) {
      PostRefresh(this, kind);
      if (hud) hud->FxShakeDiamonds();
    }
  }
  // Comes last, so the completion callback sees this icon already credited, counted out and back
  // in its pool.
  CloseIcon(flight);
}

void GameActionManager::InstanceFxCoins(Vec3 start, Vec3 end, double coins, int unit) {
  const CoinSplit split = SplitCoins(coins, unit);
  if (split.icons == 0) {
    // Less than one coin flies nothing, but it is still the player's.
    if (std::isfinite(coins) && coins > 0) {
      // The test above shuts out NaN, infinities, zero and negative amounts, so those return
      // without touching the balance.
      Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, coins, unit);
      PlayerData::SaveCoins();
      PostRefresh(this, FlyingKind::Coins);
    }
    return;
  }
  const int flight = OpenFlight(FlyingKind::Coins, true, split.icons, nullptr);
  for (int i = 0; i < split.icons; ++i) {
    // The last icon has a share of its own, so the split need not be even.
    const double share = i == split.icons - 1 ? split.lastShare : split.share;
    if (Launch(FlyingKind::Coins, flight, i, start, end, share, split.unit, 0)) continue;
    // No icon to carry this share: it is paid at once rather than lost.
    Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, share, split.unit);
    PostRefresh(this, FlyingKind::Coins);
    // Stands in for the landing that will not happen. If it was the last icon outstanding, this
    // also saves the coins.
    CloseIcon(flight);
  }
}

void GameActionManager::InstanceFxDiamonds(Vec3 start, Vec3 end, int diamonds) {
  const DiamondSplit split = SplitDiamonds(diamonds);
  if (split.icons == 0) return;
  // The part not carried by icons is added now, but it is written to disk only when the flight
  // closes and saves the balance.
  PlayerData::Diamonds += split.atOnce;
  const int flight = OpenFlight(FlyingKind::Diamonds, true, split.icons, nullptr);
  for (int i = 0; i < split.icons; ++i) {
    if (Launch(FlyingKind::Diamonds, flight, i, start, end, 0, 0, split.share)) continue;
    // Same fallback as for coins: the share is paid here, and CloseIcon still has to count the
    // icon.
    PlayerData::Diamonds += split.share;
    PostRefresh(this, FlyingKind::Diamonds);
    CloseIcon(flight);
  }
}

void GameActionManager::InstanceFxCoins(Vec3 start, Vec3 end, int quantity, std::function<void()> OnCompleted) {
  const int n = CoinIconsFor(quantity);
  if (n == 0) {
    // Nothing to show still counts as completed, so a caller waiting for the callback is not left
    // hanging.
    if (OnCompleted) OnCompleted();
    return;
  }
  // Opened with credits off, so the icons carry no value and the caller must pay the reward
  // itself. If no icon can be launched, the callback runs before this method returns.
  const int flight = OpenFlight(FlyingKind::Coins, false, n, std::move(OnCompleted));
  for (int i = 0; i < n; ++i)
    if (!Launch(FlyingKind::Coins, flight, i, start, end, 0, 0, 0)) CloseIcon(flight);
}

void GameActionManager::InstanceFxDiamonds(Vec3 start, Vec3 end, int quantity, std::function<void()> OnCompleted) {
  const int n = DiamondIconsFor(quantity);
  if (n == 0) {
    if (OnCompleted) OnCompleted();
    return;
  }
  const int flight = OpenFlight(FlyingKind::Diamonds, false, n, std::move(OnCompleted));
  for (int i = 0; i < n; ++i)
    if (!Launch(FlyingKind::Diamonds, flight, i, start, end, 0, 0, 0)) CloseIcon(flight);
}

// ---- one-shot effects ----

void GameActionManager::FxDisplayGold(Vec3 position, std::string_view value) {
  GameObject* go = PoolExtension::GetPool(PoolId::FxUIRaiseGold, true);
  if (!go) return;
  // An object without the expected component goes straight back, otherwise it would be lost to the
  // pool.
  if (FXCoin* fx = go->GetComponent<FXCoin>())
    fx->Enable(position, value);
  else
    PoolExtension::SetPool(PoolId::FxUIRaiseGold, *go);
}

void GameActionManager::OneShot(PoolId pool, Vec3 position) {
  GameObject* go = PoolExtension::GetPool(pool, false);
  if (!go) return;
  const Vec2 p = HudSpace::WorldToCanvas(position);
  // Placed before it is activated, so anything that starts on activation begins at the right spot.
  go->transform().SetLocalPosition({p.x, p.y, 0});
  go->SetActive(true);
}

void GameActionManager::LevelUpLabel(PoolId pool, Vec3 position) {
  GameObject* go = PoolExtension::GetPool(pool, false);
  if (!go) return;
  // Init gets the world position unconverted, unlike OneShot, which converts to canvas space here.
  if (FxLevelUp* fx = go->GetComponent<FxLevelUp>())
    fx->Init(position);
  else
    PoolExtension::SetPool(pool, *go);
}

void GameActionManager::OnDestroy() {
  // Flights still out pay through their icons; their callbacks are not run into a closing scene.
  flights_.clear();
  // Once the instance is gone, Land takes its own path and credits without the manager.
  SingletonDestroy();
}
