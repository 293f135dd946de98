/*
 * Writes each message as a line to stderr and, while a log file is open, as a timestamped line to
 * that file. The file and the quiet flag sit in one static state that all the functions share.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <memory>

namespace engine::Log {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct LogState {
  std::unique_ptr<std::FILE, FileCloser> file;
  bool quiet = false;
};

// Built on first use, so logging also works during static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

}  // namespace

void Write(Level level, std::string_view message) {
  LogState& s = State();
  // Quiet affects only stderr; the file still receives Info messages.
  if (level != Level::Info || !s.quiet)
    std::fprintf(stderr, "tidepool: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  if (s.file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The UTC stamp takes 20 characters plus the terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(s.file.get(), "%s %s: %.*s\n", stamp, LevelName(level), static_cast<int>(message.size()),
                 message.data());
    // Flushed per message, so the last lines survive a crash of the process.
    std::fflush(s.file.get());
  }
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

bool OpenFile(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "a");
  if (!f) {
    std::fprintf(stderr, "tidepool: warning: cannot write the log file %s\n", file.c_str());
    return false;
  }
  // Closes any file opened earlier; a failed open returns before this and leaves that one in use.
  State().file.reset(f);
  return true;
}

void CloseFile() { State().file.reset(); }
void SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace engine::Log
