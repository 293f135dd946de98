// Checks the generated cat figure sets (assets/skeleton/cats-*.json) and the accessory pictures
// against what the game relies on: every skin and animation name, pictures that exist and that
// the engine's SVG rasteriser can draw, accessory bones on the head, and animations that loop.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = TIDEPOOL_ASSET_DIR;

// A file that can't be opened gives an empty string; CheckPicture therefore tests for the file
// first.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns an empty object when the file is missing. ADD_FAILURE records the failure without
// leaving the function, which a fatal ASSERT can't do in one that returns a value; the caller has
// to stop by itself, as SetUp does.
json LoadSet(const std::string& name) {
  const fs::path path = kAssets / "skeleton" / (name + ".json");
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << "missing " << path;
    return json::object();
  }
  return json::parse(in);
}

// Gives 27 names: idle-1 to idle-26, then run.
std::vector<std::string> AnimationNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 26; ++i) names.push_back("idle-" + std::to_string(i));
  names.push_back("run");
  return names;
}

// The attachment a slot shows for a skin: the skin's own, else the default skin's.
const json* Resolve(const json& skins, const std::string& skin, const std::string& slot, const std::string& name) {
  // The order decides: the skin's own attachment hides a default one of the same name. The
  // returned pointer points into `skins` and is valid only as long as that object lives.
  for (const std::string& s : {skin, std::string("default")}) {
    if (!skins.contains(s)) continue;
    const json& sk = skins.at(s);
    if (sk.contains(slot) && sk.at(slot).contains(name)) return &sk.at(slot).at(name);
  }
  return nullptr;
}

// Reads the first attribute of this name in the text, or -1 when there is none, which the callers'
// checks for a size above 0 catch. stod stops at the first character that isn't part of the
// number, so "64px" gives 64.
double Attr(const std::string& svg, const std::string& name) {
  // The leading space keeps "width" from matching inside stroke-width="2".
  const std::string key = " " + name + "=\"";
  const size_t at = svg.find(key);
  if (at == std::string::npos) return -1;
  return std::stod(svg.substr(at + key.size()));
}

// Rasterises the picture as the engine does and reports whether anything visible was drawn.
bool DrawsSomething(const std::string& svg, int w, int h) {
  // SDL reads straight from the string's memory without copying it, so svg must stay unchanged
  // until rw is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, w, h);
  // The sized SVG loader doesn't close its source, so it is closed here, before the early return
  // for a failed load.
  SDL_RWclose(rw);
  if (!loaded) return false;
  // RGBA32 puts the bytes in the order R, G, B, A on either endianness, which lets the loop find
  // alpha at byte 3 of each pixel.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  bool any = false;
  for (int y = 0; y < s->h && !any; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond 4 * w.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      // Any alpha above 0 counts as drawn, however faint. For x = 2 the byte looked at is 11.
      if (row[x * 4 + 3] != 0) {
        any = true;
        break;
      }
    }
  }
  SDL_FreeSurface(s);
  return any;
}

// What the engine's rasteriser does not support, or what needs a stylesheet to mean anything.
std::string UnsupportedFeature(const std::string& svg) {
  // Plain substring search over the whole text, so a match inside an XML comment counts as well.
  // The first hit in this order is returned, and the callers compare it with "" so that a failure
  // names the feature.
  for (const char* tag : {"<style", "<filter", "<mask", "<clipPath", "<pattern", "<text", "<use", "<image", "style=",
                          "class=", "filter=", "mask=", "clip-path="}) {
    if (svg.find(tag) != std::string::npos) return tag;
  }
  return {};
}

// Checks a picture file once per test run (many attachments share a file).
void CheckPicture(const std::string& rel, double width, double height, std::set<std::string>& seen) {
  SCOPED_TRACE(rel);
  const fs::path path = kAssets / rel;
  ASSERT_TRUE(fs::is_regular_file(path)) << "missing picture " << path;
  // The existence test stands before this line, so a missing file is reported for each attachment
  // that names it, while the reading and drawing happen once per file.
  if (!seen.insert(rel).second) return;
  const std::string svg = ReadFile(path);
  EXPECT_EQ(UnsupportedFeature(svg), "");
  EXPECT_NE(svg.find("viewBox=\""), std::string::npos);
  const double w = Attr(svg, "width"), h = Attr(svg, "height");
  // A missing attribute arrives here as -1. The ASSERT leaves only this function, so the caller's
  // loop goes on to the next picture.
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  // Attachment sizes are the picture's own reference-pixel size: the atlas rasterises at that size.
  EXPECT_NEAR(w, width, 1.0);
  EXPECT_NEAR(h, height, 1.0);
  // Half size is enough to see whether anything appears, and the + 1 keeps a tiny picture at one
  // pixel or more: 100 x 64 is drawn at 51 x 33, 1 x 1 at 1 x 1.
  EXPECT_TRUE(DrawsSomething(svg, static_cast<int>(w / 2) + 1, static_cast<int>(h / 2) + 1))
      << "renders nothing: " << IMG_GetError();
}

