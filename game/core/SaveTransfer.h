#pragma once
// Moving a save between machines as a text code (see engine/prefs/SaveCode.h). A code is accepted
// only when every field in it loads as it stands: a value loading would replace by its default
// refuses the whole code, naming the key.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/PlayerData.h"

namespace SaveTransfer {

// Set in a fresh save while the player has not yet answered whether to go back to a backup
// instead (the value: the unreadable save's new name, empty when it was missing). While it is
// there no backup is made, so the fresh save never takes the place of a good copy.
inline constexpr const char* kBackupOfferKey = "SaveBackupOffered";

std::string ExportCode(const engine::PreferenceStore& store);

// Decodes and checks `code`; the entries on success, else false with `why`. The check loads the
// code's fields into PlayerData, so a running game loads its own save again afterwards.
bool CheckCode(std::string_view code, const PlayerData::Limits& limits, engine::SaveEntries& entries, std::string& why);
// The same, also saying what kind of fault refused it: the code's own (engine::SaveCode::Fault),
// or `valueRefused` when the code reads but holds a value loading would replace.
bool CheckCode(std::string_view code, const PlayerData::Limits& limits, engine::SaveEntries& entries, std::string& why,
               engine::SaveCode::Fault& fault, bool& valueRefused);

// A code into `file`, written beside it and renamed over it, so a reader never sees half a code.
bool WriteCodeFile(const std::filesystem::path& file, std::string_view code, std::string& error);
// The text of a code file: a regular file of at most SaveCode::kMaxCodeBytes.
bool ReadCodeFile(const std::filesystem::path& file, std::string& code, std::string& error);

// Backs the current save up into <dataDir>/backups, then replaces it with `entries` in one commit.
// Nothing changes when the copy cannot be made. `backup` gets the copy's path.
bool Apply(engine::PreferenceStore& store, const std::filesystem::path& dataDir, const engine::SaveEntries& entries,
           std::filesystem::path& backup, std::string& error);

}  // namespace SaveTransfer
