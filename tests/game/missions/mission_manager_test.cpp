// Missions counted from the mission bus, their level chains and collect, and the daily reset.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>

#include "game/content/ContentFile.h"
#include "game/core/ActionManagerExtension.h"
#include "game/missions/MissionDay.h"
#include "game/missions/MissionManager.h"
#include "tests/game/app/hud/HudFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

using MissionId = MissionEnums::MissionId;
using RewardId = RewardEnums::RewardId;
using namespace std::chrono;

// Builds a chain with one level per target, numbered from 0 without gaps and open from player
// level 3. Unless rewards are given, every level pays two diamonds.
MissionData Chain(MissionId id, std::vector<int> targets, std::vector<MissionData::MissionReward> rewards = {{RewardId::Diamonds, 2, 0}}) {
  MissionData d;
  d._MissionId = id;
  for (std::size_t i = 0; i < targets.size(); ++i)
    d._MissionProperties.push_back({static_cast<int>(i), 3, targets[i], 0, rewards});
  return d;
}

// 2026-12-25 at the given local hour, the device at UTC+2.
Helper::UtcTime At(int day, int hour, int minute = 0, int second = 0) {
  // Turns local time into UTC by taking off two hours. An hour below 2 goes negative and lands on
  // the previous UTC day: 00:00:01 on the 26th is 22:00:01 on the 25th.
  return sys_days{year{2026} / December / day} + hours{hour - 2} + minutes{minute} + seconds{second};
}
// In seconds, and it has to match the two hours taken off in At, or the local midnights of these
// tests would shift.
constexpr long kOffset = 2 * 3600;

class MissionTest : public testsupport::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // The bus the missions listen to. It has to exist before Start activates a manager and before
    // the first Post.
    engine::GameObject::Create("mission bus").AddComponent<MissionEventDispatcher>();
    // The lowest level at which events count, so the tests can post straight away.
    PlayerData::Level = 3;
    tables.DailyQuest = {Chain(MissionId::Merge, {10, 25}, {{RewardId::Diamonds, 3, 0}, {RewardId::Cash, 500, 0}}),
                         Chain(MissionId::TapOnBox, {2})};
    tables.Standing = {Chain(MissionId::UpgradeItem, {2, 4}), Chain(MissionId::GetBonus, {3})};
  }
  // The object is inactive while the component is added and filled in, and activating it comes
  // last. Otherwise the manager could start before it has its tables and the test's clock.
  MissionManager& Start() {
    engine::GameObject& go = engine::GameObject::Create("missions");
    go.SetActive(false);
    MissionManager& m = go.AddComponent<MissionManager>();
    // A copy, so changes to the fixture's tables after Start do not reach the running manager.
    m.tables = tables;
    // Reads the fixture's field at every call, so assigning to now moves the clock of a manager
    // that is already running.
    m.now = [this] { return now; };
    m.utcOffset = [](Helper::UtcTime) { return kOffset; };
    go.SetActive(true);
    return m;
  }
  static void Post(MissionId id, int times = 1) {
    for (int i = 0; i < times; ++i) MissionManagerExtension::PostMissionEvent(nullptr, id);
  }
  // The save as a new start reads it.
  void Reload() { PlayerData::Load(); }

  MissionTables tables;
  Helper::UtcTime now = At(25, 12);
};

// ---- counting ----

