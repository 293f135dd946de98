/*
 * Sets up a run's configuration, holds the open-dialog slot, and charges prices to the player's
 * balances. Awake copies limits from the loaded content into GameConfig and starts the clean-up
 * loop, which runs until OnDestroy clears _IsUpdate. Dialogs call SetDialog and UnSetDialog as
 * they open and close, and SetDialog may itself close the previous one, so the two calls can nest.
 * Pausing saves the balances and the time and stops game time; resuming starts it again. The
 * amount texts share one buffer, so a text is good only until the next is built.
 */
#include "game/app/shell/ApplicationManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Engine.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/LocalNotification.h"
#include "game/app/shell/LogGame.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

void ApplicationManager::Awake() {
  // When SingletonAwake answers false this object does no set-up: it must not reset the shared
  // configuration or start a second clean-up loop.
  if (!SingletonAwake()) return;
  // InitConfig comes before CleanUp because it sets _IsUpdate, the flag that loop runs on.
  InitConfig();
  LoadLevelParameter();
  engine::StartRoutine(*this, CleanUp());
}

void ApplicationManager::OnDestroy() {
  // The scene closing (the game quitting) keeps the idle and tap coins not yet written.
  PlayerData::SaveBalancesExact();
  _IsUpdate = false;
  SingletonDestroy();
}

void ApplicationManager::InitConfig() {
  const GameContent& content = Content::Get();
  GameConfig::_DefaultNumberBaseActive = 1;
  GameConfig::_NumberBasePlusForEachLevel = 1;
  GameConfig::_MaxNumberBaseActiveForEarning = 15;
  GameConfig::_DiamondBuySpeedUp = 3;
  GameConfig::_MaxLevel = content.levels.GetMaxLevel();
  GameConfig::_MaxLevelItem = content.items.GetMaxLevel();
  // Empty content fields leave the values GameConfig already has, so content without a label or a
  // link does not blank them.
  if (!content.versionLabel.empty()) GameConfig::VersionLabel = content.versionLabel;
  if (!content.storeLink.empty()) GameConfig::URL_DeepLink = content.storeLink;
  // The window keeps the screen awake and the pointer is single already.
  engine::Engine::Instance().SetTargetFrameRate(Contains::IsBatteryOn() ? 30 : 60);
  _IsUpdate = true;
  IsGameReady = false;
}

void ApplicationManager::LoadLevelParameter() {
  Contains::ExpNeedReach = Content::Get().levels.GetExpWithLevel(PlayerData::Level);
}

engine::Routine ApplicationManager::CleanUp() {
  while (_IsUpdate) {
    co_await engine::WaitForSeconds{kCleanUpSeconds};
    // Checked again because the flag can be cleared during the 30-second wait; without this, one
    // more release would run after OnDestroy.
    if (!_IsUpdate) break;
    // Atlas pages nothing drew lately go; their pictures come back when next drawn. Sound clips
    // are shared and free themselves when the last source lets go of them.
    engine::Sprites::ReleaseUnused();
    ++clean_ups_;
  }
}

void ApplicationManager::OnApplicationPause(bool paused) {
  if (paused) {
    // The balance exactly as shown: idle ticks and small credits are not written one by one,
    // and the process may not come back from the background.
    Prefs::Batch batch;
    PlayerData::SaveBalancesExact();
    // The time text has to be set before SaveLastTimeOnline, which is given no value and so relies
    // on the one in PlayerData.
    PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeOnline();
    LocalNotification::EnableRetentionNotification();
    engine::Time::SetTimeScale(0);
  } else {
    engine::Time::SetTimeScale(1);
    LocalNotification::DisableRetentionNotification();
  }
}

// ---- dialogs ----

IDialog* ApplicationManager::CurrentDialog() const {
  if (!_IDialog) return nullptr;
  // _IDialog is a plain pointer and would dangle once its object is destroyed. For a dialog that
  // is a component, the handle tells when that has happened; one that is not a component cannot be
  // tracked, and its pointer is returned as it stands.
  if (dialog_tracked_ && !dialog_owner_) return nullptr;
  return _IDialog;
}

