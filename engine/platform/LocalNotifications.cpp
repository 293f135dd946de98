/*
 * Holds scheduled notifications in a vector and owns the one process-wide service slot, which
 * Service hands out and Install replaces.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void MemoryNotificationService::Schedule(const NotificationRequest& request) {
  // Dropping the old entry first keeps ids unique, so Find has at most one match; a rescheduled id
  // moves to the end.
  Cancel(request.id);
  pending_.push_back(request);
  Log::Info("notification " + std::to_string(request.id) + " in " + std::to_string(static_cast<long long>(request.delaySeconds)) +
            " s: " + request.title);
}

void MemoryNotificationService::Cancel(int id) {
  std::erase_if(pending_, [id](const NotificationRequest& r) { return r.id == id; });
}

// The pointer leads into pending_, so a later Schedule, Cancel or Clear can leave it dangling.
const NotificationRequest* MemoryNotificationService::Find(int id) const {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const NotificationRequest& r) { return r.id == id; });
  return it == pending_.end() ? nullptr : &*it;
}

namespace LocalNotifications {
namespace {
std::unique_ptr<LocalNotificationService>& Slot() {
  static std::unique_ptr<LocalNotificationService> service = std::make_unique<MemoryNotificationService>();
  return service;
}
}  // namespace

LocalNotificationService& Service() { return *Slot(); }

void Install(std::unique_ptr<LocalNotificationService> service) {
  // The previous service is destroyed here, and references taken from Service() die with it.
  Slot() = service ? std::move(service) : std::make_unique<MemoryNotificationService>();
}

MemoryNotificationService* Memory() { return dynamic_cast<MemoryNotificationService*>(Slot().get()); }

}  // namespace LocalNotifications

}  // namespace engine
