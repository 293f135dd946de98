#pragma once
// The files around the save database: its folder, the set of files SQLite keeps beside it, moving
// an unreadable save aside and deleting a save for `--reset`.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>

namespace engine::SaveFiles {

// SQLite's companions of a database file, in the order they are moved or removed.
inline constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Creates the folder when missing and checks that a file can be created in it. On failure returns
// false and a sentence naming the folder.
bool PrepareFolder(const std::filesystem::path& folder, std::string& error);

// The save and its companions must each be a regular file or missing: SQLite follows a link and
// writes its -wal and -shm beside whatever the link names (/dev/null, a device), and a device or
// folder in their place swallows the save. On failure returns false and a sentence naming the file.
bool CheckRegularFiles(const std::filesystem::path& database, std::string& error);

// "YYYYMMDDTHHMMSSZ" of a UTC moment.
std::string UtcStamp(std::chrono::system_clock::time_point moment);

// Renames `database` to "<name>.corrupt-<stamp>" (with "-2", "-3"... when taken) and its -wal and
// -shm likewise. A companion that cannot be renamed is removed: left in place, an old -wal would be
// replayed into the fresh database. Returns the new path of the database, or empty with `error`.
std::filesystem::path MoveAside(const std::filesystem::path& database, std::chrono::system_clock::time_point now,
                                std::string& error);

// Removes the database and its companions; missing files are fine.
bool Remove(const std::filesystem::path& database, std::string& error);

}  // namespace engine::SaveFiles
