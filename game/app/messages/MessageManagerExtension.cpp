/*
 * Forwards toast and rate requests to the MessageManager and drops them when there is none; the
 * component argument is unused.
 */
#include "game/app/shell/MessageManagerExtension.h"

#include "game/app/messages/MessageManager.h"

void MessageManagerExtension::ShowMessage(const engine::Component*, std::string_view text) {
  if (MessageManager* m = MessageManager::InstanceAwake()) m->ShowMessage(text);
}

void MessageManagerExtension::ShowRate(const engine::Component*, bool is_force_open) {
  if (MessageManager* m = MessageManager::InstanceAwake()) m->ShowRate(is_force_open);
}
