/*
 * Builds one TrackLayout from two JSON files: track.json gives the waypoints, stadium, lines,
 * track picture and pools, then the "track" section of layout.json gives pictures, markers, drop
 * zone, coin pile and walker. Small helpers turn a field into a point, colour, picture list or
 * pool, and report a wrong shape through the row's Fail with the field's name. The loader then
 * checks rules that span several fields, so a field has to be read before the check that compares
 * against it. Picture names pass through PictureName, which leaves them without their extension.
 */
#include "game/track/TrackLayout.h"

#include <cmath>

#include "game/content/ContentFile.h"

namespace {

// Takes exactly two numbers, whole or fractional, and sets z to 0, so [3, 1.5] gives (3, 1.5, 0).
engine::Vec3 Point(const ContentRow& row, std::string_view field) {
  const nlohmann::json& v = row.Field(field);
  // The array and size tests come first so that v[0] and v[1] are not indexed on a wrong shape.
  // Fail must not return: the line after it reads both entries unconditionally.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    row.Fail(field, "expected [x, y]");
  return {v[0].get<float>(), v[1].get<float>(), 0};
}

// Scales whole channels from 0..255 to 0..1 and sets alpha to 1: [255, 51, 0] gives (1, 0.2, 0,
// 1).
engine::Color Rgb(const ContentRow& row, std::string_view field) {
  const nlohmann::json& v = row.Field(field);
  if (!v.is_array() || v.size() != 3) row.Fail(field, "expected [r, g, b]");
  // The integer test comes before get<int>(), which would cut 127.5 down to 127 without a word.
  for (const auto& c : v)
    if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() > 255) row.Fail(field, "channels are 0..255");
  return {v[0].get<int>() / 255.0f, v[1].get<int>() / 255.0f, v[2].get<int>() / 255.0f, 1};
}

// Keeps the order of the list and refuses an empty one, so the frame lists hold at least one name.
std::vector<std::string> Pictures(const ContentRow& row, std::string_view field) {
  std::vector<std::string> out;
  const std::size_t n = row.Count(field);
  if (n == 0) row.Fail(field, "needs at least one picture");
  for (std::size_t i = 0; i < n; ++i) {
    const nlohmann::json& v = row.Field(field).at(i);
    // The index in the message counts from 0, as the waypoint messages do.
    if (!v.is_string() || v.get<std::string>().empty()) row.Fail(field, "entry " + std::to_string(i) + " is not a picture name");
    out.push_back(PictureName(v.get<std::string>()));
  }
  return out;
}

TrackPool Pool(const ContentRow& pools, std::string_view name) {
  const ContentRow p = pools.Object(name);
  return {p.Int("quantity", 0, 1000), p.Bool("expand")};
}

}  // namespace

std::string PictureName(const std::string& file) {
  constexpr std::string_view ext = ".svg";
  // The strict comparison leaves a name that is nothing but ".svg" unchanged instead of making it
  // empty. The match is case-sensitive, so "a.SVG" also stays as it is.
  if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
    return file.substr(0, file.size() - ext.size());
  return file;
}

