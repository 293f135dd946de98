#pragma once
// The bonus balloon: 30 s after the last collection (and not before the guided tour ends) it
// drifts in over the play field; its kind is drawn by weight when it is first tapped. Free cash
// pays on the tap; free diamonds and five-fold cash open a small dialog that pays for a watched
// video. Every collection saves its stamp with what it pays (one write),
// counts for the GetBonus missions and starts the next wait.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/IAdsManager.h"
#include "game/app/shell/IDialog.h"
#include "game/content/BonusData.h"
#include "game/core/EventPayload.h"
#include "game/core/Money.h"
#include "game/core/Singleton.h"

class BonusManager : public Singleton<BonusManager>, public IDialog {
 public:
  using BonusId = BonusEnums::BonusId;

  // Widgets and the table (set by the builder before the manager wakes; each may be missing).
  engine::Handle<engine::ui::RectTransform> transform_hub_reward;
  engine::Handle<engine::ui::Text> label_value_get, description_watch_ads, label_bonus_reward, text_watch_ads;
  engine::Handle<engine::ui::Image> icon_reward, icon_currency_ui;
  engine::Handle<engine::GameObject> transform_bonus_coins;  // the balloon, in the world
  BonusData _CurrencyData;
  float width_bonus_currency = 1.5f, height_bonus_currency = 2.2f;
  float drift_height = 0.15f, drift_seconds = 1.6f;  // the balloon's bob while it waits

  BonusId _BonusCurrencyId = BonusId::None;
  bool is_enabled_bonus_currency = false;
  bool IsEnable = false;
  bool IsReady = false;
  engine::Vec3 position_bonus_coins{};
  Money profit{};
  EventCallback HandleStateInteractUI;

  // A press at `position` (world): true when the balloon took it.
  bool PostPositionBonusCoins(engine::Vec3 position);
  void EnableBonusCurrency();
  void InteractWatchAdsForReward();
  void InteractClose();
  void EnableHud() override;
  void DisableHud() override;
  // Pays the shown balloon's bonus once and starts the next wait; a balloon already paid pays nothing.
  void OnWatchAdsCompleted(BonusId kind, int quantity);
  void RefreshAppearBonusCurrency();
  void RandomBonusCurrency();
  void UpdateReward();
  void RefreshLanguage();
  // Seconds until the next balloon (0 once it shows).
  int waitLeft() const;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine AppearBonusCurrency();
  void OnGetCashCurrency(int seconds);
  void OnGetDiamondCurrency(int quantity);
  void ShowBalloon(bool shown);

  engine::RoutineHandle handle_appear_bonus_currency;
  engine::Tween drift_;
  engine::Vec3 home_{};
  IAdsManager::Callback on_video_completed_, on_interstitial_completed_;
};
