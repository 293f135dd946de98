#pragma once
// The application-wide manager: global configuration at start-up, the open-dialog slot, pause and
// resume, the periodic clean-up, the short alerts, the rate prompts, the store link, the money
// texts and the random box contents.
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "game/app/shell/IDialog.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/Money.h"
#include "game/core/MoneyText.h"
#include "game/core/Singleton.h"
#include "game/core/StringFast.h"
#include "game/content/RewardEnums.h"

class ApplicationManager : public Singleton<ApplicationManager> {
 public:
  using CurrencyId = CurrencyEnums::CurrencyId;

  static constexpr float kCleanUpSeconds = 30;
  static constexpr int kRateEvery = 5;  // the rate prompt may open at levels 5, 10, 15 ...

  explicit ApplicationManager(bool persistent = false) { _IsPersistent = persistent; }

  // False from start-up until the board has been built.
  static inline bool IsGameReady = false;
  // A dialog is open.
  bool IsDialogEnable = false;

  // The tunables and device settings of a run, and the experience the player's level needs.
  void InitConfig();
  void LoadLevelParameter();

  // The open-dialog slot. Opening a dialog closes the one that was open (which leaves the slot
  // itself) and shows the banner; closing one empties the slot if it held that dialog, and always
  // marks no dialog open and hides the banner.
  void SetDialog(IDialog* dialog);
  void UnSetDialog(IDialog* dialog);
  // The open dialog; null when none is, or once its object has been destroyed.
  IDialog* CurrentDialog() const;

  // Short messages through the message manager, in the current language.
  // True (and the message shown) when the player's level is below `level`.
  bool AlertLevelRequire(int level);
  void AlertNoAdsAvailable();
  void AlertNoMorePark();
  void AlertCompletedMission();
  void AlertUpdateGame();
  void AlertNotEnoughCurrency(CurrencyId id);

  // The rate prompt after a level-up and after a new highest cat level.
  void CheckPlayerLevelRate();
  void CheckUnlockLevelRate();
  // Whether a level or cat level asks for the rate prompt (the tour done, a multiple of 5).
  static bool IsRateMoment(int value);

  void OpenUrlStore();

  // Texts of amounts; the returned text belongs to the manager's buffer (copy it to keep it).
  const std::string& AppendFromUnit(int value, int unit);
  const std::string& AppendFromUnit(Money amount);
  const std::string& AppendFromUnit(Money amount, int decimal_number);
  const std::string& AppendFromUnit(double, int) = delete;  // would silently take the int form
  const std::string& AppendFromCashUnit(Money amount);
  const std::string& AppendFromCashUnit(Money amount, int decimal_number);
  // The balance texts, rebuilt only when the integer part of the mantissa or the unit changes.
  const std::string& GetPlayerCoinsText(Money balance);
  const std::string& GetPlayerCocaText(Money balance);

  // Pays an amount in a currency: false, and nothing paid, when the balance is short, the
  // currency is locked, or the amount is negative or not a number. Diamonds count the mantissa.
  bool IsMinusCurrency(Money price, CurrencyId id);

  // The cat level inside a reward box and a timer box, for the highest cat level reached.
  int GetRandomItemReward() const;
  int GetRandomItemTouchBox() const;
  // The picture of a reward kind; null when the content has none.
  const engine::Sprite* GetIconReward(RewardEnums::RewardId id) const;

  bool cleanUpRunning() const { return _IsUpdate; }
  int cleanUps() const { return clean_ups_; }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine CleanUp();
  void CheckRate(int value);

  bool _IsUpdate = false;
  int clean_ups_ = 0;
  IDialog* _IDialog = nullptr;
  engine::Handle<engine::Component> dialog_owner_;  // the dialog as a component, when it is one
  bool dialog_tracked_ = false;
  StringFast _StringFast;
  MoneyText::CachedBalanceText coins_text_{true};
  MoneyText::CachedBalanceText coca_text_{false};
};
