// Bases: the level table sets how many runners may be out; markers show taken and free places
// and only ever grow; the label reads taken/allowed; a drop counts strictly inside the zone or
// on the running band, and while a base is free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/content/LevelData.h"
#include "game/track/TrackBases.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using track_test::Frame;

// Checks how TrackBases counts taken places, draws a marker for each and decides whether a drop is
// accepted. The last column of a level row is the number of bases, so level 2 allows two and level
// 4 three. The fixture wires a TrackBases to a line object and a label and starts it at level 4.
// Tests then take and give back bases or change the level, and read the result from the count, the
// marker sprites and the label text, which have to agree after each step.
LevelData Levels() {
  LevelData l;
  l._LevelProperties = {{1, 16, 4, 1}, {2, 24, 6, 2}, {3, 37, 7, 2}, {4, 56, 8, 3}};
  return l;
}

class TrackBasesTest : public track_test::TrackTest {
 protected:
  // The track object stays inactive while the component is added and its fields are filled in;
  // InitConfig and InitBaseActive follow once it is active. A new field belongs before
  // SetActive(true), so that the component starts with it set.
  void SetUp() override {
    TrackTest::SetUp();
    line = &GameObject::Create("BaseLine");
    line->transform().SetLocalPosition({-1.5f, 3.0f, 0});
    GameObject& labelGo = GameObject::Create("Label");
    label = &labelGo.AddComponent<engine::ui::TextMesh>();
    GameObject& go = GameObject::Create("track");
    go.SetActive(false);
    bases = &go.AddComponent<TrackBases>();
    bases->_SpriteBaseActive = &taken;
    bases->_SpriteBaseDeActive = &free;
    bases->_TransformLine = line;
    bases->_TextBaseActive = label;
    // With the line at (-1.5, 3) the zone reaches 1.5 to either side and 1.25 up and down. These
    // values have no rounding error, so a point on a border compares equal to it and tests the
    // strict comparison.
    bases->_WidthLine = 3.0f;  // borders exact in binary
    bases->_HeightLine = 2.5f;
    bases->_OffsetHeightSpriteBaseActive = 0.4f;
    bases->_OffsetDistanceEachBase = 0.1f;
    go.SetActive(true);
    bases->InitConfig();
    bases->InitBaseActive(levels, 4);
  }
  // A marker counts as taken when its sprite pointer is the fixture's own taken sprite. Only the
  // addresses matter, so the two sprites need no image.
  int TakenMarkers() const {
    int n = 0;
    for (int i = 0; i < bases->MarkerCount(); ++i) n += bases->Marker(i)->sprite == &taken ? 1 : 0;
    return n;
  }
  engine::Sprite taken, free;
  LevelData levels = Levels();
  GameObject* line = nullptr;
  engine::ui::TextMesh* label = nullptr;
  TrackBases* bases = nullptr;
};

struct ZoneCase {
  const char* name;
  Vec3 at;
  bool inside;
};

class DropZone : public TrackBasesTest, public ::testing::WithParamInterface<ZoneCase> {};

// Zone: x in (-3, 0), y in (1.75, 4.25), all borders excluded.
TEST_P(DropZone, CountsOnlyStrictlyInside) {
  EXPECT_EQ(bases->IsSetItemForMinerGold(GetParam().at), GetParam().inside) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Borders, DropZone,
                         ::testing::Values(ZoneCase{"centre", {-1.5f, 3.0f, 0}, true},
                                           ZoneCase{"just inside the left border", {-2.99f, 3.0f, 0}, true},
                                           ZoneCase{"on the left border", {-3.0f, 3.0f, 0}, false},
                                           ZoneCase{"on the right border", {0.0f, 3.0f, 0}, false},
                                           ZoneCase{"on the bottom border", {-1.5f, 1.75f, 0}, false},
                                           ZoneCase{"on the top border", {-1.5f, 4.25f, 0}, false},
                                           ZoneCase{"just inside the top right corner", {-0.01f, 4.24f, 0}, true},
                                           ZoneCase{"far away", {3, -4, 0}, false}));

