#pragma once
// A clean tween manager and scene per test, and a frame stepper.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    TweenManager::Instance().Clear();
    TweenManager::Instance().noise().Seed(1234);
    Time::Reset();
  }
  void TearDown() override {
    TweenManager::Instance().Clear();
    SceneManager::Instance().UnloadAll();
    Time::Reset();
  }

  static GameObject& Make(const char* name = "node") { return GameObject::Create(name); }
  // Runs `frames` tween updates of `dt` seconds each (scaled and unscaled alike).
  static void Frames(int frames, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) TweenManager::Instance().Update(dt, dt);
  }
  // Destroys an object the way the engine does: at the end of the frame.
  static void DestroyNow(GameObject& object) {
    object.Destroy();
    SceneManager::Instance().EndOfFrame();
  }
};

}  // namespace engine::testing
