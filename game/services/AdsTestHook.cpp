/*
 * Polls three keys per frame and turns them into ad requests through AdManagerExtension; the
 * results come back through callbacks that log and count them.
 */
#include "game/services/AdsTestHook.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/app/shell/AdManagerExtension.h"

void AdsTestHook::Update() {
  if (engine::Input::GetKeyDown("N")) {
    // Remembers what this hook last asked for, not whether a banner is on screen.
    banner_ = !banner_;
    if (banner_)
      AdManagerExtension::ExecuteBanner(this);
    else
      AdManagerExtension::DisableBanner(this);
  }
  const bool video = engine::Input::GetKeyDown("V");
  const bool interstitial = engine::Input::GetKeyDown("I");
  if (!video && !interstitial) return;
  // The callbacks may outlive this hook; they count only while it exists.
  engine::Handle<AdsTestHook> self(this);
  auto paidOne = [self] {
    engine::Log::Info("[Ads] test hook: the ad paid");
    if (AdsTestHook* h = self.Get()) ++h->paid;
  };
  auto failedOne = [self] {
    engine::Log::Info("[Ads] test hook: the ad failed");
    if (AdsTestHook* h = self.Get()) ++h->failed;
  };
  // If both keys go down in one frame, the rewarded video wins.
  if (video)
    AdManagerExtension::ExecuteRewardAds(this, paidOne, failedOne);
  else
    AdManagerExtension::ExecuteVideoAds(this, paidOne, failedOne);
}
