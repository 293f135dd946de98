#pragma once
// The lucky wheel dialog: the disc with a picture and an amount per segment, turned frame by
// frame to the drawn segment with an ease-out; the turn count and next-turn countdown; the spin
// buttons; the speech bubble; and the reward card that pops up when the wheel stops. Widgets are
// made by the builder (WheelPanel) and handed over before the manager wakes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
struct WheelLuckyData;

class UIWheelLucky : public engine::Component {
 public:
  template <class T>
  using H = engine::Handle<T>;

  H<engine::ui::RectTransform> _TransformWheelLuckyHud, _TransformLuckyWheel;
  std::vector<H<engine::ui::Image>> _ImageIcons;
  std::vector<H<engine::ui::Text>> _TextRenderer;
  H<engine::ui::Text> _TextNextTime, _TextNumberSpin, _LabelWheelLucky, _LabelFree, _LabelTapClose, _TextRewardAmount;
  H<engine::ui::Button> spin_button, gem_button;
  H<engine::GameObject> _TransformReward, transform_sprite_reward, _FxTransformReward, _TransformTapCloseReward;
  H<engine::ui::Image> _SpriteReward, _PanelImageReward;
  H<engine::GameObject> box_chat_hud;
  H<engine::ui::Text> box_chat_content;

  bool IsReadyRotation = false;
  bool IsReadyToClose = false;
  bool is_enable_box_chat = false;
  float _AngleRotation = 0;        // the disc's angle now (degrees, counter-clockwise)
  float _TargetAngleRotation = 0;  // where it comes to rest

  void InitIcons(const WheelLuckyData& data);
  // Turns the disc from where it stands to `angle`, setting off at `speed` degrees a second.
  void SetRotation(float angle, float speed);
  float GetAngleRotation() const;
  void SetInteractLuckyButton();
  void EnableHud();
  void Close();
  bool IsShown() const;
  void RefreshUINumberSpin(int turns, int max);
  void RefreshTimeSpin(bool shown);
  void UpdateTimeNextSpin(const std::string& text);
  void EnableAnimationReward(const std::string& sprite, const std::string& amount);
  void CloseReward();
  bool IsRewardShown() const;
  void RefreshLanguage();
  void RefreshLanguageSpin();
  void EnableBoxChat(const std::string& message);
  void DisableBoxChat();

  void Update() override;

 private:
  engine::Routine AnimateReward();
  void Apply();

  float start_angle_ = 0;
  float spin_seconds_ = 0;
  float spin_time_ = 0;
  bool time_shown_ = true;
};
