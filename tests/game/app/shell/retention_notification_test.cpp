// Going to the background and back: the time last online is saved, game time stops and restarts,
// and the two retention reminders are scheduled for 10:00 the next morning and two days after,
// then cancelled on return.
#include <cstdlib>
#include <ctime>
#include <optional>

#include "ShellFixture.h"
#include "engine/core/Clock.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/LocalNotification.h"

namespace {

using std::chrono::system_clock;

// The device's time zone for one test (a POSIX rule, so no zone database is needed).
class TimeZone {
 public:
  // Copies the old value into a string, because the pointer from getenv may stop being valid once
  // setenv changes the variable. An unset TZ leaves saved_ empty, so the destructor can tell
  // "unset" from "set to nothing" and put back the right one.
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", tz, 1);
    // The C library keeps its own zone data, and tzset makes it read the changed TZ.
    tzset();
  }
  ~TimeZone() {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// sys_days counts from the Unix epoch in UTC, so the zone set for the test does not shift the
// result.
system_clock::time_point Utc(int year, unsigned month, unsigned day, int h, int m, int s) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{h} + minutes{m} + seconds{s};
}

class RetentionTest : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ApplicationLanguage::Text_title_notification = {"Your cats miss you!"};
    ApplicationLanguage::Text_description_notification = {"Come back and collect your coins!"};
    engine::Clock::ResetOffset();
  }
  void TearDown() override {
    // The source installed by At is shared by the whole process; left in place, it would freeze
    // the clock for later tests.
    engine::Clock::SetSource(nullptr);
    ShellFixture::TearDown();
  }
  // Holds the clock at t until the next call. The lambda captures t by value because it is used
  // after At has returned.
  void At(system_clock::time_point t) {
    engine::Clock::SetSource([t] { return t; });
  }
  const std::vector<engine::NotificationRequest>& Pending() { return engine::LocalNotifications::Memory()->pending(); }

  // POSIX counts the offset westwards, so -7 means east of Greenwich. As a member it is set before
  // SetUp runs and restored after TearDown.
  TimeZone zone_{"TST-7"};  // seven hours ahead of UTC, no daylight saving
};

TEST_F(RetentionTest, BackgroundAtEightInTheEveningSchedulesTheNextMorningAndTwoDaysLater) {
  At(Utc(2026, 3, 10, 13, 0, 0));  // 20:00 local
  engine::SceneManager::Instance().Pause(true);

  ASSERT_EQ(Pending().size(), 2u);
  // These refer to entries of the pending list, so they are read before the return below empties
  // it.
  const engine::NotificationRequest& first = Pending()[0];
  const engine::NotificationRequest& second = Pending()[1];
  EXPECT_EQ(first.id, 0);
  EXPECT_EQ(second.id, 1);
  // From 20:00 to midnight is 4 hours and on to 10:00 is 10 more, 14 in all; the second reminder
  // adds 48 to make 62.
  EXPECT_NEAR(first.delaySeconds, 14 * 3600, 1) << "10:00 tomorrow";
  EXPECT_NEAR(second.delaySeconds, 62 * 3600, 1) << "two days after that";
  for (const auto& n : Pending()) {
    EXPECT_EQ(n.title, "Your cats miss you!");
    EXPECT_EQ(n.text, "Come back and collect your coins!");
    EXPECT_EQ(n.color, (engine::NotificationColor{255, 68, 68, 255}));
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.largeIcon, "notify_icon_big");
    EXPECT_EQ(n.soundName, "cat_notification");
    EXPECT_EQ(n.channel, "default");
  }
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(PlayerData::_LastTimeOnline, "03/10/2026 13:00:00") << "saved in UTC";
  // The same text must have reached the store, not just the static field.
  EXPECT_EQ(store->GetString("PlayerTimeOnline", ""), "03/10/2026 13:00:00");

  engine::SceneManager::Instance().Pause(false);
  EXPECT_TRUE(Pending().empty());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RetentionTest, NothingIsScheduledWithTheSettingOffOrWithoutTexts) {
  At(Utc(2026, 3, 10, 13, 0, 0));
  Contains::SetIsNotificationOn(false);
  engine::SceneManager::Instance().Pause(true);
  EXPECT_TRUE(Pending().empty());
  // Returns first, so that the next Pause(true) is a fresh move to the background.
  engine::SceneManager::Instance().Pause(false);

  Contains::SetIsNotificationOn(true);
  // The description stays filled in, so the empty title alone must hold the reminders back.
  ApplicationLanguage::Text_title_notification.clear();
  engine::SceneManager::Instance().Pause(true);
  EXPECT_TRUE(Pending().empty()) << "an empty title is not sent";
  engine::SceneManager::Instance().Pause(false);
}

TEST_F(RetentionTest, PausingTwiceReplacesTheReminders) {
  At(Utc(2026, 3, 10, 13, 0, 0));
  LocalNotification::EnableRetentionNotification();
  At(Utc(2026, 3, 10, 14, 0, 0));
  // Called again with no cancel in between. At 21:00 local the next 10:00 is 13 hours away; a
  // leftover from the first call would show as extra entries or as 14 hours.
  LocalNotification::EnableRetentionNotification();
  ASSERT_EQ(Pending().size(), 2u);
  EXPECT_NEAR(Pending()[0].delaySeconds, 13 * 3600, 1);
}

// The day ends at 23:59:59, not at midnight. 13:00 UTC is 20:00 local, which leaves 3:59:59. 17:00
// UTC is already 00:00 of the next local day, so nearly a whole day of 86399 s remains, while one
// second earlier the result is 0.
TEST_F(RetentionTest, SecondsUntilTheEndOfTheLocalDay) {
  struct Case {
    int utc_hour, minute, second;
    double expected;
  };
  // Local time is UTC + 7.
  for (const Case& c : {Case{13, 0, 0, 3 * 3600 + 59 * 60 + 59}, Case{17, 0, 0, 86399}, Case{16, 59, 59, 0}, Case{16, 59, 58, 1}}) {
    EXPECT_NEAR(LocalNotification::SecondsUntilEndOfLocalDay(Utc(2026, 3, 10, c.utc_hour, c.minute, c.second)), c.expected, 1e-6)
        << c.utc_hour << ":" << c.minute << ":" << c.second << " UTC";
  }
}

}  // namespace
