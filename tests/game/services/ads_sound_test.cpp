// A rewarded video silences the game while it plays and gives the sound back after it has paid;
// an interstitial pauses the game, its sound included, while it is on screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/AdStandIn.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/services/AdsManager.h"
#include "tests/game/app/sound/SoundFixture.h"

namespace {

class AdsSoundTest : public testsupport::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    sound_ = &MakeManager(true, true);
    engine::platform::AdStandInOptions o;
    o.loadSeconds = 0;
    o.overlay = false;
    auto service = std::make_unique<engine::platform::AdStandIn>(o);
    ads_ = service.get();
    engine::GameObject& go = engine::GameObject::Create("ads");
    go.SetActive(false);
    go.AddComponent<AdsManager>(std::move(service)).Android_App_Key = "test-key";
    go.SetActive(true);
    Step(1);
  }
  void TearDown() override {
    // Routines are dropped before the base fixture takes the scene apart, so none is left waiting
    // on objects that are about to go.
    engine::Scheduler::Instance().Clear();
    SoundFixture::TearDown();
  }
  // Frames last 0.125 s, which binary floating point holds exactly, so Step(1) is eight frames and
  // Step(0.25) is two. The small threshold stops a rounding remainder in other lengths from adding
  // a frame.
  static void Step(double seconds) {
    for (; seconds > 1e-9; seconds -= 0.125) {
      engine::Engine::StepFrame(0.125f);
    }
  }
  // True only when the effects and the music are both muted; one muted source is not enough.
  bool Muted() const { return sound_->soundSource()->mute() && sound_->musicSource()->mute(); }

  SoundManager* sound_ = nullptr;
  engine::platform::AdStandIn* ads_ = nullptr;
};

TEST_F(AdsSoundTest, ARewardedVideoMutesTheGameUntilItHasPaid) {
  ASSERT_FALSE(Muted());
  bool paid = false;
  // The check sits inside the completion because the order matters: at the moment of payment the
  // game must still be silent.
  AdManagerExtension::ExecuteRewardAds(nullptr, [&] {
    paid = true;
    EXPECT_TRUE(Muted()) << "the reward comes before the sound returns";
  }, nullptr);
  Step(1);
  EXPECT_TRUE(Muted());
  // One second has already played, so stepping the full length again takes the video safely past
  // its end, where Close counts as watched.
  Step(ads_->options().videoSeconds);
  ASSERT_TRUE(ads_->Close());
  Step(1);
  EXPECT_TRUE(paid);
  EXPECT_FALSE(Muted());
}

// Both callbacks are null, so the return of the sound cannot depend on a caller having supplied
// one.
TEST_F(AdsSoundTest, AVideoClosedEarlyGivesTheSoundBackToo) {
  AdManagerExtension::ExecuteRewardAds(nullptr, nullptr, nullptr);
  Step(1);
  ASSERT_TRUE(ads_->Skip());
  Step(1);
  EXPECT_FALSE(Muted());
}

// A full-screen ad of any kind pauses the game as a phone does: the pause step, sound included.
TEST_F(AdsSoundTest, AnInterstitialPausesTheGameWithItsSoundUntilItCloses) {
  AdManagerExtension::RefreshVideo(nullptr);
  // Two frames let the load requested by RefreshVideo arrive; without a ready interstitial the
  // request below would fail at once.
  Step(0.25);
  ASSERT_TRUE(AdManagerExtension::IsVideoAvailable(nullptr));
  bool completed = false;
  AdManagerExtension::ExecuteVideoAds(nullptr, [&] { completed = true; }, nullptr);
  Step(1);
  EXPECT_TRUE(Muted());
  EXPECT_TRUE(engine::Engine::Instance().paused());
  Step(ads_->options().interstitialSeconds);
  EXPECT_TRUE(engine::Engine::Instance().paused()) << "the ad keeps playing under the paused game";
  ASSERT_TRUE(ads_->Close());
  Step(0.5);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(engine::Engine::Instance().paused());
  EXPECT_FALSE(Muted());
}

}  // namespace