TrackLayout LoadTrackLayout(const std::filesystem::path& contentDir) {
  TrackLayout t;
  {
    // The braces end this file's life before the next one is opened; what is kept has been copied
    // into t.
    const ContentFile file(contentDir / "track.json", "content/track.json");
    const ContentRow r = file.root();
    const std::size_t n = r.Count("waypoints");
    // A closed curve needs a few points to be a loop at all; the runners' pace needs them apart.
    if (n < 3) r.Fail("waypoints", "a closed track needs at least 3 waypoints");
    const nlohmann::json& list = r.Field("waypoints");
    for (std::size_t i = 0; i < n; ++i) {
      const nlohmann::json& w = list[i];
      if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_number())
        r.Fail("waypoints", "entry " + std::to_string(i) + " is not [x, y]");
      const engine::Vec3 p{w[0].get<float>(), w[1].get<float>(), 0};
      // The empty test guards back() for the first point. Each later point must lie at least 0.001
      // from the one before: (1, 2) followed by (1.0005, 2) is refused.
      if (!t.waypoints.empty() && engine::Vec3::Distance(p, t.waypoints.back()) < 1e-3f)
        r.Fail("waypoints", "entry " + std::to_string(i) + " repeats the one before (a runner would stall)");
      t.waypoints.push_back(p);
    }
    // The upper bound follows the list: 12 waypoints allow 0..11. The minimum of 3 above keeps
    // this range from being empty.
    t.startIndexPoint = r.Int("start_index_point", 0, static_cast<int>(n) - 1);
    const ContentRow stadium = r.Object("stadium");
    const engine::Vec3 centre = Point(stadium, "centre");
    t.band.centre = {centre.x, centre.y};
    t.band.halfWidth = static_cast<float>(stadium.Number("half_width", 0.01, 100));
    t.band.radius = static_cast<float>(stadium.Number("end_radius", 0.01, 100));
    t.band.width = static_cast<float>(stadium.Number("band_width", 0.01, 100));
    // Equality passes in both checks: half_width 5 with end_radius 5 is accepted, and end_radius 2
    // allows a band_width of up to 4.
    if (t.band.radius > t.band.halfWidth) stadium.Fail("end_radius", "must not exceed half_width");
    if (t.band.width / 2 > t.band.radius) stadium.Fail("band_width", "must not exceed twice end_radius");
    t.startLine = Point(r, "start_line");
    t.endLine = Point(r, "end_line");
    const ContentRow pic = r.Object("picture");
    t.picture = PictureName(pic.String("file"));
    t.pictureCentre = Point(pic, "centre");
    const ContentRow pools = r.Object("pools");
    t.runnerPool = Pool(pools, "BaseItemMoving");
    t.raiseGoldPool = Pool(pools, "FxRaiseGold");
  }
  {
    const ContentFile file(contentDir / "layout.json", "content/layout.json");
    const ContentRow r = file.root().Object("track");
    t.startLinePicture = PictureName(r.Object("start_line").String("image"));
    const ContentRow end = r.Object("end_line");
    t.endLinePicture = PictureName(end.String("image"));
    t.tint = Rgb(end, "tint");

    const ContentRow m = r.Object("base_markers");
    t.markerAnchor = Point(m, "anchor_world");
    t.markerRotation = static_cast<float>(m.Number("rotation_deg", -360, 360));
    t.markerHeight = static_cast<float>(m.Number("marker_height_world", 0.01, 10));
    t.markerGap = static_cast<float>(m.Number("gap_world", 0, 10));
    // The cast drops a fraction, so 7.9 becomes 7; the lower bound of 1 keeps the result from
    // reaching 0.
    t.markersPerRow = static_cast<int>(m.Number("per_row", 1, 100));
    t.markerTaken = PictureName(m.String("taken"));
    t.markerFree = PictureName(m.String("free"));

    const ContentRow label = r.Object("base_label");
    t.labelCentre = Point(label, "centre_world");
    t.labelPlate = PictureName(label.String("plate"));
    t.labelTextSize = static_cast<float>(label.Number("text_size", 8, 200));

    const ContentRow zone = r.Object("drop_zone_world");
    // Needs markerAnchor from the base_markers block above; reading the zone earlier would compare
    // against an unset anchor.
    const engine::Vec3 centre = Point(zone, "centre");
    // The zone is centred on the markers' parent: the place a cat is dropped is where it shows.
    if (engine::Vec3::Distance(centre, t.markerAnchor) > 1e-3f) zone.Fail("centre", "must equal base_markers.anchor_world");
    const engine::Vec3 size = Point(zone, "size");
    // Point accepts any sign, so both sides are tested here; a zero side fails too.
    if (!(size.x > 0 && size.y > 0)) zone.Fail("size", "must be positive");
    t.dropZoneSize = {size.x, size.y};

    const ContentRow pile = r.Object("coin_pile");
    t.coinPile = Point(pile, "centre_world");
    t.coinPileFrames = Pictures(pile, "frames");

    const ContentRow w = r.Object("walker");
    t.walkerY = static_cast<float>(w.Number("y_world"));
    t.walkerStartX = static_cast<float>(w.Number("x_start_world"));
    t.walkerEndX = static_cast<float>(w.Number("x_end_world"));
    // Strictly less: equal ends would leave the walker no distance to cover.
    if (!(t.walkerStartX < t.walkerEndX)) w.Fail("x_end_world", "must lie right of x_start_world");
    t.walkerFrames = Pictures(w, "frames");
    t.walkerFrameSeconds = static_cast<float>(w.Number("frame_seconds", 0.01, 10));

    t.runnerSize = static_cast<float>(r.Number("runner_size_world", 0.05, 10));
  }
  return t;
}
