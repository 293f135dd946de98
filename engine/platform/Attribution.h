#pragma once
// The install-attribution service: started once at launch with the developer key, the
// application id and the name of the object that receives its callbacks. The desktop's only
// logs that it started (there is no install to attribute); MemoryAttribution records the call.
#include <string>

#include "engine/core/Log.h"

namespace engine::platform {

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void Start(const std::string& developerKey, const std::string& appId, const std::string& receiver) = 0;
};

class LocalAttribution : public AttributionService {
 public:
  void Start(const std::string&, const std::string& appId, const std::string&) override {
    Log::Info("attribution started for " + appId);  // the key stays out of the log
  }
};

class MemoryAttribution : public AttributionService {
 public:
  int starts = 0;
  std::string key, appId, receiver;
  void Start(const std::string& k, const std::string& a, const std::string& r) override {
    ++starts;
    key = k;
    appId = a;
    receiver = r;
  }
};

}  // namespace engine::platform
