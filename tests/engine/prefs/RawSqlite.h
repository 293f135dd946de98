#pragma once
// A second connection to a save, the way an SQLite client sees it, for checking what the store
// wrote and for editing a save behind its back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

class RawSqlite {
 public:
  explicit RawSqlite(const std::filesystem::path& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << file;
  }
  ~RawSqlite() { sqlite3_close_v2(db_); }
  RawSqlite(const RawSqlite&) = delete;
  RawSqlite& operator=(const RawSqlite&) = delete;

  // Runs one statement whose parameters ?1, ?2... are the given texts; returns the first column
  // of the first row as text (nullopt for no row or NULL). `ok` tells whether it ran.
  template <class... Texts>
  std::optional<std::string> Query(const char* sql, const Texts&... params) {
    sqlite3_stmt* s = nullptr;
    ok = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK;
    if (!ok) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return std::nullopt;
    }
    int i = 1;
    (sqlite3_bind_text(s, i++, std::string_view(params).data(), static_cast<int>(std::string_view(params).size()),
                       SQLITE_TRANSIENT),
     ...);
    std::optional<std::string> first;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
      if (!first && sqlite3_column_type(s, 0) != SQLITE_NULL)
        first = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    ok = rc == SQLITE_DONE;
    sqlite3_finalize(s);
    return first;
  }
  // typeof(value) of a key as SQLite stores it.
  std::optional<std::string> TypeOf(std::string_view key) { return Query("SELECT typeof(value) FROM prefs WHERE key = ?1", key); }
  std::optional<std::string> ValueOf(std::string_view key) { return Query("SELECT value FROM prefs WHERE key = ?1", key); }
  sqlite3* get() { return db_; }
  bool ok = true;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace testsupport