TEST_F(MissionTest, EachCountedKindCountsOnlyItsOwnEvent) {
  MissionManager& m = Start();
  // The counted kinds of the fixture, and what one post adds to each.
  const MissionId kinds[] = {MissionId::Merge, MissionId::TapOnBox, MissionId::UpgradeItem, MissionId::GetBonus};
  struct Case {
    MissionId posted;
    // What one post adds, in the order of the kinds array. An empty list means zeros throughout:
    // the event counts into none of them.
    std::array<int, 4> added;
  };
  const Case cases[] = {{MissionId::Merge, {1, 0, 0, 0}},      {MissionId::TapOnBox, {0, 1, 0, 0}},
                        {MissionId::UpgradeItem, {0, 0, 1, 0}}, {MissionId::GetBonus, {0, 0, 0, 1}},
                        {MissionId::Spin, {}},                  {MissionId::ReachLevel, {}},
                        {MissionId::Tutorial, {}},              {MissionId::BuyItem, {}}};
  for (const Case& c : cases) {
    // The counts add up over the rows, so each row compares against its own starting point.
    std::array<int, 4> before{};
    for (std::size_t i = 0; i < 4; ++i) before[i] = m.GetQuantity(kinds[i]);
    Post(c.posted);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(m.GetQuantity(kinds[i]) - before[i], c.added[i]) << MissionEnums::GetKey(c.posted) << " into " << MissionEnums::GetKey(kinds[i]);
  }
  EXPECT_EQ(PlayerData::GetMissionValue(MissionId::Merge), 1);  // saved as it counts
}

// Events posted below level 3 are lost, not saved up: after the level is reached, one post gives 1
// and not 4.
TEST_F(MissionTest, NothingCountsBelowPlayerLevelThree) {
  MissionManager& m = Start();
  PlayerData::Level = 2;
  Post(MissionId::Merge, 3);
  EXPECT_EQ(m.GetQuantity(MissionId::Merge), 0);
  PlayerData::Level = 3;
  Post(MissionId::Merge);
  EXPECT_EQ(m.GetQuantity(MissionId::Merge), 1);
}

TEST_F(MissionTest, AFullCounterStopsAtItsTargetAndLightsTheBadge) {
  MissionManager& m = Start();
  Post(MissionId::Merge, 9);
  EXPECT_FALSE(m.IsHaveMissionCompleted());
  // Nine and two make eleven, one more than the target, so the counter has to stop at 10 by
  // itself.
  Post(MissionId::Merge, 2);
  EXPECT_EQ(m.GetQuantity(MissionId::Merge), 10);
  EXPECT_TRUE(m.GetMissionData(MissionId::Merge)->IsMax);
  EXPECT_TRUE(m.IsHaveMissionCompleted());
  // The glow is updated with the frame, not at the moment the event is posted.
  Frame(0.05f);
  EXPECT_TRUE(hud->_FxMissionAura->activeSelf());  // the HUD's glow follows
  Reload();
  EXPECT_EQ(PlayerData::GetMissionValue(MissionId::Merge), 10);
}

// ---- level chains and collect ----

TEST_F(MissionTest, CollectPaysEveryRewardOnceAndMovesToTheNextLevel) {
  MissionManager& m = Start();
  EXPECT_FALSE(m.OnGetReward(MissionId::Merge)) << "an incomplete mission pays nothing";
  EXPECT_EQ(PlayerData::Diamonds, 0);
  Post(MissionId::Merge, 10);
  // Only the difference is checked, so the balance the fixture starts with does not matter.
  const double coins = PlayerData::Coins;
  ASSERT_TRUE(m.OnGetReward(MissionId::Merge));
  // The first collect has already moved the mission to level 1 with 0 of 25, so a second press
  // finds an incomplete mission and pays nothing.
  EXPECT_FALSE(m.OnGetReward(MissionId::Merge)) << "a second press pays again";
  EXPECT_EQ(PlayerData::Diamonds, 3);
  EXPECT_DOUBLE_EQ(PlayerData::Coins - coins, 500);
  const MissionManager::Mission* next = m.GetMissionData(MissionId::Merge);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->MissionProperty.Level, 1);
  EXPECT_EQ(next->MissionProperty.QuantityTarget, 25);
  EXPECT_EQ(next->Quantity, 0);
  EXPECT_FALSE(m.IsHaveMissionCompleted());
  // What was paid and the next level are in the save together.
  Reload();
  EXPECT_EQ(PlayerData::Diamonds, 3);
  EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::Merge), 1);
  EXPECT_EQ(PlayerData::GetMissionValue(MissionId::Merge), 0);
}

