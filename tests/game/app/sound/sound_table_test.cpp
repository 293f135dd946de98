// The sound table: the build's manifest gives every identifier its clips, and a manifest that
// is wrong stops with a message naming the manifest, the identifier and the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/TestClips.h"
#include "engine/core/AssetPath.h"
#include "tests/game/app/sound/SoundFixture.h"
#include "game/app/sound/SoundRegister.h"
#include "game/app/sound/SoundTable.h"
#include "game/content/ContentFile.h"
#include "support/ScratchDir.h"

namespace {

using ::testing::HasSubstr;

// Asset roots are static state shared by the whole process, so they are cleared on both sides of
// each test. The clearing in SetUp comes after the base fixture's own SetUp, so a case starts with
// no roots at all and sees just the folders it adds itself.
class SoundTableTest : public testsupport::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    engine::AssetPath::ClearRoots();
  }
  void TearDown() override {
    engine::AssetPath::ClearRoots();
    SoundFixture::TearDown();
  }
};

TEST_F(SoundTableTest, TheBuildsManifestGivesEveryIdentifierPlayableClips) {
  engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
  engine::AssetPath::AddRoot(TIDEPOOL_GENERATED_DIR);
  const SoundTable table = LoadSoundTable();
  // An identifier with variants has one row per clip, so the rows outnumber the identifiers. Sets
  // fold the repeats together and count identifiers.
  std::set<int> sounds, music;
  for (const SoundProperties& p : table.soundItems) {
    // An ASSERT, because the next line dereferences the clip and a null one has to end the test
    // first.
    ASSERT_TRUE(p.clip);
    EXPECT_GT(p.clip->length(), 0) << p.clip->name();
    sounds.insert(static_cast<int>(p.soundId));
  }
  for (const MusicProperties& p : table.musicItems) {
    ASSERT_TRUE(p.clip);
    EXPECT_GT(p.clip->length(), 5) << "a loop, not an effect: " << p.clip->name();
    music.insert(static_cast<int>(p.musicId));
  }
  // The set is ordered, so begin() is the smallest id. Twenty-seven distinct ids starting at 1
  // also show that no row carries id 0.
  EXPECT_EQ(sounds.size(), 27u);
  EXPECT_EQ(*sounds.begin(), 1);
  EXPECT_EQ(music, (std::set<int>{1, 2}));

  // Handed to the manager through a register, a button tap has its variants to choose from.
  SoundManager& m = MakeManager();
  engine::GameObject::Create("clips").AddComponent<SoundRegister>(table.soundItems, table.musicItems);
  EXPECT_GE(m.SoundClips(AudioEnums::SoundId::TapOnButton).size(), 2u);
  m.PlayMusic(AudioEnums::MusicId::Background, true, true);
  Run(0.5);
  EXPECT_TRUE(m.musicSource()->isPlaying());
}

