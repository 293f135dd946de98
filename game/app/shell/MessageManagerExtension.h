#pragma once
// The usual way to show a toast from any component; nothing happens without a message manager
// (a destroyed one counts as none). The component argument is unused.
#include <string_view>

#include "game/app/messages/MessageManager.h"

namespace engine {
class Component;
}

struct MessageManagerExtension {
  static void ShowMessage(const engine::Component*, std::string_view text) {
    if (MessageManager* m = MessageManager::InstanceAwake()) m->ShowMessage(text);
  }
};
