#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Oscillation.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

float Sum(const std::vector<float>& v) {
  float s = 0;
  for (float x : v) s += x;
  return s;
}

TEST(Punch, LegsFollowTheDecayingAlternation) {
  // direction (1, 0, 0), 0.5 s at vibrato 10: five legs; strength 1 shrinks by 0.2 per leg and
  // the swings past the start are cut to strength * elasticity (0.5).
  std::vector<Vec3> offsets;
  std::vector<float> durations;
  BuildPunch({1, 0, 0}, 0.5f, 10, 0.5f, offsets, durations);
  const float expectedX[] = {1.0f, -0.4f, 0.6f, -0.2f, 0.0f};
  ASSERT_EQ(offsets.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(offsets[i].x, expectedX[i], 1e-6f) << i;
    EXPECT_EQ(offsets[i].y, 0.0f);
  }
  EXPECT_EQ(offsets.back(), Vec3::Zero());
  // Leg i lasts in proportion to i + 1, and together they last the whole duration.
  ASSERT_EQ(durations.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(durations[i], 0.5f * static_cast<float>(i + 1) / 15, 1e-6f) << i;
  EXPECT_NEAR(Sum(durations), 0.5f, 1e-6f);
}

TEST(Punch, ShortPunchStillHasTwoLegs) {
  std::vector<Vec3> offsets;
  std::vector<float> durations;
  BuildPunch({0.1f, 0.1f, 0.1f}, 0.2f, 10, 1, offsets, durations);  // the board's tap pulse
  ASSERT_EQ(offsets.size(), 2u);
  EXPECT_EQ(offsets[0], Vec3(0.1f, 0.1f, 0.1f));
  EXPECT_EQ(offsets[1], Vec3::Zero());
  EXPECT_NEAR(durations[0], 0.2f / 3, 1e-6f);
  EXPECT_NEAR(durations[1], 0.4f / 3, 1e-6f);
}

TEST(Shake, LegsTurnAboutAndFade) {
  TweenNoise noise(99);
  std::vector<Vec3> offsets;
  std::vector<float> durations;
  const float strength = 0.2f, randomness = 30;
  BuildShake(strength, 1.0f, 10, randomness, true, noise, offsets, durations);
  ASSERT_EQ(offsets.size(), 10u);
  EXPECT_EQ(offsets.back(), Vec3::Zero());
  EXPECT_NEAR(Sum(durations), 1.0f, 1e-5f);
  for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
    EXPECT_NEAR(offsets[i].Length(), strength * (1 - static_cast<float>(i) / 10), 1e-5f) << i;
    EXPECT_EQ(offsets[i].z, 0.0f);
    if (i == 0) continue;
    // Each leg heads back the other way, off by at most `randomness` degrees.
    const float a = std::atan2(offsets[i - 1].y, offsets[i - 1].x) * kRadToDeg;
    const float b = std::atan2(offsets[i].y, offsets[i].x) * kRadToDeg;
    const float turn = std::fabs(std::remainder(b - a, 360.0f));
    EXPECT_GE(turn, 180 - randomness - 1e-3f) << i;
  }
}

TEST(Shake, WithoutFadeLegsAreEvenAndEquallyStrong) {
  TweenNoise noise(7);
  std::vector<Vec3> offsets;
  std::vector<float> durations;
  BuildShake(0.5f, 0.3f, 10, 0, false, noise, offsets, durations);
  ASSERT_EQ(offsets.size(), 3u);
  for (float d : durations) EXPECT_NEAR(d, 0.1f, 1e-6f);
  // No randomness: the legs swing exactly back and forth along one line.
  EXPECT_NEAR(offsets[0].Length(), 0.5f, 1e-6f);
  EXPECT_NEAR(offsets[1].x, -offsets[0].x, 1e-5f);
  EXPECT_NEAR(offsets[1].y, -offsets[0].y, 1e-5f);
}

class Oscillate : public TweenTest {};

// Runs the tween to its end with frame times that do not divide its duration, recording how far
// the scale strayed from where it started.
float RunAndMeasure(Transform& tf, Tween tween, Vec3 start) {
  float widest = 0;
  for (int i = 0; i < 200 && tween.IsActive(); ++i) {
    TweenManager::Instance().Update(0.013f, 0.013f);
    widest = std::max(widest, Vec3::Distance(tf.localScale(), start));
  }
  EXPECT_FALSE(tween.IsActive());
  return widest;
}

TEST_F(Oscillate, PunchAndShakeEndExactlyOnTheStart) {
  const Vec3 start{2, 3, 1};
  struct Case {
    const char* name;
    Tween (*make)(Transform&);
  } cases[] = {
      {"punch", [](Transform& tf) { return DOPunchScale(tf, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1); }},
      {"long punch", [](Transform& tf) { return DOPunchScale(tf, {0.3f, -0.2f, 0}, 0.77f, 13, 0.6f); }},
      {"shake", [](Transform& tf) { return DOShakeScale(tf, 0.2f, 0.2f, 10, 90, true); }},
      {"long shake", [](Transform& tf) { return DOShakeScale(tf, 0.93f, 0.4f, 17, 45, false); }},
  };
  for (const Case& c : cases) {
    GameObject& node = Make(c.name);
    node.transform().SetLocalScale(start);
    const float widest = RunAndMeasure(node.transform(), c.make(node.transform()), start);
    EXPECT_EQ(node.transform().localScale(), start) << c.name;
    EXPECT_GT(widest, 0.05f) << c.name << " never moved";
  }
}

TEST_F(Oscillate, CompletingHalfwayLandsOnTheStart) {
  GameObject& node = Make();
  const Vec3 start{1.5f, 1.5f, 1};
  node.transform().SetLocalScale(start);
  Tween punch = DOPunchScale(node.transform(), {0.5f, 0.5f, 0}, 1.0f);
  Frames(7, 0.05f);
  EXPECT_NE(node.transform().localScale(), start);
  int completions = 0;
  punch.OnComplete([&] { ++completions; });
  punch.Complete();
  EXPECT_EQ(node.transform().localScale(), start);
  EXPECT_EQ(completions, 1);
}

TEST_F(Oscillate, PunchPeaksAtItsDirection) {
  GameObject& node = Make();
  DOPunchPosition(node.transform(), {2, 0, 0}, 1.0f, 4, 1).SetEase(Ease::Linear);
  // Four legs lasting 0.1, 0.2, 0.3, 0.4 s: the first ends at full strength.
  Frames(10, 0.01f);
  EXPECT_NEAR(node.transform().localPosition().x, 2.0f, 1e-4f);
  Frames(20, 0.01f);  // end of the second leg: back past the start by strength 1.5
  EXPECT_NEAR(node.transform().localPosition().x, -1.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
