#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/SaveFiles.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// A save locked by another program (an SQLite client left in a transaction) gets this long
// before the write is reported as failed; the frame must not stall for longer.
constexpr int kBusyTimeoutMs = 200;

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

  // The open batch: its depth, whether a write in it failed, and each key's value before it
  // (none: the key was missing) so that a rolled-back batch can put the read copy back.
  int batchDepth = 0;
  bool batchFailed = false;
  std::vector<std::pair<std::string, std::optional<Value>>> batchUndo;

  void Remember(std::string_view key) {
    if (batchDepth == 0) return;
    for (const auto& [k, v] : batchUndo)
      if (k == key) return;
    auto it = cache.find(key);
    batchUndo.emplace_back(std::string(key), it == cache.end() ? std::nullopt : std::optional<Value>(it->second));
  }
  // A batch that already failed takes no more writes: whatever SQLite did with its transaction,
  // nothing after the failure reaches the disk, so putting the read copy back stays true.
  bool Refused() const { return batchDepth > 0 && batchFailed; }
  void RememberAll() {
    if (batchDepth == 0) return;
    for (const auto& [k, v] : cache) Remember(k);
  }

  // Steps a bound write statement; on failure logs with the key and keeps the reason.
  bool Commit(sqlite3_stmt* s, std::string_view key) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
      lastError = "cannot save \"" + std::string(key) + "\" to " + path.string() + ": " + sqlite3_errmsg(db.get());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    Log::Error(lastError);
    if (batchDepth > 0) batchFailed = true;
    return false;
  }
  bool BindKey(sqlite3_stmt* s, std::string_view key) {
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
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
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  st.db.reset(raw);
  if (rc != SQLITE_OK) return Fail(std::move(a), raw, rc, "cannot open the save " + file.string());
  sqlite3* db = st.db.get();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  std::string check;
  if ((rc = Run(db, "PRAGMA quick_check", &check)) != SQLITE_OK)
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
      (rc = Run(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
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
  return a;
}

}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<State> state) : state_(std::move(state)) {}
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

fs::path PreferenceStore::DatabasePath(const fs::path& dataDir) { return dataDir / "save.db"; }

PrefsOpenResult PreferenceStore::Open(const fs::path& dataDir) {
  PrefsOpenResult result;
  if (!SaveFiles::PrepareFolder(dataDir, result.message)) {
    Log::Error(result.message);
    return result;
  }
  const fs::path file = DatabasePath(dataDir);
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
    a = TryOpen(file, false);
    if (a.state) {
      result.status = PrefsOpenStatus::Recovered;
      result.movedAside = aside;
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
  if (state_->Refused()) return false;
  State& st = *state_;
  auto it = st.cache.find(key);
  if (it != st.cache.end()) {
    const auto* held = std::get_if<std::int64_t>(&it->second);
    if (held && *held == value) return true;  // already committed
  }
  st.Remember(key);
  sqlite3_stmt* s = st.upsert.get();
  if (!st.BindKey(s, key) || sqlite3_bind_int64(s, 2, value) != SQLITE_OK || !st.Commit(s, key)) return false;
  if (it != st.cache.end())
    it->second = std::int64_t{value};
  else
    st.cache.emplace(std::string(key), std::int64_t{value});
  return true;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!state_) return false;
  if (state_->Refused()) return false;
  State& st = *state_;
  auto it = st.cache.find(key);
  if (it != st.cache.end()) {
    const auto* held = std::get_if<std::string>(&it->second);
    if (held && *held == value) return true;  // already committed
  }
  st.Remember(key);
  sqlite3_stmt* s = st.upsert.get();
  if (!st.BindKey(s, key) ||
      sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC) != SQLITE_OK ||
      !st.Commit(s, key))
    return false;
  if (it == st.cache.end()) {
    st.cache.emplace(std::string(key), std::string(value));
  } else if (auto* held = std::get_if<std::string>(&it->second)) {
    held->assign(value);  // reuses the held buffer
  } else {
    it->second = std::string(value);
  }
  return true;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  if (!state_) return false;
  if (state_->Refused()) return false;
  State& st = *state_;
  auto it = st.cache.find(key);
  if (it == st.cache.end()) return true;
  st.Remember(key);
  sqlite3_stmt* s = st.remove.get();
  if (!st.BindKey(s, key) || !st.Commit(s, key)) return false;
  st.cache.erase(it);
  return true;
}

bool PreferenceStore::DeleteAll() {
  if (!state_) return false;
  if (state_->Refused()) return false;
  state_->RememberAll();
  if (!state_->Commit(state_->removeAll.get(), "*")) return false;
  state_->cache.clear();
  return true;
}

void PreferenceStore::BeginBatch() {
  if (!state_) return;
  State& st = *state_;
  if (st.batchDepth++ > 0) return;
  st.batchFailed = false;
  st.batchUndo.clear();
  if (Run(st.db.get(), "BEGIN IMMEDIATE") != SQLITE_OK) {
    st.lastError = "cannot start a batch of writes to " + st.path.string() + ": " + sqlite3_errmsg(st.db.get());
    Log::Error(st.lastError);
    st.batchFailed = true;  // all or nothing: its writes are refused
  }
}

bool PreferenceStore::EndBatch() {
  if (!state_ || state_->batchDepth == 0) return false;
  State& st = *state_;
  if (--st.batchDepth > 0) return !st.batchFailed;
  bool ok = !st.batchFailed;
  if (ok && Run(st.db.get(), "COMMIT") != SQLITE_OK) {
    st.lastError = "cannot save a batch of writes to " + st.path.string() + ": " + sqlite3_errmsg(st.db.get());
    Log::Error(st.lastError);
    ok = false;
  }
  if (!ok) {
    if (sqlite3_get_autocommit(st.db.get()) == 0) Run(st.db.get(), "ROLLBACK");
    for (auto& [key, before] : st.batchUndo) {
      if (before)
        st.cache.insert_or_assign(key, std::move(*before));
      else
        st.cache.erase(key);
    }
  }
  st.batchUndo.clear();
  st.batchFailed = false;
  return ok;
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
