/*
 * Announces a newly reached cat level and pays for sharing it. UnlockItemLevel looks the level up
 * in the content tables, fills the view and opens it through EnableHud. Share then remembers the
 * level on show and asks the share link, whose completion comes back to OnShared to close the
 * view, credit the coins and record the share. Whether the announcement is open is not stored
 * here: IsOpen asks the view.
 */
#include "game/economy/UnlockManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/board/DialogTouch.h"
#include "game/content/Content.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/economy/UIUnlockManager.h"
#include "game/track/TrackEffects.h"
#include "game/services/SocialShare.h"

void UnlockManager::UnlockItemLevel(int item_level) {
  UIUnlockManager* view = _UiUnlockManager.Get();
  if (!view || !Content::Loaded()) return;
  const GameContent& content = Content::Get();
  const CatsEnums::CatsId id = content.skins.GetId(item_level);
  const float speed = content.shop.detail.GetSpeed(item_level);
  const float earning = content.shop.detail.GetEarning(item_level);
  const ItemNodeData* data = content.items.GetDataItemWithLevel(item_level);
  // Leaving here also skips the mission event and the dialog below.
  if (!data) return;
  // A second cat made while the first one still appears keeps the first on show.
  if (!view->is_running_unlocked) {
    // _Level changes only together with the view, so Share names the cat on show and not one that
    // arrived during its appearance.
    _Level = item_level;
    view->Init(id, speed, earning, ApplicationLanguage::GetCatsName(id), *data);
    if (engine::ui::Text* share = view->label_value_share.Get()) {
      ApplicationManager* app = ApplicationManager::Instance();
      const Money reward{content.shop.share.GetRewardValue(item_level), content.shop.share.GetRewardUnit(item_level)};
      share->SetText(app ? app->AppendFromCashUnit(reward) : std::string());
    }
  }
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::ReachCats, item_level);
  EnableHud();
}

void UnlockManager::EnableHud() {
  DialogTouch::Open(*this);
  if (UIUnlockManager* view = _UiUnlockManager.Get()) view->EnableHud();
}

bool UnlockManager::IsOpen() const {
  const UIUnlockManager* view = _UiUnlockManager.Get();
  return view && view->IsShown();
}

void UnlockManager::DisableHud() {
  // Without this check a call on a closed view would still reach DialogTouch::Close.
  if (!IsOpen()) return;
  DialogTouch::Close(*this);
  if (UIUnlockManager* view = _UiUnlockManager.Get()) view->Disable();
}

void UnlockManager::Share() {
  pending_share_level_ = _Level;
  // The share may complete after this manager is gone, so the callback holds a handle and does
  // nothing once it is empty.
  const engine::Handle<UnlockManager> self(this);
  SocialShareLink::Get().ShareUnlockedCat(_Level, [self] {
    if (UnlockManager* m = self.Get()) m->OnShared();
  });
}

void UnlockManager::OnShared() {
  const int level = pending_share_level_;
  if (level <= 0) return;
  // Cleared before anything is paid: sharing level 7 sets 7, the first completion takes it, and a
  // second finds 0 and returns above.
  pending_share_level_ = 0;
  DisableHud();
  const ShareData& share = Content::Get().shop.share;
  double value = share.GetRewardValue(level);
  int unit = share.GetRewardUnit(level);
  if (TrackEffects* fx = TrackEffects::Instance()) {
    fx->FxEarnCoin({value, unit}, {0, 0, 0});
  } else {
    Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, value, unit);
    PlayerData::SaveCoins();
    ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
  }
  AnalyticsManagerExtension::RecordShareSocial(level);
}
