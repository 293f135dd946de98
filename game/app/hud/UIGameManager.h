#pragma once
// The always-visible interface of the game scene: the coin, diamond and second-currency counters,
// the player level with its experience bar, the earning-per-second line, the box button with its
// refill timer, the panel buttons, notice badges and a few ambient effects. The widgets are made
// by BuildHud (HudBuild.h) from the authored layout and handed over before the manager wakes.
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/app/hud/BoxTimer.h"
#include "game/app/hud/HudButtons.h"
#include "game/app/hud/HudEffects.h"
#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"
#include "game/core/TimeManager.h"
#include "game/core/MoneyText.h"
#include "game/core/StringFast.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIGameManager : public Singleton<UIGameManager> {
 public:
  template <class T>
  using H = engine::Handle<T>;

  // Widgets (set by the builder).
  H<engine::ui::Text> _TextDiamonds, _TextCoca, _TextLevel, _TextCoins, _TextProfitPerSec, _TextExp;
  H<engine::GameObject> transform_diamonds;  // shakes when diamonds land
  H<engine::ui::Image> _ImageProcessTimeGetReward;
  H<engine::ui::Text> _TextBoardFull;  // on the box button while a full board holds the box
  H<engine::GameObject> transform_box;  // shakes on a tap
  H<engine::ui::Image> _LevelProcess;
  H<engine::GameObject> _TransformHubLevel, _TransformHubDiamonds, _TransformHubCoca, _TransformHubCoins;
  H<engine::GameObject> _FxMissionAura, icon_new_mission;
  H<FxLoop> FxMultiCoins, FxSpeedUp;
  H<engine::GameObject> transform_icon_lucky_wheel;
  H<engine::GameObject> transform_speed_up_button, transform_equipments_button, transform_shop_button;
  H<engine::GameObject> transform_notice_equipments, transform_notice_shop;
  H<engine::GameObject> transform_notice_shop_main;  // the shop button's badge mirrors the cat shop's
  float luckyWheelSecondsPerTurn = 2.5f;

  // ---- refresh ----
  // The animation flag is accepted for callers and ignored: counters always show the value now.
  void UpdateTextCoins(bool IsAnimation = false);
  void UpdateTextDiamonds(bool IsAnimation = false);
  void UpdateTextCoca(bool IsAnimation = false);
  void UpdateTextLevel();
  void UpdateTextExp();
  void UpdateTextProfitPerSec();
  void UpdateProcessTime();
  void UpdateMissionNotice();

  // ---- effects and badges ----
  void EnableLuckyWheel();
  void DisableLuckyWheel();
  void EnableFxMultiCoins();
  void DisableFxMultiCoins();
  void SetStateFxSpeedUp(bool state);
  void SetStateNoticeEquipments(bool state);
  void SetStateNoticeShop(bool state);
  void FxShakeBox();
  void FxShakeDiamonds();

  // ---- positions (world) ----
  engine::Vec3 GetPositionShopButton() const;
  engine::Vec3 GetPositionEquipmentsButton() const;
  engine::Vec3 GetPositionSpeedUpButton() const;
  engine::Vec3 GetPositionHubDiamonds() const;
  engine::Vec3 GetPositionHubCoca() const;
  engine::Vec3 GetPositionHubExp() const;
  engine::Vec3 GetPositionHubCoins() const;
  engine::Vec3 GetPositionTouchBox() const;

  // ---- buttons ----
  void GetReward();
  bool GetRewardCraft();
  void OpenShop() { OnPanelButton(HudPanel::OpenShop); }
  void OpenKittyShop() { OnPanelButton(HudPanel::OpenKittyShop); }
  void OpenUpgradeShop() { OnPanelButton(HudPanel::OpenUpgradeShop); }
  void OpenSpeedUp() { OnPanelButton(HudPanel::OpenSpeedUp); }
  void OpenTradeCoca() { OnPanelButton(HudPanel::OpenTradeCoca); }
  void OpenDiamondsShop() { OnPanelButton(HudPanel::OpenDiamondsShop); }
  void OpenWheelLucky() { OnPanelButton(HudPanel::OpenWheelLucky); }
  void OpenSettings() { OnPanelButton(HudPanel::OpenSettings); }
  void OpenMission() { OnPanelButton(HudPanel::OpenMission); }
  void InteractMoreCash() { OnPanelButton(HudPanel::InteractMoreCash); }
  void InteractFoodShop() { OnPanelButton(HudPanel::InteractFoodShop); }
  void InteractBoostShop() { OnPanelButton(HudPanel::InteractBoostShop); }
  // Every panel handler: sound, level check, opening (when the panel exists), analytics label,
  // then the tour signal and the badge it clears.
  void OnPanelButton(HudPanel panel);

  // ---- state ----
  const BoxTimer& boxTimer() const { return box_timer_; }
  BoxTimer& boxTimer() { return box_timer_; }
  bool _IsReady = true;
  bool interactReady() const { return _IsInteractReady; }
  bool luckyWheelSpinning() const;
  bool noticeShop() const;
  bool noticeEquipments() const;
  const std::string& lastTouchButton() const { return last_touch_button_; }

  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpdateTime();
  // Drops a timer box when a cell is free (tour signal and mission count included).
  bool DropBox();
  void RegisterAction();
  void UnRegisterAction();
  engine::Vec3 WorldCentre(const H<engine::GameObject>& object) const;
  void ShakeScale(engine::GameObject& object);
  // The level-required message (true when it stopped a button) and the no-free-cell one.
  bool AlertLevelRequire(int level);
  void AlertNoMorePark();

  BoxTimer box_timer_;
  bool _IsInteractReady = true;
  bool _IsRunningAnimation = false;
  double _CoinDisplay = 0;
  int _LastDiamondUpdate = 0;
  engine::Vec3 position_box;
  engine::Tween lucky_wheel_spin_;
  std::string last_touch_button_;
  std::string text_scratch_;  // reused for formatted texts
  StringFast buffer_{32};
  MoneyText::CachedBalanceText coins_text_{true};
  MoneyText::CachedBalanceText coca_text_{false};

  TimeCallback HandleOnUpdateTime;
  EventCallback HandleOnRefreshCoins, HandleOnRefreshCoca, HandleOnRefreshDiamonds, HandleStateInteractUi,
      HandleStateRefreshLanguage, HandleStateMissionComplete, HandleSpeedUp;
  bool registered_ = false;
};
