/*
 * Keeps the income rate in two parts: the runners' shares, summed as they join and leave, and the
 * resting cats' idle pops, worked out afresh on each read. RefreshReal turns the raw runner total
 * into the real one, so a change to the total or the equipment bonus ends with that call. SetCoins
 * stands apart: it credits the balance and leaves the rates alone.
 */
#include "game/track/EarningManager.h"

#include "game/content/Content.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/MoneyText.h"
#include "game/core/PlayerData.h"
#include "game/content/GameData.h"
#include "game/track/TrackHud.h"

using ActionID = ActionEnums::ActionID;

void EarningManager::Awake() {
  if (!SingletonAwake()) return;
  _DataInMining.clear();
  _DataInMining.reserve(16);
  shares_.clear();
  shares_.reserve(16);
  resting_.clear();
  resting_.reserve(32);
  HandleUpdateEarningCoins = MakeEventCallback([this](const EventPayload&) { OnUpdateEarningCoins(); });
  ActionManagerExtension::RegisterActionEvent(this, ActionID::UpdateEarningCoins, HandleUpdateEarningCoins);
  // A shop upgrade raises the idle pops of that level's resting cats at once.
  HandleRefreshUpgradeCat = MakeEventCallback([](const EventPayload&) { TrackHudLink::Get().UpdateTextProfitPerSec(); });
  ActionManagerExtension::RegisterActionEvent(this, ActionID::RefreshUpgradeCat, HandleRefreshUpgradeCat);
  OnUpdateEarningCoins();
}

void EarningManager::OnDestroy() {
  if (HandleUpdateEarningCoins) {
    // The callback captures this manager, so it must leave the dispatcher before the manager goes;
    // a dispatcher already gone is skipped.
    if (ActionEventDispatcher* d = ActionEventDispatcher::Instance())
      d->RemoveEvent(ActionID::UpdateEarningCoins, HandleUpdateEarningCoins);
    HandleUpdateEarningCoins.reset();
  }
  if (HandleRefreshUpgradeCat) {
    if (ActionEventDispatcher* d = ActionEventDispatcher::Instance())
      d->RemoveEvent(ActionID::RefreshUpgradeCat, HandleRefreshUpgradeCat);
    HandleRefreshUpgradeCat.reset();
  }
  SingletonDestroy();
}

EarningBonus EarningManager::Bonus() const {
  return {profit_data, profit_unit, Contains::MultiRewardFromCoins, Contains::MultiRewardFromSpeed};
}

// With a 50 % equipment bonus in unit 0 and a coin boost of 2, 100 becomes 150 and then 150 + 300
// = 450: the boost is added on top of the base, not multiplied in its place.
Money EarningManager::GetRealEarning(Money amount) const { return EarningRules::RealEarning(amount, Bonus()); }

void EarningManager::RefreshReal() { _RealProfitPerSec = GetRealEarning(_ProfitPerSec); }

void EarningManager::RegisterData(const ItemNodeData& data) {
  _DataInMining.push_back(data);
  // The share is fixed with the upgrades owned now: 10 a second with coefficient 1.5 and two
  // upgrades gives 22.5.
  const Money s = EarningRules::PerSecond(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level));
  shares_.push_back(s);
  _ProfitPerSec += s;
  RefreshReal();
}

void EarningManager::UnRegisterData(const ItemNodeData& data) {
  for (std::size_t i = 0; i < _DataInMining.size(); ++i) {
    if (_DataInMining[i].Level != data.Level) continue;
    _DataInMining.erase(_DataInMining.begin() + static_cast<std::ptrdiff_t>(i));
    // shares_ runs parallel to _DataInMining; erasing from only one would pair later runners with
    // the wrong share.
    shares_.erase(shares_.begin() + static_cast<std::ptrdiff_t>(i));
    // The total is what the runners still out brought when they joined. Taking off a share
    // recomputed with an upgrade bought since would take more than was added, down to $0 with
    // runners still on the track.
    _ProfitPerSec = {};
    for (const Money& share : shares_) _ProfitPerSec += share;
    RefreshReal();
    return;
  }
}

void EarningManager::RegisterResting(const void* who, const ItemNodeData& data) {
  for (Resting& r : resting_) {
    if (r.who != who) continue;
    if (r.data.Level == data.Level) return;
    r.data = data;
    TrackHudLink::Get().UpdateTextProfitPerSec();
    return;
  }
  resting_.push_back({who, data});
  TrackHudLink::Get().UpdateTextProfitPerSec();
}

void EarningManager::UnRegisterResting(const void* who) {
  for (std::size_t i = 0; i < resting_.size(); ++i) {
    if (resting_[i].who != who) continue;
    resting_.erase(resting_.begin() + static_cast<std::ptrdiff_t>(i));
    TrackHudLink::Get().UpdateTextProfitPerSec();
    return;
  }
}

Money EarningManager::RestingPerSecond() const {
  Money total;
  for (const Resting& r : resting_) {
    const float interval = EarningRules::IdleInterval(r.data);
    // Also rejects a NaN interval; zero would make the division below infinite.
    if (!(interval > 0)) continue;
    const Money pop = EarningRules::IdleReward(r.data, PlayerData::GetNumberUpgradeItemProfitCoefficient(r.data.Level),
                                               Contains::MultiRewardFromCoins);
    // A record of 10 a second with an 8 s lap pops 10 % of 80, so 8 coins every 4 s, or 2 a second
    // without upgrades or boost. The one-coin minimum is applied per pop, before this division.
    total += (pop * (1.0 / interval)).Normalise();
  }
  return total;
}

const std::string& EarningManager::GetShownPerSec() {
  return MoneyText::AppendFromCashUnit(shown_text_, Content::Get().units, ShownProfit(), 2);
}

void EarningManager::SetCoins(Money quantity) {
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, quantity.value, quantity.unit);
  PlayerData::SaveCoins();
  // Posted last, so listeners reading the balance find the new amount.
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins);
}

void EarningManager::OnUpdateEarningCoins() {
  const GameData* g = GameData::InstanceAwake();
  // Without GameData the equipment bonus falls to zero and only the boosts still count.
  const Money profit = g ? g->GetProfit(EquipmentEnums::AbilityId::IncreaseEarnCoins) : Money{};
  profit_data = profit.value;
  profit_unit = profit.unit;
  RefreshReal();
  TrackHudLink::Get().UpdateTextProfitPerSec();
}

const std::string& EarningManager::GetProfitPerSec() {
  return MoneyText::AppendFromCashUnit(text_, Content::Get().units, _RealProfitPerSec, 2);
}
