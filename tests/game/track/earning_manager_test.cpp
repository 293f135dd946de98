// The earning per second of the runners: joins add their share, leaves take off the share they
// brought, and the real figure follows the equipment bonus and boosts.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "game/core/ActionManagerExtension.h"
#include "game/content/GameData.h"
#include "game/track/EarningManager.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using track_test::Record;
using Ability = EquipmentEnums::AbilityId;

class EarningManagerTest : public track_test::TrackTest {
 protected:
  // The base class clears the scenes and the player record first. The event bus and the game data
  // are then added before the manager, which needs the bus to hear UpdateEarningCoins and the
  // table for its bonus.
  void SetUp() override {
    TrackTest::SetUp();
    engine::GameObject& go = engine::GameObject::Create("managers");
    go.AddComponent<ActionEventDispatcher>();
    GameData& data = go.AddComponent<GameData>();
    // The bonus in percent is 2 to the power of the equipment level: 1 % at level 0 and 8 % at
    // level 3. Even a player without upgrades therefore sees $101 for a rate of 100.
    data.EquipmentData._EquipmentData.push_back({Ability::IncreaseEarnCoins, 2.0f});
    earning = &go.AddComponent<EarningManager>();
  }
  // Folds value and unit into one number, 1000 to the power of the unit times the value, so that a
  // test need not know which unit the manager chose. Raw is the plain sum of the shares; Real
  // includes the equipment bonus and boosts.
  double Raw() const { return earning->RawProfitPerSec() * std::pow(1000.0, earning->RawProfitUnit()); }
  double Real() const { return earning->ProfitPerSec() * std::pow(1000.0, earning->ProfitUnit()); }
  // Owned by its game object, so it is valid only until the scenes are unloaded.
  EarningManager* earning = nullptr;
};

TEST_F(EarningManagerTest, JoinsAndLeavesKeepTheTotalOfTheRunnersOnTheTrack) {
  // The last record has unit 1, so its 3 counts as 3000 and the four joins below add up to 3009.6.
  const ItemNodeData a = Record(1, 2, 0, 5), b = Record(2, 5.6f, 0, 5), c = Record(7, 3, 1, 5);
  earning->RegisterData(a);
  earning->RegisterData(b);
  earning->RegisterData(a);
  earning->RegisterData(c);
  EXPECT_NEAR(Raw(), 2 + 5.6 + 2 + 3000, 1e-3);
  // Leaving goes by level and takes one entry only: the list 1, 2, 1, 7 becomes 2, 1, 7.
  earning->UnRegisterData(a);
  EXPECT_NEAR(Raw(), 5.6 + 2 + 3000, 1e-3) << "one of the two level-1 runners left";
  ASSERT_EQ(earning->DataInMining().size(), 3u);
  EXPECT_EQ(earning->DataInMining()[0].Level, 2) << "the first matching entry went";
  earning->UnRegisterData(Record(9, 100, 0, 5));
  EXPECT_NEAR(Raw(), 5.6 + 2 + 3000, 1e-3) << "a level not on the track changes nothing";
  earning->UnRegisterData(c);
  earning->UnRegisterData(b);
  earning->UnRegisterData(a);
  // The comparison is exact on purpose. Adding and subtracting 5.6f can leave a tiny remainder,
  // and an empty track must still earn precisely nothing.
  EXPECT_EQ(earning->RawProfitPerSec(), 0);
  EXPECT_EQ(earning->RawProfitUnit(), 0);
  EXPECT_EQ(earning->GetProfitPerSec(), "$0");
}

TEST_F(EarningManagerTest, ARunnerLeavesWithTheShareItBroughtWhateverWasUpgradedMeanwhile) {
  const ItemNodeData a = Record(3, 10, 0, 5, 1.5f), other = Record(4, 100, 0, 5);
  earning->RegisterData(other);
  earning->RegisterData(a);
  EXPECT_NEAR(Raw(), 110, 1e-6);
  PlayerData::SaveItemUpgradeProfitCoefficient(3, 4);  // 1.5^4: its share would read 50.6
  EXPECT_NEAR(Raw(), 110, 1e-6) << "the total is not recomputed by an upgrade";
  // The manager takes off the 10 that the runner brought. Subtracting its upgraded share of 50.625
  // would leave 59.375 and cut into the earning of the other runner.
  earning->UnRegisterData(a);
  EXPECT_NEAR(Raw(), 100, 1e-6) << "the runner still on the track keeps earning";
  EXPECT_EQ(earning->GetProfitPerSec(), "$101");
  // Joining again reads the upgrades afresh, so the new share is 50.625 and the total 150.625.
  earning->RegisterData(a);
  EXPECT_NEAR(Raw(), 100 + 10 * 1.5 * 1.5 * 1.5 * 1.5, 1e-4) << "back on the track with the upgrades";
  earning->UnRegisterData(other);
  EXPECT_NEAR(Raw(), 10 * 1.5 * 1.5 * 1.5 * 1.5, 1e-4);
  earning->UnRegisterData(a);
  EXPECT_EQ(Raw(), 0);
}

