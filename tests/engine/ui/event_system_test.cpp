/*
 * Drives the interface with a simulated pointer and checks who receives a press, when a button
 * clicks, what is drawn in which order, and what the button search reports. Each Step is one
 * frame: it feeds at most one pointer event and lets the EventSystem process it, so a tap takes
 * two steps, a press and a release. Positions are reference pixels with y downwards. The fixture
 * supplies a canvas with sort order 0 as root(), and clicks are counted through pointers to test
 * locals.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ButtonRegistry.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

class EventSystemTest : public testing::UiFixture {};

TEST_F(EventSystemTest, APressOnAButtonIsTakenAndAPressBesideItIsNot) {
  int clicks = 0;
  MakeButton(root(), "Shop", {540, 1700}, {200, 120}, &clicks);
  struct Case {
    Vec2 at;
    bool taken;
  };
  // The box covers x 440 to 640 and y 1640 to 1760. The second and third points lie one pixel
  // inside opposite corners, the last three outside it.
  for (const Case& c : {Case{{540, 1700}, true}, Case{{441, 1641}, true}, Case{{639, 1759}, true},
                        Case{{420, 1700}, false}, Case{{540, 1500}, false}, Case{{660, 1770}, false}}) {
    Step('d', c.at);
    EXPECT_EQ(EventSystem::PointerTakenByUI(), c.taken) << c.at.x << "," << c.at.y;
    EXPECT_EQ(EventSystem::IsPointerOverUI(), c.taken);
    Step('-', c.at);
    EXPECT_EQ(EventSystem::PointerTakenByUI(), c.taken) << "while held";
    // The frame of the release still belongs to the interface, so that the world does not react to
    // the end of a tap on a button. Only the next frame is free again.
    Step('u', c.at);
    EXPECT_EQ(EventSystem::PointerTakenByUI(), c.taken) << "on its release";
    Step('-', c.at);
    EXPECT_FALSE(EventSystem::PointerTakenByUI()) << "after its release";
  }
  // The counter runs over the whole table: one click for each of the three points inside.
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, ClicksOnReleaseOverTheSameButtonOnly) {
  int a = 0, b = 0;
  Button& buttonA = MakeButton(root(), "A", {300, 1000}, {200, 200}, &a);
  MakeButton(root(), "B", {700, 1000}, {200, 200}, &b);

  Step('d', {300, 1000});
  EXPECT_TRUE(buttonA.pressed());
  EXPECT_EQ(a, 0) << "nothing on the press";
  // The release need not be at the point of the press, only over the same button. A covers x 200
  // to 400, B 600 to 800, and x 540 used below lies in the gap.
  Step('u', {310, 990});
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(buttonA.pressed());

  Step('d', {300, 1000});
  Step('m', {540, 1000});  // dragged off: not pressed any more, and no click on release
  EXPECT_FALSE(buttonA.pressed());
  Step('m', {300, 1000});  // and back on: pressed again
  EXPECT_TRUE(buttonA.pressed());
  Step('m', {540, 1000});
  Step('u', {540, 1000});
  EXPECT_EQ(a, 1);

  Step('d', {300, 1000});  // pressed on A, released on B: neither
  Step('u', {700, 1000});
  Step('d', {540, 1000});  // pressed beside, released on B: not B either
  Step('u', {700, 1000});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST_F(EventSystemTest, AHeldButtonShrinksWhenDrawnButKeepsItsHitArea) {
  int clicks = 0;
  Button& button = MakeButton(root(), "Box", {540, 960}, {200, 200}, &clicks);
  auto& rt = *button.gameObject().GetComponent<RectTransform>();
  // The box reaches from x 440 to 640. Shrunk to 0.92 it is 184 wide and ends at 632, so 635 is on
  // the laid-out button but beside the drawn one. If hits followed the drawn shape, holding a
  // button near its edge would lose the click.
  Step('d', {635, 960});
  EXPECT_FLOAT_EQ(rt.feedbackScale, 0.92f);
  UiQuads quads;
  DrawCanvases(metrics_, nullptr, quads);
  ASSERT_EQ(quads.size(), 1u);
  // Corners 0 and 1 share a horizontal edge, so their distance in x is the drawn width in window
  // pixels; hence the factor metrics_.scale.
  const float drawnWidth = quads[0].corners[1].x - quads[0].corners[0].x;
  EXPECT_NEAR(drawnWidth, 200 * 0.92f * metrics_.scale, 1e-3f);
  Step('u', {635, 960});  // outside the drawn shape, inside the laid-out one
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(rt.feedbackScale, 1.0f);
}

TEST_F(EventSystemTest, TheTopmostTargetTakesThePress) {
  int under = 0, over = 0, child = 0, high = 0;
  MakeButton(root(), "Under", {540, 960}, {400, 400}, &under);
  Button& overButton = MakeButton(root(), "Over", {540, 960}, {200, 200}, &over);
  Button& childButton = MakeButton(overButton.transform(), "Child", {}, {50, 50}, &child);
  // Over spans x 440 to 640 and y 860 to 1060, so the child is centred on (440, 1060) and covers x
  // 415 to 465 and y 1035 to 1085. The tap at (450, 1050) below falls in both, and the child wins
  // over its parent.
  childButton.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});  // on Over's lower-left
  // A canvas made later but sorted lower does not cover; one sorted higher does.
  GameObject& low = MakeCanvas("Low", -1);
  // Shares its counter with Under. At (100, 100) Under is not hit, so the second count there can
  // only come from this button.
  MakeButton(low.transform(), "Low", {540, 960}, {1080, 1920}, &under);
  GameObject& top = MakeCanvas("Top", 5);
  MakeButton(top.transform(), "High", {900, 300}, {100, 100}, &high);

  auto tap = [&](Vec2 p) {
    Step('d', p);
    Step('u', p);
  };
  tap({540, 960});
  EXPECT_EQ(over, 1);
  tap({700, 960});
  EXPECT_EQ(under, 1);
  tap({450, 1050});  // just inside the Over box's lower-left corner, where its child sits
  EXPECT_EQ(child, 1);
  EXPECT_EQ(over, 1);
  tap({900, 300});
  EXPECT_EQ(high, 1);
  tap({100, 100});  // only the low canvas's full-screen button is there
  EXPECT_EQ(under, 2);
}

TEST_F(EventSystemTest, HitTestingFollowsScaleAndIgnoresInactiveBranches) {
  int clicks = 0;
  Button& button = MakeButton(root(), "Scaled", {540, 960}, {400, 400}, &clicks);
  button.transform().SetLocalScale({0.5f, 0.5f, 1});
  // 700 lies within the unscaled box, x 340 to 740, but outside the one scaled to half, x 440 to
  // 640.
  Step('d', {700, 960});
  EXPECT_FALSE(EventSystem::PointerTakenByUI()) << "outside the scaled box";
  Step('u', {700, 960});
  // Exactly on the right edge of the scaled box, which counts as inside.
  Step('d', {640, 960});
  EXPECT_TRUE(EventSystem::PointerTakenByUI());
  Step('u', {640, 960});

  button.gameObject().SetActive(false);
  Step('d', {540, 960});
  EXPECT_FALSE(EventSystem::PointerTakenByUI());
  Step('u', {540, 960});
  // The one click is from the tap on the edge; the tap on the inactive button adds none.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupInteractableAndBlocks) {
  int panelClicks = 0, underClicks = 0;
  MakeButton(root(), "Under", {540, 960}, {600, 600}, &underClicks);
  RectTransform& panel = CreateUiObject("Panel", root());
  panel.Stretch();
  CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
  MakeButton(panel.transform(), "Claim", {540, 960}, {200, 200}, &panelClicks);

  struct Case {
    bool interactable, blocks;
    bool taken;
    int panel, under;  // clicks after one tap at the centre
  };
  // With blocks on, the panel's button takes the press, and interactable decides whether it clicks
  // or swallows the tap. With blocks off, the whole panel is passed through whatever interactable
  // says, and Under receives the tap; the press is taken in all four cases for that reason.
  for (const Case& c : {Case{true, true, true, 1, 0}, Case{false, true, true, 0, 0}, Case{true, false, true, 0, 1},
                        Case{false, false, true, 0, 1}}) {
    panelClicks = underClicks = 0;
    group.SetInteractable(c.interactable).SetBlocksRaycasts(c.blocks);
    Step('d', {540, 960});
    EXPECT_EQ(EventSystem::PointerTakenByUI(), c.taken);
    Step('u', {540, 960});
    EXPECT_EQ(panelClicks, c.panel) << c.interactable << c.blocks;
    EXPECT_EQ(underClicks, c.under) << c.interactable << c.blocks;
  }

  // Nothing beneath: a pass-through panel leaves the press to the world.
  SceneManager::Instance().activeScene().Find("Under")->SetActive(false);
  group.SetBlocksRaycasts(false);
  Step('d', {540, 960});
  EXPECT_FALSE(EventSystem::PointerTakenByUI());
  Step('u', {540, 960});
}

TEST_F(EventSystemTest, ANonInteractableButtonTakesThePressWithoutClicking) {
  int clicks = 0;
  Button& button = MakeButton(root(), "Locked", {540, 960}, {200, 200}, &clicks);
  button.SetInteractable(false);
  Step('d', {540, 960});
  // A disabled button still stops the press, so a tap on it does not reach the world behind, but
  // it never enters the pressed state.
  EXPECT_TRUE(EventSystem::PointerTakenByUI());
  EXPECT_FALSE(button.pressed());
  Step('u', {540, 960});
  EXPECT_EQ(clicks, 0);

  // Turned off while held: the release does not click either.
  button.SetInteractable(true);
  Step('d', {540, 960});
  // Whether a click is allowed is looked at again on release, not only on the press.
  button.SetInteractable(false);
  Step('u', {540, 960});
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ASwitchedOffButtonSaysWhyOnlyWhenTappedItself) {
  int clicks = 0, refusals = 0;
  Button& button = MakeButton(root(), "Buy", {540, 960}, {200, 200}, &clicks);
  // A refusal needs the button's own switch to be off at both press and release, the release to be
  // over the button, and its group to be interactable. In the table below just the first case
  // meets all of these.
  button.OnRefused([&refusals] { ++refusals; });
  RectTransform& panel = *button.gameObject().GetComponent<RectTransform>();
  CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();

  struct Case {
    const char* name;
    bool interactable, groupOn;
    Vec2 releaseAt;
    bool onWhileHeld;  // switched on between press and release
    int clicks, refusals;
  };
  const Vec2 on{540, 960}, beside{900, 300};
  for (const Case& c : {Case{"switched off, tapped", false, true, on, false, 0, 1},
                        Case{"switched off, released beside it", false, true, beside, false, 0, 0},
                        Case{"silenced by a group above", false, false, on, false, 0, 0},
                        Case{"switched on while held", false, true, on, true, 0, 0},
                        Case{"interactable", true, true, on, false, 1, 0}}) {
    clicks = refusals = 0;
    // Set afresh for each case, because the one that switches the button on while held leaves it
    // on.
    button.SetInteractable(c.interactable);
    group.SetInteractable(c.groupOn);
    Step('d', on);
    if (c.onWhileHeld) button.SetInteractable(true);
    Step('m', c.releaseAt);
    Step('u', c.releaseAt);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(refusals, c.refusals) << c.name;
  }
}

TEST_F(EventSystemTest, AButtonDestroyedWhileHeldIsForgotten) {
  int clicks = 0;
  Button& button = MakeButton(root(), "Gone", {540, 960}, {200, 200}, &clicks);
  Step('d', {540, 960});
  button.gameObject().Destroy();
  // Frees the button between press and release. The event system must drop its pointer to it by
  // then, or the release would reach a freed object.
  SceneManager::Instance().activeScene().FlushDestroyed();
  Step('u', {540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::Instance().pressedButton(), nullptr);
}

TEST_F(EventSystemTest, DrawOrderIsHierarchyDepthFirstAndCanvasesBySortOrder) {
  auto image = [](Transform& parent, const char* name, float tag) -> RectTransform& {
    // The red part serves as a tag by which each quad is recognised in the result.
    RectTransform& rt = CreateUiObject(name, parent);
    rt.gameObject().AddComponent<Image>().SetColor({tag, 0, 0, 1});
    return rt;
  };
  // Made before the other images but sorted highest, so it must still come out last; the canvas
  // sorted at -2 is made last and must come out first.
  GameObject& front = MakeCanvas("Front", 3);
  image(front.transform(), "F", 0.9f);
  RectTransform& a = image(root(), "A", 0.1f);
  image(a.transform(), "A1", 0.2f);
  image(a.transform(), "A2", 0.3f);
  image(root(), "B", 0.4f);
  GameObject& back = MakeCanvas("Back", -2);
  image(back.transform(), "K", 0.05f);

  UiQuads quads;
  DrawCanvases(metrics_, nullptr, quads);
  ASSERT_EQ(quads.size(), 6u);
  // Back to front: K, then A, its children A1 and A2, then B, and F on top. A parent comes before
  // its children and a whole branch before the next sibling.
  const float expected[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.9f};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(quads[i].color.r, expected[i]) << i;
}

TEST_F(EventSystemTest, GroupAlphaMultipliesAndDisabledButtonsAreGreyed) {
  RectTransform& panel = CreateUiObject("Panel", root());
  panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  RectTransform& inner = CreateUiObject("Inner", panel.transform());
  inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  inner.gameObject().AddComponent<Image>().SetColor({1, 1, 1, 0.8f});
  int clicks = 0;
  Button& locked = MakeButton(root(), "Locked", {100, 100}, {50, 50}, &clicks);
  locked.SetInteractable(false);
  RectTransform& icon = CreateUiObject("Icon", locked.transform());
  icon.gameObject().AddComponent<Image>();

  UiQuads quads;
  DrawCanvases(metrics_, nullptr, quads);
  ASSERT_EQ(quads.size(), 3u);
  // Nested groups multiply with each other and with the image's own alpha: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_NEAR(quads[0].color.a, 0.2f, 1e-5f);
  // The button's image and the icon beneath it: the disabled tint reaches the button's children
  // too.
  for (int i : {1, 2}) {
    EXPECT_FLOAT_EQ(quads[i].color.r, locked.disabledTint.r);
    EXPECT_FLOAT_EQ(quads[i].color.a, locked.disabledTint.a) << "faded, label and all";
  }

  // A group faded to nothing draws nothing but still blocks, as its pointer settings say.
  panel.gameObject().GetComponent<CanvasGroup>()->SetAlpha(0);
  quads.clear();
  DrawCanvases(metrics_, nullptr, quads);
  // Only the locked button and its icon are left. The press at the centre is then taken by the
  // image inside the invisible panel, as the locked button lies far off at (100, 100).
  EXPECT_EQ(quads.size(), 2u);
  Step('d', {540, 960});
  EXPECT_TRUE(EventSystem::PointerTakenByUI());
  Step('u', {540, 960});
}

TEST_F(EventSystemTest, FindButtonReportsCentreVisibilityInteractabilityAndReach) {
  int clicks = 0;
  Button& reward = MakeButton(root(), "GetReward", {900, 1700}, {160, 160}, &clicks);
  ButtonTarget t = FindButton("GetReward");
  ASSERT_TRUE(t.found);
  // The centre comes back in reference pixels, the same units in which the button was placed.
  EXPECT_NEAR(t.center.x, 900, 1e-3f);
  EXPECT_NEAR(t.center.y, 1700, 1e-3f);
  EXPECT_TRUE(t.visible);
  EXPECT_TRUE(t.interactable);
  EXPECT_TRUE(t.reachable);

  // Covered by a dialog's full-screen blocker: still visible, but a tap would not reach it.
  GameObject& dialog = MakeCanvas("Dialog", 10);
  // The canvas sorted at 10 lies above the button's own. Its stretched image is enough to stop a
  // tap; it needs no button.
  CreateUiObject("Blocker", dialog.transform()).Stretch().gameObject().AddComponent<Image>();
  t = FindButton("GetReward");
  EXPECT_TRUE(t.visible);
  EXPECT_FALSE(t.reachable);
  // Put away so that the checks below are about the button's own state and not about the cover.
  dialog.SetActive(false);

  reward.SetInteractable(false);
  EXPECT_FALSE(FindButton("GetReward").interactable);
  reward.gameObject().SetActive(false);
  t = FindButton("GetReward");
  // An inactive button is still found, so a caller can tell a hidden button from a name that does
  // not exist.
  EXPECT_TRUE(t.found);
  EXPECT_FALSE(t.visible);
  EXPECT_FALSE(FindButton("NoSuchButton").found);

  // Of two with one name (a template and its copy), the usable one.
  reward.gameObject().SetActive(true);
  // The first button is active again but still not interactable, so the copy is preferred although
  // it comes later in the scene. ListButtons reports both.
  Button& copy = MakeButton(root(), "GetReward", {200, 300}, {160, 160}, &clicks);
  t = FindButton("GetReward");
  EXPECT_EQ(t.button, &copy);
  std::vector<ButtonTarget> all;
  ListButtons(all);
  EXPECT_EQ(all.size(), 2u);
}

TEST_F(EventSystemTest, AScriptTapAtFindButtonsCentreClicksIt) {
  int clicks = 0;
  MakeButton(root(), "OpenShop", {180, 1800}, {140, 140}, &clicks);
  // The reported centre can be given to the pointer as it is, without conversion, which is what a
  // script relies on.
  const ButtonTarget t = FindButton("OpenShop");
  Step('d', t.center);
  Step('u', t.center);
  EXPECT_EQ(clicks, 1);
}

// The button search is kept between searches: every change to the scenes in between is seen,
// and nothing freed is handed out.
TEST_F(EventSystemTest, FindButtonSeesEveryChangeSinceTheLastSearch) {
  int clicks = 0;
  Button& first = MakeButton(root(), "Claim", {200, 300}, {160, 160}, &clicks);
  ASSERT_EQ(FindButton("Claim").button, &first);
  // Also asks for a name that does not exist yet: a remembered miss must not hide the button added
  // next.
  EXPECT_FALSE(FindButton("Later").found);

  // Added after a search.
  Button& later = MakeButton(root(), "Later", {600, 300}, {160, 160}, &clicks);
  EXPECT_EQ(FindButton("Later").button, &later);

  // Renamed: the same button under its new name only.
  first.SetName("Renamed");
  EXPECT_FALSE(FindButton("Claim").found);
  EXPECT_EQ(FindButton("Renamed").button, &first);

  // Destroyed: there until the frame ends, then freed and gone.
  later.gameObject().Destroy();
  EXPECT_TRUE(FindButton("Later").found);
  SceneManager::Instance().EndOfFrame();
  EXPECT_FALSE(FindButton("Later").found);
  std::vector<ButtonTarget> all;
  ListButtons(all);
  // The destroyed button must be gone from the full list as well as from the search by name. The
  // assertion guards the access to the first element.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].button, &first);

  // A component removed from a button's object.
  Button& only = MakeButton(root(), "Only", {600, 900}, {160, 160}, &clicks);
  ASSERT_TRUE(FindButton("Only").found);
  // Removing the component hides the button at once, whereas a destroyed object was still found
  // until the end of its frame. The search is repeated after the end of the frame, when the
  // component has been freed.
  only.Destroy();
  EXPECT_FALSE(FindButton("Only").found);
  SceneManager::Instance().EndOfFrame();
  EXPECT_FALSE(FindButton("Only").found);

  // Of two visible with one name the first in scene order; moving the first under a later
  // object makes the other first.
  Button& a = MakeButton(root(), "Twin", {200, 1500}, {160, 160}, &clicks);
  Button& b = MakeButton(root(), "Twin", {800, 1500}, {160, 160}, &clicks);
  EXPECT_EQ(FindButton("Twin").button, &a);
  // Added after both twins, so their order and the result stay the same until one of them moves.
  RectTransform& holder = Box(root(), "Holder", {540, 960}, {1080, 1920});
  EXPECT_EQ(FindButton("Twin").button, &a);
  // a now sits beneath holder, which comes after b in scene order. Only the hierarchy changes,
  // since the world position is kept, so the search has to notice a change of parent by itself.
  a.transform().SetParent(&holder.transform(), /*worldPositionStays=*/true);
  EXPECT_EQ(FindButton("Twin").button, &b);

  // A whole scene load replaces them all.
  SceneManager::Instance().activeScene().DestroyAll();
  EXPECT_FALSE(FindButton("Twin").found);
  EXPECT_FALSE(FindButton("Renamed").found);
}

