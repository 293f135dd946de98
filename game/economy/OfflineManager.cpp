/*
 * Computes what the player earned while away, offers it in a dialog and pays it once.
 * EnableOfflineProfit adds the new earnings to any unpaid offer, saves the sum and opens the
 * dialog. A finished video or a diamond purchase goes through Multiply, which accepts a single
 * choice, and then closes; a plain collect closes directly. Closing ends in UpdateValueEarned, the
 * one place that credits the coins and clears the saved offer. The members paid_ and times_ guard
 * these steps against running twice.
 */
#include "game/economy/OfflineManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/app/shell/AdManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/hud/UIGameManager.h"
#include "game/board/DialogTouch.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/BoostClock.h"

namespace {

using ActionID = ActionEnums::ActionID;
using SoundId = AudioEnums::SoundId;
constexpr engine::Vec3 kWorldOrigin{0, 0, 0};
constexpr int kCoinsFlying = 6;

std::string AmountText(Money amount) {
  // Without an application manager there is no formatter, so the text falls back to a plain zero
  // amount.
  ApplicationManager* app = ApplicationManager::InstanceAwake();
  return app ? app->AppendFromCashUnit(amount) : std::string("$0");
}

Money Times(Money amount, int times) { return amount * static_cast<double>(times); }

}  // namespace

void OfflineManager::Awake() {
  if (!SingletonAwake()) return;
  if (UIOfflineManager* ui = _UiOfflineManager.Get()) ui->Init();
}

void OfflineManager::OnDestroy() { SingletonDestroy(); }

void OfflineManager::EnableOfflineProfit(Money profitPerSec) {
  IsWatchAdsCompleted = false;
  // A stamp in the future (the clock was moved back) counts as no time away, and is replaced by
  // now below, so the next absence is counted from here.
  const long long away = BoostClock::ElapsedSeconds(PlayerData::_LastTimeOnline, Helper::GetUtcTime());
  const double t = _OfflineData.GetPaidSeconds(static_cast<double>(away));
  // Starts from the saved offer, so an amount left unpaid is carried over and the new earnings are
  // added to it.
  Money offer{PlayerData::OfflineOffer, PlayerData::OfflineOfferUnit};
  long long seconds = PlayerData::OfflineOfferSeconds;
  // Rejects infinite, NaN, zero and negative profits, and also a profit below one in the lowest
  // unit: 0.4 with unit 0 earns nothing, while 0.4 with unit 1 counts.
  const bool earning = std::isfinite(profitPerSec.value) && profitPerSec.value > 0 &&
                       !(std::trunc(profitPerSec.value) == 0 && profitPerSec.unit == 0);
  if (t > 0 && earning) {
    offer.Add(profitPerSec, t).Raise();
    // The sum is done in long long and capped at 1073741824, so the cast to int below cannot
    // overflow however often unpaid offers pile up.
    seconds = std::min<long long>(seconds + static_cast<long long>(t), 1LL << 30);
  }
  {
    // The offer and the stamp it was counted to are one change: each absence is offered once.
    Prefs::Batch batch;
    PlayerData::OfflineOffer = offer.value;
    PlayerData::OfflineOfferUnit = offer.unit;
    PlayerData::OfflineOfferSeconds = static_cast<int>(seconds);
    PlayerData::SaveOfflineOffer();
    PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeOnline();
  }
  // Written as a negation so that a NaN offer is turned away too. The stamp has already been moved
  // by now, even when there is nothing to offer.
  if (!(offer.value > 0)) return;

  // Resets the guards for a new offer: Multiply and UpdateValueEarned refuse to act while paid_ is
  // true, so this has to happen before the dialog opens. base_ keeps the unmultiplied amount for
  // the rest of the offer.
  base_ = offer;
  _RevenueOffline = offer.value;
  _RevenueUnit = offer.unit;
  times_ = 1;
  paid_ = false;
  if (UIOfflineManager* ui = _UiOfflineManager.Get()) ui->EnableWatchAds();
  RefreshTexts();
  EnableOfflineManager();
  if (UIOfflineManager* ui = _UiOfflineManager.Get()) {
    ui->SetTimeAway(StringExtensions::Format(ApplicationLanguage::Text_description_get_revenue_for_times,
                                             {Helper::ConvertToTime(static_cast<double>(PlayerData::OfflineOfferSeconds))}));
    ui->SetRevenueFromAds(AmountText(Times(base_, GameConfig::RevenueCanGetFromAds)));
    ui->SetRevenueFromDiamonds(AmountText(Times(base_, GameConfig::RevenueCanGetFromDiamond)));
  }
}

void OfflineManager::RefreshTexts() {
  if (UIOfflineManager* ui = _UiOfflineManager.Get()) ui->UpdateTextRevenue(AmountText({_RevenueOffline, _RevenueUnit}));
}

bool OfflineManager::IsOpen() const {
  const UIOfflineManager* ui = _UiOfflineManager.Get();
  return ui && ui->IsOpen();
}

