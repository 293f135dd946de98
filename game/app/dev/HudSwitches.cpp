/*
 * Turns launch arguments that start with hud. into name and value pairs, then plays them all in
 * one frame. The constructor only parses, keeping the order given. Update does nothing until
 * loading is over and both the action manager and the HUD exist; it then raises done_ and runs
 * through the list once. Rewards and board effects go through the action manager, while the HUD
 * supplies the counter positions that coins and diamonds fly to.
 */
#include "game/app/dev/HudSwitches.h"

#include <cstdlib>

#include "game/app/hud/GameActionManager.h"
#include "game/app/shell/LoadingManager.h"
#include "game/app/shell/LogGame.h"
#include "game/app/hud/UIGameManager.h"
#include "game/rewards/MoreCashManager.h"

namespace {
constexpr std::string_view kPrefix = "hud.";
}

HudSwitches::HudSwitches(const std::vector<std::string>& extra) {
  for (const std::string& s : extra) {
    if (s.compare(0, kPrefix.size(), kPrefix) != 0) continue;
    const std::size_t eq = s.find('=');
    // For hud.coins=50 eq is 9, so the name is the 5 characters from index 4, coins, and the value
    // is 50. The prefix holds no =, so eq is never below 4 and the subtraction cannot wrap.
    std::string name = s.substr(kPrefix.size(), eq == std::string::npos ? std::string::npos : eq - kPrefix.size());
    switches_.emplace_back(std::move(name), eq == std::string::npos ? std::string() : s.substr(eq + 1));
  }
}

void HudSwitches::Update() {
  if (done_ || switches_.empty()) return;
  if (LoadingManager* l = LoadingManager::Instance(); l && l->IsLoading()) return;
  GameActionManager* actions = GameActionManager::Instance();
  UIGameManager* hud = UIGameManager::Instance();
  if (!actions || !hud) return;
  done_ = true;
  for (const auto& [name, value] : switches_) {
    // atof gives 0 for an empty or non-numeric value, which matters only to the switches that read
    // number; gold uses the text itself.
    const double number = std::atof(value.c_str());
    const engine::Vec3 origin{0, 0, 0};
    if (name == "diamonds") actions->InstanceFxDiamonds(origin, hud->GetPositionHubDiamonds(), static_cast<int>(number));
    else if (name == "coins") actions->InstanceFxCoins(origin, hud->GetPositionHubCoins(), Money{number, 0});
    else if (name == "exp") actions->SetExp(static_cast<int>(number));
    else if (name == "x5") {
      // The pair every X5 grant is: the time, then the watch on its end.
      actions->SetMultiRewardCoins(static_cast<int>(number));
      if (MoreCashManager* moreCash = MoreCashManager::Instance())
        moreCash->RefreshMultiRewardCoins();
      else
        hud->EnableFxMultiCoins();
    } else if (name == "effects") {
      using Play = void (*)(GameActionManager&, engine::Vec3);
      const Play plays[] = {[](GameActionManager& a, engine::Vec3 p) { a.InstanceFxFireWork(p); },
                            [](GameActionManager& a, engine::Vec3 p) { a.InstanceFxTap(p); },
                            [](GameActionManager& a, engine::Vec3 p) { a.InstanceFxTapFlower(p); },
                            [](GameActionManager& a, engine::Vec3 p) { a.InstanceFxTapCoins(p); },
                            [](GameActionManager& a, engine::Vec3 p) { a.InstanceFxTapBox(p); },
                            [](GameActionManager& a, engine::Vec3 p) { a.InstanceFxTapDiamonds(p); }};
      float x = -4;
      // Six effects 1.6 apart run from x = -4 to 4, centred on the origin.
      for (Play play : plays) {
        play(*actions, {x, -2, 0});
        x += 1.6f;
      }
      actions->InstanceFxLevelUp({-2, -5, 0});
      actions->InstanceFxLevelUpItems({2, -5, 0});
    } else if (name == "gold") actions->FxDisplayGold({0, -3.5f, 0}, value);
    else if (name == "speedup") hud->SetStateFxSpeedUp(true);
    else if (name == "wheel") hud->EnableLuckyWheel();
    else if (name == "notice") {
      hud->SetStateNoticeShop(true);
      hud->SetStateNoticeEquipments(true);
    } else {
      LogGame::Alert("--set hud." + name + ": no such switch");
      // Skips the played line below, so an unknown name leaves only the alert.
      continue;
    }
    LogGame::Log("--set hud." + name + ": played");
  }
}
