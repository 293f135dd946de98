#pragma once
// The message widgets: toast, notice, force message and rate panel on their own canvas, with the
// panels' button handlers. Every handler and show step skips a widget that is missing.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/ShellLayout.h"

class UIMessageManager : public engine::Component {
 public:
  using Widget = engine::Handle<engine::ui::RectTransform>;
  using Label = engine::Handle<engine::ui::Text>;
  Widget _TransformMessageHud, _TransformNoticeHud, _TransformForceGroup, transform_rate_hud, transform_close_update;
  Label _MessageText, _NoticeText, _ForceText, _Description_Rate, label_rate_now, label_update_now;
  engine::Handle<engine::ui::Image> _NoticeIcon;

  // Builds the widgets, all hidden, on a canvas under `parent`.
  static UIMessageManager& Build(engine::Transform& parent, const ShellLayout& layout);

  void Init();  // hides everything
  void SetRate();  // the rate panel's texts in the current language

  // Button handlers.
  void AcceptMessage();
  void CloseForceMessage();
  void AcceptRate();
  void CloseRate();
  void CloseMessage();
  void CloseNotice();

  // Shows a widget grown from nothing (0.2 s, out-back); hides one at once.
  static void Pop(const Widget& widget);
  static void Show(const Widget& widget, bool shown);
  static bool Shown(const Widget& widget);
};
