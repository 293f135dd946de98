/*
 * Turns the manifest into flat lists of identifier and clip pairs, one pair per file. Entry names
 * are checked first, then each identifier's files are loaded in enum order, and the first mistake
 * ends the load through root.Fail, so no partial table is returned.
 */
#include "game/app/sound/SoundTable.h"

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetPath.h"
#include "game/content/ContentFile.h"

namespace {

// A file name under the manifest's folder: nothing absolute, nothing that climbs out of it.
bool IsPlainRelative(const std::filesystem::path& file) {
  // On Windows a path such as "C:clip" has a root name without being absolute, so both are tested.
  if (file.empty() || file.is_absolute() || file.has_root_name()) return false;
  for (const auto& part : file)
    if (part == "..") return false;
  return true;
}

std::vector<AudioClipRef> LoadClips(const ContentRow& root, const std::string& key, const std::filesystem::path& folder) {
  const nlohmann::json& files = root.Field(key);
  if (!files.is_array() || files.empty()) root.Fail(key, "expected a list of one or more sound files");
  std::vector<AudioClipRef> clips;
  clips.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Points a message at the exact entry: "Coins[1]" is the second file of Coins.
    const std::string field = key + "[" + std::to_string(i) + "]";
    if (!files[i].is_string()) root.Fail(field, "expected a file name");
    const std::filesystem::path file(files[i].get<std::string>());
    if (!IsPlainRelative(file)) root.Fail(field, "\"" + file.string() + "\" is not a file under " + folder.generic_string() + "/");
    const std::string relative = (folder / file).generic_string();
    engine::AudioClipLoad load = engine::AudioClip::Load(relative);
    if (!load.clip) root.Fail(field, load.error);
    clips.push_back(std::move(load.clip));
  }
  return clips;
}

}  // namespace

SoundTable LoadSoundTable(std::string_view manifest) {
  const ContentFile file(engine::AssetPath::Resolve(manifest), std::string(manifest));
  const ContentRow root = file.root();
  // Taken from the name as given, not the resolved path: "sound/sounds.json" gives "sound", and
  // clips are loaded as "sound/" plus their file name.
  const std::filesystem::path folder = std::filesystem::path(manifest).parent_path();

  // Runs before the search for missing identifiers, so a misspelt "BoxOpn" is reported itself
  // rather than as a missing BoxOpen.
  for (const auto& entry : root.json().items()) {
    const auto sound = AudioEnums::FindSound(entry.key());
    const auto music = AudioEnums::FindMusic(entry.key());
    // None is in both name tables, so the lookups find it and it has to be refused separately.
    const bool none = (sound && *sound == AudioEnums::SoundId::None) || (music && *music == AudioEnums::MusicId::None);
    if ((!sound && !music) || none) root.Fail(entry.key(), "not a SoundId or MusicId name");
  }

  SoundTable table;
  // Starts at 1 because None has no clips.
  for (int i = 1; i < AudioEnums::kSoundCount; ++i) {
    const auto id = static_cast<AudioEnums::SoundId>(i);
    const std::string key(AudioEnums::GetKey(id));
    if (!root.Has(key)) root.Fail(key, "missing: every SoundId needs its clips");
    // Two files under one name become two items with the same id, between which the manager later
    // draws.
    for (AudioClipRef& clip : LoadClips(root, key, folder)) table.soundItems.push_back({id, std::move(clip)});
  }
  for (int i = 1; i < AudioEnums::kMusicCount; ++i) {
    const auto id = static_cast<AudioEnums::MusicId>(i);
    const std::string key(AudioEnums::GetKey(id));
    if (!root.Has(key)) root.Fail(key, "missing: every MusicId needs its clips");
    for (AudioClipRef& clip : LoadClips(root, key, folder)) table.musicItems.push_back({id, std::move(clip)});
  }
  return table;
}
