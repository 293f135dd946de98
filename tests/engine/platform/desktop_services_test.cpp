// The desktop's services: the event log on disk, the share to the clipboard, the local board.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/Clipboard.h"
#include "engine/platform/CloudService.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/SocialService.h"
#include "support/ScratchDir.h"

namespace {

namespace platform = engine::platform;

// Counts the lines and checks on the way that each parses as JSON by itself. Exceptions are turned
// off in the parser, so a broken line is reported with its text and does not end the test.
std::size_t Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) {
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    ++n;
  }
  return n;
}

TEST(EventLog, WritesOneJsonObjectALineAndRotatesAtItsCap) {
  testsupport::ScratchDir dir;
  const auto file = dir / "events.log";
  // Thirty events outgrow the 400 bytes, so the log has to move on to a new file and keep the old
  // one as events.log.1. Both must stay within the cap, so the move comes before the line that
  // would break it.
  platform::EventLog log(file, 400);
  for (int i = 0; i < 30; ++i)
    ASSERT_TRUE(log.Append(platform::EventLine("cloud", "level_up", {{"level", std::to_string(i)}})));
  EXPECT_LE(std::filesystem::file_size(file), 400u);
  EXPECT_LE(std::filesystem::file_size(dir / "events.log.1"), 400u);
  EXPECT_GT(Lines(file), 0u);
  EXPECT_GT(Lines(dir / "events.log.1"), 0u);
  // The memory holds a fixed number of events with the newest at the back, whatever has been
  // rotated on disk. The ASSERT also makes sure there is a last element to read.
  ASSERT_EQ(log.recent().size(), platform::EventLog::kKeptInMemory);
  EXPECT_EQ(log.recent().back()["params"]["level"], "29");
}

TEST(EventLog, AnUnwritableFolderKeepsTheEventsInMemory) {
  // Linux does not let folders be created under /proc, even by root, so this write fails on any
  // account. Append reports that but still remembers the event.
  platform::EventLog log("/proc/no/such/dir/events.log");
  EXPECT_FALSE(log.Append({{"event", "x"}}));
  EXPECT_EQ(log.recent().size(), 1u);
}

TEST(LocalSocial, ASharePutsTheTextAndLinkOnTheClipboardOnceLoggedIn) {
  platform::EventLog log;
  platform::Clipboard clipboard(false);
  platform::LocalSocial social(log, clipboard, "tester");
  std::vector<platform::ShareResult> results;
  const auto keep = [&](const platform::ShareResult& r) { results.push_back(r); };

  social.FeedShare({"market://x", "A cat!"}, keep);  // not logged in: fails, nothing copied
  // Init and LogIn finish in Update, not in the call, so each is followed by one before its effect
  // is relied on.
  social.Init(nullptr, nullptr);
  social.Update();
  social.LogIn({"email"}, nullptr);
  social.Update();
  ASSERT_TRUE(social.IsLoggedIn());
  social.FeedShare({"market://x", "A cat!"}, keep);
  social.Update();
  // Both shares report back, the refused one too, and in the order they were made.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].error.empty());
  EXPECT_TRUE(results[1].error.empty());
  // The text comes first, then a space and the link. Only the share that succeeded is counted.
  EXPECT_EQ(clipboard.text(), "A cat! market://x");
  EXPECT_EQ(social.shares(), 1);

  social.LogAppEvent("level_up", std::nullopt, nullptr);
  // Social events go to the log that was passed in, marked with their backend so they can be told
  // apart from others there.
  EXPECT_EQ(log.recent().back()["backend"], "social");
}

TEST(LocalGameServices, KeepsTheBestScoresInTheSaveAndIgnoresThemSignedOut) {
  auto opened = engine::PreferenceStore::OpenInMemory();
  engine::PreferenceStore& store = *opened.store;
  int shown = 0;
  {
    // The inner block ends this board before the next is built, so what the second one shows can
    // only have come from the store.
    platform::LocalGameServices games(&store, [&] { ++shown; });
    games.SubmitScore(99);  // signed out
    games.ShowLeaderboard();
    EXPECT_EQ(shown, 0);
    games.SignIn(nullptr);
    games.Update();
    // Fourteen scores are submitted and the board keeps the ten best, highest first: 19 down to
    // 10. The earlier 3, 5 and both 8s fall off the end, whatever order they came in.
    for (int s : {3, 8, 5, 8}) games.SubmitScore(s);
    for (int s = 10; s < 20; ++s) games.SubmitScore(s);
    games.ShowLeaderboard();
    EXPECT_EQ(shown, 1);
  }
  platform::LocalGameServices again(&store, nullptr);
  ASSERT_EQ(again.entries().size(), platform::LocalGameServices::kBoardSize);
  EXPECT_EQ(again.entries().front().score, 19);
  EXPECT_EQ(again.entries().back().score, 10);

  // Damage is handled entry by entry: the bare string, the score that is not a number and the bare
  // number are skipped, and the one sound entry is kept.
  store.SetString(platform::LocalGameServices::kKey, R"([{"score": 4}, "junk", {"score": "x"}, 7])");
  platform::LocalGameServices damaged(&store, nullptr);
  ASSERT_EQ(damaged.entries().size(), 1u);
  EXPECT_EQ(damaged.entries()[0].score, 4);
  // Text that does not parse at all gives an empty board and not an error, so a damaged save does
  // not stop the game.
  store.SetString(platform::LocalGameServices::kKey, "{not json");
  EXPECT_TRUE(platform::LocalGameServices(&store, nullptr).entries().empty());
}

// Another save put in place under a running board (an import): the board follows it, and the next
// score is added to that save's list, not to the one before.
TEST(LocalGameServices, ReadsTheBoardAgainAfterTheSaveWasReplaced) {
  auto opened = engine::PreferenceStore::OpenInMemory();
  engine::PreferenceStore& store = *opened.store;
  platform::LocalGameServices games(&store, nullptr);
  games.SignIn(nullptr);
  games.Update();
  games.SubmitScore(30);
  // The store changes underneath the board, which still holds the 30 in memory. ReadBoard has to
  // run before the next score, or that old list would be what the score is added to.
  ASSERT_TRUE(store.ReplaceAll({{platform::LocalGameServices::kKey, std::string(R"([{"score": 6, "time": 1}])")}}));
  games.ReadBoard();
  ASSERT_EQ(games.entries().size(), 1u);
  games.SubmitScore(7);
  // A second board reads what was really saved: 7 and 6, with no trace of the 30.
  platform::LocalGameServices again(&store, nullptr);
  ASSERT_EQ(again.entries().size(), 2u);
  EXPECT_EQ(again.entries()[0].score, 7);
  EXPECT_EQ(again.entries()[1].score, 6);
}

}  // namespace
