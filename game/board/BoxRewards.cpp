/*
 * Picks the cat level for a box: the application manager draws it when awake, otherwise the loaded
 * content's table does, using the player's last unlocked level. With neither, the level is 1.
 */
#include "game/board/BoxRewards.h"

#include "game/app/shell/ApplicationManager.h"
#include "game/content/Content.h"
#include "game/core/PlayerData.h"

namespace BoxRewards {

int GetRandomItemReward() {
  if (const ApplicationManager* app = ApplicationManager::InstanceAwake()) return app->GetRandomItemReward();
  return Content::Loaded() ? Content::Get().randomReward.GetRandomItemLevel(PlayerData::LastLevelUnlocked) : 1;
}

int GetRandomItemTouchBox() {
  if (const ApplicationManager* app = ApplicationManager::InstanceAwake()) return app->GetRandomItemTouchBox();
  return Content::Loaded() ? Content::Get().randomTouchBox.GetRandomItemLevel(PlayerData::LastLevelUnlocked) : 1;
}

}  // namespace BoxRewards
