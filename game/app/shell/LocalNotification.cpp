/*
 * Both reminders share one randomly chosen title and message and differ in their identifier and
 * delay. The first delay is the time left in the local day plus a fixed offset, and the second
 * adds kSecondAfter to it. Scheduling and cancelling use the same two identifiers, which have to
 * stay in step.
 */
#include "game/app/shell/LocalNotification.h"

#include <ctime>

#include "engine/platform/LocalNotifications.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/LogGame.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

double LocalNotification::SecondsUntilEndOfLocalDay(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  std::tm end = local;
  end.tm_hour = 23;
  end.tm_min = 59;
  end.tm_sec = 59;
  end.tm_isdst = -1;  // the day's own daylight-saving state
  const std::time_t end_t = std::mktime(&end);
  // time_t holds whole seconds, so the fraction is taken off separately: at 22:00:00.4 the
  // difference is 7199 s and the result 7198.6 s.
  const double seconds = std::difftime(end_t, t) -
                         std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  return seconds > 0 ? seconds : 0;
}

void LocalNotification::EnableRetentionNotification() {
  LogGame::Log("[Local-Notification] Start Register the local retention notification!");
  if (!Contains::IsNotificationOn()) return;
  const double base = SecondsUntilEndOfLocalDay(Helper::GetUtcTime()) + Contains::time_to_push;
  const std::string& title = ApplicationLanguage::GetRandomTitleNotification();
  const std::string& message = ApplicationLanguage::GetRandomDescriptionNotification();
  // Nothing is scheduled unless both texts are present.
  if (title.empty() || message.empty()) return;

  engine::NotificationRequest r;
  r.title = title;
  r.text = message;
  r.color = {255, 68, 68, 255};
  r.sound = r.vibrate = r.lights = true;
  r.largeIcon = "notify_icon_big";
  r.soundName = "cat_notification";
  r.channel = "default";
  engine::LocalNotificationService& service = engine::LocalNotifications::Service();
  r.id = kFirstId;
  r.delaySeconds = base;
  service.Schedule(r);
  r.id = kSecondId;
  r.delaySeconds = base + kSecondAfter;
  service.Schedule(r);
}

// Doesn't look at the notification setting, so reminders scheduled before the player turned it off
// are still cancelled.
void LocalNotification::DisableRetentionNotification() {
  engine::LocalNotificationService& service = engine::LocalNotifications::Service();
  service.Cancel(kFirstId);
  service.Cancel(kSecondId);
}