TEST_F(MissionTest, TheLastLevelCollectedEndsItsChainForGood) {
  MissionManager& m = Start();
  Post(MissionId::UpgradeItem, 2);
  ASSERT_TRUE(m.OnGetReward(MissionId::UpgradeItem));
  // The count began again at 0 with the new level, so the full four are needed. The two from the
  // first level do not carry over.
  Post(MissionId::UpgradeItem, 4);
  ASSERT_TRUE(m.OnGetReward(MissionId::UpgradeItem));
  EXPECT_EQ(m.GetMissionData(MissionId::UpgradeItem), nullptr);
  Post(MissionId::UpgradeItem, 5);  // nothing left to count into
  // Two levels at two diamonds each. The five events posted after the end of the chain add
  // nothing.
  EXPECT_EQ(PlayerData::Diamonds, 4);
  Reload();
  // Builds the missions again from the reloaded save, where a finished chain has to be recognised
  // as finished and not started over.
  m.RefreshSave();
  EXPECT_EQ(m.GetMissionData(MissionId::UpgradeItem), nullptr);
  // The next day brings back the daily quests, never a finished standing chain.
  now = At(26, 12);
  m.RefreshSave();
  EXPECT_EQ(m.GetMissionData(MissionId::UpgradeItem), nullptr);
  EXPECT_NE(m.GetMissionData(MissionId::Merge), nullptr);
}

TEST_F(MissionTest, ASavedCountOrLevelOutsideTheChainLoadsSafely) {
  // These values are written before the manager starts, because the test is about what it makes of
  // them while loading.
  PlayerData::SaveMissionValue(MissionId::Merge, 99);
  PlayerData::SaveMissionLevel(MissionId::TapOnBox, 7);
  // Marks the daily quests as already started today. Without it the manager would see a new day
  // and reset the odd values before they were tested.
  PlayerData::_LastTimeDailyQuest = MissionDay::DayStamp(MissionDay::DayNumber(now, kOffset));
  MissionManager& m = Start();
  EXPECT_EQ(m.GetQuantity(MissionId::Merge), 10);  // never past its target
  // The chain has a single level, numbered 0, so a saved level of 7 means that nothing is left to
  // offer.
  EXPECT_EQ(m.GetMissionData(MissionId::TapOnBox), nullptr);  // past its last level: done
}

// ---- the day ----

TEST(MissionDayRule, AStoredDayAgainstToday) {
  const long long today = MissionDay::DayNumber(At(25, 12), kOffset);
  struct Case {
    const char* name;
    std::string stored;
    // Whether the daily quests begin again, and whether today's date is written to the save. The
    // two differ only for a date far in the future.
    bool reset, restamp;
  };
  // A date slightly ahead, up to three weeks here, is left alone, so turning the clock back gains
  // nothing. One a year ahead is replaced by today without a reset. Kept as it was, it would hold
  // back the daily quests until the clock caught up.
  const Case cases[] = {
      {"never", "01/01/2000", true, true},
      {"yesterday", MissionDay::DayStamp(today - 1), true, true},
      {"a week ago", MissionDay::DayStamp(today - 7), true, true},
      {"today", MissionDay::DayStamp(today), false, false},
      {"tomorrow (clock back a day)", MissionDay::DayStamp(today + 1), false, false},
      {"in three weeks", MissionDay::DayStamp(today + 21), false, false},
      {"next year (a broken clock)", MissionDay::DayStamp(today + 365), false, true},
      {"unreadable", "garbage", true, true},
  };
  for (const Case& c : cases) {
    const MissionDay::Check check = MissionDay::CheckDay(c.stored, today);
    EXPECT_EQ(check.reset, c.reset) << c.name;
    EXPECT_EQ(check.restamp, c.restamp) << c.name;
  }
}

