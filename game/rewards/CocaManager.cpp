/*
 * Runs the coin-to-Coca exchange around one stored amount. The min, max, plus and minus steps go
 * through SetAmount, which stores the amount with its price and redraws both texts. ExchangeValue
 * checks that amount against the coins owned at the press, so a balance that changed while the
 * dialog was open counts.
 */
#include "game/rewards/CocaManager.h"

#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace {

using ActionID = ActionEnums::ActionID;
using CocaExchange::Refusal;
constexpr engine::Color kAffordable = engine::Color::Hex(0x2f7fd8);
constexpr engine::Color kShort = engine::Color::Hex(0xd8402f);

Money Coins() { return {PlayerData::Coins, PlayerData::CoinUnit}; }

}  // namespace

void CocaManager::Awake() {
  if (!SingletonAwake()) return;
  _CoinExchange = CocaExchange::kCoinExchange;
}

void CocaManager::OnDestroy() { SingletonDestroy(); }

Refusal CocaManager::refusal() const { return CocaExchange::Check({_ExchangeValue, _ExchangeUnit}, Coins()); }

// Amount and price are stored before the widgets are looked up, so they stay right even with no
// dialog to draw them. For 3 Coca the price is 30,000 coins, and the colour tells whether the
// coins cover it.
void CocaManager::SetAmount(Money coca) {
  const Money amount = coca.Normalised();
  _ExchangeValue = amount.value;
  _ExchangeUnit = amount.unit;
  const Money price = CocaExchange::PriceOf(amount);
  _Coin = price.value;
  _CoinUnit = price.unit;
  UICocaManager* ui = _UiCocaManager.Get();
  ApplicationManager* app = ApplicationManager::InstanceAwake();
  if (!ui || !app) return;
  const bool affordable = Coins().Normalised() >= price.Normalised();
  ui->UpdateTextExchangeValue(app->AppendFromUnit(amount), affordable ? kAffordable : kShort);
  ui->UpdateTextPrice(app->AppendFromCashUnit(price));
}

void CocaManager::MinValue() { SetAmount(CocaExchange::MinAmount(Coins())); }
void CocaManager::MaxValue() { SetAmount(CocaExchange::MaxAmount(Coins())); }
// The step is not limited by the coins: an amount beyond them is kept and drawn in kShort, and
// refused at the exchange.
void CocaManager::PlusValue() { SetAmount(CocaExchange::Plus({_ExchangeValue, _ExchangeUnit})); }
void CocaManager::MinusValue() { SetAmount(CocaExchange::Minus({_ExchangeValue, _ExchangeUnit})); }

bool CocaManager::ExchangeValue() {
  switch (refusal()) {
    case Refusal::None: break;
    case Refusal::Fraction:
      MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_whole_coca);
      return false;
    // Below 10,000 coins MinValue leaves the amount at zero, so Nothing gets the same alert as
    // NotEnough.
    case Refusal::Nothing:
    case Refusal::NotEnough:
      if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Cash);
      return false;
  }
  const Money amount{_ExchangeValue, _ExchangeUnit};
  const Money price = CocaExchange::PriceOf(amount);
  {
    // Both new balances are worked out before either is stored. The refusal check above has made
    // sure that the coins cover the price.
    const Money coins = Coins().Normalised() - price.Normalised();
    const Money coca = (Money{PlayerData::Coca, PlayerData::CocaUnit} + amount).Normalised();
    PlayerData::Coins = coins.value;
    PlayerData::CoinUnit = coins.unit;
    PlayerData::Coca = coca.value;
    PlayerData::CocaUnit = coca.unit;
    PlayerData::SaveBalancesExact();  // the price and what it buys in one commit
  }
  // Chooses the amount anew from the reduced balance: with 25,000 coins and 2 Coca bought, 5,000
  // remain and it falls to zero.
  MinValue();
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins);
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoca);
  return true;
}

void CocaManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (UICocaManager* ui = _UiCocaManager.Get()) {
    if (engine::ui::RectTransform* root = ui->_TransformHud.Get()) root->gameObject().SetActive(true);
    ui->RefreshLanguage();
  }
  if (GameManager* board = GameManager::InstanceAwake()) board->DisableTouch();
  IsEnable = true;
  // Each opening starts from the smallest amount the coins allow, not from the one left by the
  // last visit.
  MinValue();
}

void CocaManager::DisableHud() {
  if (!IsEnable) return;
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
  if (UICocaManager* ui = _UiCocaManager.Get()) ui->Close();
  if (GameManager* board = GameManager::InstanceAwake()) board->EnableTouch();
  IsEnable = false;
}
