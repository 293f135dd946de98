// The track as built into a scene from the authored layout: a lap of a real runner shakes the
// end line, jingles the coin pile, raises its amount from beside the end line and credits the
// coins; the testing hooks report the track and go away with it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/testing/StateDump.h"
#include "engine/testing/Targets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "game/app/pools/PoolManager.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/core/ActionManagerExtension.h"
#include "game/track/BasePlaneMoving.h"
#include "game/track/BuildTrack.h"
#include "game/track/EarningManager.h"
#include "game/track/FxRaiseGold.h"
#include "game/track/GameMovingManager.h"
#include "game/track/Payouts.h"
#include "game/track/SpriteClip.h"
#include "game/track/TrackBases.h"
#include "game/track/TrackEffects.h"
#include "game/track/TrackHud.h"
#include "game/track/TrackLayout.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Pool = PoolEnums::PoolId;
using track_test::Frame;
using track_test::Record;
using track_test::RunFor;

// Runs the whole track as BuildTrack assembles it and follows a payment from a finished lap, a tap
// or an idle tick to the coins, the save and the effects. The fixture installs the content, loads
// the layout and builds the scene in that order, then listens for coin refreshes. SendRunner takes
// a runner from the pool and sets it going, and RisingTexts finds the amounts on show. Most
// expected values come from the layout, so they follow it when it is changed.
class TrackSceneTest : public track_test::TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    engine::AssetPath::ClearRoots();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    GameContent content;
    content.levels._LevelProperties = {{1, 16, 4, 3}};
    Content::Set(std::move(content));
    layout = LoadTrackLayout(engine::AssetPath::Resolve("content"));
    BuildTrack(engine::SceneManager::Instance().activeScene(), layout);
    Frame(0);
    // Registered after the build, since the dispatcher belongs to the built scene. Tests compare
    // with an earlier count instead of expecting zero.
    refreshes = MakeEventCallback([this](const EventPayload&) { ++coinRefreshes; });
    ActionEventDispatcher::Instance()->RegisterEvent(ActionEnums::ActionID::RefreshUICoins, refreshes);
  }
  void TearDown() override {
    TrackTest::TearDown();
    Content::Set(GameContent{});
  }
  // Goes straight to the pooled runner and takes no base. The data is set before Register, which
  // needs the lap time and the profit; a waypoint of -1 means a random start.
  BasePlaneMoving& SendRunner(const ItemNodeData& d, int at) {
    GameObject* go = PoolExtension::GetPool(Pool::BaseItemMoving, true);
    EXPECT_NE(go, nullptr);
    BasePlaneMoving& runner = *go->GetComponent<BasePlaneMoving>();
    runner.SetItemData(d, CatsEnums::Cat(d.Level));
    runner.Register(at);
    return runner;
  }
  // The rising texts in use, with their text.
  std::vector<engine::ui::TextMesh*> RisingTexts() const {
    std::vector<FxRaiseGold*> all;
    engine::SceneManager::Instance().activeScene().Find("TrackPools")->GetComponentsInChildren(all, false);
    std::vector<engine::ui::TextMesh*> out;
    for (FxRaiseGold* fx : all) out.push_back(fx->gameObject().GetComponent<engine::ui::TextMesh>());
    return out;
  }
  TrackLayout layout;
  EventCallback refreshes;
  int coinRefreshes = 0;
};

TEST_F(TrackSceneTest, PoolsAreFilledFromTheContentAndTheTrackStartsForThePlayerLevel) {
  EXPECT_EQ(PoolManager::Instance()->IdleCount(Pool::BaseItemMoving), static_cast<std::size_t>(layout.runnerPool.quantity));
  EXPECT_EQ(PoolManager::Instance()->IdleCount(Pool::FxRaiseGold), static_cast<std::size_t>(layout.raiseGoldPool.quantity));
  EXPECT_EQ(TrackBases::Instance()->MaxBaseActive(), 3);
  EXPECT_EQ(Contains::StartIndexPoint, layout.startIndexPoint);
  EXPECT_EQ(GameMovingManager::Instance()->PositionPath().size(), layout.waypoints.size());
}

