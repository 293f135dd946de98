/*
 * Decides where everything on the art review sheet goes, without drawing any of it. Each section
 * function appends items through the Sheet helper, starting at its running height `y` and moving
 * `y` past what it placed, so the order of calls in LayOutGallery is the order down the page.
 * Cats, poses, accessories, boxes and badges have sections of their own, and the remaining
 * pictures follow by folder. Coordinates are reference pixels with y pointing down.
 */
#include "game/app/dev/GalleryLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/core/CatalogueEnums.h"

namespace {

using engine::Vec2;
using Kind = GalleryItem::Kind;

constexpr float kMargin = 30;
constexpr float kLabelSize = GalleryLayout::kLabelSize;
constexpr float kHeadingSize = GalleryLayout::kHeadingSize;
constexpr float kLabelGap = 16;     // from a picture's bottom to its name's centre
constexpr float kSectionGap = 50;

// The pictures that have sections of their own.
bool IsAccessory(std::string_view name) { return name.starts_with("accessories/"); }
bool IsBadge(std::string_view name) { return name.starts_with("board/level-badge"); }
// Matches the "-base" and "-lid" parts as well as the whole box, which keeps the parts out of the
// folder sections.
bool IsBox(std::string_view name) { return name.starts_with("board/box-"); }

// A generous guess of a label's width in the rounded face, so that names never run into each other.
float LabelWidth(std::string_view text, float size = kLabelSize) { return static_cast<float>(text.size()) * size * 0.62f; }

// Folder cuts at the first slash and Leaf at the last: "a/b/c" gives "a" and "c". A name without a
// slash has an empty folder and is its own leaf.
std::string Folder(std::string_view name) {
  const std::size_t slash = name.find('/');
  return std::string(slash == std::string_view::npos ? std::string_view{} : name.substr(0, slash));
}
std::string Leaf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Appends items to the layout it was given and keeps the height reached so far. It holds a
// reference, so the layout must outlive it.
class Sheet {
 public:
  explicit Sheet(GalleryLayout& out) : out_(out) {}

  // The top of the free space below what has been placed. Sections read it for their rows and must
  // add their full height at the end, or the next one would overlap them.
  float y = kMargin;

  void Heading(const std::string& text) {
    // Items are placed by their centre, so the height moves down half a heading before the text
    // and half after it, plus a gap of 24.
    y += kHeadingSize / 2;
    Text(Kind::Heading, text, {GalleryLayout::kWidth / 2, y});
    y += kHeadingSize / 2 + 24;
  }
  void Text(Kind kind, std::string text, Vec2 at) {
    // This reference holds until the next item is added, since the list may then move its storage.
    GalleryItem& i = out_.items.emplace_back();
    i.kind = kind;
    i.name = std::move(text);
    i.at = at;
  }
  void Picture(const std::string& name, Vec2 centre, float scale, float rotation = 0, int order = 0) {
    GalleryItem& i = out_.items.emplace_back();
    i.kind = Kind::Picture;
    i.name = name;
    i.at = centre;
    i.scale = scale;
    // In degrees, counter-clockwise, as the opened box lid uses it.
    i.rotation = rotation;
    i.order = order;
  }
  void Figure(std::string_view skin, std::string_view animation, float time, Vec2 origin, float scale,
              const std::string& hat = {}, const std::string& glasses = {}) {
    GalleryItem& i = out_.items.emplace_back();
    i.kind = Kind::Figure;
    i.name = std::string(skin);
    i.animation = std::string(animation);
    i.time = time;
    // For a cat this is the skeleton's origin, not the middle of a box; callers pass the ground
    // line it stands on.
    i.at = origin;
    i.scale = scale;
    i.hat = hat;
    i.glasses = glasses;
  }

