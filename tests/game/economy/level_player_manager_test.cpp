// The level-up dialog on top of the real HUD and shell: it waits for other dialogs, runs its
// show with the buttons out of reach, pays the level's reward once (coins doubled by a watched
// video, diamonds never), keeps levels reached while it is busy, and follows the ad placement.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/runtime/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/AdStandIn.h"
#include "engine/ui/ButtonRegistry.h"
#include "engine/ui/CanvasMetrics.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/LevelUpLayout.h"
#include "game/economy/LevelUpPanel.h"
#include "game/economy/LevelPlayerManager.h"
#include "game/services/AdsManager.h"
#include "tests/game/app/hud/HudFixture.h"
#include "tests/game/services/StandInAds.h"

namespace {

using engine::platform::AdAvailability;

class LevelUpDialogTest : public testsupport::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    Prepare();
    engine::Input::Reset();
    engine::ui::EventSystem::Instance().Reset();
    ApplicationLanguage::Text_label_level_up = "Level Up!";
    ApplicationLanguage::Text_description_here_your_reward = "Here's your reward!";
    ApplicationLanguage::Text_description_revenue_from_ads = "Watch a video for x{0}";
    ApplicationLanguage::Text_label_claim = "Claim";
    ApplicationLanguage::Text_description_no_more_ads = "No videos right now";
    static const LevelUpLayout layout = LoadLevelUpLayout(engine::AssetPath::Resolve("content/levelup-layout.json"));
    BuildLevelUp(engine::SceneManager::Instance().activeScene(), layout);
    dialog = LevelPlayerManager::Instance();
    ASSERT_NE(dialog, nullptr);
    Frame(0);
    const auto reward = Content::Get().rewardLevelup.GetReward(2);
    level2_coins = reward.coins_reward;
    level2_diamonds = reward.diamond_reward;
    ASSERT_EQ(reward.coins_unit_reward, 0) << "the sums below read level 2's coins as plain coins";
  }
  void TearDown() override {
    engine::ui::EventSystem::Instance().Reset();
    engine::Input::Reset();
    HudFixture::TearDown();
  }
  // The save as this session found it, before the dialog is built.
  virtual void Prepare() {}

  // The shell's recording ads make way for the real manager over the desktop stand-in.
  void UseAds(AdAvailability availability) {
    stand_in = testsupport::UseStandInAds(ads, availability);
    Frame(0.05f);
  }

  // Opens the dialog for `level` and lets its show run to the end.
  void OpenAtRest(int level) {
    dialog->Init(level);
    Run(2.0);
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_FALSE(dialog->is_animation_level);
  }
  // A press and release at the published button's centre, through the interface's event system.
  void Tap(std::string_view name) {
    const engine::ui::ButtonTarget t = engine::ui::FindButton(name);
    ASSERT_TRUE(t.found) << name;
    for (bool down : {true, false}) {
      engine::Engine::StepFrame(0.02f, [&] {
        const engine::Vec2 p = engine::ui::ComputeCanvasMetrics(engine::RenderContext::PixelSize()).ReferenceToWindow(t.center);
        if (down)
          engine::Input::InjectPointerDown(p);
        else
          engine::Input::InjectPointerUp(p);
      });
    }
  }
  bool Reachable(std::string_view name) {
    const engine::ui::ButtonTarget t = engine::ui::FindButton(name);
    return t.found && t.visible && t.interactable && t.reachable;
  }
  static float ScaleOf(const LevelPlayerManager::RectHandle& node) { return node->transform().localScale().y; }
  static std::string Shown(const LevelPlayerManager::TextHandle& t) { return t ? t->text() : std::string("<none>"); }

  LevelPlayerManager* dialog = nullptr;
  engine::platform::AdStandIn* stand_in = nullptr;
  double level2_coins = 0;
  int level2_diamonds = 0;
};

// ---- the show ----