void ApplicationManager::SetDialog(IDialog* dialog) {
  IDialog* open = CurrentDialog();
  // Opening the dialog that is already open must not close it under its own feet.
  if (open && open != dialog) open->DisableHud();
  // IDialog is not itself a component, so this casts across to the object's other base; the result
  // is null when the object has no such base.
  engine::Component* owner = dynamic_cast<engine::Component*>(dialog);
  _IDialog = dialog;
  dialog_owner_ = owner;
  dialog_tracked_ = owner != nullptr;
  IsDialogEnable = dialog != nullptr;
  AdManagerExtension::ExecuteBanner(this);
}

void ApplicationManager::UnSetDialog(IDialog* dialog) {
  // Only the dialog that holds the slot may empty it, so a late call from a replaced dialog does
  // not drop its successor's pointer.
  if (_IDialog == dialog) {
    _IDialog = nullptr;
    dialog_owner_.Reset();
    dialog_tracked_ = false;
  }
  IsDialogEnable = false;
  AdManagerExtension::DisableBanner(this);
}

// ---- alerts ----

bool ApplicationManager::AlertLevelRequire(int level) {
  // A level equal to the requirement passes: with 10 required, level 10 gives false and level 9
  // shows the message and gives true.
  if (PlayerData::Level >= level) return false;
  MessageManagerExtension::ShowMessage(this, StringExtensions::Format(ApplicationLanguage::Text_description_require_level, level));
  return true;
}

void ApplicationManager::AlertNoAdsAvailable() { MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_no_more_ads); }
void ApplicationManager::AlertNoMorePark() { MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_no_more_park); }
void ApplicationManager::AlertCompletedMission() {
  MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_mission_not_complete);
}
void ApplicationManager::AlertUpdateGame() {}

void ApplicationManager::AlertNotEnoughCurrency(CurrencyId id) {
  // Stays null for a currency without a message, such as Ads, and then nothing is shown.
  const std::string* text = nullptr;
  switch (id) {
    case CurrencyId::Diamonds: text = &ApplicationLanguage::Text_description_not_enough_diamonds; break;
    case CurrencyId::Coca: text = &ApplicationLanguage::Text_description_not_enough_coca; break;
    case CurrencyId::Cash: text = &ApplicationLanguage::Text_description_not_enough_cash; break;
    case CurrencyId::Lock: text = &ApplicationLanguage::Text_description_locked; break;
    case CurrencyId::Ads: break;
  }
  if (text) MessageManagerExtension::ShowMessage(this, *text);
}

// ---- rate prompts and the store ----

bool ApplicationManager::IsRateMoment(int value) {
  // The test for at least 1 is needed because 0 % 5 is also 0. Once the tutorial is done, 5 and 10
  // give true, while 0 and 12 give false.
  return PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame) && value >= 1 && value % kRateEvery == 0;
}

void ApplicationManager::CheckRate(int value) {
  if (!IsRateMoment(value)) return;
  MessageManagerExtension::ShowRate(this, false);
}

void ApplicationManager::CheckPlayerLevelRate() { CheckRate(PlayerData::Level); }
void ApplicationManager::CheckUnlockLevelRate() { CheckRate(PlayerData::LastLevelUnlocked); }

void ApplicationManager::OpenUrlStore() { engine::Engine::Instance().OpenUrl(GameConfig::URL_DeepLink); }

// ---- money ----

const std::string& ApplicationManager::AppendFromUnit(int value, int unit) {
  // These forms all write into _StringFast, so two amounts for one sentence need the first copied
  // before the second is built.
  return MoneyText::AppendFromUnit(_StringFast, Content::Get().units, value, unit);
}
const std::string& ApplicationManager::AppendFromUnit(Money amount) {
  return MoneyText::AppendFromUnit(_StringFast, Content::Get().units, amount);
}
const std::string& ApplicationManager::AppendFromUnit(Money amount, int decimal_number) {
  return MoneyText::AppendFromUnit(_StringFast, Content::Get().units, amount, decimal_number);
}
const std::string& ApplicationManager::AppendFromCashUnit(Money amount) {
  return MoneyText::AppendFromCashUnit(_StringFast, Content::Get().units, amount);
}
const std::string& ApplicationManager::AppendFromCashUnit(Money amount, int decimal_number) {
  return MoneyText::AppendFromCashUnit(_StringFast, Content::Get().units, amount, decimal_number);
}
const std::string& ApplicationManager::GetPlayerCoinsText(Money balance) {
  // Coins and coca each have a cache of their own; with a shared one, asking for the two in turn
  // would rebuild the text each time their amounts differ.
  return coins_text_.Get(_StringFast, Content::Get().units, balance);
}
const std::string& ApplicationManager::GetPlayerCocaText(Money balance) {
  return coca_text_.Get(_StringFast, Content::Get().units, balance);
}