  // Pictures in rows, each scaled to fit `most` and named underneath, rows as tall as their
  // tallest picture.
  struct Entry {
    std::string picture, label;
    Vec2 size;
  };
  // Works row by row in two passes: the first finds how many entries fit and how tall the tallest
  // is, the second places them, because a picture's centre depends on that height. Entry sizes
  // must be above zero, as they are divided by.
  void Shelves(const std::vector<Entry>& entries, Vec2 most, std::uint32_t backdrop = 0) {
    const float gap = 24, right = GalleryLayout::kWidth - kMargin;
    std::size_t first = 0;
    while (first < entries.size()) {
      // Fill one row.
      std::vector<float> widths, scales;
      float x = kMargin, tallest = 0;
      std::size_t last = first;
      for (; last < entries.size(); ++last) {
        const Entry& e = entries[last];
        // Shrinks to fit both limits but does not enlarge. A picture of 960 x 200 with limits of
        // 480 x 400 gets min(1, 0.5, 2) = 0.5 and is shown at 480 x 100.
        const float s = std::min({1.0f, most.x / e.size.x, most.y / e.size.y});
        // A small picture with a long name takes the name's width, so neighbouring names stay
        // apart.
        const float w = std::max(e.size.x * s, LabelWidth(e.label));
        // The first entry of a row is taken even if it is too wide. Otherwise the row would stay
        // empty and the outer loop would not move on.
        if (last > first && x + w > right) break;
        widths.push_back(w);
        scales.push_back(s);
        tallest = std::max(tallest, e.size.y * s);
        x += w + gap;
      }
      x = kMargin;
      for (std::size_t k = first; k < last; ++k) {
        const Entry& e = entries[k];
        const float w = widths[k - first], s = scales[k - first];
        const Vec2 centre{x + w / 2, y + tallest / 2};
        Picture(e.picture, centre, s);
        // Must come before the label is added, while the picture is still the last item.
        out_.items.back().backdrop = backdrop;
        Text(Kind::Label, e.label, {centre.x, y + tallest + kLabelGap});
        x += w + gap;
      }
      y += tallest + kLabelGap + kLabelSize + 22;
      first = last;
    }
    // The last row already left 22 below itself, so this brings the space to kSectionGap in full.
    y += kSectionGap - 22;
  }

