#pragma once
// The exchange dialog: coins into Coca at 10000 to 1. The amount chosen is whole Coca; an
// exchange the coins cannot pay, of nothing or of part of a Coca is refused with a message and
// takes nothing. Coins and Coca are saved in one write.
#include "engine/core/Handle.h"
#include "game/app/shell/IDialog.h"
#include "game/core/Money.h"
#include "game/core/Singleton.h"
#include "game/rewards/BonusRules.h"
#include "game/rewards/UICocaManager.h"

class CocaManager : public Singleton<CocaManager>, public IDialog {
 public:
  engine::Handle<UICocaManager> _UiCocaManager;
  double _ExchangeValue = 0;
  int _ExchangeUnit = 0;
  double _Coin = 0;
  int _CoinUnit = 0;
  double _CoinExchange = CocaExchange::kCoinExchange;
  bool IsEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  void MinusValue();
  void PlusValue();
  void MinValue();
  void MaxValue();
  // Pays the coins and adds the Coca; false (with the message) when refused.
  bool ExchangeValue();
  // The refusal the current amount meets now (None: it can be exchanged).
  CocaExchange::Refusal refusal() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetAmount(Money coca);
};
