/*
 * Copies an open SQLite save into a backup folder, finds the newest copy that still reads as a
 * save, and puts a copy back in place of the database. No index is kept: file names carry the
 * time, and listing, pruning and choosing work from what those names parse to. Both making and
 * restoring write to a temporary name first and rename at the end, so a half-written file does not
 * appear under a final name. Failures come back as text for the caller, and no state is held
 * between calls.
 */
#include "engine/prefs/SaveBackups.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include "engine/prefs/SaveFiles.h"

namespace engine::SaveBackups {
namespace fs = std::filesystem;

namespace {

// SQLite usually hands out a connection even when opening fails, and it must still be closed;
// wrapping the raw pointer straight after the open covers both outcomes.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

constexpr std::string_view kPrefix = "save-";
constexpr std::string_view kSuffix = ".db";

// The first column of the first row of `sql`, or nothing when it fails.
std::optional<std::string> Single(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
  // An SQL NULL gives an empty string, while a failed query or one without rows gives nullopt, so
  // callers can tell them apart.
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool PassesCheck(sqlite3* db, const char* schema) {
  const std::string sql = std::string("PRAGMA ") + schema + ".integrity_check";
  return Single(db, sql.c_str()) == std::optional<std::string>("ok");
}

// "YYYYMMDDTHHMMSSZ" back to a moment; nothing for any other text.
std::optional<std::chrono::system_clock::time_point> ParseStamp(std::string_view s) {
  int y, mo, d, h, mi, se;
  char t, z, end;
  // Exactly eight conversions must succeed: six numbers and the two letters. The ninth, a trailing
  // character, would raise the count to nine and reject the text.
  if (s.size() != 16 || std::sscanf(std::string(s).c_str(), "%4d%2d%2d%c%2d%2d%2d%c%c", &y, &mo, &d, &t, &h, &mi, &se, &z, &end) != 8 ||
      t != 'T' || z != 'Z')
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  // timegm reads the fields as UTC, matching the Z; mktime would shift the moment by the local
  // offset.
  const std::time_t when = timegm(&tm);
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(when);
}

// The copy's name: its stamp, with "-2", "-3"... when two are made in one second.
std::optional<std::chrono::system_clock::time_point> StampOf(const fs::path& file) {
  const std::string name = file.filename().string();
  // The shortest valid name has 5 + 16 + 3 = 24 characters, as in "save-20240305T101500Z.db".
  // Testing the length first keeps the subtraction and the substr calls below in range.
  if (name.size() < kPrefix.size() + 16 + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return std::nullopt;
  const std::string middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  const std::string stamp = middle.substr(0, 16);
  const std::string rest = middle.substr(16);
  // "-2" passes; "-" alone, "x2" and "-2a" do not, so files with such names are neither listed nor
  // pruned.
  if (!rest.empty() && (rest[0] != '-' || rest.size() < 2 || !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })))
    return std::nullopt;
  return ParseStamp(stamp);
}

// A finished copy as an unchanging file: opened read-only the usual way, a copy whose header says
// write-ahead log gets a -wal and -shm made beside it, which nothing removes.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    // In a URI, '?' would start the parameters, '#' the fragment and '%' an escape. A folder "a#b"
    // becomes "a%23b"; the buffer holds the three characters and the terminator.
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Fills `why` only when it returns false. A database can pass the integrity check and still hold
// no prefs table, hence the separate test.
bool IsGood(const fs::path& file, std::string& why) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    why = file.filename().string() + " does not open: " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    return false;
  }
  if (!PassesCheck(db.get(), "main")) {
    why = file.filename().string() + " is damaged";
    return false;
  }
  if (Single(db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") !=
      std::optional<std::string>("1")) {
    why = file.filename().string() + " holds no save";
    return false;
  }
  return true;
}

}  // namespace

fs::path Folder(const fs::path& dataDir) { return dataDir / "backups"; }

std::vector<Backup> List(const fs::path& dataDir) {
  std::vector<Backup> found;
  std::error_code ec;
  // A missing folder sets `ec` at construction, so the loop is skipped and the list is empty
  // rather than an error.
  for (fs::directory_iterator it(Folder(dataDir), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (const auto when = StampOf(it->path())) found.push_back({it->path(), *when});
  }
  // Newest first; within one second the higher suffix is the later copy.
  std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) {
    if (a.madeAt != b.madeAt) return a.madeAt > b.madeAt;
    // Length is compared before text because "-10" sorts below "-9" as text; the longer name is
    // the later copy, and a name without a suffix is the earliest.
    const auto la = a.file.filename().string().size(), lb = b.file.filename().string().size();
    return la != lb ? la > lb : a.file.filename() > b.file.filename();
  });
  return found;
}

