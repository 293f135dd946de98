// The simulator's player files: a sound file reads whole, and every mistake names the file and
// the key at fault instead of playing a player nobody described.
#include "game/app/startup/SimPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The switches are set against a default SimPlayer, which does everything except watch videos, so
// a key that is accepted but not stored shows up as a wrong value. "about" has no field to check:
// it is there to prove that a note is allowed.
TEST(SimPlayerFile, ReadsEveryKey) {
  std::string error;
  const auto p = ParseSimPlayer(R"({"name": "eager", "days": 2.5, "sessions_per_day": 12, "session_minutes": [10, 30],
    "watches_videos": true, "buys": false, "merges": false, "upgrades": false, "sends_to_track": false,
    "opens_boxes": false, "shop_every_seconds": 15, "upgrade_every_seconds": 40, "decide_every_seconds": 0.25,
    "step": 0.05, "seed": 7, "upgrades_cats": false, "upgrade_payback_minutes": 30, "extras_every_seconds": 45,
    "spins_wheel": false, "collects_missions": false, "taps_balloons": false, "speeds_up": false, "more_cash": false,
    "free_pack_every_minutes": 30, "exchange_every_minutes": 90, "keeps_diamonds": 20, "diamonds_for": ["cat", "time_jump"],
    "about": "notes for the reader"})",
                                "eager.json", error);
  // Stops here when the text is refused, before the empty result is dereferenced, and prints the
  // reason.
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->name, "eager");
  EXPECT_DOUBLE_EQ(p->days, 2.5);
  EXPECT_EQ(p->sessionsPerDay, 12);
  // The one key session_minutes fills two fields, the shortest session and then the longest.
  EXPECT_DOUBLE_EQ(p->sessionMinMinutes, 10);
  EXPECT_DOUBLE_EQ(p->sessionMaxMinutes, 30);
  EXPECT_TRUE(p->watchesVideos);
  EXPECT_FALSE(p->buys || p->merges || p->upgrades || p->sendsToTrack || p->opensBoxes);
  EXPECT_DOUBLE_EQ(p->shopEverySeconds, 15);
  EXPECT_DOUBLE_EQ(p->upgradeEverySeconds, 40);
  EXPECT_DOUBLE_EQ(p->decideEverySeconds, 0.25);
  EXPECT_DOUBLE_EQ(p->step, 0.05);
  EXPECT_EQ(p->seed, 7u);
  EXPECT_FALSE(p->upgradesCats || p->spinsWheel || p->collectsMissions || p->tapsBalloons || p->speedsUp || p->moreCash);
  EXPECT_DOUBLE_EQ(p->upgradePaybackMinutes, 30);
  EXPECT_DOUBLE_EQ(p->extrasEverySeconds, 45);
  EXPECT_DOUBLE_EQ(p->exchangeEveryMinutes, 90);
  EXPECT_DOUBLE_EQ(p->freePackEveryMinutes, 30);
  EXPECT_EQ(p->keepsDiamonds, 20);
  // The order is checked too, since the policy gives a purpose listed earlier the first claim on
  // the diamonds.
  EXPECT_EQ(p->diamondsFor, (std::vector<std::string>{"cat", "time_jump"}));
}

// An empty object is a complete player file, as each key has a default. The name drops both folder
// and extension: players/casual.json becomes casual.
TEST(SimPlayerFile, AnUnnamedPlayerTakesTheFileName) {
  std::string error;
  const auto p = ParseSimPlayer("{}", "players/casual.json", error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->name, "casual");
}

TEST(SimPlayerFile, MistakesNameTheFileAndKey) {
  struct Case {
    const char* text;
    const char* names;
  };
  // Values are refused for a wrong type ("7" for days, 1 for a switch), for their range (a step of
  // 0 or 2), for a reversed or short pair, and for a repeated or unknown purpose. The sessions are
  // also checked together: 96 of up to 20 minutes can take 1920 of a day's 1440 minutes, although
  // at 10 minutes each they would need only 960.
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {"{\"days\": ", "not a JSON object"},
      {R"({"days": 0})", "'days'"},
      {R"({"days": "7"})", "'days'"},
      {R"({"sessions_per_day": 0})", "'sessions_per_day'"},
      {R"({"session_minutes": [20, 5]})", "'session_minutes'"},
      {R"({"session_minutes": [5]})", "'session_minutes'"},
      {R"({"watches_videos": 1})", "'watches_videos'"},
      {R"({"step": 2})", "'step'"},
      {R"({"step": 0})", "'step'"},
      {R"({"seed": -1})", "'seed'"},
      {R"({"name": ""})", "'name'"},
      {R"({"sessions_per_day": 96, "session_minutes": [10, 20]})", "do not fit in a day"},
      {R"({"spins_whel": true})", "'spins_whel' is not a key"},
      {R"({"diamonds_for": "cat"})", "'diamonds_for'"},
      {R"({"diamonds_for": ["cat", "cat"]})", "'diamonds_for'"},
      {R"({"diamonds_for": ["hats"]})", "'diamonds_for'"},
      {R"({"keeps_diamonds": -3})", "'keeps_diamonds'"},
      {R"({"exchange_every_minutes": -1})", "'exchange_every_minutes'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSimPlayer(c.text, "p.json", error)) << c.text;
    // The prefix with its colon is checked apart from the key, so a message that names the key but
    // not the file still fails.
    EXPECT_NE(error.find("p.json: "), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find(c.names), std::string::npos) << c.text << " -> " << error;
  }
}

// On Linux a folder can be opened like a file and fails only when it is read, so a check that the
// file opened would not be enough for /tmp.
TEST(SimPlayerFile, AFolderOrMissingFileIsRefused) {
  std::string error;
  EXPECT_FALSE(LoadSimPlayer("/nonexistent/player.json", error));
  EXPECT_NE(error.find("/nonexistent/player.json"), std::string::npos);
  EXPECT_FALSE(LoadSimPlayer("/tmp", error));
}

}  // namespace
