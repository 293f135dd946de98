/*
 * Connects the HUD, board and track code to the managers that do the work, by filling the function
 * slots of HudLinks, BoardHooks and TrackHud in Awake and emptying them in OnDestroy. The lambdas
 * capture nothing and look their manager up at the time of the call, so managers may appear later
 * or go earlier without leaving a stale pointer. A level gained in GameActionManager, for example,
 * goes out through OnPlayerLevelUp to the track and through LevelUpDialog to the dialog.
 */
#include "game/app/HudWiring.h"

#include <optional>

#include "game/app/GameActionManager.h"
#include "game/app/HudLinks.h"
#include "game/app/SettingManager.h"
#include "game/app/UIGameManager.h"
#include "game/board/BoardHooks.h"
#include "game/board/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/economy/GameData.h"
#include "game/economy/ShopManager.h"
#include "game/economy/UnlockManager.h"
#include "game/economy/LevelPlayerManager.h"
#include "game/economy/OfflineManager.h"
#include "game/rewards/MoreCashManager.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/track/EarningManager.h"
#include "game/track/TrackBoardLink.h"
#include "game/track/TrackEffects.h"
#include "game/track/TrackHud.h"

void HudWiring::Awake() {
  HudLinks::IsFreeIndexGrid = [] {
    const GameManager* board = GameManager::Instance();
    // No board reads as no free cell, so a caller asking for room is refused.
    return board && board->IsFreeIndexGrid();
  };
  HudLinks::SetRandomTouchBoxReward = [] {
    if (GameManager* board = GameManager::Instance()) board->SetRandomTouchBoxReward();
  };
  // A new level opens bases and cells; each part is skipped while its manager is absent.
  HudLinks::OnPlayerLevelUp = [] { TrackLevelUp(); };
  HudLinks::ShakeCoins = [] {
    if (TrackEffects* fx = TrackEffects::Instance()) fx->ShakeCoins();
  };
  HudLinks::ProfitPerSecText = []() -> std::string {
    if (EarningManager* earning = EarningManager::Instance()) return earning->GetProfitPerSec();
    // Gives the HUD a text to show even while no earning manager exists.
    return "$0";
  };
  HudLinks::MultiRewardCoefficient = [] {
    const GameData* data = GameData::Instance();
    const EquipmentData* record = data ? data->EquipmentData.GetData(EquipmentEnums::AbilityId::MultiRewardCoins) : nullptr;
    // A missing table or record gives 0, which SetMultiRewardCoins turns into a plain multiplier
    // of 1 while boost time is left.
    return record ? record->UpgradeCoefficient : 0.0f;
  };

  HudLinks::LevelUpDialog = [](int level) {
    if (LevelPlayerManager* dialog = LevelPlayerManager::InstanceAwake()) dialog->Init(level);
  };

  // Panels (the others join as they are built).
  HudLinks::OpenPanel[static_cast<std::size_t>(HudPanel::OpenSettings)] = [] {
    if (SettingManager* settings = SettingManager::Instance()) settings->EnableHud();
  };
  HudLinks::OpenPanel[static_cast<std::size_t>(HudPanel::OpenShop)] = [] {
    if (ShopManager* shop = ShopManager::Instance()) shop->EnableHud();
  };
  HudLinks::OpenPanel[static_cast<std::size_t>(HudPanel::OpenKittyShop)] = [] {
    // The three shop entries share one ShopManager and differ only in the method they call.
    if (ShopManager* shop = ShopManager::Instance()) shop->EnableItemShop();
  };
  HudLinks::OpenPanel[static_cast<std::size_t>(HudPanel::OpenUpgradeShop)] = [] {
    if (ShopManager* shop = ShopManager::Instance()) shop->EnableEquipmentShop();
  };
  HudLinks::OpenPanel[static_cast<std::size_t>(HudPanel::OpenSpeedUp)] = [] {
    if (SpeedUpManager* speedUp = SpeedUpManager::Instance()) speedUp->EnableHud();
  };
  HudLinks::OpenPanel[static_cast<std::size_t>(HudPanel::InteractMoreCash)] = [] {
    if (MoreCashManager* moreCash = MoreCashManager::Instance()) moreCash->EnableHud();
  };
  // The last step of the board's start-up: the runners are back, their earning is known.
  BoardHooks::LoadRevenueOffline = [] {
    OfflineManager* offline = OfflineManager::Instance();
    const EarningManager* earning = EarningManager::Instance();
    // Needs both managers: the offline one shows the profit, and the earning one supplies the rate
    // as a value with its unit. If either is absent, nothing is offered.
    if (offline && earning) offline->EnableOfflineProfit(earning->ProfitPerSec(), earning->ProfitUnit());
  };
  BoardHooks::UnlockItemLevel = [](int level) {
    if (UnlockManager* unlock = UnlockManager::Instance()) unlock->UnlockItemLevel(level);
  };

  BoardHooks::GetPositionHubExp = []() -> std::optional<engine::Vec3> {
    if (const UIGameManager* hud = UIGameManager::Instance()) return hud->GetPositionHubExp();
    // An empty result lets the board tell a missing HUD from a real position at the origin.
    return std::nullopt;
  };
  BoardHooks::SetExp = [](int exp) {
    if (GameActionManager* actions = GameActionManager::Instance()) {
      // The normal way, which also handles levelling up and refreshes the HUD text.
      actions->SetExp(exp);
    } else {
      // Without the manager the gain is only banked. With 90 held and 30 gained, 120 is saved, and
      // the level check waits for the next GameActionManager::SetExp.
      PlayerData::Exp += exp;
      PlayerData::SaveExp();
    }
  };
  BoardHooks::PlayEffect = [](BoardEffect effect, engine::Vec3 at) {
    GameActionManager* actions = GameActionManager::Instance();
    if (!actions) return;
    // Each effect maps to one method and there is no default, so a new BoardEffect shows nothing
    // until it gets a case here.
    switch (effect) {
      case BoardEffect::TapFlower: actions->InstanceFxTapFlower(at); break;
      case BoardEffect::LevelUpItem: actions->InstanceFxLevelUpItems(at); break;
      case BoardEffect::FireWork: actions->InstanceFxFireWork(at); break;
      case BoardEffect::TapBox: actions->InstanceFxTapBox(at); break;
      case BoardEffect::TapCoins: actions->InstanceFxTapCoins(at); break;
    }
  };

  TrackHud::UpdateTextProfitPerSec = [] {
    if (UIGameManager* hud = UIGameManager::Instance()) hud->UpdateTextProfitPerSec();
  };
  TrackHud::InstanceFxCoins = [](engine::Vec3 from, double value, int unit) {
    GameActionManager* actions = GameActionManager::Instance();
    const UIGameManager* hud = UIGameManager::Instance();
    // The HUD is needed for the end point of the flight, the coin counter. Passing a value and a
    // unit picks the overload that credits the coins, not the one that only shows icons.
    if (actions && hud) actions->InstanceFxCoins(from, hud->GetPositionHubCoins(), value, unit);
  };
  TrackHud::FxDisplayGold = [](engine::Vec3 at, std::string_view text) {
    // The text is a view, so it must stay alive for the length of this call.
    if (GameActionManager* actions = GameActionManager::Instance()) actions->FxDisplayGold(at, text);
  };
  TrackHud::InstanceFxFireWork = [](engine::Vec3 at) {
    if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxFireWork(at);
  };
  TrackHud::InstanceFxTapFlower = [](engine::Vec3 at) {
    if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxTapFlower(at);
  };
  TrackHud::InstanceFxTapCoins = [](engine::Vec3 at) {
    if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxTapCoins(at);
  };
}

void HudWiring::OnDestroy() {
  // An empty std::function tests false, and callers such as GameActionManager::LevelUp check
  // before calling, so later events are skipped.
  HudLinks::IsFreeIndexGrid = nullptr;
  HudLinks::SetRandomTouchBoxReward = nullptr;
  HudLinks::OnPlayerLevelUp = nullptr;
  HudLinks::LevelUpDialog = nullptr;
  // Clears the whole array, so panels added to Awake later need no line here.
  for (auto& open : HudLinks::OpenPanel) open = nullptr;
  HudLinks::ShakeCoins = nullptr;
  HudLinks::ProfitPerSecText = nullptr;
  HudLinks::MultiRewardCoefficient = nullptr;
  BoardHooks::GetPositionHubExp = nullptr;
  BoardHooks::SetExp = nullptr;
  BoardHooks::PlayEffect = nullptr;
  BoardHooks::UnlockItemLevel = nullptr;
  BoardHooks::LoadRevenueOffline = nullptr;
  // The track slots are emptied together by their own Clear, unlike the slots above, which are
  // reset one by one. A new HudLinks or BoardHooks slot therefore needs its own reset here.
  TrackHud::Clear();
}
