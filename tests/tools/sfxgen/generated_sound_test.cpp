// Checks the clips the build generated (build/<preset>/generated/sound): that the game finds a
// clip for every sound and music id, and that every clip is clean, bounded and, for music,
// loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/sfxgen/Loudness.h"
#include "tools/sfxgen/Wav.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSoundDir = fs::path(TIDEPOOL_GENERATED_DIR) / "sound";

// Every AudioEnums.SoundId except None, and every MusicId except None, as the game names them.
const std::vector<std::string> kSoundIds = {
    "ExploseGold",       "MergeCompleted",  "TapOnCraft",    "BoxOpen",           "BoxAppear",
    "TapOnButton",       "Backward",        "Diamonds",      "Coins",             "Stars",
    "LuckyRewardAppear", "PopUpAppear",     "ChatBoxAppear", "TapOnItem",         "PutItemsEarning",
    "PutItemsBack",      "ItemTouchTalk",   "DialogAppear",  "WelcomeBackDialog", "BalloonClick",
    "UpgradeLevelUp",    "PlayerLevelUp",   "ClickSpin",     "OfflineGetCoins",   "NoticeMissionCompleted",
    "ClaimReward",       "NewItems"};
const std::vector<std::string> kMusicIds = {"Background", "Background_SpeedUp"};

using Manifest = std::map<std::string, std::vector<std::string>>;

Manifest LoadManifest() {
  std::ifstream in(kSoundDir / "sounds.json");
  if (!in) return {};
  return nlohmann::json::parse(in).get<Manifest>();
}

sfx::WavData LoadClip(const std::string& file) {
  auto bytes = sfx::ReadFile(kSoundDir / file);
  if (!bytes) {
    ADD_FAILURE() << "missing clip " << file;
    return {};
  }
  std::string error;
  auto wav = sfx::DecodeWav(*bytes, &error);
  if (!wav) {
    ADD_FAILURE() << file << ": " << error;
    return {};
  }
  return *wav;
}

bool IsMusic(const std::string& id) { return std::find(kMusicIds.begin(), kMusicIds.end(), id) != kMusicIds.end(); }

class GeneratedSound : public ::testing::Test {
 protected:
  void SetUp() override {
    manifest_ = LoadManifest();
    ASSERT_FALSE(manifest_.empty()) << "no manifest at " << (kSoundDir / "sounds.json") << " (the build runs sfxgen)";
  }
  Manifest manifest_;
};

TEST_F(GeneratedSound, EveryIdHasClipsThatExistAndNoIdIsUnknown) {
  std::vector<std::string> all = kSoundIds;
  all.insert(all.end(), kMusicIds.begin(), kMusicIds.end());
  for (const std::string& id : all) {
    auto it = manifest_.find(id);
    ASSERT_NE(it, manifest_.end()) << id << " has no entry";
    EXPECT_FALSE(it->second.empty()) << id;
    for (const std::string& file : it->second) EXPECT_TRUE(fs::is_regular_file(kSoundDir / file)) << id << ": " << file;
  }
  for (const auto& [id, files] : manifest_)
    EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << "unknown id " << id;
  // The game picks among these at random so repeats do not sound mechanical.
  EXPECT_EQ(manifest_["TapOnButton"].size(), 3u);
  EXPECT_EQ(manifest_["ItemTouchTalk"].size(), 3u);
}

TEST_F(GeneratedSound, EveryClipIsCleanLoudEnoughAndNeverClips) {
  for (const auto& [id, files] : manifest_) {
    const bool music = IsMusic(id);
    for (const std::string& file : files) {
      SCOPED_TRACE(file);
      sfx::WavData wav = LoadClip(file);
      ASSERT_FALSE(wav.channels.empty());
      EXPECT_EQ(wav.sample_rate, 44100);
      EXPECT_EQ(wav.bits, 16);
      EXPECT_EQ(wav.channels.size(), music ? 2u : 1u);
      const sfx::Mono& first = wav.channels[0];
      double seconds = static_cast<double>(first.size()) / wav.sample_rate;
      sfx::Levels lv = sfx::Measure(wav.channels, music);
      EXPECT_LT(lv.true_peak_db, -1.0);
      EXPECT_LT(lv.peak_db, -1.0);
      if (music) {
        EXPECT_GE(seconds, 30.0);
        EXPECT_NEAR(lv.integrated_lufs, -20.0, 1.0);
      } else {
        EXPECT_GT(seconds, 0.05);
        EXPECT_LE(seconds, 2.5);
        // Normalised to -16 LUFS, or lower where the peak ceiling held a very short clip back.
        EXPECT_LE(lv.momentary_max_lufs, -15.5);
        EXPECT_GE(lv.momentary_max_lufs, -21.0);
        // Silent edges: no click when the clip starts or stops.
        for (const sfx::Mono& ch : wav.channels) {
          EXPECT_LT(std::abs(ch.front()), 0.003f);
          EXPECT_LT(std::abs(ch.back()), 0.003f);
        }
      }
    }
  }
}

// The step from the last sample back to the first must look like any other step of the clip.
TEST_F(GeneratedSound, MusicLoopsWithoutASeam) {
  for (const std::string& id : kMusicIds)
    for (const std::string& file : manifest_[id]) {
      SCOPED_TRACE(file);
      sfx::WavData wav = LoadClip(file);
      for (const sfx::Mono& x : wav.channels) {
        ASSERT_GT(x.size(), 3u);
        std::vector<float> steps(x.size() - 1), bends(x.size() - 2);
        for (size_t i = 0; i + 1 < x.size(); ++i) steps[i] = std::abs(x[i + 1] - x[i]);
        for (size_t i = 0; i + 2 < x.size(); ++i) bends[i] = std::abs(x[i + 2] - 2 * x[i + 1] + x[i]);
        auto p99 = [](std::vector<float> v) {
          std::nth_element(v.begin(), v.begin() + v.size() * 99 / 100, v.end());
          return v[v.size() * 99 / 100];
        };
        size_t n = x.size();
        EXPECT_LE(std::abs(x[0] - x[n - 1]), p99(steps));
        // The slope carries on too: a kink at the join would be a click as well.
        EXPECT_LE(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), p99(bends));
        EXPECT_LE(std::abs(x[1] - 2 * x[0] + x[n - 1]), p99(bends));
      }
    }
}

}  // namespace
