// Social login and sharing (the share's reward is paid by its completion, once), and the
// leaderboard's sign-in.
#include <gtest/gtest.h>

#include "game/app/language/ApplicationLanguage.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using testsupport::ServicesFixture;
using Social = ServicesFixture;

// Counts how often each callback runs. The callbacks hold a pointer to this object, so it must
// stay alive and in place until the service has finished with them.
struct Paid {
  int completed = 0, failed = 0;
  ServiceManager::Callback done() {
    return [this] { ++completed; };
  }
  ServiceManager::Callback fail() {
    return [this] { ++failed; };
  }
};

TEST_F(Social, AShareIsPaidOnlyWhenItsPostSucceedsAndOnlyOnce) {
  struct Case {
    bool loggedIn;
    bool loginSucceeds;
    // The fields are the cancelled flag and the error text, so an empty result means success.
    engine::platform::ShareResult result;
    // Each row ends in exactly one of completed or failed. Only a cancelled login leads to no post
    // at all.
    int posts, completed, failed;
  };
  const Case cases[] = {
      {true, true, {}, 1, 1, 0},
      {true, true, {true, ""}, 1, 0, 1},              // cancelled
      {true, true, {false, "network"}, 1, 0, 1},      // failed
      {false, true, {}, 1, 1, 0},                     // logs in, then posts
      {false, false, {}, 0, 0, 1},                    // the login is cancelled
      {false, true, {true, ""}, 1, 0, 1},             // logged in, post cancelled
  };
  for (const Case& c : cases) {
    engine::SceneManager::Instance().UnloadAll();
    ServiceManager& s = MakeServices();
    // Initialisation is queued by MakeServices and needs a frame to finish; a login asked for
    // earlier would only start the service.
    Frames(1);
    social_->loggedIn = c.loggedIn;
    social_->loginSucceeds = c.loginSucceeds;
    social_->shareResult = c.result;
    Paid paid;
    s.ShareLink(paid.done(), paid.fail());
    // Enough frames for the longest path, a login followed by the post.
    Frames(3);
    EXPECT_EQ(social_->shares.size(), std::size_t(c.posts)) << c.loggedIn << c.loginSucceeds << c.result.error;
    EXPECT_EQ(paid.completed, c.completed) << c.loggedIn << c.loginSucceeds << c.result.error;
    EXPECT_EQ(paid.failed, c.failed) << c.loggedIn << c.loginSucceeds << c.result.error;
    // The same result reported again pays nothing more.
    s.OnShareCompleted(c.result);
    // This also covers the cancelled login, whose row carries a successful result: reporting that
    // success after the share has failed must not pay for a post that never went out.
    EXPECT_EQ(paid.completed, c.completed);
    EXPECT_EQ(paid.failed, c.failed);
  }
}

TEST_F(Social, TheUnlockShareCarriesTheTextAndTheStoreLink) {
  const std::string before = ApplicationLanguage::Text_description_share_new_cat;
  // The test sets its own wording so that it does not depend on the language in use. The level
  // passed to ShareUnlockedCat replaces {0}, so 9 gives "A level 9 cat!".
  ApplicationLanguage::Text_description_share_new_cat = "A level {0} cat!";
  ServiceManager& s = MakeServices();
  Frames(1);
  social_->loggedIn = true;
  int paid = 0;
  s.ShareUnlockedCat(9, [&] { ++paid; });
  Frames(1);
  ASSERT_EQ(social_->shares.size(), 1u);
  EXPECT_EQ(social_->shares[0].link, "market://details?id=test");
  EXPECT_EQ(social_->shares[0].text, "A level 9 cat!");
  EXPECT_EQ(paid, 1);
  ApplicationLanguage::Text_description_share_new_cat = before;
}

TEST_F(Social, ALoginBeforeTheServiceIsUpOnlyStartsItAndItsCallbacksWait) {
  ServiceManager& s = MakeServices();  // initialisation queued, not finished
  Paid paid;
  s.LoginShareService(paid.done(), paid.fail());
  EXPECT_EQ(social_->logins, 0);
  Frames(2);
  // The service is up by now, but the early request is not carried out by itself; the caller has
  // to ask again.
  EXPECT_EQ(paid.completed, 0);
  s.LoginShareService(paid.done(), paid.fail());
  Frames(1);
  // One and not two: the pair handed over before the service was up does not run on top of the new
  // pair.
  EXPECT_EQ(paid.completed, 1);
  EXPECT_EQ(paid.failed, 0);
}

TEST_F(Social, DisabledServiceDoesNothingAndAShareFails) {
  engine::GameObject& go = engine::GameObject::Create("ServiceManager");
  // The component is added to an inactive object so that the enable flag can be cleared before the
  // component starts up.
  go.SetActive(false);
  auto social = std::make_unique<engine::platform::MemorySocial>();
  // The plain pointer is taken before ownership moves into the component, and is good only while
  // that component lives.
  social_ = social.get();
  ServiceManager& s = go.AddComponent<ServiceManager>(std::move(social), nullptr);
  s.IsEnableShareService = false;
  go.SetActive(true);
  Frames(2);
  Paid paid;
  s.ShareLink(paid.done(), paid.fail());
  Frames(2);
  EXPECT_EQ(social_->inits, 0);
  EXPECT_FALSE(ServiceManager::Is_Init_Share);
  EXPECT_EQ(paid.completed, 0);
  // A disabled service still answers the caller through the failure callback, so nobody is left
  // waiting for a share.
  EXPECT_EQ(paid.failed, 1);
}

TEST_F(Social, TheLeaderboardSignsInFirstThenOpensWithTheLevelSubmitted) {
  ServiceManager& s = MakeServices();
  PlayerData::Level = 6;
  s.ShowLeaderBoard();
  // The first call only begins the sign-in. The request is remembered, and the board opens a frame
  // later without a second call.
  EXPECT_EQ(games_->shown, 0);
  Frames(1);
  EXPECT_EQ(games_->signIns, 1);
  EXPECT_EQ(games_->shown, 1);
  EXPECT_TRUE(s.is_login_social);
  ASSERT_FALSE(games_->scores.empty());
  // Only the latest score is compared, so the test does not fix how many times a level is
  // submitted.
  EXPECT_EQ(games_->scores.back(), 6);
  s.ShowLeaderBoard();  // signed in: at once
  EXPECT_EQ(games_->shown, 2);
  PlayerData::Level = 7;  // a level-up is submitted as it happens
  Frames(1);
  EXPECT_EQ(games_->scores.back(), 7);
}

TEST_F(Social, AFailedSignInOpensNothing) {
  ServiceManager& s = MakeServices();
  games_->signInSucceeds = false;
  s.ShowLeaderBoard();
  // One frame more than a successful sign-in needs above, so that a late opening would be caught
  // too.
  Frames(2);
  EXPECT_EQ(games_->shown, 0);
  EXPECT_FALSE(s.is_login_social);
}

}  // namespace
