#pragma once
// Records the game's analytics events and sends each to both back-ends: the cloud service's
// analytics once it is ready (CloudServiceManager::IsCloudReady) and the social service's
// app-event log once it has initialised (ServiceManager::Is_Init_Share). An event recorded before
// a back-end is ready waits in that back-end's queue and goes out, in order, on the first frame
// it is; a queue holds at most kQueueLimit events (the oldest go first), so a back-end that
// never comes cannot grow it without end.
//
// Use: Clear(), AddParameters(...), RecordAnalytics(id). The recorders of
// AnalyticsManagerExtension reach it through IAnalyticsEvents and IButtonAnalytics.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CloudService.h"
#include "game/app/shell/AnalyticsEnums.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/shell/IButtonAnalytics.h"
#include "game/core/Singleton.h"

class AnalyticsManager : public Singleton<AnalyticsManager>, public IAnalyticsEvents, public IButtonAnalytics {
 public:
  static constexpr std::size_t kQueueLimit = 256;
  using AnalyticsID = AnalyticsEnums::AnalyticsID;
  using AnalyticsParam = AnalyticsEnums::AnalyticsParam;

  struct FloatParameter {
    std::string Id;
    float Value = 0;
  };
  struct StringParameter {
    std::string Id;
    std::string Value;
  };
  struct IntParameter {
    std::string Id;
    std::int32_t Value = 0;
  };
  // One built event, as both back-ends take it.
  struct Built {
    std::string name;
    std::vector<engine::platform::EventParameter> cloud;
    std::map<std::string, std::string> social;
  };

  AnalyticsManager& Clear();
  AnalyticsManager& AddParameters(AnalyticsParam id, std::string_view value);
  AnalyticsManager& AddParameters(AnalyticsParam id, int value);
  AnalyticsManager& AddParameters(AnalyticsParam id, float value);
  void RecordAnalytics(AnalyticsID id);

  void RecordEvent(std::string_view event, std::string_view param, std::string_view value) override;
  void RecordTouchButton(std::string_view label) override;

  // Sends what waits for a back-end that has become ready.
  void Update() override;

  std::size_t waitingCloud() const { return cloud_queue_.size(); }
  std::size_t waitingSocial() const { return social_queue_.size(); }

 private:
  void CloudLog(const Built& event);
  void SocialLog(const Built& event);
  static void Push(std::deque<Built>& queue, const Built& event);

  std::vector<FloatParameter> _FloatParameters;
  std::vector<StringParameter> _StringParameters;
  std::vector<IntParameter> _IntParameters;
  Built built_;
  std::deque<Built> cloud_queue_, social_queue_;
};
