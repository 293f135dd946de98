#pragma once
// The boosts and the welcome-back dialog built from the game's layout on top of the real HUD and
// shell, with what they post on the action bus recorded in order.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/Clock.h"
#include "engine/platform/AdStandIn.h"
#include "game/economy/OfflineManager.h"
#include "game/economy/OfflinePanel.h"
#include "game/app/widgets/BoostsLayout.h"
#include "game/rewards/MoreCashManager.h"
#include "game/rewards/MoreCashPanel.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/rewards/SpeedUpPanel.h"
#include "tests/game/app/hud/HudFixture.h"
#include "tests/game/services/StandInAds.h"

namespace testsupport {

class BoostsFixture : public HudFixture {
 protected:
  void SetUp() override {
    // A clock that stands still unless a test moves it: stamps a test writes and the seconds it
    // expects must not drift apart when a real second ticks over between them.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    engine::Clock::SetSource([now] { return engine::Clock::TimePoint(now); });
    HudFixture::SetUp();
    ApplicationLanguage::Text_description_no_more_ads = "No videos right now";
    ApplicationLanguage::Text_description_not_enough_diamonds = "Not enough diamonds!";
    ApplicationLanguage::Text_description_get_revenue_for_times = "Your cats ran for {0}";
    for (auto id : {ActionEnums::ActionID::SpeedUp, ActionEnums::ActionID::MoreCash, ActionEnums::ActionID::UpdateEarningCoins}) {
      EventCallback cb = MakeEventCallback([this, id](const EventPayload& p) {
        std::string e(ActionEnums::GetActionString(id));
        if (const bool* b = std::get_if<bool>(&p)) e += *b ? "(true)" : "(false)";
        // The earning line is recomputed on this post: it must see the multiplier as it stands.
        if (id == ActionEnums::ActionID::UpdateEarningCoins) e += "@" + std::to_string(static_cast<int>(Contains::MultiRewardFromCoins));
        posts.push_back(e);
      });
      listeners.push_back(cb);
      bus->RegisterEvent(id, cb);
    }
  }
  void TearDown() override {
    engine::Clock::Move(-static_cast<double>(moved_));
    HudFixture::TearDown();
    engine::Clock::SetSource(nullptr);
    Contains::MultiRewardFromCoins = 0;
    Contains::MultiRewardFromSpeed = 0;
    SpeedUpManager::IsEnabled = false;
  }
  static const BoostsLayout& Layout() {
    static const BoostsLayout layout = LoadBoostsLayout(engine::AssetPath::Resolve("content/boosts-layout.json"));
    return layout;
  }
  void BuildBoosts() {
    BuildSpeedUp(engine::SceneManager::Instance().activeScene(), Layout());
    BuildMoreCash(engine::SceneManager::Instance().activeScene(), Layout());
    speed_up = SpeedUpManager::Instance();
    more_cash = MoreCashManager::Instance();
    Frame(0);
  }
  void BuildOfflineDialog() {
    BuildOffline(engine::SceneManager::Instance().activeScene(), Layout());
    offline = OfflineManager::Instance();
    Frame(0);
  }
  void UseAds(engine::platform::AdAvailability availability) {
    stand_in = UseStandInAds(ads, availability);
    Frame(0.05f);
  }
  // Plays a video to its end and closes it; the completion runs a frame later.
  void WatchVideo() {
    ASSERT_NE(stand_in, nullptr);
    Run(stand_in->options().videoSeconds + 0.2);
    ASSERT_TRUE(stand_in->Close());
    Frame(0.02f);
    Frame(0.02f);
  }
  // Moves the device clock; undone after the test.
  void MoveClock(long long seconds) {
    engine::Clock::Move(static_cast<double>(seconds));
    moved_ += seconds;
  }
  static std::string Stamp(long long secondsFromNow) {
    return Helper::FormatTimeStamp(Helper::GetUtcTime() + std::chrono::seconds(secondsFromNow));
  }
  // A restart: the save read back from the store as the next start would.
  void Reload() { PlayerData::Load(); }

  std::vector<std::string> posts;
  std::vector<EventCallback> listeners;
  SpeedUpManager* speed_up = nullptr;
  MoreCashManager* more_cash = nullptr;
  OfflineManager* offline = nullptr;
  engine::platform::AdStandIn* stand_in = nullptr;

 private:
  long long moved_ = 0;
};

}  // namespace testsupport
