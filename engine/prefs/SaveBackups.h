#pragma once
// The last few good copies of the save, in <data-dir>/backups/save-<UTC stamp>.db: made with
// SQLite's online backup from the open save, each checked with integrity_check before it is kept,
// the oldest dropped once a newer good one is in place. A damaged save never replaces a good copy.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine::SaveBackups {

inline constexpr std::size_t kKept = 5;

struct Backup {
  std::filesystem::path file;
  std::chrono::system_clock::time_point madeAt;  // from the file's name (UTC)
};

std::filesystem::path Folder(const std::filesystem::path& dataDir);

// The copies in the folder, newest first; files not named as the game names them are left out.
std::vector<Backup> List(const std::filesystem::path& dataDir);

// Copies `db` (an open, checked save) into the folder and drops the oldest beyond kKept. Nothing is
// kept when the save or the copy fails integrity_check. Returns the new copy, or empty with `error`.
std::filesystem::path Make(sqlite3* db, const std::filesystem::path& dataDir, std::chrono::system_clock::time_point now,
                           std::string& error);

// The newest copy that opens, passes integrity_check and holds the save's table; none when none.
// `skipped` gets a sentence for each copy passed over.
std::optional<Backup> NewestGood(const std::filesystem::path& dataDir, std::vector<std::string>* skipped = nullptr);

// Puts `backup` in place of `database` (written beside it, then renamed over it); the database's
// companions must already be gone. False with `error` when the disk refuses.
bool PutInPlace(const std::filesystem::path& backup, const std::filesystem::path& database, std::string& error);

// "25 Dec 2026, 14:02" in the device's local time, for telling the player which copy came back.
std::string LocalWhen(std::chrono::system_clock::time_point moment);

}  // namespace engine::SaveBackups
