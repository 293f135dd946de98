/*
 * Owns the trees of objects and moves them through frames, scene changes and destruction.
 * SceneManager runs a persistent scene and an active one, the persistent one first. Destroyed
 * objects stay in place until EndOfFrame, which sweeps both scenes and then advances a pending
 * load by one step. Activating a loaded scene tears down the old one before building the new one.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  // A child lives in its parent's scene, so the call is handed on when the parent belongs to
  // another one.
  if (parent && parent->gameObject().scene() != this) return parent->gameObject().scene()->CreateObject(std::move(name), parent);
  // The constructor is private; Scene is a friend of GameObject, but std::make_unique is not.
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), *this));
  GameObject& ref = *object;
  if (parent) {
    ref.transform_.parent_ = parent;
    parent->gameObject().children_.push_back(std::move(object));
    parent->gameObject().WakePasses();
  } else {
    roots_.push_back(std::move(object));
  }
  return ref;
}

namespace {
// Searches depth first, so a match deep under an earlier object wins over a later sibling. An
// object marked for destruction is passed over, though its children are still searched.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
  for (const auto& o : list) {
    if (o->name() == name && !o->destroyPending()) return o.get();
    if (GameObject* found = FindIn(o->children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view name) const { return FindIn(roots_, name); }

void Scene::Update() {
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i]->activeSelf()) roots_[i]->RunUpdate();
}

void Scene::LateUpdate() {
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i]->activeSelf()) roots_[i]->RunLateUpdate();
}

void Scene::Pause(bool paused) {
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->RunPause(paused);
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more objects; keep going until the frame's destruction settles.
  for (int round = 0; has_pending_destroy_ && round < 16; ++round) {
    // Cleared before the sweep, so that a Destroy call from a callback raises it again and earns
    // another round. If 16 rounds are not enough, the flag stays set for the next call.
    has_pending_destroy_ = false;
    for (std::size_t i = 0; i < roots_.size();) {
      if (roots_[i]->destroy_pending_) {
        dying_.push_back(std::move(roots_[i]));
        roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
        SceneManager::Instance().NoteStructureChange();
      } else {
        roots_[i]->CollectDestroyed(dying_);
        ++i;
      }
    }
    // The callbacks run while all the collected objects still exist; memory is freed only by the
    // clear below.
    for (std::size_t i = 0; i < dying_.size(); ++i) dying_[i]->NotifyDestroy();
    dying_.clear();
  }
}

void Scene::DestroyAll() {
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->NotifyDestroy();
  dying_.clear();
  std::vector<std::unique_ptr<GameObject>> doomed;
  // Emptying roots_ first means that destructors running in the clear below find no half-destroyed
  // objects in the scene.
  doomed.swap(roots_);
  SceneManager::Instance().NoteStructureChange();
  doomed.clear();
  has_pending_destroy_ = false;
}

// Hands ownership to the caller without running any callbacks; returns null if the object is not a
// root of this scene.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  SceneManager::Instance().NoteStructureChange();
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
  object->transform_.parent_ = nullptr;
  // The scene pointer is stored in each object, so the whole subtree has to be updated.
  object->MoveToScene(*this);
  roots_.push_back(std::move(object));
  SceneManager::Instance().NoteStructureChange();
}

SceneManager& SceneManager::Instance() {
  // Never destroyed: a process ended by exit() from inside a library must not reach the live
  // scene through static destructors, after the registries its components leave have gone.
  // The engine loop unloads every scene on its way out.
  static SceneManager& instance = *new SceneManager();
  return instance;
}

void SceneManager::Register(std::string name, std::function<SceneDefinition()> factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool SceneManager::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

Scene& SceneManager::activeScene() { return *active_; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    Log::Error("no scene named '" + std::string(name) + "' is registered");
    return nullptr;
  }
  // A new request replaces one that is still waiting. The factory runs right away, but the preload
  // steps and the build wait for EndOfFrame.
  pending_ = std::make_unique<PendingLoad>();
  pending_->name = std::string(name);
  pending_->definition = it->second();
  pending_->operation = std::make_shared<AsyncOperation>();
  return pending_->operation;
}

bool SceneManager::LoadScene(std::string_view name) { return LoadSceneAsync(name) != nullptr; }

bool SceneManager::LoadSceneImmediate(std::string_view name) {
  auto op = LoadSceneAsync(name);
  if (!op) return false;
  // Taken out of pending_ so that EndOfFrame does not run the same load again.
  PendingLoad load = std::move(*pending_);
  pending_.reset();
  for (auto& step : load.definition.preload) step();
  Activate(load.name, load.definition);
  op->progress = 1;
  op->isDone = true;
  return true;
}

void SceneManager::Activate(const std::string& name, SceneDefinition& definition) {
  // active_ still points to the old scene here, so OnDisable and OnDestroy can use activeScene().
  active_->DestroyAll();
  active_ = std::make_unique<Scene>(name);
  NoteStructureChange();
  if (definition.build) definition.build(*active_);
  Log::Info("scene '" + name + "' loaded");
  if (sceneLoaded) sceneLoaded(*active_);
}

// Moves the entire tree that contains the object, since only roots can change scenes.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (object.scene() == &persistent_) return;
  Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  Scene* from = root->gameObject().scene();
  if (auto owned = from->ReleaseRoot(root->gameObject())) persistent_.AdoptRoot(std::move(owned));
}

void SceneManager::Update() {
  persistent_.Update();
  active_->Update();
}

void SceneManager::LateUpdate() {
  persistent_.LateUpdate();
  active_->LateUpdate();
}

void SceneManager::Pause(bool paused) {
  persistent_.Pause(paused);
  active_->Pause(paused);
}

void SceneManager::EndOfFrame() {
  persistent_.FlushDestroyed();
  active_->FlushDestroyed();
  if (!pending_) return;
  PendingLoad& load = *pending_;
  const std::size_t steps = load.definition.preload.size();
  if (load.next_step < steps) {
    load.definition.preload[load.next_step++]();
    // With three steps the progress reads 0.3, 0.6 and 0.9 over three frames, and activation comes
    // on the fourth at the earliest. Without steps this block is skipped and no division by zero
    // occurs.
    load.operation->progress = 0.9f * static_cast<float>(load.next_step) / static_cast<float>(steps);
    return;
  }
  load.operation->progress = 0.9f;
  // The load stays pending at 0.9 and is tested again each frame until the caller allows
  // activation.
  if (!load.operation->allowSceneActivation) return;
  // Moved out before activation, so a load requested by the build function or by sceneLoaded lands
  // in pending_ and is kept.
  std::unique_ptr<PendingLoad> done = std::move(pending_);
  Activate(done->name, done->definition);
  done->operation->progress = 1;
  done->operation->isDone = true;
}

void SceneManager::UnloadAll() {
  pending_.reset();
  active_->DestroyAll();
  persistent_.DestroyAll();
  // An empty scene takes over because activeScene() and the frame passes dereference active_
  // without a check.
  active_ = std::make_unique<Scene>("Empty");
  NoteStructureChange();
}

}  // namespace engine