// One figure file and the range of cat numbers it must hold, both ends included.
struct SetCase {
  const char* file;
  int first_skin;
  int last_skin;
};

// GoogleTest finds this by argument type and prints the file name instead of the struct's raw
// bytes.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.file; }

class CatFigureSet : public testing::TestWithParam<SetCase> {
 protected:
  void SetUp() override {
    data_ = LoadSet(GetParam().file);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use at() on
    // these four keys without checking again.
    ASSERT_TRUE(data_.contains("bones") && data_.contains("slots") && data_.contains("skins") &&
                data_.contains("animations"));
  }
  // Builds the expected names from the parameter, not from the file: first 1 and last 16 give
  // Cat-1 to Cat-16.
  std::vector<std::string> Skins() const {
    std::vector<std::string> names;
    for (int i = GetParam().first_skin; i <= GetParam().last_skin; ++i) names.push_back("Cat-" + std::to_string(i));
    return names;
  }
  json data_;
};

TEST_P(CatFigureSet, HoldsItsSkinsAndEveryAnimation) {
  const json& skins = data_.at("skins");
  EXPECT_TRUE(skins.contains("default"));
  for (const std::string& s : Skins()) {
    EXPECT_TRUE(skins.contains(s)) << s;
  }
  // With each expected name found above, an equal count rules out extra skins: 16 cats and the
  // default make 17.
  EXPECT_EQ(skins.size(), Skins().size() + 1) << "a set holds exactly its own skins and the default";
  for (const std::string& a : AnimationNames()) {
    EXPECT_TRUE(data_.at("animations").contains(a)) << a;
  }
}

// The map fills in file order, so looking up a parent in it also tests that the parent was listed
// earlier.
TEST_P(CatFigureSet, BonesComeParentsFirstAndAccessoryBonesFollowTheHead) {
  std::map<std::string, std::string> parent;
  for (const json& b : data_.at("bones")) {
    const std::string name = b.at("name");
    EXPECT_FALSE(parent.count(name)) << "bone listed twice: " << name;
    const std::string p = b.value("parent", "");
    if (!p.empty()) {
      EXPECT_TRUE(parent.count(p)) << name << " comes before its parent " << p;
    }
    parent[name] = p;
  }
  for (const std::string bone : {"hat", "glasses"}) {
    ASSERT_TRUE(parent.count(bone)) << bone;
    bool under_head = false;
    // Climbs from the bone's parent to the root, whose parent is the empty string. An unknown name
    // also ends the climb, since operator[] adds an empty entry for it.
    for (std::string b = parent[bone]; !b.empty(); b = parent[b]) under_head |= (b == "head");
    EXPECT_TRUE(under_head) << bone << " must move with the head";
  }
  for (const json& s : data_.at("slots")) {
    EXPECT_TRUE(parent.count(s.at("bone").get<std::string>())) << s.dump();
  }
}

// Walks skin, slot and attachment; the slot names are collected first so that a skin entry for an
// undeclared slot shows up.
TEST_P(CatFigureSet, EveryPictureExistsAndTheRasteriserDrawsIt) {
  std::set<std::string> slots;
  for (const json& s : data_.at("slots")) slots.insert(s.at("name").get<std::string>());
  std::set<std::string> seen;
  for (const auto& [skin, entries] : data_.at("skins").items()) {
    for (const auto& [slot, atts] : entries.items()) {
      EXPECT_TRUE(slots.count(slot)) << skin << " dresses an unknown slot " << slot;
      for (const auto& [name, att] : atts.items()) {
        SCOPED_TRACE(skin + "/" + slot + "/" + name);
        // The image path is relative to the assets folder itself, and the attachment's size is
        // passed along to be compared with the picture's own.
        CheckPicture(att.at("image").get<std::string>(), att.at("width").get<double>(), att.at("height").get<double>(),
                     seen);
      }
    }
  }
}

