#include "game/content/Content.h"

#include <memory>

namespace Content {
namespace {
std::unique_ptr<GameContent>& Slot() {
  static std::unique_ptr<GameContent> content;
  return content;
}
}  // namespace

const GameContent& Get() {
  static const GameContent empty;
  return Slot() ? *Slot() : empty;
}

void Set(GameContent content) { Slot() = std::make_unique<GameContent>(std::move(content)); }
bool Loaded() { return static_cast<bool>(Slot()); }

}  // namespace Content
