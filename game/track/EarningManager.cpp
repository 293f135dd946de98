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

void EarningManager::GetRealEarning(double& value, int& unit) const {
  const Cash real = EarningRules::RealEarning({value, unit}, Bonus());
  value = real.value;
  unit = real.unit;
}

void EarningManager::RefreshReal() {
  _RealProfitPerSec = _ProfitPerSec;
  _RealProfitUnit = _ProfitUnit;
  GetRealEarning(_RealProfitPerSec, _RealProfitUnit);
}

void EarningManager::RegisterData(const ItemNodeData& data) {
  _DataInMining.push_back(data);
  const Cash s = EarningRules::PerSecond(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level));
  Helper::AddValue(_ProfitPerSec, _ProfitUnit, s.value, s.unit);
  RefreshReal();
}

void EarningManager::UnRegisterData(const ItemNodeData& data) {
  for (auto it = _DataInMining.begin(); it != _DataInMining.end(); ++it) {
    if (it->Level != data.Level) continue;
    _DataInMining.erase(it);
    // With the upgrade count of now: an upgrade bought while the runner was out is taken off
    // with it, as the description of the per-second total says.
    const Cash s = EarningRules::PerSecond(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level));
    Helper::MinusValue(_ProfitPerSec, _ProfitUnit, s.value, s.unit, _ProfitPerSec, _ProfitUnit);
    if (_DataInMining.empty()) {
      // Rounding must not leave a ghost earning once the track is empty.
      _ProfitPerSec = 0;
      _ProfitUnit = 0;
    }
    RefreshReal();
    return;
  }
}

void EarningManager::SetCoins(double quantity, int unit) {
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, quantity, unit);
  PlayerData::SaveCoins();
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins);
}

void EarningManager::OnUpdateEarningCoins() {
  profit_data = 0;
  profit_unit = 0;
  if (const GameData* g = GameData::InstanceAwake()) g->GetProfit(EquipmentEnums::AbilityId::IncreaseEarnCoins, profit_data, profit_unit);
  RefreshReal();
  TrackHudLink::Get().UpdateTextProfitPerSec();
}

const std::string& EarningManager::GetProfitPerSec() {
  return MoneyText::AppendFromCashUnit(text_, Content::Get().units, _RealProfitPerSec, _RealProfitUnit, 2);
}
