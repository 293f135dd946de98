#pragma once
// An audio system in a given mode, a folder of generated clips under the asset roots, and game
// time that the test moves by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/ScratchDir.h"

namespace testsupport {

class AudioFixture : public ::testing::Test {
 protected:
  explicit AudioFixture(engine::AudioMode mode = engine::AudioMode::Silent) : mode_(mode) {}
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
    engine::AssetPath::ClearRoots();
    engine::AssetPath::AddRoot(assets.path());
    std::filesystem::create_directories(assets / "sound");
    mixing_ = engine::AudioSystem::Init(mode_);
  }
  void TearDown() override {
    engine::SceneManager::Instance().activeScene().DestroyAll();
    engine::AudioSystem::Shutdown();
    engine::AssetPath::ClearRoots();
    engine::Time::Reset();
  }

  // Writes sound/<name>.wav, a sine of `frames` at 22050 Hz, and loads it.
  std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, std::uint32_t frames = 11025) {
    WriteBytes(assets / "sound" / (name + ".wav"), SineWav({.frames = frames}));
    engine::AudioClipLoad load = engine::AudioClip::Load("sound/" + name + ".wav");
    EXPECT_TRUE(load.clip) << load.error;
    return load.clip;
  }
  // Moves game time on in frames of 1/8 s (exact in binary, so lengths compare exactly).
  static void Step(double seconds) {
    for (; seconds > 1e-9; seconds -= 0.125) engine::Time::Advance(0.125f);
  }

  ScratchDir assets;
  bool mixing_ = false;

 private:
  engine::AudioMode mode_;
};

}  // namespace testsupport
