// The pictures must load in the engine's rasteriser (nanosvg through SDL_image), which draws only a
// subset of SVG: a file that uses anything else silently renders wrong or not at all.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "assets/asset_list.h"

namespace tidepool::test {
namespace {

// Elements nanosvg draws or needs for drawing; everything else is refused.
const std::set<std::string> kAllowedElements = {"svg",      "g",        "defs",           "path",           "rect",
                                                "circle",   "ellipse",  "line",           "polyline",       "polygon",
                                                "linearGradient", "radialGradient", "stop"};
// Folders whose every file this list owns (cats and accessories live elsewhere).
const std::set<std::string> kOwnedFolders = {"board", "track", "ui", "rewards", "flags", "icon", "fx"};

// An element with content yields two of these in a scan, one for its start tag and one with
// closing set for its end tag; a self-closing element yields one.
struct Tag {
  std::string name;
  // Values are stored as written, without the quotes and with entities left undecoded. A repeated
  // attribute keeps its last value.
  std::map<std::string, std::string> attrs;
  bool closing = false;
  bool self_closing = false;
};

// A small XML reader: enough to walk tags, check nesting and read attributes.
struct XmlScan {
  std::vector<Tag> tags;
  // Empty when the text was read to its end with each opened element closed. After a failure, tags
  // still holds what was read before it.
  std::string error;
};

// Jumps from one '<' to the next, so text between tags is ignored, and keeps the names of open
// elements on a stack. "<svg><g/></svg>" gives three tags: svg is pushed, g leaves the stack
// alone, and the closing svg pops it. Text without any tag gives no error and no tags, so callers
// must check for both.
XmlScan ScanXml(const std::string& text) {
  XmlScan scan;
  std::vector<std::string> open;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string::npos) {
    // Has to come before the "<!" test, which also matches a comment and would end it at the first
    // '>' inside it.
    if (text.compare(i, 4, "<!--") == 0) {
      size_t e = text.find("-->", i);
      // The comma expression sets the error first and then returns the scan; the other early
      // returns do the same.
      if (e == std::string::npos) return scan.error = "unterminated comment", scan;
      i = e + 3;
      continue;
    }
    if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
      i = text.find('>', i);
      if (i == std::string::npos) return scan.error = "unterminated declaration", scan;
      continue;
    }
    size_t e = i + 1;
    // Holds the quote character of the attribute value being read, or 0 outside one. A '>' inside
    // quotes therefore does not end the tag, and an apostrophe inside double quotes does not end
    // the value.
    char quote = 0;
    for (; e < text.size(); ++e) {
      if (quote) {
        if (text[e] == quote) quote = 0;
      } else if (text[e] == '"' || text[e] == '\'') {
        quote = text[e];
      } else if (text[e] == '>') {
        break;
      }
    }
    if (e >= text.size()) return scan.error = "unterminated tag", scan;
    std::string body = text.substr(i + 1, e - i - 1);
    i = e + 1;
    Tag tag;
    if (!body.empty() && body[0] == '/') {
      tag.closing = true;
      body.erase(0, 1);
    }
    // The slash is taken off before the name is cut, so "<g/>" is named "g" and not "g/".
    if (!body.empty() && body.back() == '/') {
      tag.self_closing = true;
      body.pop_back();
    }
    // Without whitespace p is npos: the whole body becomes the name and the attribute loop is
    // skipped.
    size_t p = body.find_first_of(" \t\r\n");
    tag.name = body.substr(0, p);
    while (p != std::string::npos && p < body.size()) {
      p = body.find_first_not_of(" \t\r\n", p);
      if (p == std::string::npos) break;
      size_t eq = body.find('=', p);
      // The quote must follow the equals sign directly, so a space between them is reported as a
      // bad attribute.
      if (eq == std::string::npos || eq + 1 >= body.size() || (body[eq + 1] != '"' && body[eq + 1] != '\''))
        return scan.error = "bad attribute in <" + tag.name + ">", scan;
      size_t end = body.find(body[eq + 1], eq + 2);
      if (end == std::string::npos) return scan.error = "unterminated attribute in <" + tag.name + ">", scan;
      // For width="64" starting at p = 0, eq is 5 and end is 9: the key is the 5 characters from
      // 0, the value the 9 - 5 - 2 = 2 characters from 7.
      tag.attrs[body.substr(p, eq - p)] = body.substr(eq + 2, end - eq - 2);
      p = end + 1;
    }
    if (tag.closing) {
      // The empty check comes first because back() on an empty vector is undefined.
      if (open.empty() || open.back() != tag.name) return scan.error = "mismatched </" + tag.name + ">", scan;
      open.pop_back();
    } else if (!tag.self_closing) {
      open.push_back(tag.name);
    }
    scan.tags.push_back(std::move(tag));
  }
  if (!open.empty()) scan.error = "unclosed <" + open.back() + ">";
  return scan;
}

class SvgAssets : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite; the tests share the list and only read it.
  static void SetUpTestSuite() { pictures_ = ListedPictures(); }
  static std::vector<ListedPicture> pictures_;
};
std::vector<ListedPicture> SvgAssets::pictures_;

