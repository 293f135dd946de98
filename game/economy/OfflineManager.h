#pragma once
// Offline earnings: when the board starts, the time since the player was last seen is paid as a
// share of what the runners on the track earn per second (bands in offline.json), offered in the
// welcome-back dialog as it is, seven times for a watched video or three times for 5 diamonds.
//
// The offer is saved (with the stamp moved to now) before the dialog shows, and the payment is
// one store batch that credits the coins (and takes the diamonds) and clears the offer; the coin
// flight only shows it. A kill at any moment neither loses nor doubles the offer: one left unpaid
// is offered again at the next start, with the new time away added.
#include "engine/core/Handle.h"
#include "game/app/shell/IAdsManager.h"
#include "game/app/shell/IDialog.h"
#include "game/content/OfflineData.h"
#include "game/core/Money.h"
#include "game/core/Singleton.h"
#include "game/economy/UIOfflineManager.h"

class OfflineManager : public Singleton<OfflineManager>, public IDialog {
 public:
  engine::Handle<UIOfflineManager> _UiOfflineManager;  // set by the builder before the manager wakes
  OfflineData _OfflineData;
  double _RevenueOffline = 0;  // the offer as it stands (multiplied once a choice is made)
  int _RevenueUnit = 0;
  bool IsWatchAdsCompleted = false;

  // Computes the offer (adding one left unpaid) and opens the dialog when there is one.
  void EnableOfflineProfit(Money profitPerSec);
  void EnableOfflineManager();
  // The plain collect: pays the offer as it stands and closes.
  void DisableOfflineManager();
  void EnableHud() override;
  // Closing pays what stands (another dialog that pushes this one aside does not cost the offer).
  void DisableHud() override;
  void UseDiamondForRevenue();
  void WatchAdsForRevenue();
  void OnBuyCompleted();
  void OnWatchAdsCompleted();
  // Pays the offer (once) and shows it flying to the coin counter.
  void UpdateValueEarned();

  bool IsOpen() const;
  bool paid() const { return paid_; }
  int times() const { return times_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  // Multiplies the base offer once and refreshes its text; false once a choice was made.
  bool Multiply(int times);
  void RefreshTexts();

  Money base_;
  int times_ = 1;
  bool paid_ = true;
  IAdsManager::Callback on_video_completed_;
};
