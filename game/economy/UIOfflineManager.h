#pragma once
// The welcome-back dialog panel: the offer, what the video (x7) and the diamonds (x3) make of it,
// the effective time it pays for, and the three buttons, which forward to the offline manager.
// Every widget may be missing; its update is then skipped.
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UIOfflineManager : public engine::Component {
 public:
  template <class T>
  using H = engine::Handle<T>;

  H<engine::ui::RectTransform> _TransformBonusHud;
  H<engine::ui::Text> _TextRevenue, _TextRevenueWatchAds, _TextRevenueBuyDiamond;
  H<engine::ui::Button> _WatchAds;
  H<engine::ui::Button> _UseDiamonds;  // switched off while the diamonds do not cover its price
  H<engine::ui::CanvasGroup> _GroupWatchAds;
  H<engine::ui::Image> _IconReward;
  H<engine::ui::Text> _LabelOfflineEarning, _LabelEarned, _DescriptionGetRevenueFromAds, _DescriptionGetRevenueFromDiamonds,
      _LabelDiamondLost, _DescriptionTimeGoAway, _LabelCollect;
  bool _IsWatchAds = false;

  void Init();
  void EnableHud();
  void Close();
  bool IsOpen() const;
  void UpdateTextRevenue(std::string_view text);
  void EnableWatchAds();
  void DisableWatchAds();
  void RefreshUseDiamonds();
  void SetTimeAway(std::string_view text);
  void SetRevenueFromAds(std::string_view text);
  void SetRevenueFromDiamonds(std::string_view text);
  void RefreshLanguage();
  engine::Vec3 GetPositionRewardIcon() const;
  engine::Vec3 GetPositionWatchAds() const;

  // Buttons.
  void WatchAdsForX2();
  void InteractUseDiamonds();
  void RefuseUseDiamonds();
  void InteractCollect();
};