// The drawn stadium: straights 5.3 long, bends of radius 1.8 on the centreline, a band 1.1 wide.
TEST_F(TrackBasesTest, DropsAnywhereOnTheRunningBandCountOutsideTheZoneToo) {
  // The bends turn about x = -2.65 and x = 2.65, and 2.65 + 1.8 gives the half length of 4.45.
  // Half the band's width is 0.55, so it covers distances from 1.25 to 2.35 off the centre: 1.26
  // and 2.34 are just inside, 2.4 is outside.
  bases->band = {{0, 3.75f}, 4.45f, 1.8f, 1.1f};
  const ZoneCase cases[] = {
      {"the end line", {2.2f, 1.95f, 0}, true},
      {"the top straight", {0.5f, 5.55f, 0}, true},
      {"the right bend's far side", {4.45f, 3.75f, 0}, true},
      {"the left bend, halfway up", {-2.65f - 1.8f * 0.7071f, 3.75f + 1.8f * 0.7071f, 0}, true},
      {"the band's outer edge", {1, 3.75f + 2.34f, 0}, true},
      {"the band's inner edge", {1, 3.75f - 1.26f, 0}, true},
      {"just outside the band", {1, 3.75f + 2.4f, 0}, false},
      {"the infield beside the end line", {2.2f, 3.75f, 0}, false},
      {"beyond the right bend", {5.2f, 3.75f, 0}, false},
      {"the board below", {0, -2, 0}, false},
      {"the zone still counts", {-1.5f, 3.0f, 0}, true},
  };
  // The last case lies only 0.75 below the centre, short of the band's inner edge at 1.25, so it
  // is accepted through the zone alone.
  for (const ZoneCase& c : cases) EXPECT_EQ(bases->IsSetItemForMinerGold(c.at), c.inside) << c.name;
  // Once all bases are taken the two questions part: IsOnTrack looks at the place only, while
  // IsSetItemForMinerGold also needs a free base.
  for (int i = 0; i < bases->MaxBaseActive(); ++i) bases->PlusBaseActive();
  EXPECT_FALSE(bases->IsSetItemForMinerGold({0.5f, 5.55f, 0})) << "on the band, but no free base";
  EXPECT_TRUE(bases->IsOnTrack({0.5f, 5.55f, 0}));
}

TEST_F(TrackBasesTest, AFullTrackShowsEveryMarkerTakenAndRefusesDropsUntilOneComesBack) {
  EXPECT_EQ(bases->MaxBaseActive(), 3);
  EXPECT_EQ(label->text(), "0/3");
  EXPECT_EQ(TakenMarkers(), 0);
  // Asking about a drop takes nothing; the base is taken by PlusBaseActive. Each pass therefore
  // asks first, while at least one base is left.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(bases->IsSetItemForMinerGold({-1.5f, 3.0f, 0}));
    bases->PlusBaseActive();
  }
  EXPECT_TRUE(bases->IsMaxBaseActive());
  EXPECT_EQ(TakenMarkers(), 3);
  EXPECT_EQ(label->text(), "3/3");
  EXPECT_FALSE(bases->IsSetItemForMinerGold({-1.5f, 3.0f, 0})) << "no free base";
  bases->MinusBaseActive();
  EXPECT_EQ(label->text(), "2/3");
  EXPECT_TRUE(bases->IsSetItemForMinerGold({-1.5f, 3.0f, 0}));
  // Two bases are still taken here, so three of the five calls find nothing to give back and must
  // leave the count at zero.
  for (int i = 0; i < 5; ++i) bases->MinusBaseActive();
  EXPECT_EQ(bases->NumberBaseActive(), 0) << "never below zero";
  EXPECT_EQ(label->text(), "0/3");
}

TEST_F(TrackBasesTest, ALevelUpAddsFreeMarkersAndKeepsTheRunners) {
  // Starts over at level 2, so that the two runners fill the track before the level rises.
  bases->InitBaseActive(levels, 2);
  bases->PlusBaseActive();
  bases->PlusBaseActive();
  EXPECT_EQ(bases->MarkerCount(), 2);
  // Unlike InitBaseActive, which sets the taken count back to zero, InstanceBaseActive keeps it:
  // two taken markers stay and one free marker joins them.
  bases->InstanceBaseActive(levels, 4);
  bases->UpdateBaseActiveForEarning();
  EXPECT_EQ(bases->MarkerCount(), 3);
  EXPECT_EQ(TakenMarkers(), 2);
  EXPECT_EQ(label->text(), "2/3") << "the new maximum shows at once";
  bases->InstanceBaseActive(levels, 40);
  EXPECT_EQ(bases->MaxBaseActive(), 3) << "a level past the table takes the last row";
}