TEST_F(TrackSceneTest, ALapShakesTheEndLineRaisesItsAmountAndCreditsTheCoins) {
  const ItemNodeData kitten = Record(1, 2, 0, 5);
  SendRunner(kitten, 0);
  // The start ramp costs 0.125 s, so a lap of 5 s ends at 5.125 s: nothing is paid at 5.0 s, and
  // one lap is paid at 5.2 s.
  RunFor(5.0f);
  EXPECT_EQ(PlayerData::Coins, 0) << "the first lap is not over yet (the start ramp)";
  const int before = coinRefreshes;
  SpriteClip* pile = engine::SceneManager::Instance().activeScene().Find("CoinPile")->GetComponent<SpriteClip>();
  GameObject* endLine = engine::SceneManager::Instance().activeScene().Find("EndLine");
  RunFor(0.2f);
  // 2 x 5 = 10 for the lap, times 1.01 gives 10.1; the rising text below shows it as $10, without
  // the fraction.
  EXPECT_NEAR(PlayerData::Coins, 10.1, 1e-9) << "2 $/s for a 5 s lap, and the 1 % of equipment level 0";
  EXPECT_EQ(coinRefreshes, before + 1);
  EXPECT_TRUE(pile->isPlaying());
  EXPECT_TRUE(engine::Tweens::IsTweening(endLine->transform(), engine::TweenProperty::Scale));

  const std::vector<engine::ui::TextMesh*> texts = RisingTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), "$10");
  const Vec3 at = texts[0]->transform().position();
  // Positive when the text is to the left of the end line. The range leaves room for a varying
  // offset.
  const float shift = layout.endLine.x - at.x;
  EXPECT_GE(shift, 0.25f);
  EXPECT_LT(shift, 0.5f);
  EXPECT_GT(at.y, layout.endLine.y) << "rising";

  // Now at 5.8 s, long before the second lap ends at about 10.1 s, so no new payment can restart
  // the effects while their end is checked.
  RunFor(0.6f);
  EXPECT_TRUE(RisingTexts().empty()) << "back in its pool";
  EXPECT_EQ(PoolManager::Instance()->IdleCount(Pool::FxRaiseGold), static_cast<std::size_t>(layout.raiseGoldPool.quantity));
  EXPECT_EQ(endLine->transform().localScale(), Vec3::One()) << "the shake ends where it began";
  EXPECT_FALSE(pile->isPlaying());
}

TEST_F(TrackSceneTest, MoreCashTriplesEachLap) {
  // The value is added to the normal reward, not used as the factor itself: 1 + 2 = 3 times 10.1.
  Contains::MultiRewardFromCoins = 2;
  SendRunner(Record(1, 2, 0, 5), 0);
  RunFor(5.2f);
  EXPECT_NEAR(PlayerData::Coins, 10.1 * 3, 1e-9);
}

TEST_F(TrackSceneTest, CallingARunnerBackStopsItsEarningAndItReturnsToThePool) {
  BasePlaneMoving& runner = SendRunner(Record(2, 5.6f, 0, 4.9f), layout.startIndexPoint);
  EXPECT_NEAR(EarningManager::Instance()->ProfitPerSec(), 5.6 * 1.01, 1e-5) << "1 % equipment bonus at level 0";
  // UnRegister takes the runner off the path and out of the earning total; ReturnToPools then
  // makes the object available again. Both are needed, in this order.
  runner.UnRegister();
  runner.ReturnToPools();
  EXPECT_EQ(EarningManager::Instance()->ProfitPerSec(), 0);
  EXPECT_FALSE(GameMovingManager::Instance()->IsMovingCars());
  EXPECT_EQ(PoolManager::Instance()->IdleCount(Pool::BaseItemMoving), static_cast<std::size_t>(layout.runnerPool.quantity));
  RunFor(6.0f);
  EXPECT_EQ(PlayerData::Coins, 0);
}

