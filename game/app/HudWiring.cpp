#include "game/app/HudWiring.h"

#include <optional>

#include "game/app/GameActionManager.h"
#include "game/app/HudLinks.h"
#include "game/app/UIGameManager.h"
#include "game/board/BoardHooks.h"
#include "game/board/GameManager.h"
#include "game/core/PlayerData.h"

void HudWiring::Awake() {
  HudLinks::IsFreeIndexGrid = [] {
    const GameManager* board = GameManager::Instance();
    return board && board->IsFreeIndexGrid();
  };
  HudLinks::SetRandomTouchBoxReward = [] {
    if (GameManager* board = GameManager::Instance()) board->SetRandomTouchBoxReward();
  };
  // A new level opens cells (and, with the track, bases).
  HudLinks::OnPlayerLevelUp = [] {
    if (GameManager* board = GameManager::Instance()) {
      board->InstanceBase();
      board->UpdateFreeList();
    }
  };

  BoardHooks::GetPositionHubExp = []() -> std::optional<engine::Vec3> {
    if (const UIGameManager* hud = UIGameManager::Instance()) return hud->GetPositionHubExp();
    return std::nullopt;
  };
  BoardHooks::SetExp = [](int exp) {
    if (GameActionManager* actions = GameActionManager::Instance()) {
      actions->SetExp(exp);
    } else {
      PlayerData::Exp += exp;
      PlayerData::SaveExp();
    }
  };
  BoardHooks::PlayEffect = [](BoardEffect effect, engine::Vec3 at) {
    GameActionManager* actions = GameActionManager::Instance();
    if (!actions) return;
    switch (effect) {
      case BoardEffect::TapFlower: actions->InstanceFxTapFlower(at); break;
      case BoardEffect::LevelUpItem: actions->InstanceFxLevelUpItems(at); break;
      case BoardEffect::FireWork: actions->InstanceFxFireWork(at); break;
      case BoardEffect::TapBox: actions->InstanceFxTapBox(at); break;
      case BoardEffect::TapCoins: actions->InstanceFxTapCoins(at); break;
    }
  };
}

void HudWiring::OnDestroy() {
  HudLinks::IsFreeIndexGrid = nullptr;
  HudLinks::SetRandomTouchBoxReward = nullptr;
  HudLinks::OnPlayerLevelUp = nullptr;
  BoardHooks::GetPositionHubExp = nullptr;
  BoardHooks::SetExp = nullptr;
  BoardHooks::PlayEffect = nullptr;
}
