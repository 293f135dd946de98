#pragma once
// A set of root GameObjects that live and die together, and the manager that loads scenes by
// name (at once or spread over frames with a progress figure and held activation).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Depth-first search by name over the whole scene, active or not.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = true) const {
    for (const auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  void Update();
  void LateUpdate();
  void Pause(bool paused);
  // Ends the objects and components destroyed this frame.
  void FlushDestroyed();
  // Destroys every object at once (scene unload).
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
  void AdoptRoot(std::unique_ptr<GameObject> object);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> dying_;  // reused between frames
  bool has_pending_destroy_ = false;
};

// What a registered scene needs: preload steps (run one per frame while loading in the
// background) and the builder that creates its objects when the scene activates.
struct SceneDefinition {
  std::vector<std::function<void()>> preload;
  std::function<void(Scene&)> build;
};

// The handle of a background load, as the loading screen sees it.
struct AsyncOperation {
  float progress = 0;  // 0..0.9 while preloading, 0.9 while held, 1 when done
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  static SceneManager& Instance();

  void Register(std::string name, std::function<SceneDefinition()> factory);
  bool Has(std::string_view name) const;
  // Loads at the end of the current frame. Unknown names are logged and refused.
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Loads right now (start-up and tests).
  bool LoadSceneImmediate(std::string_view name);

  Scene& activeScene();
  Scene& persistentScene() { return persistent_; }
  // Keeps a root object alive across scene changes.
  void DontDestroyOnLoad(GameObject& object);
  std::function<void(Scene&)> sceneLoaded;

  // Moves on whenever an object or a component is made, freed or moved in or between scenes: a
  // search over the scenes' components holds for as long as it stays the same.
  unsigned structureSerial() const { return structure_serial_; }
  void NoteStructureChange() { ++structure_serial_; }

  // Frame steps the engine loop calls.
  void Update();
  void LateUpdate();
  void Pause(bool paused);
  void EndOfFrame();  // deferred destruction, then pending loads
  void UnloadAll();   // engine shutdown

 private:
  SceneManager() = default;
  void Activate(const std::string& name, SceneDefinition& definition);

  unsigned structure_serial_ = 0;
  struct PendingLoad {
    std::string name;
    SceneDefinition definition;
    std::size_t next_step = 0;
    std::shared_ptr<AsyncOperation> operation;
  };
  std::map<std::string, std::function<SceneDefinition()>, std::less<>> factories_;
  Scene persistent_{"DontDestroyOnLoad"};
  std::unique_ptr<Scene> active_ = std::make_unique<Scene>("Empty");
  std::unique_ptr<PendingLoad> pending_;
};

}  // namespace engine
