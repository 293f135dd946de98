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
  HandleUpdateEarningCoins = MakeEventCallback([this](const EventPayload&) { OnUpdateEarningCoins(); });
  ActionManagerExtension::RegisterActionEvent(this, ActionID::UpdateEarningCoins, HandleUpdateEarningCoins);
  OnUpdateEarningCoins();
}

void EarningManager::OnDestroy() {
  if (HandleUpdateEarningCoins) {
    if (ActionEventDispatcher* d = ActionEventDispatcher::Instance())
      d->RemoveEvent(ActionID::UpdateEarningCoins, HandleUpdateEarningCoins);
    HandleUpdateEarningCoins.reset();
  }
  SingletonDestroy();
}

EarningBonus EarningManager::Bonus() const {
  return {profit_data, profit_unit, Contains::MultiRewardFromCoins, Contains::MultiRewardFromSpeed};
}

Money EarningManager::GetRealEarning(Money amount) const { return EarningRules::RealEarning(amount, Bonus()); }

void EarningManager::RefreshReal() { _RealProfitPerSec = GetRealEarning(_ProfitPerSec); }

void EarningManager::RegisterData(const ItemNodeData& data) {
  _DataInMining.push_back(data);
  const Money s = EarningRules::PerSecond(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level));
  shares_.push_back(s);
  _ProfitPerSec += s;
  RefreshReal();
}

void EarningManager::UnRegisterData(const ItemNodeData& data) {
  for (std::size_t i = 0; i < _DataInMining.size(); ++i) {
    if (_DataInMining[i].Level != data.Level) continue;
    _DataInMining.erase(_DataInMining.begin() + static_cast<std::ptrdiff_t>(i));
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

void EarningManager::SetCoins(Money quantity) {
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, quantity.value, quantity.unit);
  PlayerData::SaveCoins();
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins);
}

void EarningManager::OnUpdateEarningCoins() {
  const GameData* g = GameData::InstanceAwake();
  const Money profit = g ? g->GetProfit(EquipmentEnums::AbilityId::IncreaseEarnCoins) : Money{};
  profit_data = profit.value;
  profit_unit = profit.unit;
  RefreshReal();
  TrackHudLink::Get().UpdateTextProfitPerSec();
}

const std::string& EarningManager::GetProfitPerSec() {
  return MoneyText::AppendFromCashUnit(text_, Content::Get().units, _RealProfitPerSec, 2);
}
