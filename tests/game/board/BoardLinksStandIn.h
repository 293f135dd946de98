/*
 * Routes the board's calls to its outside parts into callbacks that a test can set one by one. A
 * single object stands in for all four links: each override looks at its matching `std::function`
 * and calls it if set, otherwise it falls back to the null behaviour or does nothing. `Install`
 * registers the object with every link and `Remove` takes it out again, so the two belong in pairs
 * around the board's life. Callbacks are looked up at each call, so a test may set or replace one
 * after installing.
 */
#pragma once
// The board's links with no track, HUD, rewards or tour in the scene, where a test may answer any
// entry itself (an empty entry does what the board does without that part).
#include <functional>
#include <optional>

#include "game/board/BoardLinks.h"

namespace boardtest {

struct BoardLinksStandIn : NullBoardTrack, NullBoardHud, NullBoardRewards, NullBoardTutorial {
  std::function<bool(engine::Vec3)> isSetItemForMinerGold;
  std::function<bool(NodeComponent&, int, int)> setItemForMinerGold;
  std::function<void(BasePlaneComponent&)> callBackRunner;
  std::function<void(BasePlaneComponent&)> tapReward;
  std::function<void(int)> setExp;
  std::function<void()> showExp;
  std::function<void(BoardEffect, engine::Vec3)> playEffect;
  std::function<void(int)> unlockItemLevel;
  std::function<void()> postTapAnyWhere;
  std::function<void(TutorialEnums::TutorialId)> postCompletedTutorial;

  // The test's answer replaces the default entirely, and the base class decides only while the
  // entry is empty.
  bool IsSetItemForMinerGold(engine::Vec3 p) override {
    return isSetItemForMinerGold ? isSetItemForMinerGold(p) : NullBoardTrack::IsSetItemForMinerGold(p);
  }
  bool SetItemForMinerGold(NodeComponent& item, int px, int py) override {
    return setItemForMinerGold ? setItemForMinerGold(item, px, py) : NullBoardTrack::SetItemForMinerGold(item, px, py);
  }
  void CallBackRunner(BasePlaneComponent& item) override {
    if (callBackRunner) callBackRunner(item);
  }
  void TapReward(BasePlaneComponent& item) override {
    if (tapReward) tapReward(item);
  }
  // An empty entry still passes the value to the base class, unlike `ShowExp`, which then does
  // nothing.
  void SetExp(int exp) override {
    if (setExp) setExp(exp); else NullBoardHud::SetExp(exp);
  }
  void ShowExp() override {
    if (showExp) showExp();
  }
  void PlayEffect(BoardEffect effect, engine::Vec3 at) override {
    if (playEffect) playEffect(effect, at);
  }
  void UnlockItemLevel(int level) override {
    if (unlockItemLevel) unlockItemLevel(level);
  }
  void PostTapAnyWhere() override {
    if (postTapAnyWhere) postTapAnyWhere();
  }
  void PostCompletedTutorial(TutorialEnums::TutorialId id) override {
    if (postCompletedTutorial) postCompletedTutorial(id);
  }

  // The links receive this object by reference, so it should stay in place until `Remove`; replace
  // its contents before installing, as `BoardTest::SetUp` does.
  void Install() {
    BoardTrackLink::Install(*this);
    BoardHudLink::Install(*this);
    BoardRewardsLink::Install(*this);
    BoardTutorialLink::Install(*this);
  }
  // `BoardTest::TearDown` calls this after unloading the scenes, so the links are still there
  // while the board's objects are torn down.
  void Remove() {
    BoardTrackLink::Remove(*this);
    BoardHudLink::Remove(*this);
    BoardRewardsLink::Remove(*this);
    BoardTutorialLink::Remove(*this);
  }
};

}  // namespace boardtest