TEST_F(EarningManagerTest, RealEarningFollowsEquipmentOnTheEventAndBoostsAtOnce) {
  earning->RegisterData(Record(1, 100, 0, 5));
  EXPECT_NEAR(Real(), 101, 1e-9) << "equipment level 0 gives 2^0 = 1 %";
  PlayerData::SaveEquipmentUpgrade(Ability::IncreaseEarnCoins, 3);
  EXPECT_NEAR(Real(), 101, 1e-9) << "read again only on UpdateEarningCoins";
  // The manager keeps the bonus it last read, and this event makes it read the saved equipment
  // level again.
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::UpdateEarningCoins);
  EXPECT_NEAR(Real(), 108, 1e-9);
  // No event is posted for the boost. The value is added to a base of 1, so 2 means three times:
  // 200 x 1.08 x 3 = 648.
  Contains::MultiRewardFromCoins = 2;
  earning->RegisterData(Record(2, 100, 0, 5));
  EXPECT_NEAR(Real(), 200 * 1.08 * 3, 1e-9) << "more cash triples the per-second total";
  EXPECT_EQ(earning->GetProfitPerSec(), "$648");
}

TEST_F(EarningManagerTest, TheShownLineAddsTheIdlePopsOfTheRestingCatsToTheRunners) {
  // Only the addresses matter as keys, not the values. Registering the same address again replaces
  // its entry instead of adding one.
  const int cat1 = 0, cat2 = 0, cat3 = 0;  // three resting cats, named by their addresses
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* shown;
    const char* runners;  // the figure offline earnings use: the runners only
  };
  // The steps build on each other, so their order matters. Upgrading level 3 twice lifts its pop
  // from 4 to 4.84 coins every 2 s, which adds 0.42 to the line at once, without an event, while
  // the level-2 runner stays at $101.
  const Step steps[] = {
      {"nothing earns", [] {}, "$0", "$0"},
      // 2 x 5 x 0.1 = 1 coin every 2.5 s.
      {"a level-1 cat rests", [&] { earning->RegisterResting(&cat1, Record(1, 2, 0, 5)); }, "$0.4", "$0"},
      {"the same cat again", [&] { earning->RegisterResting(&cat1, Record(1, 2, 0, 5)); }, "$0.4", "$0"},
      // 4.9 x 5.6 x 0.1 = 2.744 coins every 2.45 s.
      {"it merges into level 2", [&] { earning->RegisterResting(&cat1, Record(2, 5.6f, 0, 4.9f)); }, "$1.12", "$0"},
      {"and back for the rest of the table", [&] { earning->RegisterResting(&cat1, Record(1, 2, 0, 5)); }, "$0.4", "$0"},
      {"a second one", [&] { earning->RegisterResting(&cat2, Record(1, 2, 0, 5)); }, "$0.8", "$0"},
      // 10 x 4 x 0.1 = 4 coins every 2 s.
      {"a level-3 cat", [&] { earning->RegisterResting(&cat3, Record(3, 10, 0, 4)); }, "$2.8", "$0"},
      {"a runner joins", [&] { earning->RegisterData(Record(2, 100, 0, 5)); }, "$103.8", "$101"},
      {"level 3 upgraded twice", [] { PlayerData::SaveItemUpgradeProfitCoefficient(3, 2); }, "$104.22", "$101"},
      {"more cash runs",
       [] {
         // The boost triples both parts. Runners go from 101 to 303, and the resting cats from
         // 3.22 to 9.66, which together make 312.66. The idle part carries no equipment bonus.
         Contains::MultiRewardFromCoins = 2;
         ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::UpdateEarningCoins);
       },
       "$312.66", "$303"},
      {"a cat leaves", [&] { earning->UnRegisterResting(&cat2); }, "$311.46", "$303"},
      {"one never listed", [&] { earning->UnRegisterResting(&steps); }, "$311.46", "$303"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(earning->GetShownPerSec(), s.shown) << s.what;
    EXPECT_EQ(earning->GetProfitPerSec(), s.runners) << s.what;
  }
  Contains::MultiRewardFromCoins = 0;
}

TEST_F(EarningManagerTest, SetCoinsCreditsSavesAndRefreshesTheCounter) {
  int refreshes = 0;
  const EventCallback onRefresh = MakeEventCallback([&](const EventPayload&) { ++refreshes; });
  ActionEventDispatcher::Instance()->RegisterEvent(ActionEnums::ActionID::RefreshUICoins, onRefresh);
  // The balance is brought to the unit of the larger amount before adding: 999.5 is 0.9995
  // thousand, and with 600 thousand that makes 600.9995.
  PlayerData::Coins = 999.5;
  earning->SetCoins({600, 1});
  EXPECT_EQ(PlayerData::CoinUnit, 1);
  EXPECT_NEAR(PlayerData::Coins, 600.9995, 1e-9);
  EXPECT_EQ(PlayerData::_LastCoinUnitSaved, 1) << "the balance was saved";
  EXPECT_EQ(refreshes, 1);
}

TEST_F(EarningManagerTest, WithoutAnEventBusTheManagerStillCounts) {
  // This also removes the manager built by SetUp, so the test works with its own from here on.
  engine::SceneManager::Instance().UnloadAll();
  engine::GameObject& go = engine::GameObject::Create("alone");
  EarningManager& alone = go.AddComponent<EarningManager>();
  alone.RegisterData(Record(1, 2, 0, 5));
  EXPECT_NEAR(alone.RawProfitPerSec(), 2, 1e-9);
  // With the table present, equipment level 0 would already give 2.02.
  EXPECT_NEAR(alone.ProfitPerSec(), 2, 1e-9) << "no equipment table: no bonus";
  // No bus is there to carry the counter refresh, and the coins must be credited all the same.
  alone.SetCoins({5, 0});
  EXPECT_NEAR(PlayerData::Coins, 5, 1e-9);
}

}  // namespace
