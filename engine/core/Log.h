#pragma once
// The engine's log: information, warnings and errors to stderr and, once a data folder is known,
// to <data-dir>/tidepool.log.
#include <filesystem>
#include <string_view>

namespace engine::Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// Starts appending to the given file as well; returns false (and says why on stderr) when it cannot.
bool OpenFile(const std::filesystem::path& file);
void CloseFile();
// Quiet mode keeps information off stderr (tests); warnings and errors still show.
void SetQuiet(bool quiet);

}  // namespace engine::Log
