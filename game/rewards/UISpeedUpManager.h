#pragma once
// The speed-up dialog panel: its widgets (each may be missing, and its update is then skipped),
// the texts it shows, and the two events the HUD badge follows. The buttons forward to the
// speed-up manager.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/BoostSignal.h"

class UISpeedUpManager : public engine::Component {
 public:
  template <class T>
  using H = engine::Handle<T>;

  H<engine::ui::RectTransform> _TransformSpeedUpHud;
  H<engine::ui::Text> _TextFree, _TextDiamonds, _TextDescription, _TextProcessTime;
  H<engine::ui::Image> _ImageProcessTime;
  H<engine::ui::Text> _DescriptionAddSeconds, _LabelSpeedUp, _LabelFree, _DescriptionSpeedIn;
  H<engine::ui::RectTransform> _ButtonDiamonds;  // where the diamond effect and the tour point

  BoostSignal HandleStateSpeedUpHub;   // bool: a countdown runs
  BoostSignal HandleStateSpeedUpTime;  // string: the time left
  bool IsEnable = false;

  void Init();
  void EnableHub();
  void DisableHub();
  // The time left: the dialog's bar and text while it is shown, the badge's text always.
  void UpdateTimeProcess(int seconds);
  void EnableTimeProcess() { HandleStateSpeedUpHub.Raise(true); }
  void DisableTimeProcess() { HandleStateSpeedUpHub.Raise(false); }
  void RefreshLanguage();
  engine::Vec3 GetPositionDiamonds() const;

  // Buttons.
  void Close();
  void FreeSpeedUp();
  void BuySpeedUpDiamonds();

 private:
  std::string text_;
};