// Checks two sources of names for each cat: the attachments of the setup pose, and those that the
// animations switch to. Both go through Resolve, so a part held only by the default skin counts as
// present.
TEST_P(CatFigureSet, EveryCatHasItsBodyPartsAndEveryExpression) {
  const json& skins = data_.at("skins");
  // Slots every cat shows in its setup pose; the rank slots (glow, wings, collar, bow, crown,
  // halo) are empty for the cats that have not earned them.
  const std::set<std::string> required = {"shadow", "tail-1", "tail-2", "tail-3", "leg-bf", "leg-ff", "body", "leg-bn",
                                          "leg-fn", "ear-l", "ear-r", "head", "eyes", "mouth"};
  // Every attachment an animation switches to must exist for every cat.
  std::map<std::string, std::set<std::string>> switched;
  for (const auto& [anim, a] : data_.at("animations").items()) {
    if (!a.contains("slots")) continue;
    for (const auto& [slot, tl] : a.at("slots").items()) {
      for (const json& k : tl.value("attachment", json::array())) {
        // A null name refers to no attachment, so there is nothing to look up. The set merges
        // repeats across animations.
        if (!k.at("name").is_null()) switched[slot].insert(k.at("name").get<std::string>());
      }
    }
  }
  for (const std::string& skin : Skins()) {
    for (const json& s : data_.at("slots")) {
      const std::string slot = s.at("name");
      if (required.count(slot) && s.contains("attachment")) {
        EXPECT_NE(Resolve(skins, skin, slot, s.at("attachment").get<std::string>()), nullptr) << skin << " lacks " << slot;
      }
    }
    for (const auto& [slot, names] : switched) {
      for (const std::string& n : names) {
        EXPECT_NE(Resolve(skins, skin, slot, n), nullptr) << skin << " " << slot << "/" << n;
      }
    }
  }
}

// The time of the latest key or event, or 0 without any. Bone keys ending at 0.5 with an event at
// 0.6 give 0.6, and AnimationsLoopCleanly then fails those bone timelines for stopping early.
double Duration(const json& anim) {
  double d = 0;
  for (const char* group : {"bones", "slots"}) {
    if (!anim.contains(group)) continue;
    for (const auto& [_, tls] : anim.at(group).items()) {
      for (const auto& [__, keys] : tls.items()) {
        // Taking the last key as the latest relies on keys being in time order, which
        // AnimationsLoopCleanly checks separately.
        if (!keys.empty()) d = std::max(d, keys.back().at("time").get<double>());
      }
    }
  }
  for (const json& e : anim.value("events", json::array())) d = std::max(d, e.at("time").get<double>());
  return d;
}

// Leaves only the pose values of a key, since the first and last keys differ in time by design.
// The key is taken by value, so the loaded data stays whole, and erasing an absent field does
// nothing.
json WithoutTimeAndCurve(json key) {
  key.erase("time");
  key.erase("curve");
  return key;
}

// A loop jumps from its last key back to its first, so each timeline must span the whole animation
// and end in the pose it started with.
TEST_P(CatFigureSet, AnimationsLoopCleanly) {
  for (const auto& [name, anim] : data_.at("animations").items()) {
    SCOPED_TRACE(name);
    const double d = Duration(anim);
    if (name == "run") {
      EXPECT_GE(d, 0.3);
      EXPECT_LE(d, 0.6);
    } else {
      EXPECT_GE(d, 1.5);
      EXPECT_LE(d, 4.0);
    }
    for (const char* group : {"bones", "slots"}) {
      if (!anim.contains(group)) continue;
      for (const auto& [target, tls] : anim.at(group).items()) {
        for (const auto& [kind, keys] : tls.items()) {
          SCOPED_TRACE(std::string(group) + " " + target + " " + kind);
          // Fatal because front() and back() below need at least one key; Duration skips empty
          // timelines, so it can run before this check.
          ASSERT_FALSE(keys.empty());
          for (size_t i = 1; i < keys.size(); ++i) {
            // Equal times are allowed, so a value may change at one instant.
            EXPECT_LE(keys[i - 1].at("time").get<double>(), keys[i].at("time").get<double>()) << "keys out of order";
          }
          EXPECT_DOUBLE_EQ(keys.front().at("time").get<double>(), 0.0);
          EXPECT_DOUBLE_EQ(keys.back().at("time").get<double>(), d) << "a timeline that stops early holds a pose";
          EXPECT_EQ(WithoutTimeAndCurve(keys.front()), WithoutTimeAndCurve(keys.back()));
        }
      }
    }
    for (const json& e : anim.value("events", json::array())) {
      // Reached only when an animation has events, so a set without them needs no "events" object.
      EXPECT_TRUE(data_.at("events").contains(e.at("name").get<std::string>())) << "undeclared event " << e.dump();
    }
  }
}

