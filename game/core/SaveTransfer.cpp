#include "game/core/SaveTransfer.h"

#include <vector>

#include "game/core/Prefs.h"

namespace SaveTransfer {

std::string ExportCode(const engine::PreferenceStore& store) { return engine::SaveCode::Encode(store.Entries()); }

bool CheckCode(std::string_view code, const PlayerData::Limits& limits, engine::SaveEntries& entries, std::string& why) {
  if (!engine::SaveCode::Decode(code, entries, why)) return false;
  engine::PrefsOpenResult scratch = engine::PreferenceStore::OpenInMemory();
  if (!scratch.store || !scratch.store->ReplaceAll(entries)) {
    why = "the code cannot be read into a save here";
    return false;
  }
  engine::PreferenceStore* previous = Prefs::Store();
  Prefs::Use(&*scratch.store);
  std::vector<std::string> problems;
  PlayerData::Load(limits, &problems);
  Prefs::Use(previous);
  if (!problems.empty()) {
    why = "the code holds a value the game would not load: " + problems.front();
    return false;
  }
  return true;
}

bool Apply(engine::PreferenceStore& store, const std::filesystem::path& dataDir, const engine::SaveEntries& entries,
           std::filesystem::path& backup, std::string& error) {
  backup = store.MakeBackup(dataDir, error);
  if (backup.empty()) {
    error = "the save was left as it was, since no copy of it could be made first: " + error;
    return false;
  }
  if (!store.ReplaceAll(entries)) {
    error = "the disk did not take the imported save: " + store.lastError();
    return false;
  }
  return true;
}

}  // namespace SaveTransfer