bool ApplicationManager::IsMinusCurrency(Money price, CurrencyId id) {
  // A negative or broken price would pay the player instead of charging them.
  if (!std::isfinite(price.value) || price.value < 0) {
    LogGame::Error("refused to charge an amount that is negative or not a number: " + std::to_string(price.value));
    return false;
  }
  switch (id) {
    case CurrencyId::Diamonds:
      // Diamonds are a plain count, so the price's unit is not read: with 5 diamonds, a price of 3
      // leaves 2 and a price of 6 is refused with nothing changed.
      if (static_cast<double>(PlayerData::Diamonds) < price.value) return false;
      PlayerData::Diamonds -= static_cast<int>(price.value);
      PlayerData::SaveDiamonds();
      return true;
    case CurrencyId::Coca:
      // In normal form first: against an unlowered balance a larger price would pass, and the
      // subtraction would floor the balance at zero, charging less than the price.
      Helper::Normalise(PlayerData::Coca, PlayerData::CocaUnit);
      price.Normalise();
      if (Helper::IsSmaller(PlayerData::Coca, PlayerData::CocaUnit, price.value, price.unit)) return false;
      // The balance is passed both as the amount to subtract from and as the place for the result,
      // so it is updated in place before it is saved.
      Helper::MinusValue(PlayerData::Coca, PlayerData::CocaUnit, price.value, price.unit, PlayerData::Coca, PlayerData::CocaUnit);
      PlayerData::SaveCoca();
      // The counter that changed is the second currency's.
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoca);
      return true;
    case CurrencyId::Cash:
      // Both sides are brought to normal form before the comparison, for the same reason as with
      // coca above.
      Helper::Normalise(PlayerData::Coins, PlayerData::CoinUnit);
      price.Normalise();
      if (Helper::IsSmaller(PlayerData::Coins, PlayerData::CoinUnit, price.value, price.unit)) return false;
      Helper::MinusValue(PlayerData::Coins, PlayerData::CoinUnit, price.value, price.unit, PlayerData::Coins, PlayerData::CoinUnit);
      PlayerData::SaveCoins();
      return true;
    // An ad price takes nothing from any balance, so it counts as paid; this method does not show
    // the ad.
    case CurrencyId::Ads:
      return true;
    case CurrencyId::Lock:
      return false;
  }
  // Each case above returns, so only a value outside the listed currencies gets here, for example
  // one cast from a bad number; it is logged and refused.
  LogGame::Error("IsMinusCurrency: unknown currency " + std::to_string(static_cast<int>(id)));
  return false;
}

// ---- boxes and icons ----

int ApplicationManager::GetRandomItemReward() const {
  // Reward boxes and touch boxes draw from separate content tables, but both go by the highest cat
  // level unlocked, not the player's level.
  return Content::Get().randomReward.GetRandomItemLevel(PlayerData::LastLevelUnlocked);
}
int ApplicationManager::GetRandomItemTouchBox() const {
  return Content::Get().randomTouchBox.GetRandomItemLevel(PlayerData::LastLevelUnlocked);
}

const engine::Sprite* ApplicationManager::GetIconReward(RewardEnums::RewardId id) const {
  const std::string* name = Content::Get().rewardIcons.GetIcon(id);
  // The name is tested first because a reward without an icon record gives a null pointer, which
  // must not be dereferenced.
  return name ? engine::Sprites::Get(*name) : nullptr;
}
