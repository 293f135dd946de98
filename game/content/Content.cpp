/*
 * Holds the run's content and its folder in function-local statics, which are created on first
 * use.
 */
#include "game/content/Content.h"

#include <memory>

#include "engine/core/AssetPath.h"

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

// Destroys the previous content, so references obtained earlier from Get() must not be used
// afterwards. Before the first call Get() returns an empty GameContent.
void Set(GameContent content) { Slot() = std::make_unique<GameContent>(std::move(content)); }
bool Loaded() { return static_cast<bool>(Slot()); }

namespace {
std::filesystem::path& DirSlot() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

std::filesystem::path Dir() { return DirSlot().empty() ? engine::AssetPath::Resolve("content") : DirSlot(); }
void SetDir(std::filesystem::path dir) { DirSlot() = std::move(dir); }

}  // namespace Content