// A complete manifest in a scratch folder, one clip per identifier, that each case then spoils.
class BrokenManifestTest : public SoundTableTest {
 protected:
  // The base SetUp has to run first: it clears the roots and would drop the scratch folder added
  // here. The sound folder must exist before Add writes into it. Both loops start at 1 because
  // entry 0 stands for no sound and needs no clip.
  void SetUp() override {
    SoundTableTest::SetUp();
    engine::AssetPath::AddRoot(root.path());
    std::filesystem::create_directories(root / "sound");
    for (int i = 1; i < AudioEnums::kSoundCount; ++i) Add(std::string(AudioEnums::SoundKey[i]));
    for (int i = 1; i < AudioEnums::kMusicCount; ++i) Add(std::string(AudioEnums::MusicKey[i]));
  }
  // Writes a real, short WAV and lists it in the manifest in memory: Add("Coins") gives
  // sound/Coins.wav and "Coins": ["Coins.wav"]. Nothing reaches sounds.json until a test writes
  // it.
  void Add(const std::string& key) {
    const std::string file = key + ".wav";
    testsupport::WriteBytes(root / "sound" / file, testsupport::SineWav({.frames = 2205}));
    manifest[key] = {file};
  }
  // Writes the manifest as it stands and returns the loader's message. When loading succeeds the
  // result is "no error", which holds none of the parts the cases look for, so a mistake that goes
  // unnoticed fails its case. An exception of another type is not caught and fails the test.
  std::string Failure() {
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the loader opens it.
    std::ofstream(root / "sound" / "sounds.json") << manifest.dump(1);
    try {
      LoadSoundTable();
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
  testsupport::ScratchDir root;
  nlohmann::json manifest;
};

TEST_F(BrokenManifestTest, CompleteManifestLoads) {
  std::ofstream(root / "sound" / "sounds.json") << manifest.dump();
  const SoundTable table = LoadSoundTable();
  EXPECT_EQ(table.soundItems.size(), 27u);
  EXPECT_EQ(table.musicItems.size(), 2u);
  // The JSON object keeps its keys sorted, which puts "Coins" before "ExploseGold", so the table
  // does not follow the manifest's order. The clip's name is its file name without ".wav".
  EXPECT_EQ(table.soundItems.front().clip->name(), "ExploseGold");
}

TEST_F(BrokenManifestTest, ErrorsNameTheManifestTheIdentifierAndTheFile) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    std::vector<std::string> named;
  };
  // The number in brackets is the clip's place in its list: Stars already has one clip at 0, so
  // the added stars_2.wav is Stars[1]. The "not a sound" case names sounds.json itself because
  // that file does exist in the folder, so the failure comes from playing it and not from finding
  // it.
  const std::vector<Case> cases = {
      {"missing id", [](auto& j) { j.erase("Coins"); }, {"sound/sounds.json", "Coins", "missing"}},
      {"missing music id", [](auto& j) { j.erase("Background_SpeedUp"); }, {"Background_SpeedUp"}},
      {"missing file", [](auto& j) { j["Stars"].push_back("stars_2.wav"); }, {"Stars[1]", "stars_2.wav"}},
      {"not a sound", [](auto& j) { j["Stars"] = {"sounds.json"}; }, {"Stars[0]", "sounds.json", "cannot be played"}},
      {"unknown name", [](auto& j) { j["Coin"] = {"Coins.wav"}; }, {"Coin", "not a SoundId or MusicId"}},
      {"None", [](auto& j) { j["None"] = {"Coins.wav"}; }, {"None"}},
      {"empty list", [](auto& j) { j["Coins"] = nlohmann::json::array(); }, {"Coins", "one or more"}},
      {"not a list", [](auto& j) { j["Coins"] = "Coins.wav"; }, {"Coins", "one or more"}},
      {"not a name", [](auto& j) { j["Coins"] = {3}; }, {"Coins[0]", "file name"}},
      {"outside the folder", [](auto& j) { j["Coins"] = {"../Coins.wav"}; }, {"Coins[0]", "../Coins.wav"}},
      {"absolute", [](auto& j) { j["Coins"] = {"/etc/hostname"}; }, {"Coins[0]", "/etc/hostname"}},
  };
  // Each spoil edits the member that Failure writes out, so every case starts again from this copy
  // and carries one mistake.
  const nlohmann::json good = manifest;
  for (const Case& c : cases) {
    manifest = good;
    c.spoil(manifest);
    const std::string error = Failure();
    for (const std::string& part : c.named) EXPECT_THAT(error, HasSubstr(part)) << c.what;
  }
}

TEST_F(BrokenManifestTest, MissingOrMalformedManifestIsAContentError) {
  EXPECT_THROW(LoadSoundTable(), ContentError);  // not written yet
  // The list is never closed, so parsing fails. The catch below takes ContentError alone: a bare
  // parser exception would fail the test.
  std::ofstream(root / "sound" / "sounds.json") << "{\"Coins\": [";
  try {
    LoadSoundTable();
    FAIL() << "loaded a broken manifest";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("sound/sounds.json"));
  }
}

}  // namespace
