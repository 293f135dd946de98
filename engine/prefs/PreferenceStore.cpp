#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveFiles.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// A save locked by another program (an SQLite client left in a transaction) gets this long
// before the write is reported as failed; the frame must not stall for longer.
constexpr int kBusyTimeoutMs = 200;

// The write-ahead log is copied into the save every 256 pages (1 MB; SQLite's default is 4 MB) and
// cut back to 1 MB when it starts over, so a full disk finds little space held in it.
constexpr const char* kWalCheckpointPages = "PRAGMA wal_autocheckpoint=256";
constexpr const char* kWalSizeLimit = "PRAGMA journal_size_limit=1048576";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

using Value = std::variant<std::int64_t, std::string>;

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

std::int32_t ClampToInt32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// A whole decimal integer and nothing else; out-of-range numbers clamp like stored ones.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (ec == std::errc::result_out_of_range)
    return text.front() == '-' ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
  if (ec != std::errc()) return std::nullopt;
  return ClampToInt32(v);
}

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

StmtPtr Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  return StmtPtr(s);
}

// Runs a statement without parameters to the end; the first column of the first row goes to
// `firstText` when asked for.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  int rc = SQLITE_OK;
  StmtPtr s = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    if (first && firstText) {
      const unsigned char* t = sqlite3_column_text(s.get(), 0);
      *firstText = t ? reinterpret_cast<const char*>(t) : "";
    }
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::optional<Value> ReadValue(sqlite3_stmt* s, int column) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(s, column)));
    case SQLITE_FLOAT: {
      double d = sqlite3_column_double(s, column);
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) return Value(static_cast<std::int64_t>(d));
      [[fallthrough]];
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const unsigned char* t = sqlite3_column_text(s, column);
      int n = sqlite3_column_bytes(s, column);
      return Value(std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<std::size_t>(n)));
    }
    default: return std::nullopt;
  }
}

}  // namespace

struct PreferenceStore::State {
  fs::path path;
  DbPtr db;
  StmtPtr upsert, remove, removeAll;
  Cache cache;
  std::string lastError;
  int batchDepth = 0;

  // Keys whose disk value may differ from the read copy: staged by an open batch or left by a
  // failed write. A key in the cache is written with its value, one missing from it is deleted.
  // The strings are reused, so that keeping values costs no allocation once they have been seen.
  std::vector<std::string> unsaved;
  std::size_t unsavedCount = 0;
  bool unsavedClear = false;  // a delete-all not yet on disk; comes before the keys
  bool failing = false;       // the last commit failed: the next failure is not news

  bool HasUnsaved() const { return unsavedCount > 0 || unsavedClear; }
  void MarkUnsaved(std::string_view key) {
    for (std::size_t i = 0; i < unsavedCount; ++i)
      if (unsaved[i] == key) return;
    if (unsavedCount == unsaved.size())
      unsaved.emplace_back(key);
    else
      unsaved[unsavedCount].assign(key);
    ++unsavedCount;
  }
  // A set to the value already held writes nothing new, but like any write it takes along what
  // waits.
  bool Unchanged() { return batchDepth > 0 || Flush(); }

  void Failed(std::string_view key) {
    lastError = (key.empty() ? std::string("cannot save to ") : "cannot save \"" + std::string(key) + "\" to ") +
                path.string() + ": " + sqlite3_errmsg(db.get());
    if (!failing) Log::Error(lastError + "; the game keeps the values and tries again");
    failing = true;
  }
  void Succeeded() {
    if (failing) Log::Info("the save " + path.string() + " takes writes again; nothing waits to be saved");
    failing = false;
  }

