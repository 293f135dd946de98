#pragma once
// One diamond pack of the diamond dialog: its amount, caption and sale badge, and its button. The
// free pack pays for a watched video and then stays locked while its wait runs.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/shell/IAdsManager.h"
#include "game/content/BonusData.h"

class DiamondItemView : public engine::Component {
 public:
  FreeDiamondPack record;
  engine::Handle<engine::ui::Text> _TextPrices, _TextValue, _TextSalePercents;
  engine::Handle<engine::GameObject> _TransformSale;
  engine::Handle<engine::ui::Image> _ImagePack;
  bool IsLocked = false;

  void Init();
  void RefreshLanguage();
  void SetStateUnLock(bool state);
  void DoBuy();

 private:
  IAdsManager::Callback on_video_completed_;
};