TEST_F(TrackBasesTest, MarkersAreLaidOutAlongTheLineAndPopWhenTheyChange) {
  // n = 3, h = 0.4, d = 0.1: marker i at local y = 0.5 i - (0.6 + 0.1).
  for (int i = 0; i < 3; ++i) {
    // Three markers of 0.4 with two gaps of 0.1 take up 1.4, so the first starts half of that
    // below the line's origin, at -0.7, and the next two at -0.2 and 0.3.
    const engine::SpriteRenderer* m = bases->Marker(i);
    EXPECT_EQ(&m->transform().parent()->gameObject(), line);
    EXPECT_NEAR(m->transform().localPosition().y, 0.5f * static_cast<float>(i) - 0.7f, 1e-6f);
    EXPECT_EQ(m->color, bases->tint);
  }
  bases->PlusBaseActive();
  // No frame has run since the base was taken, so the pop is still at its first value; the
  // neighbour keeps full size because its state did not change.
  EXPECT_EQ(bases->Marker(0)->transform().localScale().x, 0.0f) << "the changed marker pops from nothing";
  EXPECT_EQ(bases->Marker(1)->transform().localScale().x, 1.0f);
  track_test::RunFor(0.3f);
  EXPECT_FLOAT_EQ(bases->Marker(0)->transform().localScale().x, 1.0f);
}

TEST_F(TrackBasesTest, ManyMarkersWrapIntoBalancedRowsAndTheLabelRisesWithThem) {
  LevelData many;
  many._LevelProperties = {{1, 16, 4, 3}, {2, 24, 6, 15}};
  bases->markersPerRow = 8;
  const float home = label->transform().localPosition().y;
  bases->InstanceBaseActive(many, 1);
  EXPECT_FLOAT_EQ(label->transform().localPosition().y, home) << "one row: the label stays";
  bases->InstanceBaseActive(many, 2);
  ASSERT_EQ(bases->MarkerCount(), 15);
  // 15 markers in rows of 8 and 7; the second row one pitch (h + d = 0.5) off the line.
  int firstRow = 0;
  float widest = 0;
  // Rows run along local y, so x tells which row a marker is in: 0 for the first, 0.5 for the
  // second.
  for (int i = 0; i < 15; ++i) {
    const Vec3 at = bases->Marker(i)->transform().localPosition();
    firstRow += at.x == 0.0f ? 1 : 0;
    EXPECT_TRUE(at.x == 0.0f || at.x == 0.5f) << "marker " << i << " at row offset " << at.x;
    widest = std::max(widest, std::abs(at.y));
  }
  EXPECT_EQ(firstRow, 8);
  // Eight markers start at most 1.95 from the middle, within the bound of 2.1, whereas all fifteen
  // in one row would start at 3.7.
  EXPECT_LE(widest, 0.5f * 8 / 2 + 0.1f) << "no row is wider than eight markers";
  EXPECT_FLOAT_EQ(label->transform().localPosition().y, home + 0.5f) << "the label rises by the added row";
  bases->InstanceBaseActive(many, 2);
  EXPECT_FLOAT_EQ(label->transform().localPosition().y, home + 0.5f) << "laying out again does not move it further";
}

TEST_F(TrackBasesTest, StartingAgainReplacesTheMarkersInsteadOfPilingThemUp) {
  bases->PlusBaseActive();
  bases->InitBaseActive(levels, 4);
  // A frame of zero length lets the replaced markers leave the line before its children are
  // counted, without moving any animation on.
  Frame(0);
  EXPECT_EQ(bases->NumberBaseActive(), 0);
  EXPECT_EQ(line->children().size(), 3u);
}

}  // namespace
