// The stand-in's overlay: its buttons are there exactly when the ad allows them, a tap on them
// reaches the service, and the overlay leaves with the service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <optional>

#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdStandIn.h"
#include "engine/ui/ButtonRegistry.h"
#include "engine/ui/CanvasMetrics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::platform {
namespace {

// Counts the two outcomes the tests compare, adding the result of each comparison as 0 or 1; other
// kinds of event pass unnoticed.
struct Quiet : AdListener {
  int closed = 0, rewarded = 0;
  void OnAdEvent(const AdEvent& e) override {
    closed += e.kind == AdEventKind::RewardedVideoClosed;
    rewarded += e.kind == AdEventKind::RewardedVideoRewarded;
  }
};

class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    SceneManager::Instance().UnloadAll();
    Input::Reset();
    ui::EventSystem::Instance().Reset();
    AdStandInOptions o;
    // With no load time, a load resolves on the next update, so a single Frame() is enough to have
    // a video ready.
    o.loadSeconds = 0;
    ads_.emplace(o);
    ads_->Init("key", {});
  }
  void TearDown() override {
    // The service goes first, while the persistent scene that holds its overlay is still there to
    // be cleaned up.
    ads_.reset();
    SceneManager::Instance().UnloadAll();
    ui::EventSystem::Instance().Reset();
    Input::Reset();
  }

  // One frame of the loop's interface and scene steps, with an optional tap ('d'own or 'u'p).
  void Frame(float dt = 0.1f, char pointer = '-', Vec2 at = {}) {
    // The order matters. BeginFrame comes before the injection, or it would end the tap's
    // one-frame flag before anyone saw it. The event system then turns the tap into a button
    // click, and the service is updated after that, so a closing tap is heard by the listener
    // within the same frame.
    Input::BeginFrame();
    // Button centres are given in the canvas's reference units, while Input takes window pixels.
    const Vec2 p = metrics_.ReferenceToWindow(at);
    if (pointer == 'd') Input::InjectPointerDown(p);
    if (pointer == 'u') Input::InjectPointerUp(p);
    ui::EventSystem::Instance().Process(metrics_);
    SceneManager::Instance().Update();
    ads_->Update(dt, heard_);
    SceneManager::Instance().LateUpdate();
    SceneManager::Instance().EndOfFrame();
  }
  void Tap(const char* button) {
    // Press and release use the same point and two very short frames, so the tap takes only 0.02 s
    // off a running countdown. A failed ASSERT leaves this helper only; the calling test runs on.
    const ui::ButtonTarget t = ui::FindButton(button);
    ASSERT_TRUE(t.visible && t.reachable) << button << " is not there to tap";
    Frame(0.01f, 'd', t.center);
    Frame(0.01f, 'u', t.center);
  }
  static bool Visible(const char* button) { return ui::FindButton(button).visible; }

  ui::CanvasMetrics metrics_ = ui::ComputeCanvasMetrics({540, 960});
  std::optional<AdStandIn> ads_;
  Quiet heard_;
};

TEST_F(AdOverlayTest, SkipWhileTheVideoRunsCloseOnlyAfterIt) {
  // The first frame loads the video. Nothing is on screen yet, so neither button may be there.
  Frame();
  EXPECT_FALSE(Visible("SkipAd"));
  EXPECT_FALSE(Visible("CloseAd"));
  ads_->ShowRewardedVideo();
  Frame();
  EXPECT_TRUE(Visible("SkipAd"));
  EXPECT_FALSE(Visible("CloseAd"));
  // Sixty frames of 0.1 s are about six seconds, which has to outlast the default length of the
  // video for the buttons to change over.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(Visible("SkipAd"));
  EXPECT_TRUE(ui::FindButton("CloseAd").reachable) << "nothing of the game covers the overlay";
  Tap("CloseAd");
  EXPECT_EQ(heard_.rewarded, 1);
  EXPECT_EQ(heard_.closed, 1);
  EXPECT_FALSE(ads_->IsShowing());
  EXPECT_FALSE(Visible("CloseAd"));
}