// Returns the new copy's path, or an empty path with `error` set. The source is checked first so
// that a damaged save cannot push good copies out of the folder.
fs::path Make(sqlite3* db, const fs::path& dataDir, std::chrono::system_clock::time_point now, std::string& error) {
  if (!db) {
    error = "no save is open";
    return {};
  }
  if (!PassesCheck(db, "main")) {
    error = "the save does not pass integrity_check; no copy was made";
    return {};
  }
  const fs::path folder = Folder(dataDir);
  if (!SaveFiles::PrepareFolder(folder, error)) return {};
  // Copies are ordered by their names: with the clock moved back, a new copy still sorts newest
  // (and is not the one dropped).
  const std::vector<Backup> before = List(dataDir);
  // With the newest copy at 10:00:05 and the clock at 10:00:03, the new one is stamped 10:00:06. A
  // clock at 10:00:05.4 is already later and stays, so the loop below settles the shared second
  // with a suffix.
  if (!before.empty() && before.front().madeAt >= now) now = before.front().madeAt + std::chrono::seconds(1);
  const std::string stamp = SaveFiles::UtcStamp(now);
  fs::path target = folder / (std::string(kPrefix) + stamp + std::string(kSuffix));
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = folder / (std::string(kPrefix) + stamp + "-" + std::to_string(n) + std::string(kSuffix));
  // The name does not end in ".db", so List passes over a copy left unfinished by a crash; the
  // next line clears such a leftover if the same name comes up again.
  const fs::path partial = target.string() + ".partial";
  fs::remove(partial, ec);

  {
    // The inner scope closes the copy's connection before the file is renamed.
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(partial.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    DbPtr copy(raw);
    if (rc == SQLITE_OK) {
      sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db, "main");
      if (!backup) {
        rc = sqlite3_errcode(copy.get());
      } else {
        // -1 copies all pages in one call, and success is SQLITE_DONE, not SQLITE_OK. The finish
        // call is needed after a failed step too, to release the backup, but the step's own error
        // code is then kept.
        rc = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE) rc = finished;
      }
    }
    const bool good = rc == SQLITE_OK && PassesCheck(copy.get(), "main");
    if (!good) {
      // The message is read from the connection, so it must be built before the reset closes it.
      error = "cannot copy the save to " + partial.string() + ": " + (copy ? sqlite3_errmsg(copy.get()) : sqlite3_errstr(rc));
      copy.reset();
      fs::remove(partial, ec);
      return {};
    }
  }
  fs::rename(partial, target, ec);
  if (ec) {
    error = "cannot name the copy " + target.string() + ": " + ec.message();
    fs::remove(partial, ec);
    return {};
  }
  std::vector<Backup> all = List(dataDir);
  // The list is newest first, so entries from index kKept on are the oldest. Pruning waits until
  // the new copy has its final name, and a file that cannot be removed does not fail the backup.
  for (std::size_t i = kKept; i < all.size(); ++i) fs::remove(all[i].file, ec);
  return target;
}

// Copies that fail the check stay on disk; their reasons go to `skipped`, which may be null.
std::optional<Backup> NewestGood(const fs::path& dataDir, std::vector<std::string>* skipped) {
  for (const Backup& b : List(dataDir)) {
    std::string why;
    if (IsGood(b.file, why)) return b;
    if (skipped) skipped->push_back(why);
  }
  return std::nullopt;
}

// Works on a copy of the backup, which itself stays in the folder. The temporary file sits beside
// the database so that the rename stays within one directory and replaces the old file in one
// step.
bool PutInPlace(const fs::path& backup, const fs::path& database, std::string& error) {
  const fs::path partial = database.string() + ".restoring";
  std::error_code ec;
  fs::remove(partial, ec);
  fs::copy_file(backup, partial, fs::copy_options::overwrite_existing, ec);
  // The rename runs only after a complete copy; `ec` then holds whichever of the two steps failed.
  if (!ec) fs::rename(partial, database, ec);
  if (ec) {
    error = "cannot put " + backup.string() + " in place of " + database.string() + ": " + ec.message();
    fs::remove(partial, ec);
    return false;
  }
  return true;
}

// Gives text for people in the machine's time zone, such as "05 Mar 2024, 10:15", unlike the UTC
// stamps in the file names.
std::string LocalWhen(std::chrono::system_clock::time_point moment) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  std::strftime(text, sizeof text, "%d %b %Y, %H:%M", &local);
  return text;
}

}  // namespace engine::SaveBackups
