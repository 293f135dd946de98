#pragma once
// The usual way to show a toast or the rate prompt from any component; nothing happens without a
// message manager (a destroyed one counts as none). The component argument is unused. Declared
// here for the shell's own alerts, defined beside the manager in app/messages.
#include <string_view>

namespace engine {
class Component;
}

struct MessageManagerExtension {
  static void ShowMessage(const engine::Component*, std::string_view text);
  static void ShowRate(const engine::Component*, bool is_force_open);
};