TEST_F(LevelUpDialogTest, TheShowPopsTheNewLevelSpinsItAndSettles) {
  dialog->Init(2);
  EXPECT_FALSE(dialog->IsOpen()) << "it opens from its routine, a frame later";
  Frame(0.02f);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(app->CurrentDialog(), dialog);
  EXPECT_EQ(Shown(dialog->label_level_up), "Level Up!");
  EXPECT_EQ(Shown(dialog->label_reward), "Here's your reward!");
  EXPECT_EQ(Shown(dialog->label_reward_double), "Watch a video for x2");
  EXPECT_EQ(Shown(dialog->reward_text_diamonds), std::to_string(level2_diamonds));
  EXPECT_EQ(Shown(dialog->reward_text_coins), app->AppendFromCashUnit({level2_coins, 0}));

  Run(0.3);  // the board has grown; the buttons stay hidden
  EXPECT_FLOAT_EQ(ScaleOf(dialog->transform_board), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(dialog->transform_double_reward), 0.0f);
  EXPECT_FLOAT_EQ(ScaleOf(dialog->transform_close_reward), 0.0f);

  Run(0.45);  // past the pause and the pop: the level reached, large, spinning
  EXPECT_EQ(Shown(dialog->text_level), "2");
  EXPECT_NEAR(ScaleOf(dialog->transform_number), LevelPlayerManager::kNumberPopScale, 1e-3);
  EXPECT_TRUE(dialog->animation_rotation_level->isPlaying());
  EXPECT_TRUE(dialog->is_animation_level);
  EXPECT_FALSE(Reachable("InteractCloseLevelUp"));

  Run(dialog->animation_rotation_level->length());
  EXPECT_EQ(Shown(dialog->text_level), "2");
  EXPECT_FALSE(dialog->is_animation_level);
  EXPECT_FALSE(dialog->animation_rotation_level->isPlaying());
  EXPECT_FLOAT_EQ(dialog->transform_number->transform().localRotation(), 0.0f);
  Run(0.3);
  EXPECT_FLOAT_EQ(ScaleOf(dialog->transform_number), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(dialog->transform_double_reward), 1.0f);
  EXPECT_TRUE(Reachable("InteractCloseLevelUp"));
  EXPECT_TRUE(Reachable("InteractDoubleReward"));
}

TEST_F(LevelUpDialogTest, ClosingDuringTheShowDoesNothingAndClaimingAfterwardsPaysOnce) {
  dialog->Init(2);
  for (double moment : {0.05, 0.4, 0.4, 0.3}) {  // the board, the pop, the spin, its end
    Run(moment);
    ASSERT_TRUE(dialog->is_animation_level);
    dialog->InteractClose();
    EXPECT_TRUE(dialog->IsOpen()) << "after " << moment;
  }
  Run(1.5);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(PlayerData::Diamonds, 0);

  Tap("InteractCloseLevelUp");
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(app->CurrentDialog(), nullptr);
  EXPECT_EQ(analytics->buttons, std::vector<std::string>{"get_double_reward_level_up"});
  // Paid and saved with the claim, before any icon lands.
  EXPECT_EQ(PlayerData::Diamonds, level2_diamonds);
  EXPECT_EQ(Prefs::GetInt("PlayerDiamonds", -1), level2_diamonds);
  EXPECT_EQ(Prefs::GetString("PlayerCoins", ""), PlayerData::MantissaText(level2_coins));
  EXPECT_EQ(Prefs::GetInt("PlayerLevelRewardClaimed", -1), 2);
  EXPECT_EQ(TextOf(hud->_TextDiamonds), "0") << "the counter waits for the icons";
  dialog->InteractClose();
  dialog->OnGetReward(1);  // a stray second claim
  Run(3.0);  // the icons fly to their counters, which count them in
  EXPECT_EQ(TextOf(hud->_TextDiamonds), std::to_string(level2_diamonds));
  EXPECT_EQ(PlayerData::Diamonds, level2_diamonds);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, level2_coins);
  EXPECT_EQ(PlayerData::CoinUnit, 0);
  EXPECT_EQ(Prefs::GetInt("PlayerDiamonds", -1), level2_diamonds);
}

