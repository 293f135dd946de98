/*
 * Reads the board's looks from the layout file into a BoardArt, then turns the picture names into
 * sprites. LoadBoardArt goes field by field through small checking helpers and stops at the first
 * bad value, while ResolveBoardPictures tries all its names and throws once with the collected
 * messages. The second step needs the result of the first, plus the game content that names the
 * box, badge, hat and glasses icons.
 */
#include "game/board/BoardArt.h"

#include "engine/render/Sprites.h"
#include "game/content/ContentFile.h"
#include "game/content/GameContent.h"

namespace {

// The shape check has to come before the reads, since v[0] and v[1] only make sense for a
// two-element array. Both numbers share one inclusive range: with -5..5 the pair [5, -5] passes
// and [0, 5.1] fails.
engine::Vec2 Pair(const ContentRow& row, std::string_view field, double min, double max) {
  const nlohmann::json& v = row.Field(field);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    row.Fail(field, "expected two numbers [x, y]");
  const double x = v[0].get<double>(), y = v[1].get<double>();
  if (x < min || x > max || y < min || y > max)
    row.Fail(field, "values must lie within " + std::to_string(min) + ".." + std::to_string(max));
  return {static_cast<float>(x), static_cast<float>(y)};
}

// Zero is out of range, which matters because the piece builders may divide by such a size when a
// sprite has no width.
float Size(const ContentRow& row, std::string_view field) { return static_cast<float>(row.Number(field, 0.01, 20)); }

// Layout names pictures as files ("board/cell-tile.svg"); sprites are named without the suffix.
std::string Picture(const ContentRow& row, std::string_view field) {
  std::string name = row.String(field);
  constexpr std::string_view kSuffix = ".svg";
  // Using <= refuses a bare ".svg" with no name before it, and keeps the subtraction in compare
  // from wrapping below zero on shorter names.
  if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    row.Fail(field, "'" + name + "' is not an .svg picture");
  if (name.front() == '/' || name.find("..") != std::string::npos) row.Fail(field, "'" + name + "' must stay inside assets/svg");
  // "board/cell-tile.svg" has 19 characters; dropping 4 leaves "board/cell-tile".
  name.resize(name.size() - kSuffix.size());
  return name;
}

}  // namespace

// Each BoardArt field is assigned from the file, so the defaults in the header only count for a
// BoardArt made without this call.
BoardArt LoadBoardArt(const std::filesystem::path& layoutFile) {
  const ContentFile file(layoutFile, "layout.json");
  const ContentRow root = file.root();
  BoardArt art;
  const ContentRow board = root.Object("board");
  art.cell = Picture(board, "cell");
  art.awayMarker = Picture(board, "away_marker");
  art.mergeHighlight = Picture(board, "merge_highlight");
  art.mergeHighlightSize = Size(board, "merge_highlight_size_world");
  art.levelBadgeOffset = Pair(board, "level_badge_offset_world", -5, 5);
  art.levelBadgeSize = Size(board, "level_badge_size_world");
  art.pieceSize = Size(board, "piece_size_world");
  const ContentRow shadow = board.Object("piece_shadow");
  art.pieceShadow = Picture(shadow, "image");
  // The shadow's offset doubles as the place where a piece stands, so moving the shadow in the
  // layout moves the cats' figures with it.
  art.pieceFeet = Pair(shadow, "offset_world", -5, 5);
  const ContentRow star = board.Object("exp_star");
  art.expStar = Picture(star, "image");
  art.expStarSize = Size(star, "size_world");
  const ContentRow sun = board.Object("sunshine");
  art.sunshine = Picture(sun, "image");
  art.sunshineSize = Size(sun, "size_world");
  art.sunshineSeconds = static_cast<float>(sun.Number("seconds", 0.05, 10));

  const ContentRow house = root.Object("delete_house");
  art.deleteHouseCentre = Pair(house, "centre_world", -50, 50);
  art.deleteHouseSize = Pair(house, "size_world", 0.1, 20);
  // The count is checked first so that indexes 0 to 2 exist in the loop.
  if (house.Count("frames") != 3) house.Fail("frames", "expected three pictures: closed, ajar, open");
  for (std::size_t i = 0; i < 3; ++i) {
    const nlohmann::json& f = house.Field("frames")[i];
    if (!f.is_string()) house.Fail("frames", "expected picture names");
    // Picture reads a named field, but a frame is a bare string in an array, so it is wrapped in a
    // one-field object. The path given with it, ending for example in ".frames[1]", lets an error
    // point at the right entry.
    const nlohmann::json wrapper = {{"frame", f}};
    art.deleteHouseFrames[i] = Picture(ContentRow(file.name(), house.where() + ".frames[" + std::to_string(i) + "]", wrapper), "frame");
  }
  art.expBarCentrePx = Pair(root.Object("hud").Object("exp_bar"), "centre", -10000, 10000);
  return art;
}

// An id outside the table gives null instead of a read past the end; a negative id becomes a huge
// size_t and fails the same test.
const engine::Sprite* BoardPictures::Box(BoxEnums::BoxId id) const {
  const auto i = static_cast<std::size_t>(id);
  return i < boxes.size() ? boxes[i] : nullptr;
}

BoardPictures ResolveBoardPictures(const BoardArt& art, const GameContent& content) {
  std::string errors;
  // A failed lookup adds its message and returns null so that the remaining names are still tried.
  // Two failures read "first; second", and a recorded message makes the function throw at the end.
  const auto get = [&](const std::string& name) -> const engine::Sprite* {
    std::string error;
    const engine::Sprite* s = engine::Sprites::Require(name, error);
    if (!s) errors += (errors.empty() ? "" : "; ") + error;
    return s;
  };
  BoardPictures p;
  p.cell = get(art.cell);
  p.awayMarker = get(art.awayMarker);
  p.mergeHighlight = get(art.mergeHighlight);
  p.pieceShadow = get(art.pieceShadow);
  p.expStar = get(art.expStar);
  p.sunshine = get(art.sunshine);
  for (std::size_t i = 0; i < 3; ++i) p.deleteHouse[i] = get(art.deleteHouseFrames[i]);
  for (const auto& box : content.boxes.properties) {
    const auto i = static_cast<std::size_t>(box.id);
    // Ids index the array directly, so one beyond its slots is skipped without looking up its
    // icon, and a slot that no box fills stays null.
    if (i < p.boxes.size()) p.boxes[i] = get(box.icon);
  }
  // Badges, hats and glasses are stored as pairs of id and sprite, so their ids may have gaps; for
  // a duplicate id the lookup finds the first entry.
  for (const auto& badge : content.badges.properties) p.badges.emplace_back(badge.id, get(badge.icon));
  for (const auto& hat : content.hats.ItemIcons) p.hats.emplace_back(hat.id, get(hat.item_icon));
  for (const auto& glasses : content.glasses.ItemIcons) p.glasses.emplace_back(glasses.id, get(glasses.item_icon));
  if (!errors.empty()) throw ContentError("board pictures: " + errors);
  return p;
}
