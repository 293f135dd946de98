#pragma once
// The diamond dialog's widgets: its root, the free pack's view and countdown text, and the title.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/DiamondItemView.h"

class UIDiamondManager : public engine::Component {
 public:
  engine::Handle<engine::ui::RectTransform> _TransformHud;
  engine::Handle<DiamondItemView> _ItemViewFree;
  engine::Handle<engine::ui::Text> _TextNextTimeViewFree, _LabelDiamondShop;
  engine::Handle<engine::ui::Button> _ButtonFree;  // greyed while the pack is locked

  void Init();
  void UpdateTime(std::string_view text);
  void UpdateState(bool is_unlocked);
  void EnableHud();
  void DisableHud();
  void RefreshLanguage();
};
