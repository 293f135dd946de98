/*
 * Fills one pack's widgets from its record and turns a tap into a rewarded video that pays
 * diamonds. DoBuy checks the lock and the ad before it starts the video. Payment comes later, in
 * the completion callback, which tests the saved stamp again, pays through Credit, stamps the
 * collection time and has DiamondManager restart the countdown.
 */
#include "game/rewards/DiamondItemView.h"

#include "engine/render/Sprites.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/UIGameManager.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/rewards/BonusRules.h"
#include "game/rewards/DiamondManager.h"
#include "game/rewards/TextByKey.h"

namespace {

// With both the action manager and the HUD present, the amount is handed to the diamond effect and
// the function returns before the direct credit. With either missing, the balance is raised, saved
// and announced here.
void Credit(int diamonds) {
  GameActionManager* actions = GameActionManager::Instance();
  const UIGameManager* hud = UIGameManager::Instance();
  if (actions && hud) {
    // Over the dialog, which stays open to show the countdown.
    actions->InstanceFxDiamonds({0, 0, 0}, hud->GetPositionHubDiamonds(), diamonds, FxLayer::OverDialogs);
    return;
  }
  PlayerData::Diamonds += diamonds;
  PlayerData::SaveDiamonds();
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUIDiamonds);
}

}  // namespace

void DiamondItemView::Init() {
  if (engine::ui::Text* t = _TextValue.Get()) t->SetText(std::to_string(record.Value));
  RefreshLanguage();
  if (engine::ui::Text* t = _TextSalePercents.Get()) {
    t->SetText(record.sale);
    t->gameObject().SetActive(!record.sale.empty());
  }
  if (engine::GameObject* sale = _TransformSale.Get()) sale->SetActive(!record.sale.empty());
  if (engine::ui::Image* image = _ImagePack.Get(); image && !record.picture.empty()) image->SetSprite(engine::Sprites::Get(record.picture));
  SetStateUnLock(true);
}

void DiamondItemView::RefreshLanguage() {
  const std::string* caption = TextByKey(record.caption);
  if (engine::ui::Text* t = _TextPrices.Get(); t && caption) t->SetText(*caption);
}

void DiamondItemView::SetStateUnLock(bool state) { IsLocked = !state; }

void DiamondItemView::DoBuy() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  if (IsLocked || !AdManagerExtension::IsRewardVideoAvailable(this)) return;
  // Built once, at the first tap that gets this far, and then reused, so the amount is the one
  // copied at that tap. It holds no pointer to this view and can complete after the view is gone.
  if (!on_video_completed_)
    on_video_completed_ = [value = record.Value] {
      // A pack already collected within its wait pays nothing (a second completion, a moved clock).
      if (BonusRules::WaitLeft(PlayerData::_LastTimeWatchAdsForFreeDiamonds, GameConfig::MaxTimeWaitingAdsForFreeDiamonds,
                               Helper::GetUtcTime()) > 0)
        return;
      {
        // The diamonds and the stamp that locks the pack in one write.
        Prefs::Batch batch;
        Credit(value);
        PlayerData::_LastTimeWatchAdsForFreeDiamonds = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
      }
      // Must follow the new stamp, because RefreshTime computes the wait from it.
      if (DiamondManager* m = DiamondManager::Instance()) m->RefreshTime();
    };
  AdManagerExtension::ExecuteRewardAds(this, on_video_completed_);
}
