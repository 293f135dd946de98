// The racetrack waypoints must trace the track that the picture shows, and the screen layout must keep
// every tap target thumb-sized, on screen and apart, using only pictures that exist.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "assets/asset_list.h"

namespace tidepool::test {
namespace {

using nlohmann::json;

struct P2 {
  double x, y;
};

// A syntax error throws, as does at() on a missing key in the tests below; either fails the
// running test.
json ReadJson(const std::string& rel) { return json::parse(ReadFile(AssetDir() / rel)); }

// Closed Catmull-Rom as the runners' path tween evaluates it (control points wrap around).
P2 CatmullRom(const std::vector<P2>& pts, size_t seg, double u) {
  // The segment runs from b to c, with a and d as outer control points. With 8 points, segment 0
  // uses points 7, 0, 1 and 2. Adding n before subtracting 1 keeps the unsigned index from
  // wrapping below zero.
  const size_t n = pts.size();
  const P2& a = pts[(seg + n - 1) % n];
  const P2& b = pts[seg];
  const P2& c = pts[(seg + 1) % n];
  const P2& d = pts[(seg + 2) % n];
  // At u = 0 this reduces to pb and at u = 1 to pc, so the curve passes through each waypoint and
  // the segments join.
  auto f = [u](double pa, double pb, double pc, double pd) {
    return 0.5 * ((-pa + 3 * pb - 3 * pc + pd) * u * u * u + (2 * pa - 5 * pb + 4 * pc - pd) * u * u + (-pa + pc) * u + 2 * pb);
  };
  return {f(a.x, b.x, c.x, d.x), f(a.y, b.y, c.y, d.y)};
}

// Two half circles joined by straights. half_width and radius are measured to the centreline,
// while band is the full width of the running band.
struct Stadium {
  P2 centre;
  double half_width, radius, band;
  // Distance from the centreline of the running band.
  double Off(P2 p) const {
    // The end circles are centred this far left and right of the centre. With half_width 5 and
    // radius 2 it is 3: the point (5, 0) has dx = 2 and is 0 off, while (6, 0) has dx = 3 and is 1
    // off. Above or below the straights dx is 0 and only the height counts.
    const double straight = half_width - radius;
    const double dx = std::max(std::abs(p.x - centre.x) - straight, 0.0);
    return std::abs(std::hypot(dx, p.y - centre.y) - radius);
  }
};

class TrackJson : public ::testing::Test {
 protected:
  void SetUp() override {
    track = ReadJson("content/track.json");
    for (const auto& w : track.at("waypoints")) points.push_back({w.at(0).get<double>(), w.at(1).get<double>()});
    const auto& s = track.at("stadium");
    stadium = {{s.at("centre").at(0).get<double>(), s.at("centre").at(1).get<double>()},
               s.at("half_width").get<double>(), s.at("end_radius").get<double>(), s.at("band_width").get<double>()};
  }
  json track;
  std::vector<P2> points;
  Stadium stadium{};
};

TEST_F(TrackJson, IsAClosedLoopOfEvenlySpacedDistinctWaypoints) {
  ASSERT_GE(points.size(), 8u);
  // The area variable collects the shoelace sum, which is twice the enclosed area with a sign
  // given by the direction of travel; hence the abs and the halving below. A unit square sums to 2
  // or -2.
  double area = 0, shortest = 1e9, longest = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const P2& a = points[i];
    const P2& b = points[(i + 1) % points.size()];  // the last waypoint joins the first
    area += a.x * b.y - b.x * a.y;
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    shortest = std::min(shortest, len);
    longest = std::max(longest, len);
  }
  EXPECT_GT(shortest, 0.1) << "repeated waypoint (a closing duplicate would stall the runners)";
  EXPECT_LT(longest / shortest, 1.25) << "uneven spacing makes the runners' pace uneven";
  EXPECT_GT(std::abs(area) / 2, 10.0) << "the loop encloses almost nothing";
}

TEST_F(TrackJson, RunnersStayOnTheDrawnBandAllTheWayRound) {
  double worst = 0;
  // Samples u from 0 to 0.95 in steps of 0.05; u = 1 is the start of the next segment and is
  // measured there.
  for (size_t seg = 0; seg < points.size(); ++seg)
    for (int k = 0; k < 20; ++k) worst = std::max(worst, stadium.Off(CatmullRom(points, seg, k / 20.0)));
  EXPECT_LT(worst, stadium.band * 0.1) << "the path leaves the middle of the running band by " << worst << " units";
}

TEST_F(TrackJson, LinesSitOnWaypointsAndThePictureFramesTheTrack) {
  const int start = track.at("start_index_point").get<int>();
  // Both bounds are asserted because start indexes points below.
  ASSERT_GE(start, 0);
  ASSERT_LT(start, static_cast<int>(points.size()));
  auto near = [](P2 a, const json& b) { return std::hypot(a.x - b.at(0).get<double>(), a.y - b.at(1).get<double>()) < 1e-3; };
  EXPECT_TRUE(near(points[0], track.at("end_line"))) << "laps end at waypoint 0, which must be the end line";
  EXPECT_TRUE(near(points[static_cast<size_t>(start)], track.at("start_line")));
  const auto& pic = track.at("picture");
  EXPECT_DOUBLE_EQ(pic.at("centre").at(0).get<double>(), stadium.centre.x);
  EXPECT_DOUBLE_EQ(pic.at("centre").at(1).get<double>(), stadium.centre.y);
  const double w = pic.at("size").at(0).get<double>(), h = pic.at("size").at(1).get<double>();
  // The picture must reach the outer edge of the band, not just its centreline: half_width 5 with
  // a band of 1 needs a width of at least 11.
  EXPECT_GE(w / 2, stadium.half_width + stadium.band / 2);
  EXPECT_GE(h / 2, stadium.radius + stadium.band / 2);
  // Stays false when the file is not in the list. Sizes are matched at 100 pixels to a unit, so a
  // picture 1200 pixels wide must be given as 12.
  bool listed = false;
  for (const auto& p : ListedPictures())
    if (p.path == pic.at("file").get<std::string>()) listed = std::abs(p.width / 100.0 - w) < 1e-6 && std::abs(p.height / 100.0 - h) < 1e-6;
  EXPECT_TRUE(listed) << "track picture missing or of another size than track.json says";
}

TEST(LayoutJson, TapTargetsAreThumbSizedOnScreenAndApart) {
  const json layout = ReadJson("content/layout.json");
  const double cw = layout.at("canvas").at(0).get<double>(), ch = layout.at("canvas").at(1).get<double>();
  struct Box {
    std::string name;
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (const auto& [name, b] : layout.at("buttons").items()) {
    SCOPED_TRACE(name);
    const double w = b.at("hit_size").at(0).get<double>(), h = b.at("hit_size").at(1).get<double>();
    EXPECT_GE(std::min(w, h), 120) << "thumb targets are at least 120 reference px across";
    const double x = b.at("centre").at(0).get<double>(), y = b.at("centre").at(1).get<double>();
    EXPECT_TRUE(x - w / 2 >= 0 && y - h / 2 >= 0 && x + w / 2 <= cw && y + h / 2 <= ch) << "off screen";
    // Hidden buttons must still meet the size and screen rules but may share their place with
    // others, so they are left out of the overlap check.
    if (b.at("visible").get<bool>()) boxes.push_back({name, x - w / 2, y - h / 2, x + w / 2, y + h / 2});
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      // Boxes overlap only if their ranges cross on both axes. The comparisons are strict, so
      // targets spanning 0 to 120 and 120 to 240 may touch.
      EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << a.name << " overlaps " << b.name;
    }
}

TEST(LayoutJson, NamesOnlyListedPictures) {
  std::set<std::string> listed;
  for (const auto& p : ListedPictures()) listed.insert(p.path);
  // A std::function rather than auto, because the lambda calls itself by name.
  std::function<void(const json&)> walk = [&](const json& j) {
    if (j.is_object() || j.is_array()) {
      // Iterating over a JSON object visits its values, so picture names used as keys are not
      // checked.
      for (const auto& v : j) walk(v);
    } else if (j.is_string()) {
      const std::string s = j.get<std::string>();
      // The length test also guards the subtraction, which would wrap around for strings shorter
      // than 4.
      if (s.size() > 4 && s.compare(s.size() - 4, 4, ".svg") == 0) {
        EXPECT_TRUE(listed.count(s)) << s;
      }
    }
  };
  walk(ReadJson("content/layout.json"));
}

}  // namespace
}  // namespace tidepool::test
