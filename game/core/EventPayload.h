#pragma once
// What travels on the two event buses: an untyped payload (nothing, a boolean, an integer or a
// text) and callbacks whose identity is the object the listener keeps in its Handle... field.
#include <functional>
#include <memory>
#include <string>
#include <variant>

using EventPayload = std::variant<std::monostate, bool, int, std::string>;
using EventHandler = std::function<void(const EventPayload&)>;
using EventCallback = std::shared_ptr<const EventHandler>;

inline EventCallback MakeEventCallback(EventHandler handler) {
  return std::make_shared<const EventHandler>(std::move(handler));
}

// Payload readers for handlers: the posters and listeners agree on the type of each event; a
// mismatch reads as the type's empty value rather than crashing the game.
inline bool PayloadBool(const EventPayload& p) {
  const bool* b = std::get_if<bool>(&p);
  return b && *b;
}
inline int PayloadInt(const EventPayload& p, int fallback = 0) {
  const int* i = std::get_if<int>(&p);
  return i ? *i : fallback;
}
inline const std::string& PayloadText(const EventPayload& p) {
  static const std::string empty;
  const std::string* s = std::get_if<std::string>(&p);
  return s ? *s : empty;
}
