#pragma once
// The loading screen and the scene change behind it: the screen fades in, the next scene loads in
// the background with its activation held until the screen has shown for at least a second, then
// the new scene starts and the screen fades out. Persistent, since its routine outlives the scene
// it started in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

class LoadingManager : public Singleton<LoadingManager> {
 public:
  using Callback = std::function<void()>;
  static constexpr float kMinimumSeconds = 1.0f;  // the screen shows at least this long
  static constexpr float kFadeSpeed = 5.0f;       // opacity per second (a fade takes 0.2 s)
  static constexpr float kLoadedProgress = 0.9f;  // a held background load stops here

  explicit LoadingManager(bool persistent = false) { _IsPersistent = persistent; }

  engine::Handle<engine::GameObject> _LoadingObject;  // the screen, shown only while loading
  engine::Handle<engine::ui::CanvasGroup> _CanvasGroup;
  engine::Handle<engine::ui::Text> UILoadingInformation;
  engine::Handle<engine::ui::Image> _ProgressFill;  // optional bar
  Callback _OnBeginLoading;
  Callback _OnEndLoading;

  // Starts a load of `sceneLoad` (a load already running is replaced).
  LoadingManager& Execute(std::string_view sceneLoad, bool isFade, bool isUseSplashScreen, std::string_view message);
  LoadingManager& RegisterEvent(Callback onBegin, Callback onEnd);

  bool IsLoading() const { return routine_.IsRunning(); }
  float alpha() const { return _CanvasGroup ? _CanvasGroup->alpha : 0; }
  // Seconds from the start of the background load to the scene's activation, of the last load.
  double lastHeldSeconds() const { return held_seconds_; }

  void OnDestroy() override;

 private:
  engine::Routine Loading(std::string scene, bool isFade, bool isUseSplashScreen);
  void SetAlpha(float a);
  void SetProgress(float p);
  void Hide();

  engine::RoutineHandle routine_;
  std::shared_ptr<engine::AsyncOperation> operation_;
  double held_seconds_ = 0;
};
