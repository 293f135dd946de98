#pragma once
// What the settings panel's export and import rows decide, apart from the panel: where an export
// is written, where an import's code comes from, and how a refused code is told to the player.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/SaveCode.h"
#include "game/core/PlayerData.h"

namespace SaveCodeFlow {

// The file a player puts a code in when the clipboard cannot carry it (another machine's file).
inline constexpr const char* kImportFileName = "import.txt";

std::filesystem::path ExportsFolder(const std::filesystem::path& dataDir);
// <data-dir>/exports/save-<UTC stamp>.txt
std::filesystem::path ExportFile(const std::filesystem::path& dataDir, std::chrono::system_clock::time_point now);
std::filesystem::path ImportFile(const std::filesystem::path& dataDir);

struct FoundCode {
  enum class From { Nowhere, Clipboard, File };
  From from = From::Nowhere;
  std::string code;
  std::filesystem::path file;  // File: the file read
  std::string error;           // Nowhere: why the file could not be read, empty when there is none
};

// The clipboard's text when it starts as a save code does (a bad one is then refused, not passed
// over); else the text of <data-dir>/import.txt when that file is there; else nowhere. The game's
// own exports are not looked at: going back in time on this machine is what the backups are for.
FoundCode FindCode(std::string_view clipboard, const std::filesystem::path& dataDir);

// Why a code was refused, in the player's language (`why` is CheckCode's plain English, from
// which a refused value's key is taken).
std::string RefusalText(engine::SaveCode::Fault fault, bool valueRefused, std::string_view why);

// A copy's local date and time in digits only ("2026-12-24 09:05"), so it reads the same in
// every language.
std::string LocalDateTime(std::chrono::system_clock::time_point moment);

// What a save is checked against: the content's highest levels and the device's language.
PlayerData::Limits SaveLimits();

}  // namespace SaveCodeFlow
