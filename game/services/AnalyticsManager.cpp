/*
 * Turns the collected parameters into one event in two shapes, a typed list for the cloud service
 * and a text map for the social one. RecordAnalytics sends each shape at once or queues the event
 * for that back-end, and Update empties the queues when the ready flags rise. Parameters stay
 * after recording, so a new event starts with Clear.
 */
#include "game/services/AnalyticsManager.h"

#include "game/services/CloudServiceManager.h"
#include "game/services/ServiceManager.h"

AnalyticsManager& AnalyticsManager::Clear() {
  _FloatParameters.clear();
  _StringParameters.clear();
  _IntParameters.clear();
  return *this;
}

AnalyticsManager& AnalyticsManager::AddParameters(AnalyticsParam id, std::string_view value) {
  _StringParameters.push_back({std::string(AnalyticsEnums::GetParam(id)), std::string(value)});
  return *this;
}
AnalyticsManager& AnalyticsManager::AddParameters(AnalyticsParam id, int value) {
  _IntParameters.push_back({std::string(AnalyticsEnums::GetParam(id)), value});
  return *this;
}
AnalyticsManager& AnalyticsManager::AddParameters(AnalyticsParam id, float value) {
  _FloatParameters.push_back({std::string(AnalyticsEnums::GetParam(id)), value});
  return *this;
}

void AnalyticsManager::RecordAnalytics(AnalyticsID id) {
  built_.name = AnalyticsEnums::GetCmd(id);
  // built_ is reused between events; without clearing, the last event's parameters would go out
  // again.
  built_.cloud.clear();
  built_.social.clear();
  // Floats, then texts, then integers, each in the order added.
  for (const FloatParameter& p : _FloatParameters) {
    built_.cloud.push_back({p.Id, static_cast<double>(p.Value)});
    // emplace keeps the first value of a repeated id, while the cloud list keeps them all: Level
    // added as float 2 and as int 3 reaches social as "2.000000".
    built_.social.emplace(p.Id, std::to_string(p.Value));
  }
  for (const StringParameter& p : _StringParameters) {
    built_.cloud.push_back({p.Id, p.Value});
    built_.social.emplace(p.Id, p.Value);
  }
  for (const IntParameter& p : _IntParameters) {
    built_.cloud.push_back({p.Id, static_cast<std::int64_t>(p.Value)});
    built_.social.emplace(p.Id, std::to_string(p.Value));
  }
  // A back-end that is not ready gets it later, after whatever already waits for it.
  if (CloudServiceManager::IsCloudReady && cloud_queue_.empty())
    CloudLog(built_);
  else
    Push(cloud_queue_, built_);
  // Judged apart from the cloud, so an event can go to one back-end now and wait for the other.
  if (ServiceManager::Is_Init_Share && social_queue_.empty())
    SocialLog(built_);
  else
    Push(social_queue_, built_);
}

void AnalyticsManager::Push(std::deque<Built>& queue, const Built& event) {
  // Events enter one at a time and only here, so testing for equality is enough: the 257th pushes
  // out the first.
  if (queue.size() == kQueueLimit) queue.pop_front();
  queue.push_back(event);
}

void AnalyticsManager::Update() {
  if (CloudServiceManager::IsCloudReady)
    while (!cloud_queue_.empty()) {
      // Sent before it is popped, because the call holds a reference to the front element.
      CloudLog(cloud_queue_.front());
      cloud_queue_.pop_front();
    }
  if (ServiceManager::Is_Init_Share)
    while (!social_queue_.empty()) {
      SocialLog(social_queue_.front());
      social_queue_.pop_front();
    }
}

void AnalyticsManager::CloudLog(const Built& event) {
  // With no manager or service the event is dropped, not queued again.
  if (CloudServiceManager* cloud = CloudServiceManager::Instance())
    if (engine::platform::CloudService* s = cloud->service()) s->LogEvent(event.name, event.cloud);
}

void AnalyticsManager::SocialLog(const Built& event) {
  ServiceManager* services = ServiceManager::Instance();
  engine::platform::SocialService* s = services ? services->social() : nullptr;
  if (!s) return;
  // An event without parameters goes out with the value 1.0 and no map; one with parameters
  // carries the map and no value.
  if (event.social.empty())
    s->LogAppEvent(event.name, 1.0, nullptr);
  else
    s->LogAppEvent(event.name, std::nullopt, &event.social);
}

void AnalyticsManager::RecordEvent(std::string_view event, std::string_view param, std::string_view value) {
  // The index found is cast to AnalyticsID, so AnalyticsCmd must keep the enum's order. An unknown
  // name records nothing.
  for (std::size_t i = 0; i < AnalyticsEnums::AnalyticsCmd.size(); ++i) {
    if (AnalyticsEnums::AnalyticsCmd[i] != event) continue;
    // Any parameter name other than Level's is sent as Name.
    const AnalyticsParam p = param == AnalyticsEnums::GetParam(AnalyticsParam::Level) ? AnalyticsParam::Level
                                                                                        : AnalyticsParam::Name;
    Clear().AddParameters(p, value).RecordAnalytics(static_cast<AnalyticsID>(i));
    return;
  }
}

void AnalyticsManager::RecordTouchButton(std::string_view label) {
  Clear().AddParameters(AnalyticsParam::Name, label).RecordAnalytics(AnalyticsID::TouchButton);
}
