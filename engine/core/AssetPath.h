#pragma once
// Finds asset files: authored ones in the source tree's assets/ folder, generated ones (sound)
// in the build tree. Roots are searched in the order they were added.
#include <filesystem>
#include <string_view>

namespace engine::AssetPath {

void AddRoot(const std::filesystem::path& root);
void ClearRoots();
// The first existing file under a root; the path under the first root when none exists, so that
// the caller's error names a real place.
std::filesystem::path Resolve(std::string_view relative);
bool Exists(std::string_view relative);

}  // namespace engine::AssetPath