TEST(MissionDayRule, TheDayIsTheLocalCalendarDay) {
  // 23:30 UTC on the 24th is already the 25th at UTC+2 and still the 24th at UTC-5.
  const Helper::UtcTime t = sys_days{year{2026} / December / 24} + hours{23} + minutes{30};
  // Compares day numbers and not dates, so one calendar day is a difference of exactly 1.
  EXPECT_EQ(MissionDay::DayNumber(t, 2 * 3600) - MissionDay::DayNumber(t, 0), 1);
  EXPECT_EQ(MissionDay::DayNumber(t, -5 * 3600), MissionDay::DayNumber(t, 0));
  EXPECT_DOUBLE_EQ(MissionDay::SecondsToNextDay(t, 0), 1800);
  // At UTC+2 it is already 01:30, so 90 minutes or 5400 seconds of the new day have passed.
  EXPECT_DOUBLE_EQ(MissionDay::SecondsToNextDay(t, 2 * 3600), 86400 - 5400);
  EXPECT_EQ(MissionDay::DayStamp(MissionDay::DayNumber(t, 2 * 3600)), "12/25/2026");
}

// Three seconds of clock time cross local midnight. The daily quest, at level 1 with a count of 4,
// goes back to level 0 and 0, while the standing mission is left alone.
TEST_F(MissionTest, MidnightWhileOpenStartsTheDailyQuestsAgainOnce) {
  now = At(25, 23, 59, 58);
  MissionManager& m = Start();
  Post(MissionId::Merge, 10);
  ASSERT_TRUE(m.OnGetReward(MissionId::Merge));
  Post(MissionId::Merge, 4);
  Post(MissionId::UpgradeItem, 1);
  now = At(26, 0, 0, 1);
  // The manager notices the new day while running, without a restart, so it gets a little more
  // than a second of frames to look at the clock.
  Run(1.2);
  EXPECT_EQ(m.GetMissionData(MissionId::Merge)->MissionProperty.Level, 0);
  EXPECT_EQ(m.GetQuantity(MissionId::Merge), 0);
  EXPECT_EQ(m.GetQuantity(MissionId::UpgradeItem), 1) << "a standing mission keeps its count";
  Post(MissionId::Merge, 3);
  // The new date must have been saved with the reset, or each later look at the clock would clear
  // these three again.
  Run(2.0);  // the same day: no second reset
  EXPECT_EQ(m.GetQuantity(MissionId::Merge), 3);
  // The test's clock stands still at one second past midnight while frames run, so exactly one
  // second of the day is gone.
  EXPECT_DOUBLE_EQ(m.SecondsToReset(), 86400 - 1);  // to the next local midnight
}

TEST_F(MissionTest, TheClockMovedBackNeverResetsNorTakesAnythingBack) {
  MissionManager& m = Start();
  Post(MissionId::Merge, 10);
  ASSERT_TRUE(m.OnGetReward(MissionId::Merge));
  Post(MissionId::Merge, 5);
  // All three steps stay within the range in which a stored date ahead of today is left untouched.
  for (int back : {1, 3, 20}) {
    now = At(25, 12) - hours{24 * back};
    Run(1.2);
    m.RefreshSave();  // a restart on the moved clock as well
    EXPECT_EQ(m.GetMissionData(MissionId::Merge)->MissionProperty.Level, 1) << back << " days back";
    EXPECT_EQ(m.GetQuantity(MissionId::Merge), 5) << back << " days back";
    // The level is not offered again for a second payment, and what was paid is not taken back.
    EXPECT_EQ(PlayerData::Diamonds, 3);
    // The clock is put right before the next step, so each one starts from the real day and the
    // return itself is tested too.
    now = At(25, 12);
    Run(1.2);
  }
  // Back and then right again: still the same day, nothing reset.
  EXPECT_EQ(m.GetQuantity(MissionId::Merge), 5);
  // The clock a day forward: a new day.
  now = At(26, 12);
  Run(1.2);
  EXPECT_EQ(m.GetQuantity(MissionId::Merge), 0);
  EXPECT_EQ(m.GetMissionData(MissionId::Merge)->MissionProperty.Level, 0);
}