TEST_F(SvgAssets, ListCoversEveryOwnedFolderAndEveryFileExists) {
  // With an empty list the per-picture loops of the other tests would run zero times and pass, so
  // a list that was not read is caught here.
  ASSERT_GT(pictures_.size(), 100u) << "README.md picture table not found or cut short";
  std::set<std::string> listed;
  for (const auto& p : pictures_) {
    EXPECT_TRUE(listed.insert(p.path).second) << p.path << " listed twice";
    EXPECT_TRUE(std::filesystem::is_regular_file(SvgDir() / p.path)) << p.path << " is listed but missing";
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SvgDir())) {
    if (entry.path().extension() != ".svg") continue;
    // generic_string() writes forward slashes on every platform, which the search for '/' below
    // depends on.
    const std::string rel = std::filesystem::relative(entry.path(), SvgDir()).generic_string();
    // A file directly in the root has no '/', so its whole name is taken as the folder; that is
    // not an owned folder and the file is passed over.
    const std::string folder = rel.substr(0, rel.find('/'));
    if (kOwnedFolders.count(folder)) {
      EXPECT_TRUE(listed.count(rel)) << rel << " is not listed in README.md";
    }
  }
  for (const std::string required : {"board/background.svg", "track/track.svg", "icon/icon.svg", "ui/button-get-reward.svg",
                                     "flags/flag-zh-chs.svg", "rewards/reward-x5-reward-coins.svg"})
    EXPECT_TRUE(listed.count(required)) << required;
}

TEST_F(SvgAssets, EachFileIsWellFormedSizedAndUsesOnlyWhatTheRasteriserDraws) {
  for (const auto& p : pictures_) {
    SCOPED_TRACE(p.path);
    const XmlScan scan = ScanXml(ReadFile(SvgDir() / p.path));
    // A failed ASSERT leaves the whole test, so pictures after a malformed one are not checked in
    // that run; a failed EXPECT lets the loop go on.
    ASSERT_TRUE(scan.error.empty()) << scan.error;
    ASSERT_FALSE(scan.tags.empty());
    const Tag& root = scan.tags.front();
    ASSERT_EQ(root.name, "svg");
    ASSERT_TRUE(root.attrs.count("width") && root.attrs.count("height") && root.attrs.count("viewBox"));
    // atof stops at the first character that is not part of a number, so "64px" counts as 64.
    EXPECT_EQ(std::atof(root.attrs.at("width").c_str()), p.width) << "width differs from README.md";
    EXPECT_EQ(std::atof(root.attrs.at("height").c_str()), p.height) << "height differs from README.md";
    float vx, vy, vw, vh;
    // The format takes numbers separated by whitespace only: "0,0,64,64" converts one value and
    // fails.
    ASSERT_EQ(std::sscanf(root.attrs.at("viewBox").c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh), 4);
    EXPECT_GT(vw, 0);
    EXPECT_GT(vh, 0);
    for (const Tag& t : scan.tags) {
      if (t.closing) continue;
      EXPECT_TRUE(kAllowedElements.count(t.name)) << "<" << t.name << "> is not drawn by nanosvg";
      EXPECT_FALSE(t.attrs.count("style")) << "<" << t.name << " style=...>: use presentation attributes";
      EXPECT_FALSE(t.attrs.count("class")) << "<" << t.name << " class=...>: CSS is not supported";
      // SDL_image's nanosvg places bounding-box gradients wrongly (or not at all): user space only.
      if (t.name == "linearGradient" || t.name == "radialGradient") {
        // A gradient without the attribute fails too, since SVG then defaults to
        // objectBoundingBox.
        EXPECT_EQ(t.attrs.count("gradientUnits") ? t.attrs.at("gradientUnits") : "", "userSpaceOnUse") << "<" << t.name << ">";
      }
    }
  }
}

TEST_F(SvgAssets, EachFileRasterisesAtItsSizeWithVisiblePixels) {
  for (const auto& p : pictures_) {
    SCOPED_TRACE(p.path);
    const std::string text = ReadFile(SvgDir() / p.path);
    // The stream reads straight from the string's buffer without a copy, so text must outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    ASSERT_NE(rw, nullptr);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_LoadSizedSVG_RW(rw, p.width, p.height), SDL_FreeSurface);
    // The SVG loader leaves the stream open. Closing it before the assertion below means that a
    // failed load does not leak it.
    SDL_RWclose(rw);
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_EQ(surface->w, p.width);
    EXPECT_EQ(surface->h, p.height);
    // RGBA32 fixes the byte order in memory as R, G, B, A on any machine, so alpha can be read as
    // the fourth byte of each pixel.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                                                  SDL_FreeSurface);
    ASSERT_NE(rgba, nullptr);
    // Counts pixels with an alpha above 16 of 255. A 100 by 100 picture needs more than 10000 / 50
    // = 200 of them.
    long visible = 0;
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are stepped by pitch, which may be larger than the width times 4.
      const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) visible += row[x * 4 + 3] > 16;
    }
    // Even the faintest glow covers a good part of its box; an empty picture means a failed parse.
    EXPECT_GT(visible, static_cast<long>(p.width) * p.height / 50) << "almost nothing drawn";
  }
}

}  // namespace
}  // namespace tidepool::test
