#pragma once
// Finds asset files: authored ones in the source tree's assets/ folder, generated ones (sound)
// in the build tree. Roots are searched in the order they were added.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::AssetPath {

void AddRoot(const std::filesystem::path& root);
void ClearRoots();
// The first existing file under a root; the path under the first root when none exists, so that
// the caller's error names a real place.
std::filesystem::path Resolve(std::string_view relative);
bool Exists(std::string_view relative);

// An installed game keeps its assets in <prefix>/share/tidepool beside <prefix>/bin; this is that
// folder when the running program sits in such a layout (it holds content/), else nothing.
std::optional<std::filesystem::path> InstalledRoot(const std::filesystem::path& program);
// The running program's own file (/proc/self/exe), empty where the system does not say.
std::filesystem::path RunningProgram();

}  // namespace engine::AssetPath
