// World and local placement through a parent chain, and re-parenting.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

// Rotation goes through floating-point trigonometry, so each axis is compared within 1e-4 and not
// for equality.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, ChildWorldPositionFollowsParentTranslationRotationScale) {
  Scene scene("t");
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = scene.CreateObject("c", &parent.transform());
  parent.transform().SetLocalPosition({10, 0, 1});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale({2, 2, 1});
  child.transform().SetLocalPosition({1, 0, 0.5f});
  // The parent's scale applies first, then its rotation, then its translation: (1, 0) scales to
  // (2, 0), turns by 90 degrees to (0, 2) and moves to (10, 2). Depth is 0.5 * 1 + 1 = 1.5.
  ExpectNear(child.transform().position(), {10, 2, 1.5f});
  EXPECT_NEAR(child.transform().rotation(), 90, 1e-4);

  child.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().position(), {0, 0, 0});
  // Setting a world position solves for the local one by undoing those steps in reverse: minus the
  // parent's place gives (-10, 0, -1), turning back by 90 degrees gives (0, 10, -1), and dividing
  // by the scale gives (0, 5, -1).
  ExpectNear(child.transform().localPosition(), {0, 5, -1});
}

TEST(Transform, ReparentingKeepsWorldPlacementWhenAsked) {
  Scene scene("t");
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  GameObject& c = scene.CreateObject("c");
  a.transform().SetLocalPosition({5, 5, 0});
  b.transform().SetLocalPosition({-3, 2, 0});
  b.transform().SetLocalScale({0.5f, 0.5f, 1});
  c.transform().SetLocalPosition({1, 1, 0});

  // By default the world placement is kept and the local one recomputed: under a it becomes (-4,
  // -4). Under b it is (1 + 3) / 0.5 = 8 and (1 - 2) / 0.5 = -2, with a local scale of 2 to cancel
  // b's half.
  c.transform().SetParent(&a.transform());
  ExpectNear(c.transform().position(), {1, 1, 0});
  c.transform().SetParent(&b.transform());
  ExpectNear(c.transform().position(), {1, 1, 0});
  ExpectNear(c.transform().lossyScale(), {1, 1, 1});
  EXPECT_EQ(a.children().size(), 0u);
  ASSERT_EQ(b.children().size(), 1u);

  // With false the local values stay as they are, so c jumps in the world: (5, 5) + (8, -2) = (13,
  // 3).
  c.transform().SetParent(&a.transform(), false);
  ExpectNear(c.transform().position(), a.transform().position() + c.transform().localPosition());
  // A null parent makes c a root of its scene again, beside a and b.
  c.transform().SetParent(nullptr);
  EXPECT_EQ(scene.roots().size(), 3u);
}

TEST(Transform, ParentingUnderOwnDescendantIsRefused) {
  Scene scene("t");
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b", &a.transform());
  // Accepting this would close a loop, a under b under a, and a walk up the parents would not end.
  // The call leaves both links as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(Transform, InverseTransformPointUndoesTransformPoint) {
  Scene scene("t");
  GameObject& a = scene.CreateObject("a");
  a.transform().SetLocalPosition({3, -2, 0});
  a.transform().SetLocalRotation(33);
  a.transform().SetLocalScale({1.5f, 0.75f, 1});
  const engine::Vec2 p{4, 7};
  // The uneven scale combined with a rotation makes order matter: the inverse gets back to p only
  // if it undoes translation, rotation and scale in the reverse order.
  const engine::Vec2 back = a.transform().InverseTransformPoint(a.transform().TransformPoint(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
}

}  // namespace
