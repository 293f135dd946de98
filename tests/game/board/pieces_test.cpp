// The pieces under the finger: taps and the drag threshold, boxes that drop in and open, busy
// pieces that cannot be carried, which tiles light up for a carried cat, the faded picture's
// figure set, accessories on their bones, and a drag cut short by a dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/messages/BubbleTalk.h"
#include "game/app/messages/BubbleTalkManager.h"
#include "game/app/shell/ShellLayout.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/board/AccessoryDraw.h"

namespace boardtest {
namespace {

using engine::Vec3;

// The press point decides which cat is meant, and the distance moved decides what the gesture is.
// A slide of 0.07 stays under 0.1 and counts as a tap, while 0.12 crosses it and becomes a drag,
// which must pay nothing even when it ends on the cat's own cell.
TEST_F(BoardTest, AShortMoveIsATapThatPaysAndPopsTheCat) {
  int taps = 0, tours = 0;
  links.tapReward = [&](BasePlaneComponent&) { ++taps; };
  // The comparison adds 1 for this tutorial id and 0 for another, so a different completed
  // tutorial would not hide a missing one.
  links.postCompletedTutorial = [&](TutorialEnums::TutorialId id) { tours += id == TutorialEnums::TutorialId::HowToPlayGame; };
  Start({{0, 0, 2}});
  const Vec3 at = CellCentre(0, 0);
  Press(at);
  MoveTo(at + Vec3{0.07f, 0, 0});  // under the 0.1 threshold
  Release(at + Vec3{0.07f, 0, 0});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tours, 1);
  // The scale is read straight after the release, with no Run between, because the pop is a
  // passing animation and has to be caught while it plays.
  EXPECT_GT(At(0, 0)->transform().localScale().x, 1.05f) << "the tap pop";
  EXPECT_EQ(At(0, 0)->GetPosition(), at) << "a tap does not move the cat";
  EXPECT_FALSE(board->is_enable_delete_house);

