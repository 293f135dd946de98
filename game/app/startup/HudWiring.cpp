#include "game/app/startup/HudWiring.h"

#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/UIGameManager.h"
#include "game/app/settings/SettingManager.h"
#include "game/board/GameManager.h"
#include "game/content/GameData.h"
#include "game/economy/LevelPlayerManager.h"
#include "game/economy/OfflineManager.h"
#include "game/economy/ShopManager.h"
#include "game/economy/UnlockManager.h"
#include "game/rewards/MoreCashManager.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/track/EarningManager.h"
#include "game/track/TrackBoardLink.h"
#include "game/track/TrackEffects.h"

// ---- the HUD's links ----
bool HudLinksToGame::IsFreeIndexGrid() {
  const GameManager* board = GameManager::Instance();
  return board && board->IsFreeIndexGrid();
}
void HudLinksToGame::SetRandomTouchBoxReward() {
  if (GameManager* board = GameManager::Instance()) board->SetRandomTouchBoxReward();
}
void HudLinksToGame::ShakeCoins() {
  if (TrackEffects* fx = TrackEffects::Instance()) fx->ShakeCoins();
}
// A new level opens bases and cells; each part is skipped while its manager is absent.
void HudLinksToGame::OnPlayerLevelUp() { TrackLevelUp(); }
// The panels built so far (the others join as they are built).
void HudLinksToGame::OpenPanel(HudPanel panel) {
  switch (panel) {
    case HudPanel::OpenSettings:
      if (SettingManager* settings = SettingManager::Instance()) settings->EnableHud();
      break;
    case HudPanel::OpenShop:
      if (ShopManager* shop = ShopManager::Instance()) shop->EnableHud();
      break;
    case HudPanel::OpenKittyShop:
      if (ShopManager* shop = ShopManager::Instance()) shop->EnableItemShop();
      break;
    case HudPanel::OpenUpgradeShop:
      if (ShopManager* shop = ShopManager::Instance()) shop->EnableEquipmentShop();
      break;
    case HudPanel::OpenSpeedUp:
      if (SpeedUpManager* speedUp = SpeedUpManager::Instance()) speedUp->EnableHud();
      break;
    case HudPanel::InteractMoreCash:
      if (MoreCashManager* moreCash = MoreCashManager::Instance()) moreCash->EnableHud();
      break;
    default:
      break;
  }
}
void HudLinksToGame::LevelUpDialog(int level) {
  if (LevelPlayerManager* dialog = LevelPlayerManager::InstanceAwake()) dialog->Init(level);
}
std::string HudLinksToGame::ProfitPerSecText() {
  if (EarningManager* earning = EarningManager::Instance()) return earning->GetProfitPerSec();
  return "$0";
}
float HudLinksToGame::MultiRewardCoefficient() {
  const GameData* data = GameData::Instance();
  const EquipmentData* record = data ? data->EquipmentData.GetData(EquipmentEnums::AbilityId::MultiRewardCoins) : nullptr;
  return record ? record->UpgradeCoefficient : 0.0f;
}

// ---- the board's rewards link ----
// The last step of the board's start-up: the runners are back, so their earning is known.
void BoardRewardsToGame::LoadRevenueOffline() {
  OfflineManager* offline = OfflineManager::Instance();
  const EarningManager* earning = EarningManager::Instance();
  if (offline && earning) offline->EnableOfflineProfit(earning->RealProfit());
}

// ---- the board's HUD link ----
std::optional<engine::Vec3> BoardHudToHud::GetPositionHubExp() {
  if (const UIGameManager* hud = UIGameManager::Instance()) return hud->GetPositionHubExp();
  return std::nullopt;
}
void BoardHudToHud::SetExp(int exp) {
  if (GameActionManager* actions = GameActionManager::Instance()) {
    actions->EarnExp(exp);
  } else {
    NullBoardHud::SetExp(exp);
  }
}
void BoardHudToHud::ShowExp() {
  if (GameActionManager* actions = GameActionManager::Instance()) actions->ShowEarnedExp();
}
void BoardHudToHud::PlayEffect(BoardEffect effect, engine::Vec3 at) {
  GameActionManager* actions = GameActionManager::Instance();
  if (!actions) return;
  switch (effect) {
    case BoardEffect::TapFlower: actions->InstanceFxTapFlower(at); break;
    case BoardEffect::LevelUpItem: actions->InstanceFxLevelUpItems(at); break;
    case BoardEffect::FireWork: actions->InstanceFxFireWork(at); break;
    case BoardEffect::TapBox: actions->InstanceFxTapBox(at); break;
    case BoardEffect::TapCoins: actions->InstanceFxTapCoins(at); break;
  }
}
void BoardHudToHud::UnlockItemLevel(int level) {
  if (UnlockManager* unlock = UnlockManager::Instance()) unlock->UnlockItemLevel(level);
}

// ---- the track's HUD link ----
void TrackHudToHud::UpdateTextProfitPerSec() {
  if (UIGameManager* hud = UIGameManager::Instance()) hud->UpdateTextProfitPerSec();
}
bool TrackHudToHud::InstanceFxCoins(engine::Vec3 from, Money coins) {
  GameActionManager* actions = GameActionManager::Instance();
  const UIGameManager* hud = UIGameManager::Instance();
  if (!actions || !hud) return false;
  actions->InstanceFxCoins(from, hud->GetPositionHubCoins(), coins);
  return true;
}
void TrackHudToHud::FxDisplayGold(engine::Vec3 at, std::string_view text) {
  if (GameActionManager* actions = GameActionManager::Instance()) actions->FxDisplayGold(at, text);
}
void TrackHudToHud::InstanceFxFireWork(engine::Vec3 at) {
  if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxFireWork(at);
}
void TrackHudToHud::InstanceFxTapFlower(engine::Vec3 at) {
  if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxTapFlower(at);
}
void TrackHudToHud::InstanceFxTapCoins(engine::Vec3 at) {
  if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxTapCoins(at);
}

void HudWiring::Awake() {
  HudLinksLink::Install(hud_links_);
  BoardHudLink::Install(board_hud_);
  BoardRewardsLink::Install(board_rewards_);
  TrackHudLink::Install(track_hud_);
}

void HudWiring::OnDestroy() {
  HudLinksLink::Remove(hud_links_);
  BoardHudLink::Remove(board_hud_);
  BoardRewardsLink::Remove(board_rewards_);
  TrackHudLink::Remove(track_hud_);
}
