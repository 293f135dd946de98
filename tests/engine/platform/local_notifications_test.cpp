// The in-memory notification service: scheduling by id replaces, cancelling removes only that id,
// and installing a service replaces the default one.
#include "engine/platform/LocalNotifications.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks two things: how the in-memory notification service treats repeated and cancelled ids, and
// how the slot behind the static LocalNotifications calls changes hands. Request builds the input
// for both tests. The first test works on a service of its own, while the second goes through the
// slot, so it installs nullptr at the end to bring the default service back for whatever runs
// next.
NotificationRequest Request(int id, double delay, std::string title) {
  NotificationRequest r;
  r.id = id;
  r.delaySeconds = delay;
  r.title = std::move(title);
  return r;
}

TEST(MemoryNotifications, AnIdIsPendingOnceWithItsLatestRequest) {
  MemoryNotificationService s;
  s.Schedule(Request(0, 10, "a"));
  s.Schedule(Request(1, 20, "b"));
  s.Schedule(Request(0, 30, "c"));
  ASSERT_EQ(s.pending().size(), 2u);
  ASSERT_NE(s.Find(0), nullptr);
  EXPECT_EQ(s.Find(0)->title, "c");
  EXPECT_EQ(s.Find(0)->delaySeconds, 30);
  s.Cancel(0);
  // Id 5 was never scheduled, so this must change nothing: Cancel(0) alone takes the count from 2
  // to 1.
  s.Cancel(5);
  ASSERT_EQ(s.pending().size(), 1u);
  EXPECT_EQ(s.pending()[0].id, 1);
  EXPECT_EQ(s.Find(0), nullptr);
}

class Counting : public LocalNotificationService {
 public:
  int scheduled = 0, cancelled = 0;
  void Schedule(const NotificationRequest&) override { ++scheduled; }
  void Cancel(int) override { ++cancelled; }
};

TEST(LocalNotificationsSlot, AnInstalledServiceTakesTheCallsUntilRemoved) {
  auto owned = std::make_unique<Counting>();
  // Taken before the move, since owned is null once Install has the service; the counters are read
  // while it is still installed.
  Counting* counting = owned.get();
  LocalNotifications::Install(std::move(owned));
  EXPECT_EQ(LocalNotifications::Memory(), nullptr);
  LocalNotifications::Service().Schedule(Request(0, 1, "x"));
  LocalNotifications::Service().Cancel(0);
  EXPECT_EQ(counting->scheduled, 1);
  EXPECT_EQ(counting->cancelled, 1);
  LocalNotifications::Install(nullptr);
  ASSERT_NE(LocalNotifications::Memory(), nullptr);
  EXPECT_TRUE(LocalNotifications::Memory()->pending().empty());
}

}  // namespace
}  // namespace engine