  // Writes the cached value of `key`, or deletes it when the cache has none.
  bool WriteKey(std::string_view key) {
    auto it = cache.find(key);
    sqlite3_stmt* s = it == cache.end() ? remove.get() : upsert.get();
    bool bound = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
    if (bound && it != cache.end()) {
      if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
        bound = sqlite3_bind_int64(s, 2, *i) == SQLITE_OK;
      } else {
        const std::string& text = std::get<std::string>(it->second);
        bound = sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
      }
    }
    const int rc = bound ? sqlite3_step(s) : SQLITE_MISUSE;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }
  bool Step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  }

  // Commits what is unsaved, unless a batch is still open. One key alone is one autocommit
  // statement (the common case, as cheap as a plain upsert); more go in one transaction. On
  // failure nothing is lost from memory: the same set is tried again next time.
  bool Flush() {
    if (batchDepth > 0 || !HasUnsaved()) return true;
    sqlite3* d = db.get();
    if (!unsavedClear && unsavedCount == 1) {
      if (!WriteKey(unsaved[0])) {
        Failed(unsaved[0]);
        return false;
      }
    } else {
      bool ok = Run(d, "BEGIN IMMEDIATE") == SQLITE_OK;
      std::string_view failedKey;
      if (ok && unsavedClear) ok = Step(removeAll.get());
      for (std::size_t i = 0; ok && i < unsavedCount; ++i)
        if (!(ok = WriteKey(unsaved[i]))) failedKey = unsaved[i];
      if (ok) ok = Run(d, "COMMIT") == SQLITE_OK;
      if (!ok) {
        Failed(failedKey);
        if (sqlite3_get_autocommit(d) == 0) Run(d, "ROLLBACK");
        return false;
      }
    }
    unsavedCount = 0;
    unsavedClear = false;
    Succeeded();
    return true;
  }

  // A set outside a batch with nothing waiting goes straight to disk; anything else joins the
  // unsaved set and is committed with it.
  bool Write(std::string_view key) {
    if (batchDepth > 0) {
      MarkUnsaved(key);
      return true;
    }
    if (!HasUnsaved()) {
      if (WriteKey(key)) {
        Succeeded();
        return true;
      }
      MarkUnsaved(key);
      Failed(key);
      return false;
    }
    MarkUnsaved(key);
    return Flush();
  }
};

