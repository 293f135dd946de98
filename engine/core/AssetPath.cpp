/*
 * Resolves relative asset paths against an ordered list of roots, and derives an installed game's
 * asset folder from the program's path. Resolve checks the disk on each call and caches nothing,
 * so files and roots added later are found. Disk queries take an error code, so a failed check
 * reads as "not there" and does not throw.
 */
#include "engine/core/AssetPath.h"

#include <vector>

namespace engine::AssetPath {
namespace {
std::vector<std::filesystem::path>& Roots() {
  static std::vector<std::filesystem::path> roots;
  return roots;
}
}  // namespace

void AddRoot(const std::filesystem::path& root) { Roots().push_back(root); }
void ClearRoots() { Roots().clear(); }

std::filesystem::path Resolve(std::string_view relative) {
  std::error_code ec;
  for (const auto& root : Roots()) {
    // An absolute path replaces the root in this join and so comes through unchanged.
    std::filesystem::path p = root / relative;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return Roots().empty() ? std::filesystem::path(relative) : Roots().front() / relative;
}

bool Exists(std::string_view relative) {
  std::error_code ec;
  return std::filesystem::exists(Resolve(relative), ec);
}

std::optional<std::filesystem::path> InstalledRoot(const std::filesystem::path& program) {
  if (program.empty()) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path bin = program.parent_path();
  // A program at /usr/bin/game leads to a folder under /usr/share.
  if (bin.filename() != "bin") return std::nullopt;
  std::filesystem::path root = bin.parent_path() / "share" / "tidepool";
  if (!std::filesystem::is_directory(root / "content", ec)) return std::nullopt;
  return std::filesystem::weakly_canonical(root, ec);
}

std::filesystem::path RunningProgram() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

}  // namespace engine::AssetPath
