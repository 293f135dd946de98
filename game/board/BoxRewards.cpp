#include "game/board/BoxRewards.h"

#include "game/content/Content.h"
#include "game/core/PlayerData.h"

namespace BoxRewards {

int GetRandomItemReward() {
  return Content::Loaded() ? Content::Get().randomReward.GetRandomItemLevel(PlayerData::LastLevelUnlocked) : 1;
}

int GetRandomItemTouchBox() {
  return Content::Loaded() ? Content::Get().randomTouchBox.GetRandomItemLevel(PlayerData::LastLevelUnlocked) : 1;
}

}  // namespace BoxRewards
