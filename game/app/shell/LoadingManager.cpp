/*
 * Execute prepares the screen and starts the Loading coroutine, which drives the change frame by
 * frame: fade in, begin callback, background load, activation, fade out, end callback. A new
 * Execute stops the running coroutine first, so two loads don't write the same alpha, bar and
 * operation. Callbacks have to be registered before Execute, because the coroutine takes them from
 * the members as it runs. The widget handles may be null; the setters then do nothing and the load
 * still completes.
 */
#include "game/app/shell/LoadingManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/app/shell/LogGame.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// The coroutine works on this object's members, so it is stopped before the singleton is given up.
void LoadingManager::OnDestroy() {
  routine_.Stop();
  SingletonDestroy();
}

LoadingManager& LoadingManager::RegisterEvent(Callback onBegin, Callback onEnd) {
  _OnBeginLoading = std::move(onBegin);
  _OnEndLoading = std::move(onEnd);
  return *this;
}

LoadingManager& LoadingManager::Execute(std::string_view sceneLoad, bool isFade, bool isUseSplashScreen, std::string_view message) {
  routine_.Stop();
  if (engine::GameObject* screen = _LoadingObject.Get()) screen->SetActive(true);
  if (UILoadingInformation) UILoadingInformation->SetText(message);
  SetAlpha(0);
  SetProgress(0);
  // The name is copied into a string owned by the coroutine, because the caller's view may be gone
  // by the time a later frame uses it.
  routine_ = engine::StartRoutine(*this, Loading(std::string(sceneLoad), isFade, isUseSplashScreen));
  return *this;
}

void LoadingManager::SetAlpha(float a) {
  if (_CanvasGroup) _CanvasGroup->SetAlpha(a);
}

void LoadingManager::SetProgress(float p) {
  if (_ProgressFill) _ProgressFill->SetFillAmount(p);
}

void LoadingManager::Hide() {
  if (engine::GameObject* screen = _LoadingObject.Get()) screen->SetActive(false);
}

engine::Routine LoadingManager::Loading(std::string scene, bool isFade, bool isUseSplashScreen) {
  if (isUseSplashScreen) {
    if (isFade) {
      // At 60 frames a second a step adds about 0.083, so the fade takes about 12 frames. Without
      // a canvas group alpha() stays 0, and the break below is what ends the loop.
      while (alpha() < 1) {
        SetAlpha(Clamp01(alpha() + engine::Time::smoothDeltaTime() * kFadeSpeed));
        if (!_CanvasGroup) break;
        co_await engine::NextFrame{};
      }
    } else {
      co_await engine::NextFrame{};
    }
  }
  if (_OnBeginLoading) {
    // Moved out before the call, so it runs once and may register new callbacks without destroying
    // the function being executed.
    Callback begin = std::move(_OnBeginLoading);
    _OnBeginLoading = nullptr;
    begin();
  }

  auto& scenes = engine::SceneManager::Instance();
  if (!isUseSplashScreen) {
    // The switch happens at the end of this frame; the end callback runs once it has.
    operation_ = scenes.LoadSceneAsync(scene);
    while (operation_ && !operation_->isDone) co_await engine::NextFrame{};
    if (_OnEndLoading) _OnEndLoading();
    Hide();
    co_return;
  }

  operation_ = scenes.LoadSceneAsync(scene);
  if (!operation_) {
    LogGame::Error("the loading screen has no scene named '" + scene + "' to go to");
    Hide();
    co_return;
  }
  operation_->allowSceneActivation = false;
  const double started = engine::Time::unscaledTime();
  // The bar follows the slower of the load and the screen's minimum time, so it never sits full.
  auto progress = [&] {
    // A held load stops at 0.9, so dividing by that makes it read as full. With raw progress 0.45
    // after 0.3 s, loaded is 0.5 and shown is 0.3, and a fading screen draws 0.3.
    const float loaded = operation_->progress / kLoadedProgress;
    const float shown = static_cast<float>((engine::Time::unscaledTime() - started) / kMinimumSeconds);
    SetProgress(Clamp01(std::min(loaded, isFade ? shown : loaded)));
  };
  while (operation_->progress < kLoadedProgress) {
    progress();
    co_await engine::NextFrame{};
  }

  // Without a fade the alpha is still 0 here, so this is what makes the screen visible.
  SetAlpha(1);
  if (isFade) {
    while (engine::Time::unscaledTime() - started < kMinimumSeconds) {
      progress();
      co_await engine::NextFrame{};
    }
  }
  SetProgress(1);
  operation_->allowSceneActivation = true;
  held_seconds_ = engine::Time::unscaledTime() - started;
  // Gives the released operation a frame to activate the scene before the screen starts to clear.
  co_await engine::NextFrame{};

  while (alpha() > 0) {
    SetAlpha(Clamp01(alpha() - engine::Time::deltaTime() * kFadeSpeed));
    if (!_CanvasGroup) break;
    co_await engine::NextFrame{};
  }
  if (_OnEndLoading) _OnEndLoading();
  Hide();
  operation_.reset();
}