TEST_F(EventSystemTest, APublishedTargetsListSkipsOnlyTheReachTest) {
  int clicks = 0;
  MakeButton(root(), "GetReward", {900, 1700}, {160, 160}, &clicks);
  GameObject& dialog = MakeCanvas("Dialog", 10);
  CreateUiObject("Blocker", dialog.transform()).Stretch().gameObject().AddComponent<Image>();
  MakeButton(dialog.transform(), "Close", {540, 960}, {160, 160}, &clicks);
  std::vector<ButtonTarget> tested, untested;
  ListButtons(tested);
  // Without the reach test the list has the same buttons in the same order with the same state.
  // reachable then stays false for all of them, which means not tested rather than covered.
  ListButtons(untested, /*testReach=*/false);
  ASSERT_EQ(tested.size(), untested.size());
  for (std::size_t i = 0; i < tested.size(); ++i) {
    EXPECT_EQ(tested[i].button, untested[i].button);
    EXPECT_EQ(tested[i].visible, untested[i].visible);
    EXPECT_EQ(tested[i].interactable, untested[i].interactable);
    EXPECT_FALSE(untested[i].reachable);
  }
  // Close sits on the upper canvas and comes after the blocker there, so a tap reaches it, while
  // the blocker covers GetReward.
  EXPECT_TRUE(FindButton("Close").reachable);
  EXPECT_FALSE(FindButton("GetReward").reachable);
  // The same button that was just reachable reports false when the test is skipped.
  EXPECT_FALSE(FindButton("Close", /*testReach=*/false).reachable);
}

