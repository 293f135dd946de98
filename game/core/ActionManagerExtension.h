#pragma once
// The usual way to reach the two buses from any component. Each call finds the dispatcher through
// its slot and does nothing (returning null) when there is none. The component argument is unused:
// it lets a component call these as if they were its own.
#include "game/core/EventDispatchers.h"
#include "game/core/PlayerData.h"

namespace engine {
class Component;
}

struct ActionManagerExtension {
  using ActionID = ActionEnums::ActionID;
  static ActionEventDispatcher* RegisterActionEvent(const engine::Component*, ActionID id, const EventCallback& action) {
    ActionEventDispatcher* d = ActionEventDispatcher::InstanceAwake();
    if (d) d->RegisterEvent(id, action);
    return d;
  }
  static ActionEventDispatcher* RemoveActionEvent(const engine::Component*, ActionID id, const EventCallback& action) {
    ActionEventDispatcher* d = ActionEventDispatcher::InstanceAwake();
    if (d) d->RemoveEvent(id, action);
    return d;
  }
  static ActionEventDispatcher* PostActionEvent(const engine::Component*, ActionID id, const EventPayload& param = {}) {
    ActionEventDispatcher* d = ActionEventDispatcher::InstanceAwake();
    if (d) d->PostEvent(id, param);
    return d;
  }
};

struct MissionManagerExtension {
  using MissionId = MissionEnums::MissionId;
  static constexpr int kFirstLevelCounted = 3;  // missions count nothing at levels 1 and 2

  static MissionEventDispatcher* RegisterMissionEvent(const engine::Component*, MissionId id, const EventCallback& action) {
    MissionEventDispatcher* d = MissionEventDispatcher::InstanceAwake();
    if (d) d->RegisterEvent(id, action);
    return d;
  }
  static MissionEventDispatcher* RemoveMissionEvent(const engine::Component*, MissionId id, const EventCallback& action) {
    MissionEventDispatcher* d = MissionEventDispatcher::InstanceAwake();
    if (d) d->RemoveEvent(id, action);
    return d;
  }
  static MissionEventDispatcher* PostMissionEvent(const engine::Component*, MissionId id, const EventPayload& param = {}) {
    MissionEventDispatcher* d = MissionEventDispatcher::InstanceAwake();
    if (d && PlayerData::Level >= kFirstLevelCounted) d->PostEvent(id, param);
    return d;
  }
};
