#pragma once
// The boost shop: time jumps of 1, 7, 14 and 30 days, each paying that span of the profit per
// second at once, for diamonds. The rows are built once; their payouts are worked out anew at
// every opening and stay as shown until the next one.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/IDialog.h"
#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"
#include "game/rewards/BoostProperty.h"

class BoostManager : public Singleton<BoostManager>, public IDialog {
 public:
  engine::Handle<engine::ui::RectTransform> transform_hub;
  engine::Handle<engine::ui::Text> label_title, label_description;
  std::vector<engine::Handle<BoostProperty>> boost_properties;
  bool IsEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  void RefreshBoost();
  // Each row's buy button on or off by whether the diamonds cover it (at opening and whenever
  // the diamonds change while it is open).
  void RefreshInteract();
  void RefreshLanguage();
  void InteractClose();
  // The row at `index` buys its jump (the row's buy button).
  void InteractBuy(int index);

  void Awake() override;
  void OnDestroy() override;

 private:
  EventCallback on_diamonds_;
};