 private:
  GalleryLayout& out_;
};

// Skins are numbered from 1 here, which is why the loops below subtract 1 for their columns and
// rows.
std::string_view SkinName(int number) { return CatsEnums::GetKey(CatsEnums::Cat(number)); }

void Skins(Sheet& sheet) {
  sheet.Heading("Cats: idle-1 and mid-run");
  // Two skins a row, each an idle and a run figure side by side; the run's tail streams far back.
  const float cell = (GalleryLayout::kWidth - 2 * kMargin) / 2, rowHeight = 250, scale = 0.65f;
  for (int n = 1; n <= CatsEnums::kSkins; ++n) {
    // Skin 4 gives column 1 and row 1, the right half of the second row.
    const int column = (n - 1) % 2, row = (n - 1) / 2;
    const float left = kMargin + cell * static_cast<float>(column);
    // The ground line lies 200 into a row of 250, leaving room above for the cat and below for its
    // name.
    const float ground = sheet.y + static_cast<float>(row) * rowHeight + 200;
    sheet.Figure(SkinName(n), "idle-1", 0.0f, {left + cell * 0.28f, ground}, scale);
    sheet.Figure(SkinName(n), CatsEnums::AnimationRunKey[0], 0.11f, {left + cell * 0.74f, ground}, scale);
    sheet.Text(Kind::Label, std::string(SkinName(n)), {left + cell / 2, ground + 32});
  }
  // Dividing by 2.0f keeps an odd last skin's row: 5 skins take 3 rows, where whole-number
  // division would give 2.
  sheet.y += std::ceil(CatsEnums::kSkins / 2.0f) * rowHeight + kSectionGap;
}

void BoardSize(Sheet& sheet) {
  sheet.Heading("Cats at board size, each in another idle");
  const float tile = 150, pitch = 170, scale = 0.55f;
  const int perRow = 6;
  // The centre of the first column. Six columns of 170 make 1020, so a sheet 1080 wide leaves 30
  // at each side and starts at 30 + 85 = 115.
  const float left = (GalleryLayout::kWidth - pitch * perRow) / 2 + pitch / 2;
  for (int n = 1; n <= CatsEnums::kSkins; ++n) {
    const int column = (n - 1) % perRow, row = (n - 1) / perRow;
    const Vec2 centre{left + pitch * static_cast<float>(column), sheet.y + tile / 2 + static_cast<float>(row) * 210};
    // Order -1 puts the tile behind the cat that stands on it.
    sheet.Picture("board/cell-tile", centre, 1, 0, -1);
    // Runs through the idles in turn and starts again when there are more skins than idles.
    const std::string_view idle = CatsEnums::AnimationKey[static_cast<std::size_t>(n - 1) % CatsEnums::kIdles];
    // The feet go 60 below the tile's centre, 15 above the lower edge of a 150 tile.
    sheet.Figure(SkinName(n), idle, 0.0f, {centre.x, centre.y + 60}, scale);
    sheet.Text(Kind::Label, std::string(SkinName(n)) + " " + std::string(idle), {centre.x, centre.y + tile / 2 + kLabelGap});
  }
  sheet.y += std::ceil(CatsEnums::kSkins / static_cast<float>(perRow)) * 210 + kSectionGap;
}

// The run counts as suitable although it is not looked up in the list of idles.
bool SuitsAccessories(std::string_view animation) {
  return animation == CatsEnums::AnimationRunKey[0] ||
         std::find(CatsEnums::AnimationWithItems.begin(), CatsEnums::AnimationWithItems.end(), animation) !=
             CatsEnums::AnimationWithItems.end();
}

// Every idle and the run at its widest head swing, wearing a hat and glasses where the game
// lets a cat wear them.
void Poses(Sheet& sheet, const GalleryInput& input, int skin, std::size_t hat, std::size_t glasses) {
  sheet.Heading(std::string(SkinName(skin)) + ": every idle and the run, head at its widest swing");
  std::vector<std::string_view> animations(CatsEnums::AnimationKey.begin(), CatsEnums::AnimationKey.end());
  animations.push_back(CatsEnums::AnimationRunKey[0]);
  const int perRow = 6;
  const float pitch = (GalleryLayout::kWidth - 2 * kMargin) / perRow, rowHeight = 260, scale = 0.55f;
  for (std::size_t i = 0; i < animations.size(); ++i) {
    const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    const float x = kMargin + pitch * (static_cast<float>(column) + 0.5f);
    const float ground = sheet.y + static_cast<float>(row) * rowHeight + 215;
    const bool dressed = SuitsAccessories(animations[i]);
    // The time of -1 leaves the moment to be found when the figure is made. An accessory index
    // beyond the list gives an empty name, so the cat goes without it.
    sheet.Figure(SkinName(skin), animations[i], -1, {x, ground}, scale,
                 dressed && hat < input.hats.size() ? input.hats[hat] : std::string(),
                 dressed && glasses < input.glasses.size() ? input.glasses[glasses] : std::string());
    sheet.Text(Kind::Label, std::string(animations[i]) + (dressed ? "" : " (bare)"), {x, ground + 26});
  }
  sheet.y += std::ceil(static_cast<float>(animations.size()) / perRow) * rowHeight + kSectionGap;
}

// One row per accessory: the picture alone, then worn by five skins from the low levels to the
// top, each in another animation that suits accessories, at its widest head swing.
void Accessories(Sheet& sheet, const std::vector<std::string>& pictures, bool hats) {
  sheet.Heading(hats ? "Hats, worn from low to high levels" : "Glasses, worn from low to high levels");
  // First and last skin of each band, both included; together they cover 1 to 32 without a gap.
  static constexpr int kBands[5][2] = {{1, 6}, {7, 12}, {13, 19}, {20, 26}, {27, 32}};
  std::vector<std::string_view> animations(CatsEnums::AnimationWithItems.begin(), CatsEnums::AnimationWithItems.end());
  animations.push_back(CatsEnums::AnimationRunKey[0]);
  const float pitch = (GalleryLayout::kWidth - 2 * kMargin) / 6, rowHeight = 260, scale = 0.55f;
  // Glasses start three animations further on, so their rows do not repeat the pairing of the
  // hats' rows from the first cat.
  int turn = hats ? 0 : 3;
  for (std::size_t id = 0; id < pictures.size(); ++id) {
    const float ground = sheet.y + static_cast<float>(id) * rowHeight + 215;
    const float x0 = kMargin + pitch / 2;
    sheet.Picture(pictures[id], {x0, ground - (hats ? 110 : 70)}, 0.8f);
    sheet.Text(Kind::Label, Leaf(pictures[id]), {x0, ground + 26});
    // `turn` is not reset between rows, so the next accessory carries on with the animation after
    // the last one used.
    for (int k = 0; k < 5; ++k, ++turn) {
      const int span = kBands[k][1] - kBands[k][0] + 1;
      // Steps through the band by accessory, so different rows show different skins. For id 2 and
      // k 1 the band is 7..12, six skins: (2 * 3 + 1) % 6 = 1, which gives skin 8.
      const int skin = kBands[k][0] + static_cast<int>((id * 3 + static_cast<std::size_t>(k)) % static_cast<std::size_t>(span));
      const std::string_view animation = animations[static_cast<std::size_t>(turn) % animations.size()];
      const float x = x0 + pitch * static_cast<float>(k + 1);
      sheet.Figure(SkinName(skin), animation, -1, {x, ground}, scale, hats ? pictures[id] : std::string(),
                   hats ? std::string() : pictures[id]);
      sheet.Text(Kind::Label, std::string(SkinName(skin)) + " " + std::string(animation), {x, ground + 26});
    }
  }
  sheet.y += static_cast<float>(pictures.size()) * rowHeight + kSectionGap;
}

// Each kind closed, its two parts, and opened (the lid lifted and tipped back on its hinge).
void Boxes(Sheet& sheet, const GalleryInput& input) {
  sheet.Heading("Boxes: closed, parts, open");
  std::vector<std::string> kinds;
  for (const GalleryPicture& p : input.pictures)
    if (IsBox(p.name) && !p.name.ends_with("-base") && !p.name.ends_with("-lid")) kinds.push_back(p.name);
  const float pitch = (GalleryLayout::kWidth - 2 * kMargin) / 4, size = 130, rowHeight = 220;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const float cy = sheet.y + static_cast<float>(k) * rowHeight + 100;
    const std::string& name = kinds[k];
    // The part names are built from the box's name, not looked up, so a box needs both its "-base"
    // and "-lid" pictures.
    const std::string names[3] = {name, name + "-base", name + "-lid"};
    for (int i = 0; i < 3; ++i) {
      const float x = kMargin + pitch * (static_cast<float>(i) + 0.5f);
      sheet.Picture(names[i], {x, cy}, 1);
      sheet.Text(Kind::Label, Leaf(names[i]), {x, cy + size / 2 + kLabelGap});
    }
    // Opened: the lid lifted off the body and tipped back about its pivot at (65, 56).
    const float x = kMargin + pitch * 3.5f;
    sheet.Picture(names[1], {x, cy}, 1);
    const float angle = 20 * engine::kDegToRad;
    // On a canvas of 130 the centre is at 65 and the pivot at 56, hence the 9. The 40 is the lift.
    const Vec2 pivot{x, cy - 9 - 40};  // y down: the pivot sits 9 px above the canvas centre
    // From the pivot to the lid picture's centre. Pictures are placed and turned about their
    // centre, so to tip the lid about its hinge this offset is turned too: by 20 degrees, (0, 9)
    // becomes about (3.1, 8.5), which puts the lid's centre near (x + 3.1, cy - 40.5).
    const Vec2 fromPivot{0, 9};
    // Turning counter-clockwise on screen with y down.
    const Vec2 turned{fromPivot.x * std::cos(angle) + fromPivot.y * std::sin(angle),
                      -fromPivot.x * std::sin(angle) + fromPivot.y * std::cos(angle)};
    // Order 1 draws the lid over the body, which has order 0.
    sheet.Picture(names[2], pivot + turned, 1, 20, 1);
    sheet.Text(Kind::Label, Leaf(name) + " open", {x, cy + size / 2 + kLabelGap});
  }
  sheet.y += static_cast<float>(kinds.size()) * rowHeight + kSectionGap;
}