// The name function is needed because test names can't contain the "-" of the file names. It maps
// whatever isn't cats-a to CatsB, so a third set needs a name of its own here: GoogleTest refuses
// duplicates.
INSTANTIATE_TEST_SUITE_P(Sets, CatFigureSet,
                         testing::Values(SetCase{"cats-a", 1, 16}, SetCase{"cats-b", 17, 32}),
                         [](const testing::TestParamInfo<SetCase>& info) {
                           return std::string(info.param.file) == "cats-a" ? "CatsA" : "CatsB";
                         });

TEST(CatFigureSets, ShareTheirSkeletonAndAnimations) {
  const json a = LoadSet("cats-a");
  const json b = LoadSet("cats-b");
  // The game swaps a figure between the sets by skin; both must pose it the same way.
  EXPECT_TRUE(a.at("bones") == b.at("bones"));
  EXPECT_TRUE(a.at("slots") == b.at("slots"));
  // Equal sizes, together with the lookup of each of a's names in b, prove that both sets hold the
  // same animations. Fatal, so the loop doesn't run on sets of different size.
  ASSERT_EQ(a.at("animations").size(), b.at("animations").size());
  for (const auto& [name, anim] : a.at("animations").items()) {
    // contains() comes first because at() would throw for a missing name and end the test before
    // the others are compared.
    EXPECT_TRUE(b.at("animations").contains(name) && anim == b.at("animations").at(name)) << name << " differs";
  }
}

// An accessory's file name prefix and the fewest pictures it must have; more are accepted.
struct AccessoryCase {
  const char* kind;
  size_t at_least;
};

void PrintTo(const AccessoryCase& c, std::ostream* os) { *os << c.kind; }

class Accessories : public testing::TestWithParam<AccessoryCase> {};

// Counts upward from 0 until a file is missing, then looks for higher ids left in the folder. With
// hat-0, hat-1 and hat-3, count is 2 and hat-3 is reported.
TEST_P(Accessories, NumberedFromZeroOnOneCanvas) {
  const fs::path dir = kAssets / "svg" / "accessories";
  const std::string kind = GetParam().kind;
  size_t count = 0;
  while (fs::is_regular_file(dir / (kind + "-" + std::to_string(count) + ".svg"))) ++count;
  EXPECT_GE(count, GetParam().at_least);
  // No gaps: ids run 0..n-1, so a stray file past a gap would never be shown.
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string f = entry.path().filename().string();
    // rfind with position 0 is a prefix test; files of other kinds in the shared folder are
    // skipped.
    if (f.rfind(kind + "-", 0) != 0) continue;
    // stoi stops at the dot, so "hat-12.svg" gives 12. It throws if no number follows the prefix.
    const int id = std::stoi(f.substr(kind.size() + 1));
    EXPECT_LT(static_cast<size_t>(id), count) << f << " lies past a gap in the ids";
  }
  double w0 = -1, h0 = -1;
  for (size_t i = 0; i < count; ++i) {
    const std::string rel = kind + "-" + std::to_string(i) + ".svg";
    SCOPED_TRACE(rel);
    const std::string svg = ReadFile(dir / rel);
    EXPECT_EQ(UnsupportedFeature(svg), "");
    const double w = Attr(svg, "width"), h = Attr(svg, "height");
    // The first picture sets the canvas that the others are compared with.
    if (i == 0) {
      w0 = w;
      h0 = h;
    }
    // Centred on the bone: every picture of a kind needs the same canvas to sit the same way.
    EXPECT_EQ(w, w0);
    // Compared exactly, without the one-pixel tolerance that CheckPicture allows.
    EXPECT_EQ(h, h0);
    EXPECT_TRUE(DrawsSomething(svg, static_cast<int>(w), static_cast<int>(h)));
  }
}

// Each kind needs at least 8 pictures, ids 0 to 7. As with the figure sets, a further kind needs
// its own branch in the name function.
INSTANTIATE_TEST_SUITE_P(Kinds, Accessories, testing::Values(AccessoryCase{"hat", 8}, AccessoryCase{"glasses", 8}),
                         [](const testing::TestParamInfo<AccessoryCase>& info) {
                           return std::string(info.param.kind) == "hat" ? "Hats" : "Glasses";
                         });

}  // namespace
