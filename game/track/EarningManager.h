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

  // A cat comes to rest on the board / leaves it (its idle rhythm starts / ends), named by its
  // rhythm. A cat already listed takes the record given (a merge made it the next level); one not
  // listed leaves nothing to remove.
  void RegisterResting(const void* who, const ItemNodeData& data);
  void UnRegisterResting(const void* who);
  // Coins a second from the idle pops of the resting cats, as they pay now (upgrades and the
  // more-cash boost included).
  Money RestingPerSecond() const;
  // What the HUD's earning line shows: the runners' real earning and the resting cats' idle pops,
  // the coins the player sees coming in without tapping. Valid until the next call.
  const std::string& GetShownPerSec();
  // The figure that line shows: what the rewards paid in seconds of earning (bonus cash, time
  // jumps) pay by, so an amount on screen matches the rate on screen.
  Money ShownProfit() const { return (_RealProfitPerSec + RestingPerSecond()).Normalise(); }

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
  struct Resting {
    const void* who;
    ItemNodeData data;
  };
  std::vector<Resting> resting_;
  StringFast shown_text_{32};
  EventCallback HandleRefreshUpgradeCat;
  Money _ProfitPerSec;      // raw, the sum of the shares
  Money _RealProfitPerSec;  // with the bonuses
  StringFast text_{32};
  EventCallback HandleUpdateEarningCoins;
};