TEST_F(LevelUpDialogTest, TheRewardRowIsTheLevelsOwnOrTheLastRow) {
  const RewardLevelup& table = Content::Get().rewardLevelup;
  const auto last = table.RewardLevelUpProperties.back();
  const struct {
    int level;
    RewardLevelup::RewardLevelUpProperty expected;
  } cases[] = {{2, table.GetReward(2)}, {10, table.RewardLevelUpProperties.at(8)}, {1, last}, {last.Level + 5, last}};
  for (const auto& c : cases) {
    dialog->InitReward(c.level);
    EXPECT_EQ(Shown(dialog->reward_text_diamonds), std::to_string(c.expected.diamond_reward)) << "level " << c.level;
    EXPECT_EQ(Shown(dialog->reward_text_coins), app->AppendFromCashUnit({c.expected.coins_reward, c.expected.coins_unit_reward}))
        << "level " << c.level;
  }
}

// ---- waiting and busy ----

TEST_F(LevelUpDialogTest, ItWaitsWhileAnotherDialogIsOpen) {
  testsupport::TestDialog& shop = MakeDialog("shop");
  shop.EnableHud();
  dialog->Init(2);
  Run(2.0);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(dialog->IsWaiting());
  EXPECT_TRUE(shop.open) << "the waiting dialog must not push the open one aside";
  shop.DisableHud();
  Frame(0.02f);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_FALSE(dialog->IsWaiting());
  EXPECT_TRUE(dialog->is_animation_level) << "the show starts once it is open";
}

TEST_F(LevelUpDialogTest, ALevelReachedWhileTheDialogIsBusyIsShownAfterIt) {
  dialog->Init(2);
  Run(0.5);
  dialog->Init(3);  // during the show
  EXPECT_EQ(dialog->level(), 2) << "the show in progress keeps its level and reward";
  Run(2.0);
  dialog->Init(3);  // at rest: the same level is kept once
  EXPECT_EQ(dialog->queuedLevels(), 1);
  dialog->InteractClose();
  EXPECT_FALSE(dialog->IsOpen());
  Frame(0.02f);
  ASSERT_TRUE(dialog->IsOpen()) << "the next level's dialog follows";
  EXPECT_EQ(dialog->level(), 3);
  EXPECT_EQ(Shown(dialog->reward_text_diamonds), std::to_string(Content::Get().rewardLevelup.GetReward(3).diamond_reward));
  Run(2.0);
  dialog->InteractClose();
  Run(3.0);
  EXPECT_EQ(PlayerData::Diamonds, level2_diamonds + Content::Get().rewardLevelup.GetReward(3).diamond_reward);
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(LevelUpDialogTest, PushedAsideByAnotherDialogItComesBackAndPaysOnce) {
  OpenAtRest(2);
  testsupport::TestDialog& wheel = MakeDialog("wheel");
  wheel.EnableHud();  // closes the level-up dialog through the slot
  EXPECT_FALSE(dialog->IsOpen());
  Run(1.0);
  EXPECT_FALSE(dialog->IsOpen()) << "it waits for the other dialog";
  EXPECT_EQ(PlayerData::Diamonds, 0) << "nothing paid for being pushed aside";
  wheel.DisableHud();
  Run(2.0);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->level(), 2);
  dialog->InteractClose();
  Run(3.0);
  EXPECT_EQ(PlayerData::Diamonds, level2_diamonds);
}

// ---- the double reward through ads ----

