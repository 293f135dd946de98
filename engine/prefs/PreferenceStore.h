#pragma once
// The game's key/value save: <data-dir>/save.db with one table, prefs(key TEXT PRIMARY KEY, value),
// an int stored as INTEGER and a string as TEXT so that any SQLite client can read and edit a save.
//
// The store is an object the game holds (not a global): open it once at start-up, keep it for the
// life of the process. Every set is committed (autocommit upsert, WAL, synchronous=NORMAL) before
// it returns, so a crash of the game never loses or tears a write that reported success. Reads come
// from an in-memory copy loaded at open; the store assumes it is the only writer while it is open.
// Main thread only.
//
// Types as the game sees them: ints are 32-bit, strings are UTF-8 bytes.
// - GetInt of a TEXT value that is a whole decimal integer ("42", "-7") returns it; any other text
//   returns the default. GetString of an INTEGER value returns its decimal text.
// - Stored integers outside the 32-bit range (written by another tool) read clamped to it.
// - Values edited in with other SQLite types: REAL reads as an INTEGER when it is whole, otherwise
//   as its text; BLOB reads as TEXT of its bytes; NULL counts as a missing key.
// - A set that fails (disk full, save locked by another program) is logged with its key, returns
//   false and leaves the read copy at the last committed value: the store never answers with a
//   value it does not hold on disk.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PrefsOpenResult;

class PreferenceStore {
 public:
  static constexpr int kSchemaVersion = 1;  // PRAGMA user_version of a save this build writes

  // Opens (or creates) <dataDir>/save.db, creating dataDir when missing. See PrefsOpenResult.
  static PrefsOpenResult Open(const std::filesystem::path& dataDir);
  // A store that lives in memory only, for tests of the code that saves.
  static PrefsOpenResult OpenInMemory();
  static std::filesystem::path DatabasePath(const std::filesystem::path& dataDir);
  // `--reset`: removes save.db and its -wal/-shm (and a stray -journal). Nothing may hold the save
  // open. Missing files are fine; returns false with `error` naming the file that stayed.
  static bool DeleteDatabase(const std::filesystem::path& dataDir, std::string* error = nullptr);

  PreferenceStore(PreferenceStore&&) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) noexcept;
  ~PreferenceStore();

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each returns true once the change is committed; false when it could not be (see above).
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Groups the writes between them into one commit, for a change that spans several keys (a cat
  // leaving one cell for another): after a crash the save holds all of it or none. Batches nest;
  // the outermost end commits. Inside a batch a set that returns true is staged, not yet on disk.
  // When any write of the batch or its commit fails, the whole batch is rolled back and the read
  // copy returns to the values before it; EndBatch then returns false. PrefsBatch pairs the calls.
  void BeginBatch();
  bool EndBatch();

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
  Failed,     // no store: `message` says why, naming the folder or file
};

struct PrefsOpenResult {
  PrefsOpenStatus status = PrefsOpenStatus::Failed;
  std::optional<PreferenceStore> store;  // set unless Failed
  std::filesystem::path movedAside;      // Recovered: where the unreadable save now is
  std::string message;                   // Failed and Recovered: what happened, in plain words
};

}  // namespace engine
