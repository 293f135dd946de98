#pragma once
// The exchange dialog's widgets and buttons: the amount display, the labels, and the buttons that
// reach the exchange manager's operations (each sounds first, and does nothing once it is gone).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UICocaManager : public engine::Component {
 public:
  engine::Handle<engine::ui::RectTransform> _TransformHud;
  engine::Handle<engine::ui::Text> _IPValueExchange, _LabelCurrencyExchange, _LabelExchange, _LabelMax, _LabelMin;
  engine::Handle<engine::ui::Text> _TextPrice, _TextRate;  // the coins the amount costs; the rate line

  void Minus();
  void Plus();
  void Max();
  void Min();
  void Exchange();
  void Close();
  void UpdateTextExchangeValue(std::string_view text, engine::Color colour);
  void UpdateTextPrice(std::string_view text);
  void RefreshLanguage();
};