void OfflineManager::EnableOfflineManager() {
  EnableHud();
  SoundManagerExtension::PlayAudioSound(this, SoundId::WelcomeBackDialog);
}

void OfflineManager::EnableHud() {
  DialogTouch::Open(*this);
  if (UIOfflineManager* ui = _UiOfflineManager.Get()) ui->EnableHud();
}

void OfflineManager::DisableOfflineManager() {
  if (!IsOpen()) return;
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  DisableHud();
  SoundManagerExtension::PlayAudioSound(this, SoundId::OfflineGetCoins);
}

// Whatever closes the dialog, the payment is made here. The open check makes a second close do
// nothing.
void OfflineManager::DisableHud() {
  if (!IsOpen()) return;
  DialogTouch::Close(*this);
  if (UIOfflineManager* ui = _UiOfflineManager.Get()) ui->Close();
  UpdateValueEarned();
}

// The single gate for both multiplied choices. It always multiplies base_, not the amount shown: a
// base of 100 with times 7 gives 700, and a later call with 3 returns false and leaves the 700
// alone. A factor of 1 would leave the gate open, because times_ == 1 means that no choice was
// made.
bool OfflineManager::Multiply(int times) {
  if (paid_ || times_ != 1) return false;
  times_ = times;
  const Money revenue = Times(base_, times);
  _RevenueOffline = revenue.value;
  _RevenueUnit = revenue.unit;
  if (UIOfflineManager* ui = _UiOfflineManager.Get()) ui->DisableWatchAds();
  RefreshTexts();
  return true;
}

void OfflineManager::WatchAdsForRevenue() {
  // Built once and reused. The callback looks up the instance when the video ends instead of
  // capturing this, since the manager may be gone by then.
  if (!on_video_completed_)
    on_video_completed_ = [] {
      if (OfflineManager* m = OfflineManager::Instance()) m->OnWatchAdsCompleted();
    };
  if (AdManagerExtension::IsRewardVideoAvailable(this))
    AdManagerExtension::ExecuteRewardAds(this, on_video_completed_);
  else if (AdManagerExtension::IsVideoAvailable(this))
    AdManagerExtension::ExecuteVideoAds(this, on_video_completed_);
  else if (ApplicationManager* app = ApplicationManager::InstanceAwake())
    app->AlertNoAdsAvailable();
}

void OfflineManager::OnWatchAdsCompleted() {
  // A video that ends after the offer was paid pays nothing more.
  if (!IsOpen() || !Multiply(GameConfig::RevenueCanGetFromAds)) return;
  IsWatchAdsCompleted = true;
  DisableOfflineManager();
}

void OfflineManager::UseDiamondForRevenue() {
  // Checked before the price is taken: otherwise a second purchase could cost diamonds and then be
  // refused by Multiply, giving nothing in return.
  if (!IsOpen() || paid_ || times_ != 1) return;
  // The price, the coins it buys and clearing the offer are one change.
  Prefs::Batch batch;
  ApplicationManager* app = ApplicationManager::InstanceAwake();
  if (!app || !app->IsMinusCurrency({static_cast<double>(GameConfig::DiamondUseForRevenueOffline), 0}, CurrencyEnums::CurrencyId::Diamonds)) {
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_not_enough_diamonds);
    return;
  }
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIDiamonds);
  // Runs while the batch above is still open, so the credit made in UpdateValueEarned falls within
  // the same change as the price.
  OnBuyCompleted();
}

void OfflineManager::OnBuyCompleted() {
  if (!Multiply(GameConfig::RevenueCanGetFromDiamond)) return;
  DisableOfflineManager();
}

void OfflineManager::UpdateValueEarned() {
  if (paid_) return;
  // Set before anything else, so that a call made again from the steps below finds the offer paid.
  paid_ = true;
  const Money revenue{_RevenueOffline, _RevenueUnit};
  {
    Prefs::Batch batch;
    Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, revenue.value, revenue.unit);
    PlayerData::SaveCoins();
    PlayerData::OfflineOffer = 0;
    PlayerData::OfflineOfferUnit = 0;
    PlayerData::OfflineOfferSeconds = 0;
    PlayerData::SaveOfflineOffer();
    // Moves the stamp again at payment, so the time the dialog stood open is not counted as an
    // absence.
    PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeOnline();
  }
  GameActionManager* actions = GameActionManager::Instance();
  const UIGameManager* hud = UIGameManager::Instance();
  if (actions && hud) {
    // Paid already: the flight only shows it, and the counter follows when the coins are in.
    const engine::Handle<OfflineManager> self(this);
    // The flight can outlast this manager, so the callback holds a handle and not the raw pointer.
    actions->InstanceFxCoins(kWorldOrigin, hud->GetPositionHubCoins(), kCoinsFlying, [self] {
      ActionManagerExtension::PostActionEvent(self.Get(), ActionID::RefreshUICoins);
    });
    actions->FxDisplayGold(kWorldOrigin, StringExtensions::Format("+{0}", {AmountText(revenue)}));
  } else {
    // With no flight there is no callback to refresh the counter, so it is refreshed at once.
    ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins);
  }
}