TEST_F(AdOverlayTest, TappingSkipClosesTheVideoWithoutTheReward) {
  Frame();
  ads_->ShowRewardedVideo();
  Frame();
  Tap("SkipAd");
  Frame();
  EXPECT_EQ(heard_.closed, 1);
  EXPECT_EQ(heard_.rewarded, 0);
}

TEST_F(AdOverlayTest, TheBannerStripFollowsTheService) {
  // The strip is found before any banner is loaded: it comes with the service, and only its active
  // state changes. The one pointer can therefore be used for the whole test.
  GameObject* strip = SceneManager::Instance().persistentScene().Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  ads_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  // A loaded banner shows itself; no DisplayBanner call is needed.
  Frame();
  EXPECT_TRUE(strip->activeInHierarchy());
  ads_->HideBanner();
  Frame();
  EXPECT_FALSE(strip->activeInHierarchy());
}

TEST_F(AdOverlayTest, TheOverlayGoesWithTheService) {
  // The overlay is destroyed during this test, so it is held by a handle that can report that.
  Handle<AdOverlay> overlay(ads_->overlay());
  ASSERT_TRUE(overlay);
  Frame();
  ads_->ShowRewardedVideo();
  Frame();
  // Removal has two stages: the buttons stop being visible as soon as the service is gone, but the
  // overlay object itself lives on until the end of the frame.
  ads_.reset();
  EXPECT_FALSE(Visible("SkipAd")) << "hidden at once, its buttons answer nothing";
  SceneManager::Instance().EndOfFrame();
  EXPECT_FALSE(overlay);
}

// The words the overlay shows, whatever widget holds them.
std::vector<std::string> ShownWords(const AdOverlay& overlay) {
  std::vector<ui::Text*> texts;
  // Searches the overlay's whole subtree, so the tests do not depend on its layout. Texts come in
  // tree order, which is why they are compared without regard to order.
  overlay.gameObject().GetComponentsInChildren(texts);
  std::vector<std::string> words;
  for (const ui::Text* t : texts)
    if (!t->text().empty()) words.push_back(t->text());
  return words;
}

TEST_F(AdOverlayTest, ShowsTheWordsItIsGivenWithTheSecondsInTheCountdown) {
  AdTexts german;
  german.title = "Werbung";
  german.skip = "Überspringen";
  german.close = "Schließen";
  german.videoEndsIn = "Video endet in {0} s";
  german.watchToEnd = "Schau bis zum Ende";
  german.thanks = "Danke!";
  german.rewardEarned = "Belohnung verdient!";
  german.sponsor = "Ein Video";
  Frame();  // the video loads
  ads_->ShowRewardedVideo();
  Frame();
  EXPECT_THAT(ShownWords(*ads_->overlay()), ::testing::Contains("Skip")) << "English until told otherwise";
  ads_->SetTexts(german);
  Frame(0.01f);
  // The expected number is taken from the service and not from a fixed length, so a different
  // default does not break the test. Seconds are rounded up: with 0.2 s left the overlay still
  // says 1.
  const int seconds = static_cast<int>(std::ceil(ads_->screen().secondsLeft()));
  // The match is exact, so a leftover English word or the text of the hidden close button would
  // fail it. The {0} in the given text is where the seconds go.
  EXPECT_THAT(ShownWords(*ads_->overlay()), ::testing::UnorderedElementsAre("Werbung", "Ein Video", "Video endet in " + std::to_string(seconds) + " s",
                                                            "Schau bis zum Ende", "Überspringen"));
  // Part of the video has already run, so one step of its full length is sure to reach the end.
  Frame(ads_->options().videoSeconds);
  EXPECT_THAT(ShownWords(*ads_->overlay()), ::testing::UnorderedElementsAre("Werbung", "Ein Video", "Danke!", "Belohnung verdient!", "Schließen"));
}

}  // namespace
}  // namespace engine::platform
