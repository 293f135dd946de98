#pragma once
// The game's key/value save: <data-dir>/save.db with one table, prefs(key TEXT PRIMARY KEY, value),
// an int stored as INTEGER and a string as TEXT so that any SQLite client can read and edit a save.
//
// The store is an object the game holds (not a global): open it once at start-up, keep it for the
// life of the process. Every set is committed (autocommit upsert, WAL, synchronous=NORMAL) before
// it returns, so a crash of the game never loses or tears a write that reported success. Reads come
// from an in-memory copy loaded at open; the store assumes it is the only writer while it is open
// (SaveLock keeps a second copy of the game off the folder). Main thread only.
//
// Types as the game sees them: ints are 32-bit, strings are UTF-8 bytes.
// - GetInt of a TEXT value that is a whole decimal integer ("42", "-7") returns it; any other text
//   returns the default. GetString of an INTEGER value returns its decimal text.
// - Stored integers outside the 32-bit range (written by another tool) read clamped to it.
// - Values edited in with other SQLite types: REAL reads as an INTEGER when it is whole, otherwise
//   as its text; BLOB reads as TEXT of its bytes; NULL counts as a missing key.
// - A set that cannot be written (disk full, save locked by another program) returns false and is
//   kept: the read copy holds the new value, and every value not yet on disk is written with the
//   next write or the next RetryUnsaved(), all of them in one commit, so a change over several
//   keys still reaches the disk whole. The first failure of a run of them is logged with its key;
//   unsavedCount() tells the game that something waits.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/SaveCode.h"

namespace engine {

struct PrefsOpenResult;

class PreferenceStore {
 public:
  static constexpr int kSchemaVersion = 1;  // PRAGMA user_version of a save this build writes

  // Opens (or creates) <dataDir>/save.db, creating dataDir when missing. See PrefsOpenResult.
  // A save or companion that is not a regular file (a link, a device) is refused, untouched. The
  // opened save must pass integrity_check; one that does not is moved aside as it was found (its
  // -wal not copied into it) and a fresh one is started.
  // With `restoreBackup`, a save that is missing or moved aside is replaced by the newest good copy
  // in <dataDir>/backups (see SaveBackups) when there is one, instead of a fresh save.
  static PrefsOpenResult Open(const std::filesystem::path& dataDir, bool restoreBackup = true);
  // What becomes of a missing or unreadable save when a good backup exists: nothing (a fresh
  // save), the backup put in its place at once, or a fresh save with the backup named in
  // PrefsOpenResult::offered, for the player to choose (the unreadable save is moved aside alike).
  enum class BackupUse { None, Restore, Offer };
  static PrefsOpenResult Open(const std::filesystem::path& dataDir, BackupUse use);
  // The keys and values of the save in `file` (a backup), read by the rules a store reads its
  // own by. The file itself is not opened for writing: a copy beside it is, and removed after.
  static std::optional<SaveEntries> ReadCopy(const std::filesystem::path& file, std::string& error);
  // A store that lives in memory only, for tests of the code that saves.
  static PrefsOpenResult OpenInMemory();
  static std::filesystem::path DatabasePath(const std::filesystem::path& dataDir);
  // `--reset`: removes save.db and its -wal/-shm (and a stray -journal). Nothing may hold the save
  // open. Missing files are fine; returns false with `error` naming the file that stayed.
  static bool DeleteDatabase(const std::filesystem::path& dataDir, std::string* error = nullptr);

  PreferenceStore(PreferenceStore&&) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) noexcept;
  // A last try at writing what is unsaved; what still cannot be written is logged as lost.
  ~PreferenceStore();

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each returns true once the change is committed; false when it is kept for later (see above).
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Every key and value the store answers with, sorted by key (for export).
  SaveEntries Entries() const;
  // Replaces the whole save with `entries` in one commit: after a crash the save holds the old
  // one or the new one, never a mix. False when the disk refused (the new values are kept as
  // unsaved, as for any set).
  bool ReplaceAll(const SaveEntries& entries);

  // Groups the writes between them into one commit, for a change that spans several keys (a cat
  // leaving one cell for another): after a crash the save holds all of it or none. Batches nest;
  // the outermost end commits. Inside a batch a set returns true once staged in memory. When the
  // commit fails the batch is kept with the other unsaved values and EndBatch returns false.
  // PrefsBatch pairs the calls.
  void BeginBatch();
  bool EndBatch();

  // Writes what earlier failures left unsaved (the game calls it on a timer): first a checkpoint
  // that truncates the write-ahead log, which gives back its space on a full disk, then every
  // kept value in one commit. True when nothing is left unsaved.
  bool RetryUnsaved();
  // Number of keys whose value on disk is not yet the one the store answers with (a pending
  // delete-all counts as one).
  std::size_t unsavedCount() const;
  // Copies the write-ahead log into the save and truncates it (the game's pause step), so that
  // the log stays small and the save file holds everything on its own.
  void Checkpoint();
  // A copy of the save as it is on disk into <dataDir>/backups (see SaveBackups). Writes what is
  // unsaved first. Returns the copy, or empty with `error`.
  std::filesystem::path MakeBackup(const std::filesystem::path& dataDir, std::string& error);

  std::size_t size() const;  // number of keys held
  const std::filesystem::path& path() const;
  // The reason of the last failed write, empty when none failed yet.
  const std::string& lastError() const;

  struct State;  // defined where the store is implemented

 private:
  explicit PreferenceStore(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Begins a batch on `store` (may be null) and ends it when it goes out of scope.
class PrefsBatch {
 public:
  explicit PrefsBatch(PreferenceStore* store) : store_(store) {
    if (store_) store_->BeginBatch();
  }
  ~PrefsBatch() {
    if (store_) store_->EndBatch();
  }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  PreferenceStore* store_;
};

enum class PrefsOpenStatus {
  Opened,     // an existing save was read
  Created,    // there was no save: a fresh one was made
  Recovered,  // the save could not be read: it was moved aside and a fresh one was made
  Restored,   // the save was missing or could not be read: the newest good backup took its place
  Failed,     // no store: `message` says why, naming the folder or file
};

struct PrefsOpenResult {
  PrefsOpenStatus status = PrefsOpenStatus::Failed;
  std::optional<PreferenceStore> store;  // set unless Failed
  std::filesystem::path movedAside;      // Recovered, Restored: where the unreadable save now is
  std::filesystem::path restoredFrom;    // Restored: the backup now in place
  std::chrono::system_clock::time_point restoredMadeAt;  // Restored: when that copy was made
  std::filesystem::path offered;                         // Offer: the newest good backup, if any
  std::chrono::system_clock::time_point offeredMadeAt;   // Offer: when that copy was made
  std::string message;                   // Failed, Recovered, Restored: what happened, in plain words
};

}  // namespace engine
