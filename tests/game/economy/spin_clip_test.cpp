// The number's spin clip: poses ease in and out between keys and hold before the first and
// after the last.
#include <gtest/gtest.h>

#include "game/economy/SpinClip.h"

namespace {

TEST(SpinClipTest, PosesEaseBetweenKeysAndHoldAtTheEnds) {
  SpinClipData clip;
  clip.keys = {{0, 0, 1}, {0.2f, 20, -1}, {0.4f, 0, 1}};
  const struct {
    float t, angle, flip;
  } cases[] = {{-1, 0, 1}, {0, 0, 1}, {0.1f, 10, 0}, {0.05f, 3.125f, 0.6875f}, {0.2f, 20, -1}, {0.3f, 10, 0}, {9, 0, 1}};
  for (const auto& c : cases) {
    const SpinClipData::Key k = clip.Sample(c.t);
    EXPECT_NEAR(k.angle, c.angle, 1e-4) << "t=" << c.t;
    EXPECT_NEAR(k.flip, c.flip, 1e-4) << "t=" << c.t;
  }
  EXPECT_FLOAT_EQ(clip.length(), 0.4f);
}

}  // namespace