namespace {

struct Attempt {
  std::unique_ptr<PreferenceStore::State> state;
  bool created = false;  // the schema was made by this open
  bool corrupt = false;  // the file is not a usable save: move it aside and start again
  std::string why;
};

Attempt Fail(Attempt a, sqlite3* db, int rc, const std::string& what) {
  a.corrupt = IsCorruption(rc);
  a.why = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  a.state.reset();
  return a;
}

// Everything that has to hold for a save to be used. The checks only read, so that a file found
// unusable is moved aside as it was; the first step that fails says whether the file is damaged
// (move it aside) or the environment is at fault (report it, touch nothing).
Attempt TryOpen(const fs::path& file, bool inMemory) {
  Attempt a;
  a.state = std::make_unique<PreferenceStore::State>();
  PreferenceStore::State& st = *a.state;
  st.path = file;

  sqlite3* raw = nullptr;
  const std::string name = inMemory ? ":memory:" : file.string();
  int rc = sqlite3_open_v2(name.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE |
                               SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  st.db.reset(raw);
  if (rc != SQLITE_OK) return Fail(std::move(a), raw, rc, "cannot open the save " + file.string());
  sqlite3* db = st.db.get();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Closing a save found unusable must not copy its -wal into it: moved aside, it stays as found
  // (a -wal left by another database would otherwise overwrite a sound save for good).
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // The full check, not quick_check: a -wal from another database replayed over this one leaves
  // tables and their indexes disagreeing, which only integrity_check compares.
  std::string check;
  if ((rc = Run(db, "PRAGMA integrity_check", &check)) != SQLITE_OK)
    return Fail(std::move(a), db, rc, "cannot read the save " + file.string());
  if (check != "ok") {
    a.corrupt = true;
    a.why = "the save " + file.string() + " is damaged: " + check;
    a.state.reset();
    return a;
  }
  std::string tables;
  if ((rc = Run(db, "SELECT count(*) FROM sqlite_schema WHERE type IN ('table', 'view') AND name = 'prefs'", &tables)) !=
      SQLITE_OK)
    return Fail(std::move(a), db, rc, "cannot read the save " + file.string());
  if (tables != "0") {
    // Both must compile: a view, or a table whose key is not its primary key (made by hand in an
    // SQLite client), reads but takes no upsert. Compiling writes nothing.
    StmtPtr shape = Prepare(db, "SELECT key, value FROM prefs LIMIT 0", rc);
    if (rc == SQLITE_OK) shape = Prepare(db, kUpsert, rc);
    if (rc != SQLITE_OK) {
      Attempt bad = Fail(std::move(a), db, rc, "the save " + file.string() + " holds a prefs table of another kind");
      bad.corrupt = true;
      return bad;
    }
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    a.why = "the save " + file.string() + " is read-only";
    a.state.reset();
    return a;
  }
  std::string version;
  if ((rc = Run(db, "PRAGMA user_version", &version)) != SQLITE_OK)
    return Fail(std::move(a), db, rc, "cannot read the save " + file.string());
  if (version != "0" && version != "1")
    Log::Warning("the save " + file.string() + " was written by a newer version (schema " + version +
                 "); reading it as version 1");

  std::string mode;
  if ((rc = Run(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK ||
      (rc = Run(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK || (rc = Run(db, kWalCheckpointPages)) != SQLITE_OK ||
      (rc = Run(db, kWalSizeLimit)) != SQLITE_OK)
    return Fail(std::move(a), db, rc, "cannot set up the save " + file.string());
  if (!inMemory && mode != "wal")
    Log::Warning("the save " + file.string() + " cannot use write-ahead logging here (journal mode " + mode + ")");

  if (tables == "0" || version == "0") {
    // A new file, or one an SQLite client made: give it the table and this build's version.
    a.created = tables == "0";
    // The version is a constant of this build, the one value here that cannot be bound.
    static_assert(PreferenceStore::kSchemaVersion == 1);
    if ((rc = Run(db, "BEGIN IMMEDIATE")) != SQLITE_OK ||
        (rc = Run(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")) != SQLITE_OK ||
        (rc = Run(db, version == "0" ? "PRAGMA user_version = 1" : "SELECT 1")) != SQLITE_OK ||
        (rc = Run(db, "COMMIT")) != SQLITE_OK) {
      Run(db, "ROLLBACK");
      return Fail(std::move(a), db, rc, "cannot create the save " + file.string());
    }
  }

  st.upsert = Prepare(db, kUpsert, rc);
  if (rc == SQLITE_OK) st.remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1", rc);
  if (rc == SQLITE_OK) st.removeAll = Prepare(db, "DELETE FROM prefs", rc);
  StmtPtr load;
  if (rc == SQLITE_OK) load = Prepare(db, "SELECT key, value FROM prefs", rc);
  if (rc != SQLITE_OK) return Fail(std::move(a), db, rc, "cannot prepare the save " + file.string());

  while ((rc = sqlite3_step(load.get())) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(load.get(), 0);
    if (!k) continue;  // a NULL key (possible in SQLite's PRIMARY KEY) names nothing
    std::string key(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(load.get(), 0)));
    std::optional<Value> v = ReadValue(load.get(), 1);
    if (!v) {
      Log::Warning("the save key \"" + key + "\" holds NULL; reading it as missing");
      continue;
    }
    st.cache.insert_or_assign(std::move(key), std::move(*v));
  }
  if (rc != SQLITE_DONE) return Fail(std::move(a), db, rc, "cannot read the save " + file.string());
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // a usable save: close as usual
  return a;
}

}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<State> state) : state_(std::move(state)) {}
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() {
  if (!state_ || !state_->HasUnsaved()) return;
  if (state_->batchDepth > 0) {  // half a change must not reach the disk
    Log::Error("the save " + state_->path.string() + " was closed in the middle of a change; it was not saved");
    return;
  }
  if (state_->Flush()) return;
  Log::Error("closing the save with " + std::to_string(unsavedCount()) + " change(s) the disk did not take; they are lost: " +
             state_->lastError);
}

fs::path PreferenceStore::DatabasePath(const fs::path& dataDir) { return dataDir / "save.db"; }

namespace {

// Puts the newest good backup where the save was (missing, or just moved aside) and opens it.
// False leaves the caller to start a fresh save as before.
bool RestoreNewestBackup(const fs::path& dataDir, const fs::path& file, Attempt& a, PrefsOpenResult& result) {
  std::vector<std::string> skipped;
  const std::optional<SaveBackups::Backup> newest = SaveBackups::NewestGood(dataDir, &skipped);
  for (const std::string& why : skipped) Log::Warning("backup passed over: " + why);
  if (!newest) return false;
  const fs::path& backup = newest->file;
  std::string error;
  // A companion left without its database would be replayed into the copy.
  if (!SaveFiles::Remove(file, error) || !SaveBackups::PutInPlace(backup, file, error)) {
    Log::Error(error);
    return false;
  }
  a = TryOpen(file, false);
  if (!a.state) {
    Log::Error("the backup " + backup.string() + " put in place does not open: " + a.why);
    return false;
  }
  result.restoredFrom = backup;
  result.restoredMadeAt = newest->madeAt;
  return true;
}

}  // namespace

PrefsOpenResult PreferenceStore::Open(const fs::path& dataDir, bool restoreBackup) {
  return Open(dataDir, restoreBackup ? BackupUse::Restore : BackupUse::None);
}

std::optional<SaveEntries> PreferenceStore::ReadCopy(const fs::path& file, std::string& error) {
  const fs::path copy = file.string() + ".reading";
  std::string ignored;
  SaveFiles::Remove(copy, ignored);
  if (!SaveBackups::PutInPlace(file, copy, error)) return std::nullopt;
  std::optional<SaveEntries> entries;
  {
    Attempt a = TryOpen(copy, false);
    if (a.state) entries = PreferenceStore(std::move(a.state)).Entries();
    else error = "the copy " + file.string() + " does not open: " + a.why;
  }
  SaveFiles::Remove(copy, ignored);
  return entries;
}

namespace {

void NoteOffer(PrefsOpenResult& result, const fs::path& dataDir) {
  std::vector<std::string> skipped;
  const std::optional<SaveBackups::Backup> newest = SaveBackups::NewestGood(dataDir, &skipped);
  for (const std::string& why : skipped) Log::Warning("backup passed over: " + why);
  if (!newest) return;
  result.offered = newest->file;
  result.offeredMadeAt = newest->madeAt;
}

}  // namespace

PrefsOpenResult PreferenceStore::Open(const fs::path& dataDir, BackupUse use) {
  const bool restoreBackup = use == BackupUse::Restore;
  PrefsOpenResult result;
  if (!SaveFiles::PrepareFolder(dataDir, result.message)) {
    Log::Error(result.message);
    return result;
  }
  const fs::path file = DatabasePath(dataDir);
  if (!SaveFiles::CheckRegularFiles(file, result.message)) {
    Log::Error(result.message);
    return result;
  }
  std::error_code ec;
  const bool missing = !fs::exists(file, ec) && !ec;
  if (missing && restoreBackup) {
    Attempt restored;
    if (RestoreNewestBackup(dataDir, file, restored, result)) {
      result.status = PrefsOpenStatus::Restored;
      result.message = "The save was missing. The game went back to its copy of " + SaveBackups::LocalWhen(result.restoredMadeAt) + ".";
      Log::Warning("save.db was missing; restored " + result.restoredFrom.string());
      result.store.emplace(PreferenceStore(std::move(restored.state)));
      return result;
    }
  }
  if (missing && use == BackupUse::Offer) NoteOffer(result, dataDir);
  Attempt a = TryOpen(file, false);
  if (!a.state && a.corrupt) {
    const std::string why = a.why;
    a.state.reset();
    std::string error;
    fs::path aside = SaveFiles::MoveAside(file, Clock::UtcNow(), error);
    if (aside.empty()) {
      result.message = why + "; " + error;
      Log::Error(result.message);
      return result;
    }
    result.movedAside = aside;
    if (restoreBackup && RestoreNewestBackup(dataDir, file, a, result)) {
      result.status = PrefsOpenStatus::Restored;
      result.message = "The save could not be read (kept as " + aside.filename().string() +
                       "). The game went back to its copy of " + SaveBackups::LocalWhen(result.restoredMadeAt) + ".";
      Log::Warning(why + "; it was kept as " + aside.filename().string() + " and " + result.restoredFrom.string() +
                   " was restored");
      result.store.emplace(PreferenceStore(std::move(a.state)));
      return result;
    }
    if (use == BackupUse::Offer) NoteOffer(result, dataDir);
    a = TryOpen(file, false);
    if (a.state) {
      result.status = PrefsOpenStatus::Recovered;
      result.message = why + "; it was kept as " + aside.filename().string() + " and a new save was started";
      Log::Warning(result.message);
      result.store.emplace(PreferenceStore(std::move(a.state)));
      return result;
    }
  }
  if (!a.state) {
    result.message = a.why;
    Log::Error(result.message);
    return result;
  }
  result.status = a.created ? PrefsOpenStatus::Created : PrefsOpenStatus::Opened;
  result.store.emplace(PreferenceStore(std::move(a.state)));
  return result;
}

fs::path PreferenceStore::MakeBackup(const fs::path& dataDir, std::string& error) {
  if (!state_ || !state_->db) {
    error = "no save is open";
    return {};
  }
  if (state_->HasUnsaved() && !state_->Flush()) {
    error = "the save has changes the disk did not take; no copy was made: " + state_->lastError;
    return {};
  }
  return SaveBackups::Make(state_->db.get(), dataDir, Clock::UtcNow(), error);
}

PrefsOpenResult PreferenceStore::OpenInMemory() {
  PrefsOpenResult result;
  Attempt a = TryOpen(":memory:", true);
  if (!a.state) {
    result.message = a.why;
    return result;
  }
  result.status = PrefsOpenStatus::Created;
  result.store.emplace(PreferenceStore(std::move(a.state)));
  return result;
}

bool PreferenceStore::DeleteDatabase(const fs::path& dataDir, std::string* error) {
  std::string why;
  if (SaveFiles::Remove(DatabasePath(dataDir), why)) return true;
  Log::Error(why);
  if (error) *error = why;
  return false;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  if (!state_) return defaultValue;
  auto it = state_->cache.find(key);
  if (it == state_->cache.end()) return defaultValue;
  if (const auto* i = std::get_if<std::int64_t>(&it->second)) return ClampToInt32(*i);
  return ParseInt(std::get<std::string>(it->second)).value_or(defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!state_) return std::string(defaultValue);
  auto it = state_->cache.find(key);
  if (it == state_->cache.end()) return std::string(defaultValue);
  if (const auto* i = std::get_if<std::int64_t>(&it->second)) return std::to_string(*i);
  return std::get<std::string>(it->second);
}

bool PreferenceStore::HasKey(std::string_view key) const { return state_ && state_->cache.contains(key); }

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  if (!state_) return false;
  State& st = *state_;
  auto it = st.cache.find(key);
  if (it == st.cache.end()) {
    st.cache.emplace(std::string(key), std::int64_t{value});
  } else {
    const auto* held = std::get_if<std::int64_t>(&it->second);
    if (held && *held == value) return st.Unchanged();
    it->second = std::int64_t{value};
  }
  return st.Write(key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!state_) return false;
  State& st = *state_;
  auto it = st.cache.find(key);
  if (it == st.cache.end()) {
    st.cache.emplace(std::string(key), std::string(value));
  } else if (auto* held = std::get_if<std::string>(&it->second)) {
    if (*held == value) return st.Unchanged();
    held->assign(value);  // reuses the held buffer
  } else {
    it->second = std::string(value);
  }
  return st.Write(key);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  if (!state_) return false;
  State& st = *state_;
  auto it = st.cache.find(key);
  if (it == st.cache.end()) return st.Unchanged();
  st.cache.erase(it);
  return st.Write(key);
}

bool PreferenceStore::DeleteAll() {
  if (!state_) return false;
  State& st = *state_;
  st.cache.clear();
  st.unsavedCount = 0;  // the delete-all covers every key before it
  if (st.batchDepth == 0 && !st.HasUnsaved()) {
    if (st.Step(st.removeAll.get())) {
      st.Succeeded();
      return true;
    }
    st.unsavedClear = true;
    st.Failed("*");
    return false;
  }
  st.unsavedClear = true;
  return st.Flush();
}

SaveEntries PreferenceStore::Entries() const {
  SaveEntries out;
  if (!state_) return out;
  out.reserve(state_->cache.size());
  for (const auto& [key, value] : state_->cache) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) out.emplace_back(key, ClampToInt32(*i));
    else out.emplace_back(key, std::get<std::string>(value));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

bool PreferenceStore::ReplaceAll(const SaveEntries& entries) {
  if (!state_) return false;
  BeginBatch();
  DeleteAll();
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) SetInt(key, *i);
    else SetString(key, std::get<std::string>(value));
  }
  return EndBatch();
}

void PreferenceStore::BeginBatch() {
  if (state_) ++state_->batchDepth;
}

bool PreferenceStore::EndBatch() {
  if (!state_ || state_->batchDepth == 0) return false;
  if (--state_->batchDepth > 0) return true;
  return state_->Flush();
}

bool PreferenceStore::RetryUnsaved() {
  if (!state_) return false;
  if (!state_->HasUnsaved()) return true;
  if (state_->batchDepth > 0) return false;
  Checkpoint();
  return state_->Flush();
}

std::size_t PreferenceStore::unsavedCount() const {
  return state_ ? state_->unsavedCount + (state_->unsavedClear ? 1 : 0) : 0;
}

void PreferenceStore::Checkpoint() {
  if (!state_ || state_->batchDepth > 0) return;
  // Busy (a client reading) or no room: the next pause tries again; it changes no value.
  sqlite3_wal_checkpoint_v2(state_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

std::size_t PreferenceStore::size() const { return state_ ? state_->cache.size() : 0; }

const fs::path& PreferenceStore::path() const {
  static const fs::path none;
  return state_ ? state_->path : none;
}

const std::string& PreferenceStore::lastError() const {
  static const std::string none;
  return state_ ? state_->lastError : none;
}

}  // namespace engine