// ---- the tables ----

TEST(MissionTables, ABrokenTableNamesItsFileAndField) {
  const char* good_level = R"({"Level": 0, "PlayerLevelUnlock": 3, "QuantityTarget": 5, "LevelTarget": 0,
                               "rewards": [{"reward": "Diamonds", "Value": 2, "Unit": 0}]})";
  // Puts the given entries into the two lists of a complete file. An empty string leaves that list
  // empty, which the last row uses.
  auto doc = [&](const std::string& daily, const std::string& standing) {
    return R"({"daily_quests": [)" + daily + R"(], "missions": [)" + standing + "]}";
  };
  const std::string merge = R"({"mission": "merge", "levels": [)" + std::string(good_level) + "]}";
  const std::string box = R"({"mission": "tap_box", "levels": [)" + std::string(good_level) + "]}";
  struct Case {
    std::string text, field;
  };
  // In the first row both entries are valid on their own. The error is that the same kind appears
  // in the daily and in the standing list.
  const Case cases[] = {
      {doc(merge, merge), "mission"},  // one kind twice
      {doc(R"({"mission": "spin", "levels": [)" + std::string(good_level) + "]}", box), "mission"},  // never counted
      {doc(R"({"mission": "merge", "levels": [{"Level": 1, "PlayerLevelUnlock": 3, "QuantityTarget": 5, "LevelTarget": 0,
            "rewards": [{"reward": "Diamonds", "Value": 2, "Unit": 0}]}]})", box), "Level"},  // a gap from 0
      {doc(R"({"mission": "merge", "levels": [{"Level": 0, "PlayerLevelUnlock": 3, "QuantityTarget": 0, "LevelTarget": 0,
            "rewards": [{"reward": "Diamonds", "Value": 2, "Unit": 0}]}]})", box), "QuantityTarget"},  // complete at once
      {doc(R"({"mission": "merge", "levels": [{"Level": 0, "PlayerLevelUnlock": 3, "QuantityTarget": 5, "LevelTarget": 0,
            "rewards": [{"reward": "Diamonds", "Value": 2, "Unit": 2}]}]})", box), "Unit"},  // a unit on diamonds
      {doc(R"({"mission": "merge", "levels": [{"Level": 0, "PlayerLevelUnlock": 3, "QuantityTarget": 5, "LevelTarget": 0,
            "rewards": []}]})", box), "rewards"},  // pays nothing
      {doc(merge, ""), "missions"},
  };
  for (const Case& c : cases) {
    testsupport::ScratchDir dir;
    std::ofstream(dir.path() / "missions.json") << c.text;
    try {
      LoadMissionTables(dir.path(), 5);
      // Reached only if loading did not throw, so a table accepted by mistake fails the test
      // instead of passing unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("missions.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
  testsupport::ScratchDir dir;
  // The same building blocks without a fault must load. This shows that the rows above fail
  // because of their one change and not because of the shared text.
  std::ofstream(dir.path() / "missions.json") << doc(merge, box);
  EXPECT_EQ(LoadMissionTables(dir.path(), 5).Standing.size(), 1u);
}

TEST(MissionTables, TheAuthoredTablesLoad) {
  // The macro is a string literal, joined with the path when the test is compiled, so the test
  // reads the game's real content folder.
  const MissionTables t = LoadMissionTables(TIDEPOOL_ASSET_DIR "/content", 10);
  EXPECT_FALSE(t.DailyQuest.empty());
  // Events of other kinds are not counted, so a daily quest of such a kind could never be
  // completed.
  for (const MissionData& d : t.DailyQuest) EXPECT_TRUE(IsCountedMission(d.GetId()));
}

}  // namespace