  Drag(at, at + Vec3{0.12f, 0, 0}, 2);  // over the threshold: a drag back onto its own cell
  Run(0.3f);
  EXPECT_EQ(taps, 1) << "a drag is no tap";
  EXPECT_EQ(At(0, 0)->GetPosition(), at);
}

TEST_F(BoardTest, PressOnAnEmptyCellOrBesideTheBoardStartsNothing) {
  Start({{0, 0, 2}});
  Press(CellCentre(1, 1));
  EXPECT_FALSE(board->_IsBeginDrag);
  // The finger slides onto a cat and lets go there. Since the press began on an empty cell,
  // crossing the cat must not pick it up or count as a tap on it.
  MoveTo(CellCentre(0, 0));
  Release(CellCentre(0, 0));
  EXPECT_EQ(At(0, 0)->GetPosition(), CellCentre(0, 0));
  Tap({-4.5f, 6, 0});
  EXPECT_FALSE(board->_IsBeginDrag);
}

// Timing carries this test. The first tap comes while the box is still falling and must be
// dropped, not remembered for later; the second comes after landing and opens the box. The same
// box pointer is followed through both.
TEST_F(BoardTest, ATapOnABoxDuringItsDropDoesNothingAndOpensItOnceLanded) {
  std::vector<BoardEffect> effects;
  links.playEffect = [&](BoardEffect e, Vec3) { effects.push_back(e); };
  Start();
  // One column and one row in the free lists leave (1, 0) as the only cell to draw, so the test
  // knows where the box will land.
  board->_FreeIndexXColumn = {1};
  board->_FreeIndexYColumn = {0};
  board->SetBoxReward(4);
  BoxBehaviour* box = BoxAt(1, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(SavedLevel(1, 0), 4) << "a box is saved as the cat inside it";
  EXPECT_FALSE(Tile(1, 0)->IsLevelShown()) << "a closed box shows no badge";
  EXPECT_FALSE(Tile(1, 0)->IsActive()) << "a shop box leaves its tile out of highlighting";
  // The bound is 2.9 and not 3, which leaves room for a little of the fall to have passed already.
  EXPECT_GT(box->GetPosition().y, CellCentre(1, 0).y + 2.9f) << "it starts 3 units above its cell";

  Run(0.05f);
  Tap(CellCentre(1, 0));  // ~0.08 s into the 0.2 s drop
  EXPECT_EQ(BoxAt(1, 0), box);
  EXPECT_TRUE(effects.empty());

  // About 0.08 s has gone by, so another 0.15 s makes 0.23 s, just past the 0.2 s drop.
  Run(0.15f);
  EXPECT_TRUE(box->IsReady);
  EXPECT_NEAR(box->GetPosition().y, CellCentre(1, 0).y, 1e-4f);
  Tap(CellCentre(1, 0));
  ASSERT_NE(CatAt(1, 0), nullptr) << "the box opened into a cat";
  EXPECT_EQ(LevelAt(1, 0), 4);
  // Opening the box deactivates its object and does not destroy it, which is why the old pointer
  // can still be read here.
  EXPECT_FALSE(box->gameObject().activeSelf()) << "the box went back to its pool";
  EXPECT_TRUE(Tile(1, 0)->IsActive());
  EXPECT_TRUE(Tile(1, 0)->IsLevelShown());
  // The save must hold the same hat the opened cat wears, or the cat would look different after a
  // reload.
  EXPECT_EQ(PlayerData::LoadLevelItemHead(1, 0), CatAt(1, 0)->GetHeadItem());
  // The whole list is compared, so the order matters and the ignored early tap must have added
  // nothing to it.
  EXPECT_EQ(effects, (std::vector<BoardEffect>{BoardEffect::TapBox, BoardEffect::FireWork}));
}

TEST_F(BoardTest, ABoxCannotBeCarried) {
  Start({{0, 0, 1}});
  board->_FreeIndexXColumn = {1};
  board->_FreeIndexYColumn = {1};
  board->SetRandomTouchBoxReward();
  Run(0.3f);
  BoxBehaviour* box = BoxAt(1, 1);
  ASSERT_NE(box, nullptr);
  const Vec3 at = CellCentre(1, 1);
  Press(at);
  // Four steps of 0.3 on each axis end 1.2 away on both, far past the threshold, so the gesture is
  // surely a drag.
  for (int i = 1; i <= 4; ++i) MoveTo(at + Vec3{-0.3f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0});
  // The gesture is still recognised as a drag. What a box refuses is being carried, so the signs
  // of carrying checked next must all stay off.
  EXPECT_TRUE(board->_IsDrag);
  EXPECT_FALSE(Tile(1, 1)->IsIconItemShown()) << "no faded picture";
  EXPECT_FALSE(Tile(0, 0)->IsOutlineShown()) << "no highlight";
  EXPECT_FALSE(board->is_enable_delete_house);
  EXPECT_EQ(box->GetPosition(), at) << "the box stays on its cell";
  Release(CellCentre(0, 0));
  Run(0.3f);
  EXPECT_EQ(BoxAt(1, 1), box) << "a drag is no tap: the box stays closed";
  // The release fell on this cat, which must be neither merged nor replaced.
  EXPECT_EQ(LevelAt(0, 0), 1);
}

// Highlighting depends on the tile's active flag as well as on the piece's level and whether it is
// at rest. The setup builds one tile for each combination, then carries the cat from (0, 0) and
// reads every outline.
TEST_F(BoardTest, OnlyRestingCatsOfTheSameLevelLightUpForACarriedCat) {
  // The test uses columns 0 to 3 of rows 0 and 1, so eight cells have to be open.
  SetCellsInPlay(8);
  // With a single entry of weight 100 the draw has one possible result, which makes the reward box
  // hold a level 2 cat every time.
  content.randomReward._RewardProperties = {RandomReward::RandomRewardProperty{1, {{2, 100}}}};
  Start({{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {3, 0, 3}, {0, 1, 2}});
  // Disabled and busy is the state of a cat out running: it still belongs to its cell but is not
  // there to merge with.
  CatAt(2, 0)->SetDisable().SetBusy(true);
  board->SetEnableNodeIconBack(2, 0);  // out on the track
  // A shop box of the same level on an inactive tile, and a timer box on a tile whose last cat
  // left it active.
  board->_FreeIndexXColumn = {1};
  board->_FreeIndexYColumn = {1};
  board->SetBoxReward(2);
  // The move frees (0, 1) for the reward box below, yet changes neither tile's active flag. That
  // is why (0, 1) lights up later and (3, 1), with a real level 2 cat on it, does not.
  DragCell(0, 1, CellCentre(3, 1));  // the level-2 cat moves to (3, 1)
  Run(0.3f);
  board->_FreeIndexXColumn = {0};
  board->_FreeIndexYColumn = {1};
  board->SetRandomReward();  // level 2 inside
  Run(0.3f);
  ASSERT_NE(BoxAt(0, 1), nullptr);
  EXPECT_FALSE(Tile(3, 1)->IsActive()) << "a cat that only moved here leaves the tile as it was";

  const Vec3 at = CellCentre(0, 0);
  Press(at);
  MoveTo(at + Vec3{0.3f, -0.3f, 0});
  EXPECT_FALSE(Tile(0, 0)->IsOutlineShown()) << "never its own tile";
  EXPECT_TRUE(Tile(1, 0)->IsOutlineShown());
  EXPECT_FALSE(Tile(2, 0)->IsOutlineShown()) << "a cat away on the track";
  EXPECT_FALSE(Tile(3, 0)->IsOutlineShown()) << "another level";
  EXPECT_FALSE(Tile(1, 1)->IsOutlineShown()) << "a shop box's tile";
  EXPECT_FALSE(Tile(3, 1)->IsOutlineShown()) << "a tile SetBaseItemGrid never placed a cat on";
  EXPECT_TRUE(Tile(0, 1)->IsOutlineShown()) << "a reward box on a tile its last cat left active";
  Release(at);
  Run(0.3f);
  for (int x = 0; x < 4; ++x) EXPECT_FALSE(Tile(x, 0)->IsOutlineShown());
}

// Levels 16 and 17 lie on either side of the change of figure set, so a boundary off by one shows
// up in one of the two passes.
TEST_F(BoardTest, TheFadedPictureOfCat17AndUpComesFromTheSecondFigureSet) {
  Start({{0, 0, 16}, {1, 0, 17}});
  for (const auto& [x, second] : {std::pair{0, false}, std::pair{1, true}}) {
    const Vec3 at = CellCentre(x, 0);
    Press(at);
    // The faded picture appears on the tile the cat was lifted from, and only once the move has
    // passed the threshold, hence the 0.4.
    MoveTo(at + Vec3{0, -0.4f, 0});
    NodeGridComponent* tile = Tile(x, 0);
    ASSERT_TRUE(tile->IsIconItemShown());
    // skeleton_manager_cat refers to whichever of the tile's two sets is in use, so it is compared
    // by identity.
    EXPECT_EQ(tile->skeleton_manager_cat.Get(), second ? tile->skeleton_manager_II.Get() : tile->skeleton_manager_I.Get());
    const engine::SkeletonAnimation* figure = tile->skeleton_manager_cat->figure();
    EXPECT_EQ(figure->skin(), CatsEnums::GetKey(content.skins.GetId(x == 0 ? 16 : 17)));
    EXPECT_EQ(figure->CurrentAnimation(), At(x, 0)->GetKey()) << "the pose the cat had";
    EXPECT_FLOAT_EQ(figure->color().a, 0.4f);
    // Releasing on its own cell puts the cat back and hides the picture, so the next pass starts
    // from a resting board.
    Release(at);
    Run(0.3f);
    EXPECT_FALSE(tile->IsIconItemShown());
  }
}

TEST_F(BoardTest, HatAndGlassesSitOnTheirBonesWhicheverWayTheCatFaces) {
  Start({{0, 0, 5, 1, 2}});
  BasePlaneComponent* cat = CatAt(0, 0);
  for (int turn = 0; turn < 2; ++turn) {
    // A frame passes after any change of pose, so bones and accessories are compared in the same
    // state.
    Frame();
    const engine::SkeletonAnimation* figure = cat->Figure();
    ASSERT_NE(figure, nullptr);
    for (const auto& [renderer, bone] : {std::pair{cat->HeadRenderer[0].Get(), "hat"}, std::pair{cat->GlassRenderer[0].Get(), "glasses"}}) {
      ASSERT_TRUE(renderer->gameObject().activeSelf());
      // The bone's translation in world space is where the accessory's own transform must be, to
      // within a thousandth of a unit.
      const engine::Affine2 m = *figure->BoneWorldMatrix(bone);
      const engine::Vec3 p = renderer->transform().position();
      EXPECT_NEAR(p.x, m.tx, 1e-3f) << bone;
      EXPECT_NEAR(p.y, m.ty, 1e-3f) << bone;
      const engine::Rect box = renderer->bounds();
      EXPECT_GT(box.w, 0.2f) << bone << " drawn at a visible size";
      EXPECT_LT(box.w, 1.5f) << bone << " no wider than a cell";
    }
    while (cat->IsFacingLeft() == (turn == 0)) cat->RefreshAnimation();
  }
  // Out on the track the accessories leave with the cat.
  cat->SetDisable();
  EXPECT_FALSE(cat->HeadRenderer[0]->gameObject().activeSelf());
  EXPECT_FALSE(cat->GlassRenderer[0]->gameObject().activeSelf());
  // SetDisable only hid the accessories. The cat still owns them, so SetEnable can show the hat
  // again without a new draw.
  cat->SetEnable();
  EXPECT_TRUE(cat->HeadRenderer[0]->gameObject().activeSelf());
}

TEST_F(BoardTest, ACatWearingSomethingOnlyTakesPosesThatSuitAccessories) {
  // The first cat wears a single accessory, -1 meaning none for the other, since one is enough to
  // limit the poses. The second is bare and serves as the comparison.
  Start({{0, 0, 5, -1, 3}, {1, 0, 5}});
  const auto suits = [](std::string_view key) {
    return std::find(CatsEnums::AnimationWithItems.begin(), CatsEnums::AnimationWithItems.end(), key) != CatsEnums::AnimationWithItems.end();
  };
  int plainOutside = 0, lefts = 0;
  for (int i = 0; i < 200; ++i) {
    CatAt(0, 0)->RefreshAnimation();
    CatAt(1, 0)->RefreshAnimation();
    EXPECT_TRUE(suits(CatAt(0, 0)->GetKey())) << CatAt(0, 0)->GetKey();
    // The stored key and the animation really playing are set separately, so both are checked to
    // agree.
    EXPECT_EQ(CatAt(0, 0)->Figure()->CurrentAnimation(), CatAt(0, 0)->GetKey());
    plainOutside += !suits(CatAt(1, 0)->GetKey());
    lefts += CatAt(1, 0)->IsFacingLeft();
  }
  EXPECT_GT(plainOutside, 20) << "a bare cat uses every idle";
  // Of 200 even draws about 100 face left, with a standard deviation near 7, so a margin of 30
  // almost never fails by chance.
  EXPECT_NEAR(lefts, 100, 30) << "either way, even odds";
}

TEST_F(BoardTest, AQuarterOfNewCatsGetAHatAndIndependentlyAQuarterGlasses) {
  Start();
  int hats = 0, glasses = 0, both = 0;
  // With 4000 draws the rate of a one-in-four event has a standard deviation near 0.007, so the
  // 0.03 margin is over four of them.
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const int h = DrawAccessory(AccessoryKind::Hat), g = DrawAccessory(AccessoryKind::Glasses);
    // -1 means no accessory and is tested first, so the catalogue is asked only about real ids,
    // each of which must have a picture.
    EXPECT_TRUE(h == -1 || content.hats.GetIcon(h));
    EXPECT_TRUE(g == -1 || content.glasses.GetIcon(g));
    hats += h >= 0;
    glasses += g >= 0;
    both += h >= 0 && g >= 0;
  }
  EXPECT_NEAR(hats / double(n), 0.25, 0.03);
  EXPECT_NEAR(glasses / double(n), 0.25, 0.03);
  // Independent draws meet at 0.25 × 0.25 = 0.0625. If one draw decided both, this rate would be
  // near 0.25.
  EXPECT_NEAR(both / double(n), 0.0625, 0.015);
}

TEST_F(BoardTest, ATapOnACatOutRunningCallsItsRunnerBack) {
  int calls = 0;
  // The link plays the part of the track: it clears the busy flag and shows the cat again, so the
  // checks below see the state after a completed call back.
  links.callBackRunner = [&](BasePlaneComponent& cat) {
    ++calls;
    cat.SetBusy(false).SetEnable();
  };
  Start({{1, 1, 3}});
  CatAt(1, 1)->SetDisable().SetBusy(true);
  Tap(CellCentre(1, 1));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(At(1, 1)->IsBusy());
  EXPECT_FALSE(CatAt(1, 1)->GetPlaneMoving()) << "the cat forgets its runner";
}

TEST_F(BoardTest, ATappedCatAnswersInItsBubbleUnlessAnotherIsTalkingAndFallsSilentWhenItLeaves) {
  // The manager has to exist before Start, because the cats placed there are expected among its
  // talkers straight away.
  engine::SceneManager::Instance().activeScene().CreateObject("BubbleTalkManager").AddComponent<BubbleTalkManager>();
  BoardSceneOptions options;
  options.talk = LoadShellLayout(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content" / "shell.json", nullptr).talk;
  // A short line: whether a bubble has room depends on its length, and a test before this one may
  // have left another language's lines.
  const std::vector<std::string> lines = ApplicationLanguage::Text_talk_touch;
  ApplicationLanguage::Text_talk_touch = {"Meow!"};
  // The lines are global, so a destructor puts them back even when an assertion leaves the test
  // early. It holds a reference to the copy above, which is declared first and therefore outlives
  // it.
  struct Restore {
    const std::vector<std::string>& lines;
    ~Restore() { ApplicationLanguage::Text_talk_touch = lines; }
  } restore{lines};
  Start({{0, 0, 2}, {1, 0, 3}}, options);
  BubbleTalkManager& talk = *BubbleTalkManager::Instance();
  EXPECT_EQ(talk.talkers(), 2u) << "resting cats join the talkers";
  // Switched off by hand, so that the tap itself must switch it on.
  talk.IsEnabled = false;
  Tap(CellCentre(0, 0));
  EXPECT_TRUE(talk.IsEnabled);
  EXPECT_EQ(talk.currentTalk(), CatAt(0, 0)->bubble_talk.Get());
  Tap(CellCentre(1, 0));
  EXPECT_EQ(talk.currentTalk(), CatAt(0, 0)->bubble_talk.Get()) << "one bubble at a time";
  CatAt(0, 0)->SetDisable();  // off to the track
  EXPECT_FALSE(talk.IsEnabled);
  Run(0.3f);  // the bubble pops out
  EXPECT_FALSE(CatAt(0, 0)->bubble_talk->showing());
  // The cat that left is no longer a talker, while the other one stays.
  EXPECT_EQ(talk.talkers(), 1u);
}

TEST_F(BoardTest, ADialogOpeningMidDragPutsTheCatBackAndTheBoardWaits) {
  Start({{0, 0, 2}, {1, 1, 2}});
  const Vec3 at = CellCentre(0, 0);
  Press(at);
  MoveTo(at + Vec3{0.5f, -0.5f, 0});
  MoveTo(at + Vec3{0.8f, -0.8f, 0});
  // This stands for the dialog opening. Everything the drag had switched on must be undone in this
  // call, as no release will reach the board to do it.
  board->DisableTouch();
  EXPECT_FALSE(board->_IsBeginDrag);
  EXPECT_EQ(At(0, 0)->GetPosition(), at);
  EXPECT_FALSE(Tile(0, 0)->IsIconItemShown());
  EXPECT_FALSE(board->is_enable_delete_house);
  EXPECT_FALSE(Tile(1, 1)->IsOutlineShown());
  // The release point holds another level 2 cat, so a drag that was still alive would merge the
  // two into level 3.
  Release(CellCentre(1, 1));  // the release lands on the dialog
  Run(0.5f);
  EXPECT_EQ(LevelAt(0, 0), 2);
  EXPECT_EQ(LevelAt(1, 1), 2);

  int tapsAnywhere = 0;
  links.postTapAnyWhere = [&] { ++tapsAnywhere; };
  Tap(at);
  EXPECT_EQ(tapsAnywhere, 1) << "the tutorial still hears touches while the board waits";
  EXPECT_FALSE(board->_IsBeginDrag);
  board->EnableTouch();
  // The same drag now completes, and two level 2 cats become one of level 3, which shows that the
  // wait left nothing stuck.
  DragCell(0, 0, CellCentre(1, 1));
  Run(1.2f);
  EXPECT_EQ(LevelAt(1, 1), 3);
}

TEST_F(BoardTest, ACatGoneBeforeItsReleaseEndsTheDropQuietly) {
  Start({{0, 0, 2}, {1, 0, 2}});
  const Vec3 at = CellCentre(0, 0);
  Press(at);
  MoveTo(at + Vec3{0.5f, 0, 0});
  // The carried cat is destroyed while the board still has a drag under way, and the frame after
  // it lets the removal take effect before the release.
  At(0, 0)->gameObject().Destroy();
  Frame();
  Release(CellCentre(1, 0));
  Run(0.5f);
  EXPECT_FALSE(board->is_enable_delete_house);
  // The board must come out ready for the next move, not still waiting for the drop to finish.
  EXPECT_TRUE(board->_IsReady);
  EXPECT_EQ(LevelAt(1, 0), 2) << "no merge with a cat that is gone";
}

TEST_F(BoardTest, TheDeleteHouseTakesOnlyWhatIsInsideItsEdges) {
  Start();
  const Vec3 c = board->position_delete_house;
  const float hw = board->width_delete_house / 2, hh = board->height_delete_house / 2;
  // A house with no size would make the edge checks below meaningless, so its width is tested
  // first.
  EXPECT_GT(hw, 0.5f);
  EXPECT_TRUE(board->IsDeleteItems(c));
  // Just 0.01 inside both edges at once, near the corner, still counts, so the area is a rectangle
  // and not a circle.
  EXPECT_TRUE(board->IsDeleteItems(c + Vec3{hw - 0.01f, hh - 0.01f, 0}));
  EXPECT_FALSE(board->IsDeleteItems(c + Vec3{hw, 0, 0})) << "the edge itself is outside";
  EXPECT_FALSE(board->IsDeleteItems(c + Vec3{0, -hh, 0}));
}

TEST_F(BoardTest, APressOnTheInterfaceDoesNotReachTheBoard) {
  Start({{0, 0, 2}});
  engine::GameObject& canvas = engine::SceneManager::Instance().activeScene().CreateObject("Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  canvas.AddComponent<engine::ui::RectTransform>().Stretch();
  // The panel is stretched over the whole canvas and so lies over the cat's cell. The same press
  // without it would begin a drag.
  engine::ui::RectTransform& panel = engine::ui::CreateUiObject("Panel", canvas.transform());
  panel.Stretch();
  panel.gameObject().AddComponent<engine::ui::Image>();
  Frame();
  Press(CellCentre(0, 0));
  EXPECT_FALSE(board->_IsBeginDrag);
  Release(CellCentre(0, 0));
}

}  // namespace
}  // namespace boardtest