// A pointer at rest casts no ray of its own; asking for the hover casts it where the pointer is.
TEST_F(EventSystemTest, TheHoverOfAPointerAtRestIsFoundWhenAskedFor) {
  int clicks = 0;
  Button& shop = MakeButton(root(), "Shop", {540, 1700}, {200, 120}, &clicks);
  Step('d', {540, 1700});
  Step('u', {540, 1700});
  ASSERT_EQ(clicks, 1);
  // This step feeds no event, so the pointer stays where the release left it; the position passed
  // is not used.
  Step('-', {540, 1700});
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  ASSERT_NE(EventSystem::Instance().hovered(), nullptr);
  // Compared by object, as the hover need not be reported as the Button component.
  EXPECT_EQ(&EventSystem::Instance().hovered()->gameObject(), &shop.gameObject());
  // The button moves away from under the resting pointer between two frames.
  shop.gameObject().SetActive(false);
  Step('-', {540, 1700});
  // No pointer event has come in since the button vanished, so a hover kept from the earlier frame
  // would wrongly still be reported here.
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  EXPECT_EQ(EventSystem::Instance().hovered(), nullptr);
  shop.gameObject().SetActive(true);
  Step('-', {540, 1700});
  // The button is back under the same resting pointer and is found again without any movement.
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  EXPECT_FALSE(EventSystem::PointerTakenByUI()) << "a resting pointer takes nothing";
  // A press after rest frames still clicks.
  Step('d', {540, 1700});
  EXPECT_TRUE(EventSystem::PointerTakenByUI());
  Step('u', {540, 1700});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine::ui
