/*
 * Handles the save database and its companion files as one set on disk. CheckRegularFiles and
 * PrepareFolder test that the place is usable, while MoveAside and Remove clear a save away,
 * companions included. Failures come back as an empty path or false, with a sentence in `error`.
 * Nothing here opens the database, so a caller must not have it open while its files are moved or
 * deleted.
 */
#include "engine/prefs/SaveFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine::SaveFiles {
namespace fs = std::filesystem;

namespace {
fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// What a file that is not a regular one is, in words for the message.
std::string KindOf(const fs::path& file, const struct stat& st) {
  if (S_ISLNK(st.st_mode)) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(file, ec);
    return ec ? std::string("a symbolic link") : "a symbolic link to " + target.string();
  }
  if (S_ISCHR(st.st_mode)) return "a character device";
  if (S_ISBLK(st.st_mode)) return "a block device";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not a regular file";
}
}  // namespace

bool CheckRegularFiles(const fs::path& database, std::string& error) {
  auto check = [&error](const fs::path& file) {
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report a link to a regular file as
    // regular.
    if (::lstat(file.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      error = "cannot look at the save file " + file.string() + ": " + std::strerror(errno);
      return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    error = "the save file " + file.string() + " is " + KindOf(file, st) +
            ", not a regular file; move it away or choose another folder with --data-dir";
    return false;
  };
  if (!check(database)) return false;
  for (const char* suffix : kCompanionSuffixes)
    if (!check(WithSuffix(database, suffix))) return false;
  return true;
}

bool PrepareFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the data folder " + folder.string() + ": " + ec.message();
    return false;
  }
  // Also catches a path that exists as something else, should create_directories not report it.
  if (!fs::is_directory(folder, ec)) {
    error = "the data folder " + folder.string() + " is not a folder";
    return false;
  }
  // Permission bits do not tell the whole story (read-only mounts, root, sandboxes): try it.
  fs::path probe = folder / ".tidepool-write-test";
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) {
    error = "the data folder " + folder.string() + " is not writable: " + std::strerror(errno);
    return false;
  }
  std::fclose(f);
  fs::remove(probe, ec);
  return true;
}

// Fields run from year to second with fixed widths, so for four-digit years text order is time
// order: 14:02:05 on 25 December 2026 gives "20261225T140205Z".
std::string UtcStamp(std::chrono::system_clock::time_point moment) {
  std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path MoveAside(const fs::path& database, std::chrono::system_clock::time_point now, std::string& error) {
  std::error_code ec;
  const std::string base = database.filename().string() + ".corrupt-" + UtcStamp(now);
  fs::path target = database.parent_path() / base;
  // A name counts as taken when only its -wal is there too, since rename would replace that file.
  // The first retry ends in "-2".
  for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n)
    target = database.parent_path() / (base + "-" + std::to_string(n));

  fs::rename(database, target, ec);
  // A database that is already missing is no failure: its companions may still be there and must
  // be moved, so the work goes on.
  if (ec && fs::exists(database)) {
    error = "the save " + database.string() + " cannot be read and cannot be moved aside: " + ec.message();
    return {};
  }
  for (const char* suffix : kCompanionSuffixes) {
    fs::path companion = WithSuffix(database, suffix);
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, WithSuffix(target, suffix), ec);
    // Renamed, so go on to the next one; otherwise the companion is deleted, and only if that
    // fails as well does the whole call fail.
    if (!ec) continue;
    fs::remove(companion, ec);
    if (ec) {
      error = "cannot move aside or remove " + companion.string() + ": " + ec.message();
      return {};
    }
  }
  return target;
}

bool Remove(const fs::path& database, std::string& error) {
  std::error_code ec;
  bool ok = true;
  // Keeps the first error's sentence but still tries the remaining files, so one stubborn file
  // does not leave the others behind.
  auto removeOne = [&](const fs::path& file) {
    fs::remove(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
      if (ok) error = "cannot delete " + file.string() + ": " + ec.message();
      ok = false;
    }
  };
  // Companions first: a database without its -wal is still a consistent older save, a -wal
  // without its database would be replayed into the next fresh one.
  for (const char* suffix : kCompanionSuffixes) removeOne(WithSuffix(database, suffix));
  removeOne(database);
  return ok;
}

}  // namespace engine::SaveFiles
