#pragma once
// The retention notifications: two reminders scheduled when the game goes to the background
// (10:00 the next morning and two days after that, by the device's local time) and cancelled
// when it comes back.
#include <chrono>

struct LocalNotification {
  static constexpr int kFirstId = 0;
  static constexpr int kSecondId = 1;
  static constexpr double kSecondAfter = 172800;  // two days after the first

  static void EnableRetentionNotification();
  static void DisableRetentionNotification();

  // Seconds from `now` until 23:59:59 of the same local day (0 when it is later than that).
  static double SecondsUntilEndOfLocalDay(std::chrono::system_clock::time_point now);
};
