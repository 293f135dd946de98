/*
 * Forwards calls that arrive over five link interfaces to whichever manager does the work, and
 * puts those forwarders in place. Each method looks its manager up at the moment of the call
 * instead of keeping a pointer, so managers may come and go between calls. When a lookup gives
 * null, a method with a result returns a neutral answer and the others do nothing, except SetExp,
 * which falls back on its base class. HudWiring holds the five forwarders as members, hands them
 * to the link slots in Awake and withdraws them in OnDestroy.
 */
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
#include "game/rewards/BonusManager.h"
#include "game/rewards/BoostManager.h"
#include "game/rewards/CocaManager.h"
#include "game/rewards/DiamondManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/TutorialManager.h"
#include "game/missions/UIMissionManager.h"
#include "game/rewards/MoreCashManager.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/rewards/WheelLuckyManager.h"
#include "game/track/EarningManager.h"
#include "game/track/TrackBoardLink.h"
#include "game/track/TrackEffects.h"

// ---- the HUD's links ----
bool HudLinksToGame::IsFreeIndexGrid() {
  const GameManager* board = GameManager::Instance();
  // Without a board there is no free cell to report, so the answer is false.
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
  // Three cases share ShopManager and differ only in the method they call. Values without a case
  // end in default and are ignored, so a new HudPanel value opens nothing until it gets a case
  // here.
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
    case HudPanel::OpenWheelLucky:
      if (WheelLuckyManager* wheel = WheelLuckyManager::Instance()) wheel->EnableWheelLuckyManager();
      break;
    case HudPanel::OpenMission:
      if (UIMissionManager* missions = UIMissionManager::Instance()) missions->EnableHud();
      break;
    case HudPanel::InteractMoreCash:
      if (MoreCashManager* moreCash = MoreCashManager::Instance()) moreCash->EnableHud();
      break;
    case HudPanel::OpenTradeCoca:
      if (CocaManager* exchange = CocaManager::Instance()) exchange->EnableHud();
      break;
    case HudPanel::OpenDiamondsShop:
      if (DiamondManager* diamonds = DiamondManager::Instance()) diamonds->EnableHud();
      break;
    case HudPanel::InteractBoostShop:
      if (BoostManager* boosts = BoostManager::Instance()) boosts->EnableHud();
      break;
    default:
      break;
  }
}
void HudLinksToGame::LevelUpDialog(int level) {
  if (LevelPlayerManager* dialog = LevelPlayerManager::InstanceAwake()) dialog->Init(level);
}
std::string HudLinksToGame::ProfitPerSecText() {
  if (EarningManager* earning = EarningManager::Instance()) return earning->GetShownPerSec();
  // The earning manager hands over finished text, so this fallback has to be finished text too.
  return "$0";
}
float HudLinksToGame::MultiRewardCoefficient() {
  const GameData* data = GameData::Instance();
  // Zero stands for absent game data: anything multiplied by it comes out as zero, not unchanged.
  return data ? data->MultiRewardData.UpgradeCoefficient : 0.0f;
}

bool HudLinksToGame::IsHaveMissionCompleted() {
  const MissionManager* missions = MissionManager::Instance();
  return missions && missions->IsHaveMissionCompleted();
}
void HudLinksToGame::PostCompletedTutorial() {
  // The HUD can complete just this one tutorial, and passes false where the board's link below
  // passes true.
  if (TutorialManager* tour = TutorialManager::Instance()) tour->PostCompletedTutorial(TutorialEnums::TutorialId::HowToPlayGame, false);
}

// ---- the board's tour link ----
void BoardTutorialToTour::PostTapAnyWhere() {
  if (TutorialManager* tour = TutorialManager::Instance()) tour->PostTapAnyWhere();
}
void BoardTutorialToTour::PostCompletedTutorial(TutorialEnums::TutorialId id) {
  if (TutorialManager* tour = TutorialManager::Instance()) tour->PostCompletedTutorial(id, true);
}
void BoardTutorialToTour::ExecuteTutorial(TutorialEnums::TutorialId id) {
  if (TutorialManager* tour = TutorialManager::Instance()) tour->ExecuteTutorial(id);
}
bool BoardTutorialToTour::TourRunning() const {
  const TutorialManager* tour = TutorialManager::Instance();
  // No tour manager counts as no tour running.
  return tour && tour->tourRunning();
}

// ---- the board's rewards link ----
// The last step of the board's start-up: the runners are back, so their earning is known.
void BoardRewardsToGame::LoadRevenueOffline() {
  OfflineManager* offline = OfflineManager::Instance();
  const EarningManager* earning = EarningManager::Instance();
  // Both managers are needed, one to give the rate and the other to use it. If either is absent
  // the call passes without effect and nothing here tries again, so both must exist before the
  // board ends its start-up.
  if (offline && earning) offline->EnableOfflineProfit(earning->RealProfit());
}

bool BoardRewardsToGame::PostPositionBonusCoins(engine::Vec3 position) {
  BonusManager* bonus = BonusManager::Instance();
  // False covers two cases the caller can't tell apart: there is no bonus manager, or the manager
  // itself answered false.
  return bonus && bonus->PostPositionBonusCoins(position);
}

// ---- the board's HUD link ----
std::optional<engine::Vec3> BoardHudToHud::GetPositionHubExp() {
  if (const UIGameManager* hud = UIGameManager::Instance()) return hud->GetPositionHubExp();
  // An empty optional lets the caller tell a missing HUD from a real position, which a zero vector
  // could not.
  return std::nullopt;
}
void BoardHudToHud::SetExp(int exp) {
  // Exactly one of the two paths runs for a call. Without the else, the same experience would be
  // handed on twice.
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
  // There is no default label, so a compiler that warns about unhandled enum values can point out
  // a new BoardEffect. At run time a value without a case plays nothing.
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
  // The flight needs both managers, one to start it and the other to give its target. False is
  // returned before anything has started, so the caller knows that no coins are on their way.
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

// The objects handed over are members of this component and live no longer than it does, so each
// Install needs its matching Remove in OnDestroy.
void HudWiring::Awake() {
  HudLinksLink::Install(hud_links_);
  BoardHudLink::Install(board_hud_);
  BoardRewardsLink::Install(board_rewards_);
  TrackHudLink::Install(track_hud_);
  BoardTutorialLink::Install(board_tutorial_);
}

// Runs while the five members still exist. A link left out here could leave its slot referring to
// a destroyed object.
void HudWiring::OnDestroy() {
  HudLinksLink::Remove(hud_links_);
  BoardHudLink::Remove(board_hud_);
  BoardRewardsLink::Remove(board_rewards_);
  TrackHudLink::Remove(track_hud_);
  BoardTutorialLink::Remove(board_tutorial_);
}
