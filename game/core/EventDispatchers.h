/*
 * Puts typed fronts over EventBus: an enum id becomes its key text, and that text selects the
 * callback chain. Registering, removing and posting use the same lookup, so they meet on the same
 * chain. The two classes own separate buses, so equal key texts do not cross between them.
 */
#pragma once
// The two buses as managers: the action bus for interface and economy events, the mission bus
// for mission progress.
#include "game/core/ActionEnums.h"
#include "game/core/EventBus.h"
#include "game/core/Singleton.h"
#include "game/core/MissionEnums.h"

class ActionEventDispatcher : public Singleton<ActionEventDispatcher> {
 public:
  using ActionID = ActionEnums::ActionID;
  ActionEventDispatcher& RegisterEvent(ActionID id, const EventCallback& action) {
    _PoolEvent.Register(ActionEnums::GetActionString(id), action);
    return *this;
  }
  // Matches the shared pointer, not the function inside, so the listener has to pass the same
  // EventCallback it registered; wrapping the same lambda again removes nothing.
  ActionEventDispatcher& RemoveEvent(ActionID id, const EventCallback& action) {
    _PoolEvent.Remove(ActionEnums::GetActionString(id), action);
    return *this;
  }
  // Leaving out param posts std::monostate, which PayloadBool reads as false and PayloadInt as its
  // fallback.
  ActionEventDispatcher& PostEvent(ActionID id, const EventPayload& param = {}) {
    _PoolEvent.Post(ActionEnums::GetActionString(id), param);
    return *this;
  }
  void Clear() { _PoolEvent.Clear(); }
  const EventBus& bus() const { return _PoolEvent; }

 private:
  EventBus _PoolEvent;
};

class MissionEventDispatcher : public Singleton<MissionEventDispatcher> {
 public:
  using MissionId = MissionEnums::MissionId;
  MissionEventDispatcher& RegisterEvent(MissionId id, const EventCallback& action) {
    _PoolEvent.Register(MissionEnums::GetKey(id), action);
    return *this;
  }
  MissionEventDispatcher& RemoveEvent(MissionId id, const EventCallback& action) {
    _PoolEvent.Remove(MissionEnums::GetKey(id), action);
    return *this;
  }
  MissionEventDispatcher& PostEvent(MissionId id, const EventPayload& param = {}) {
    _PoolEvent.Post(MissionEnums::GetKey(id), param);
    return *this;
  }
  // A post already under way still runs to its end, because it walks a snapshot of the chain.
  void Clear() { _PoolEvent.Clear(); }
  const EventBus& bus() const { return _PoolEvent; }

 private:
  EventBus _PoolEvent;
};
