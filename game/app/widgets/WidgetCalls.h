#pragma once
// Small calls every panel builder needs: a button handler that reaches its component only while
// that still exists, and the text of a label that may be gone.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace widgets {

// `(target.*member)()` on a tap, or nothing once the target is destroyed.
template <class T, class F>
std::function<void()> CallWhileAlive(T& target, F member) {
  return [h = engine::Handle<T>(&target), member] {
    if (T* t = h.Get()) (t->*member)();
  };
}

inline std::string TextOf(const engine::Handle<engine::ui::Text>& t) { return t ? t->text() : std::string(); }

}  // namespace widgets