TEST_F(LevelUpDialogTest, AWatchedVideoDoublesTheCoinsButNotTheDiamonds) {
  UseAds(AdAvailability::Always);
  OpenAtRest(2);
  Tap("InteractDoubleReward");
  ASSERT_TRUE(stand_in->screen().showing == engine::platform::AdFormat::RewardedVideo);
  EXPECT_EQ(analytics->buttons, std::vector<std::string>{"watch_ads_double_reward_level_up"});
  Run(stand_in->options().videoSeconds + 0.2);
  EXPECT_TRUE(dialog->IsOpen()) << "nothing is paid while the video plays";
  ASSERT_TRUE(stand_in->Close());
  Frame(0.02f);
  Frame(0.02f);  // the completion runs a frame after the video closed
  EXPECT_FALSE(dialog->IsOpen());
  Run(3.0);
  EXPECT_EQ(PlayerData::Diamonds, level2_diamonds);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 2 * level2_coins);
}

TEST_F(LevelUpDialogTest, WithoutAFullVideoNothingIsPaidAndTheDialogStays) {
  struct Case {
    const char* what;
    AdAvailability availability;
    bool skip;  // close the video before its end
    bool toast;
  };
  const Case cases[] = {{"no video", AdAvailability::Never, false, true}, {"closed early", AdAvailability::Always, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseAds(c.availability);
    OpenAtRest(2);
    Tap("InteractDoubleReward");
    EXPECT_EQ(ToastShown(), c.toast);
    if (c.toast) {
      EXPECT_EQ(ToastText(), "No videos right now");
    }
    if (c.skip) {
      Run(1.0);
      ASSERT_TRUE(stand_in->Skip());
    }
    Run(1.0);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(PlayerData::Diamonds, 0);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 0);
    // The plain reward is still there to take.
    dialog->InteractClose();
    Run(3.0);
    EXPECT_EQ(PlayerData::Diamonds, level2_diamonds);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, level2_coins);
    PlayerData::Diamonds = 0;
    PlayerData::Coins = 0;
    PlayerData::LevelRewardClaimed = 1;  // the next case reaches level 2 afresh
    Run(3.0);  // let the toast go
  }
}

TEST_F(LevelUpDialogTest, AVideoThatCompletesAfterTheClaimPaysNothingMore) {
  OpenAtRest(2);
  dialog->InteractClose();
  dialog->OnWatchAdsCompleted();
  Run(3.0);
  EXPECT_EQ(PlayerData::Diamonds, level2_diamonds);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, level2_coins);
}

// ---- rewards owed by an earlier session ----

// The last session reached level 4 and ended (killed, quit) before the rewards of 3 and 4 were
// claimed: this one offers them, oldest first, and each is paid once.
class OwedRewardTest : public LevelUpDialogTest {
 protected:
  void Prepare() override {
    Prefs::SetInt("PlayerLevel", 4);
    Prefs::SetInt("PlayerLevelRewardClaimed", 2);
    PlayerData::Load();
  }
};

TEST_F(OwedRewardTest, RewardsNotClaimedBeforeTheGameEndedAreOfferedAtTheNextStartAndPaidOnce) {
  const auto& rewards = Content::Get().rewardLevelup;
  Run(2.0);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->level(), 3);
  EXPECT_EQ(dialog->queuedLevels(), 1);
  dialog->InteractClose();
  EXPECT_EQ(Prefs::GetInt("PlayerLevelRewardClaimed", -1), 3);
  EXPECT_EQ(Prefs::GetInt("PlayerDiamonds", -1), rewards.GetReward(3).diamond_reward);
  Run(2.0);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->level(), 4);
  dialog->InteractClose();
  Run(3.0);
  const int both = rewards.GetReward(3).diamond_reward + rewards.GetReward(4).diamond_reward;
  EXPECT_EQ(PlayerData::Diamonds, both);
  EXPECT_EQ(Prefs::GetInt("PlayerLevelRewardClaimed", -1), 4);

  // Offered again (a stray start) after the claim: nothing more is paid.
  dialog->Init(4);
  Run(2.0);
  ASSERT_TRUE(dialog->IsOpen());
  dialog->InteractClose();
  Run(3.0);
  EXPECT_EQ(PlayerData::Diamonds, both);
}

}  // namespace