void Badges(Sheet& sheet, const GalleryInput& input) {
  sheet.Heading("Level badges at board size");
  std::vector<Sheet::Entry> entries;
  for (const GalleryPicture& p : input.pictures)
    if (IsBadge(p.name)) entries.push_back({p.name, Leaf(p.name).substr(std::string_view("level-badge").size()), p.size});
  // What follows "level-badge" in the name is the label: "-07" loses its dash here, and the
  // picture with nothing after it is called "blank".
  for (Sheet::Entry& e : entries)
    if (e.label.empty()) e.label = "blank";
    else e.label.erase(0, 1);  // "-07" -> "07"
  sheet.Shelves(entries, {400, 400});
}

}  // namespace

GalleryLayout LayOutGallery(const GalleryInput& input) {
  GalleryLayout layout;
  Sheet sheet(layout);
  Skins(sheet);
  BoardSize(sheet);
  // The last three numbers are the skin, counted from 1, and the places of a hat and a pair of
  // glasses in the input lists, counted from 0.
  Poses(sheet, input, 3, 1, 0);
  Poses(sheet, input, 30, 4, 1);
  Accessories(sheet, input.hats, true);
  Accessories(sheet, input.glasses, false);
  Boxes(sheet, input);
  Badges(sheet, input);

  // Every other picture, folder by folder in the order the folders first appear.
  std::vector<std::string> folders;
  // The input's order decides the order of the folder sections, so a sorted list gives sorted
  // sections.
  for (const GalleryPicture& p : input.pictures) {
    if (IsAccessory(p.name) || IsBadge(p.name) || IsBox(p.name)) continue;
    const std::string folder = Folder(p.name);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (const std::string& folder : folders) {
    sheet.Heading(folder + "/");
    std::vector<Sheet::Entry> entries;
    // The same three tests as above, so that a picture shown in its own section does not turn up
    // again under its folder. Within a folder the input's order is kept.
    for (const GalleryPicture& p : input.pictures)
      if (!IsAccessory(p.name) && !IsBadge(p.name) && !IsBox(p.name) && Folder(p.name) == folder)
        entries.push_back({p.name, Leaf(p.name), p.size});
    // Effects are light on purpose (they play over the board): shown on the meadow's green.
    sheet.Shelves(entries, {480, 400}, folder == "fx" ? 0x86cda5u : 0u);
  }
  // Rounded up to a whole pixel so that the bottom row is not cut; the sheet's page count and PNG
  // height come from this value.
  layout.height = std::ceil(sheet.y);
  return layout;
}
