#pragma once
// The usual way to change scenes from any component: through the loading screen when there is a
// loading manager (a destroyed one counts as none), else straight away with the callbacks still
// run in order. The component argument is unused. Returns the loading manager, or null.
#include <functional>
#include <string_view>

#include "game/app/shell/LoadingManager.h"
#include "game/app/shell/SceneEnums.h"

namespace engine {
class Component;
}

struct LoadingManagerExtension {
  using Callback = LoadingManager::Callback;

  static LoadingManager* ExecuteLoading(const engine::Component* c, SceneEnums::SceneID scene, Callback onBegin = {},
                                        Callback onEnd = {}) {
    return ExecuteLoading(c, SceneEnums::GetSceneString(scene), std::move(onBegin), std::move(onEnd), {});
  }
  static LoadingManager* ExecuteLoading(const engine::Component*, std::string_view scene, Callback onBegin = {},
                                        Callback onEnd = {}, std::string_view message = {});
};
