#pragma once
// Moving a save between machines as a text code (see engine/prefs/SaveCode.h). A code is accepted
// only when every field in it loads as it stands: a value loading would replace by its default
// refuses the whole code, naming the key.
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/PlayerData.h"

namespace SaveTransfer {

std::string ExportCode(const engine::PreferenceStore& store);

// Decodes and checks `code`; the entries on success, else false with `why`. The check loads the
// code's fields into PlayerData, so a running game loads its own save again afterwards.
bool CheckCode(std::string_view code, const PlayerData::Limits& limits, engine::SaveEntries& entries, std::string& why);

// Backs the current save up into <dataDir>/backups, then replaces it with `entries` in one commit.
// Nothing changes when the copy cannot be made. `backup` gets the copy's path.
bool Apply(engine::PreferenceStore& store, const std::filesystem::path& dataDir, const engine::SaveEntries& entries,
           std::filesystem::path& backup, std::string& error);

}  // namespace SaveTransfer
