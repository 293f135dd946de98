#pragma once
// Starts the install-attribution service once at launch; nothing else of the game talks to it.
#include <memory>
#include <string>

#include "engine/platform/Attribution.h"
#include "game/core/Singleton.h"

class AttributionManager : public Singleton<AttributionManager> {
 public:
  static constexpr const char* kAppId = "com.morvane.tidepool";

  explicit AttributionManager(std::unique_ptr<engine::platform::AttributionService> service)
      : service_(std::move(service)) {}

  // Set with the content before the manager wakes.
  bool IsEnableAttribution = false;
  std::string AttributionKey;

  void Awake() override {
    if (!SingletonAwake()) return;
    if (IsEnableAttribution && service_) service_->Start(AttributionKey, kAppId, gameObject().name());
  }

 private:
  std::unique_ptr<engine::platform::AttributionService> service_;
};
