#pragma once
// The running earning per second of the runners on the track, the bonus chain every lap goes
// through, and the crediting of coins.
#include <string>
#include <vector>

#include "game/content/ItemNodeData.h"
#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"
#include "game/core/StringFast.h"
#include "game/track/EarningRules.h"

class EarningManager : public Singleton<EarningManager> {
 public:
  // A runner joins / leaves. Leaving removes the first runner of the same level with the share it
  // brought when it joined (an upgrade bought meanwhile counts from its next start); a level that
  // is not listed changes nothing.
  void RegisterData(const ItemNodeData& data);
  void UnRegisterData(const ItemNodeData& data);

  // Equipment bonus, then the two boost multipliers, then raised.
  Money GetRealEarning(Money amount) const;
  // Adds coins to the player, saves the balance, posts RefreshUICoins.
  void SetCoins(Money quantity);
  void UpdateEarning(Money rawCoins) { SetCoins(rawCoins); }

  Money RealProfit() const { return _RealProfitPerSec; }
  double ProfitPerSec() const { return _RealProfitPerSec.value; }
  int ProfitUnit() const { return _RealProfitPerSec.unit; }
  double RawProfitPerSec() const { return _ProfitPerSec.value; }
  int RawProfitUnit() const { return _ProfitPerSec.unit; }
  // The real earning per second as a money text with 2 decimals; valid until the next call.
  const std::string& GetProfitPerSec();
  // The bonuses in force now (equipment from the last refresh, boosts as they stand).
  EarningBonus Bonus() const;
  const std::vector<ItemNodeData>& DataInMining() const { return _DataInMining; }

  // Re-reads the equipment bonus and recomputes the real values (ActionID.UpdateEarningCoins).
  void OnUpdateEarningCoins();

  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshReal();

  double profit_data = 0;
  int profit_unit = 0;
  std::vector<ItemNodeData> _DataInMining;
  std::vector<Money> shares_;  // each runner's per-second share, beside its entry
  Money _ProfitPerSec;      // raw, the sum of the shares
  Money _RealProfitPerSec;  // with the bonuses
  StringFast text_{32};
  EventCallback HandleUpdateEarningCoins;
};