TEST_F(TrackSceneTest, TheStateDumpReportsTheTrackAndTheHooksGoWithIt) {
  SendRunner(Record(1, 2, 0, 5), -1);
  // SendRunner does not touch the bases, so one is taken by hand to give the dump a count to
  // report.
  TrackBases::Instance()->PlusBaseActive();
  const nlohmann::json state = engine::StateDump::Build();
  EXPECT_EQ(state["track"]["bases"], 3);
  EXPECT_EQ(state["track"]["taken"], 1);
  EXPECT_EQ(state["track"]["runners"], 1);
  // 2 per second with the 1 % equipment bonus is 2.02.
  EXPECT_EQ(state["earning_per_sec"], "$2.02");
  EXPECT_TRUE(engine::Targets::Known("track"));
  // The target and the dump entry read from the live track, so they have to disappear with the
  // scene; left registered, they would refer to objects that are gone.
  engine::SceneManager::Instance().UnloadAll();
  EXPECT_FALSE(engine::Targets::Known("track"));
  EXPECT_FALSE(engine::StateDump::Build().contains("track"));
}

TEST_F(TrackSceneTest, ATapFliesItsCoinsThroughTheHudOrCreditsThemAtOnceWithoutOne) {
  const ItemNodeData rich = Record(5, 200, 0, 5);
  PayTapReward(rich, {1, -2, 0});
  EXPECT_NEAR(PlayerData::Coins, 50, 1e-9) << "no HUD: credited at once";
  EXPECT_NEAR(PlayerData::_LastCoinSaved, 50, 1e-9) << "and saved";

  Vec3 from;
  double flying = 0;
  std::string shown;
  // Writes what it receives into the test's own variables. Returning true from InstanceFxCoins
  // means the HUD has taken over the crediting, so PayTapReward must leave the coins alone.
  struct Hud : NullTrackHud {
    Vec3& from;
    double& flying;
    std::string& shown;
    Hud(Vec3& f, double& v, std::string& s) : from(f), flying(v), shown(s) {}
    bool InstanceFxCoins(Vec3 at, Money coins) override {
      from = at, flying = coins.value;
      return true;
    }
    void FxDisplayGold(Vec3, std::string_view text) override { shown = text; }
  } hud(from, flying, shown);
  {
    // The inner block keeps the HUD installed for this one call only.
    TrackHudLink::Scoped installed(hud);
    PayTapReward(rich, {1, -2, 0});
  }
  // Still the 50 of the first tap; crediting here as well would make it 100 before the flight has
  // landed.
  EXPECT_NEAR(PlayerData::Coins, 50, 1e-9) << "credited when the flight lands, by the HUD";
  EXPECT_NEAR(flying, 50, 1e-9);
  EXPECT_EQ(from, Vec3(1, -2, 0));
  EXPECT_EQ(shown, "+$50");
}

TEST_F(TrackSceneTest, AnIdleTickRisesAtTheCatAndIsSavedAtOnce) {
  const int before = coinRefreshes;
  // The same record that earns 50 for a tap earns 100 for an idle tick, and this path needs no
  // HUD.
  PayIdleReward(Record(5, 200, 0, 5), {1, -2, 0});
  EXPECT_NEAR(PlayerData::Coins, 100, 1e-9);
  EXPECT_NEAR(PlayerData::_LastCoinSaved, 100, 1e-9) << "the pop is in the save the moment it rises";
  EXPECT_EQ(coinRefreshes, before + 1);
  const std::vector<engine::ui::TextMesh*> texts = RisingTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), "$100");
  EXPECT_NEAR(texts[0]->transform().position().x, 1, 1e-6);
}

TEST(TrackLayoutTest, ABadTrackFileNamesTheFileAndTheKey) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tidepool-track-layout-test";
  // The directory may be left from a run that ended early, so creating it and copying into it both
  // accept what is already there.
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content/layout.json", dir / "layout.json",
                             std::filesystem::copy_options::overwrite_existing);
  nlohmann::json track = nlohmann::json::parse(std::ifstream(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content/track.json"));
  // The only change to otherwise valid files, so the error can come from nothing else.
  track["start_index_point"] = 99;
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir / "track.json") << track.dump();
  try {
    LoadTrackLayout(dir);
    FAIL() << "a start waypoint past the loop was accepted";
  } catch (const ContentError& e) {
    // The message names the file as content/track.json although it was read from a temporary
    // directory.
    EXPECT_NE(std::string(e.what()).find("content/track.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("start_index_point"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
