#pragma once
// A silent audio system, an in-memory save for the two sound settings, and frames that move game
// time, the scenes and the tweens the way the engine loop does.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "game/app/sound/SoundManager.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace testsupport {

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::SceneManager::Instance().UnloadAll();
    engine::TweenManager::Instance().Clear();
    engine::Time::Reset();
    engine::Random::Seed(20190509);
    engine::AudioSystem::Init(engine::AudioMode::Silent);
    auto opened = engine::PreferenceStore::OpenInMemory();
    ASSERT_TRUE(opened.store);
    store_.emplace(std::move(*opened.store));
    Prefs::Use(&*store_);
  }
  void TearDown() override {
    engine::SceneManager::Instance().UnloadAll();
    engine::TweenManager::Instance().Clear();
    engine::AudioSystem::Shutdown();
    Prefs::Use(nullptr);
    engine::Time::Reset();
  }

  // A manager created with the two settings as saved.
  static SoundManager& MakeManager(bool soundOn = true, bool musicOn = true) {
    Contains::SetIsSoundOn(soundOn);
    Contains::SetIsMusicOn(musicOn);
    return engine::GameObject::Create("sound").AddComponent<SoundManager>();
  }
  static void Frame(float seconds) {
    engine::Engine::StepFrame(seconds);
  }
  // Frames of 1/8 s (exact in binary, so the 0.5 s fades end on a frame).
  static void Run(double seconds) {
    for (; seconds > 1e-9; seconds -= 0.125) Frame(0.125f);
  }
  static std::vector<engine::VoiceInfo> VoicesOf(const engine::AudioSource& source) {
    std::vector<engine::VoiceInfo> all, mine;
    engine::AudioSystem::Voices(all);
    for (const engine::VoiceInfo& v : all)
      if (v.source == source.id()) mine.push_back(v);
    return mine;
  }

 private:
  std::optional<engine::PreferenceStore> store_;
};

}  // namespace testsupport
