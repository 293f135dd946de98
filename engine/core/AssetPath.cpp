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
    std::filesystem::path p = root / relative;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return Roots().empty() ? std::filesystem::path(relative) : Roots().front() / relative;
}

bool Exists(std::string_view relative) {
  std::error_code ec;
  return std::filesystem::exists(Resolve(relative), ec);
}

}  // namespace engine::AssetPath
