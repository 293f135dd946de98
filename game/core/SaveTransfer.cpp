/*
 * Turns a store's entries into a text code and back, and carries that code through files. An
 * import runs in two stages: CheckCode decodes the text and trial-loads it from a scratch
 * in-memory store, then Apply takes the resulting entries, copies the current save and replaces
 * it. Failures come back as false with a text for the reason.
 */
#include "game/core/SaveTransfer.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "game/core/Prefs.h"

namespace SaveTransfer {

std::string ExportCode(const engine::PreferenceStore& store) { return engine::SaveCode::Encode(store.Entries()); }

bool CheckCode(std::string_view code, const PlayerData::Limits& limits, engine::SaveEntries& entries, std::string& why) {
  engine::SaveCode::Fault fault = engine::SaveCode::Fault::None;
  bool valueRefused = false;
  return CheckCode(code, limits, entries, why, fault, valueRefused);
}

bool CheckCode(std::string_view code, const PlayerData::Limits& limits, engine::SaveEntries& entries, std::string& why,
               engine::SaveCode::Fault& fault, bool& valueRefused) {
  // Becomes true only when the code decoded and Load then reported a problem; a decoding fault or
  // a failed scratch store leaves it false.
  valueRefused = false;
  if (!engine::SaveCode::Decode(code, entries, why, fault)) return false;
  engine::PrefsOpenResult scratch = engine::PreferenceStore::OpenInMemory();
  if (!scratch.store || !scratch.store->ReplaceAll(entries)) {
    why = "the code cannot be read into a save here";
    return false;
  }
  // Load has to read the scratch store, so the shared pointer is swapped around it. It must be put
  // back before any return, or Prefs would keep pointing at a store destroyed with this function.
  engine::PreferenceStore* previous = Prefs::Store();
  Prefs::Use(&*scratch.store);
  std::vector<std::string> problems;
  PlayerData::Load(limits, &problems);
  Prefs::Use(previous);
  if (!problems.empty()) {
    why = "the code holds a value the game would not load: " + problems.front();
    valueRefused = true;
    return false;
  }
  return true;
}

bool Apply(engine::PreferenceStore& store, const std::filesystem::path& dataDir, const engine::SaveEntries& entries,
           std::filesystem::path& backup, std::string& error) {
  // An empty path means that no copy exists, so the save is not touched. If the replacement fails
  // later, `backup` still names the copy made here.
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

bool WriteCodeFile(const std::filesystem::path& file, std::string_view code, std::string& error) {
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << code << '\n';
    // Flushing here brings out write errors still held in the buffer, before the rename can
    // replace a good file.
    if (!out.flush()) {
      error = "cannot write " + partial.string();
      out.close();
      std::error_code ec;
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

bool ReadCodeFile(const std::filesystem::path& file, std::string& code, std::string& error) {
  std::error_code ec;
  // A failed size query returns the largest possible value, so it is refused too; checking first
  // also bounds what is read into memory.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > engine::SaveCode::kMaxCodeBytes || ec) {
    error = file.string() + " is not a file holding a save code";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  code.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  return true;
}

}  // namespace SaveTransfer
