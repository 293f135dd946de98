#include "game/app/shell/LoadingManagerExtension.h"

#include "engine/core/Scene.h"

LoadingManager* LoadingManagerExtension::ExecuteLoading(const engine::Component*, std::string_view scene, Callback onBegin,
                                                        Callback onEnd, std::string_view message) {
  LoadingManager* loading = LoadingManager::InstanceAwake();
  if (!loading) {
    // Without a loading screen the scene switches at the end of this frame: switching in the
    // middle of a frame would pull the running scene away under its own update.
    if (onBegin) onBegin();
    engine::SceneManager::Instance().LoadScene(scene);
    if (onEnd) onEnd();
    return nullptr;
  }
  loading->RegisterEvent(std::move(onBegin), std::move(onEnd));
  loading->Execute(scene, true, true, message);
  return loading;
}
