/*
 * Parses the README's picture table line by line into paths and pixel sizes, in the order of the
 * file; a line that doesn't fit the row pattern is skipped without an error.
 */
#pragma once
// Reads the picture list of assets/svg/README.md: every row "| `folder/name.svg` | WxH | purpose |".
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tidepool::test {

struct ListedPicture {
  std::string path;  // relative to assets/svg
  int width = 0;
  int height = 0;
};

inline std::filesystem::path AssetDir() { return std::filesystem::path(TIDEPOOL_ASSET_DIR); }
inline std::filesystem::path SvgDir() { return AssetDir() / "svg"; }

// A file that can't be opened gives an empty string, so ListedPictures then returns an empty list.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<ListedPicture> ListedPictures() {
  std::vector<ListedPicture> out;
  // Only lowercase letters, digits, "/", "." and "-" are accepted in a path, and sizes must be
  // whole numbers.
  const std::regex row(R"(^\| `([a-z0-9/.-]+\.svg)` \| (\d+)x(\d+) \|)");
  std::istringstream lines(ReadFile(SvgDir() / "README.md"));
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) out.push_back({m[1], std::stoi(m[2]), std::stoi(m[3])});
  }
  return out;
}

}  // namespace tidepool::test
