#pragma once
// Local notifications: messages the device shows at a later time even when the game is closed.
// The game schedules and cancels them through LocalNotifications::Service(); a phone build
// installs a service that talks to the operating system, every other build keeps them in memory
// (MemoryNotificationService), where tests and the state dump read them.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct NotificationColor {
  int r = 255, g = 255, b = 255, a = 255;
  bool operator==(const NotificationColor&) const = default;
};

struct NotificationRequest {
  int id = 0;
  double delaySeconds = 0;  // from the moment it was scheduled
  std::string title;
  std::string text;
  NotificationColor color;
  bool sound = true, vibrate = true, lights = true;
  std::string largeIcon;  // a resource name of the platform ("notify_icon_big")
  std::string soundName;  // likewise ("cat_notification")
  std::string channel = "default";
};

class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  // Scheduling an id that is pending replaces it.
  virtual void Schedule(const NotificationRequest& request) = 0;
  // Cancelling an id that is not pending does nothing.
  virtual void Cancel(int id) = 0;
};

// Keeps what would be shown, in scheduling order.
class MemoryNotificationService : public LocalNotificationService {
 public:
  void Schedule(const NotificationRequest& request) override;
  void Cancel(int id) override;

  const std::vector<NotificationRequest>& pending() const { return pending_; }
  const NotificationRequest* Find(int id) const;
  void Clear() { pending_.clear(); }

 private:
  std::vector<NotificationRequest> pending_;
};

namespace LocalNotifications {

// The installed service; a MemoryNotificationService until another is installed.
LocalNotificationService& Service();
// Installs `service` (null puts a fresh in-memory one back).
void Install(std::unique_ptr<LocalNotificationService> service);
// The installed service when it is the in-memory one, else null.
MemoryNotificationService* Memory();

}  // namespace LocalNotifications

}  // namespace engine
