// Script parsing errors, and how commands turn into pointer input frame by frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/Script.h"

namespace {

using engine::Script;
using engine::Vec2;

// Records what a script asks of its host as strings in events, in call order, so a test can
// compare a whole run with one list. The target lookups and State leave no entry. A test edits
// state to change what the script sees, and clears clockMoves or stepsFrames to make the host
// refuse.
struct FakeHost : engine::ScriptHost {
  std::vector<std::string> events;
  bool clockMoves = true;
  nlohmann::json state = {{"board", {{"columns", 2}}}};
  // A name that gives no point here still splits two ways through TargetKnown: "button:Hidden" is
  // known but has no place on screen, while "cell:9,9" is not known at all. The two cases lead to
  // different error messages.
  std::optional<Vec2> ResolveTarget(const std::string& name) override {
    if (name == "cell:0,0") return Vec2{100, 200};
    return std::nullopt;
  }
  bool TargetKnown(const std::string& name) override { return name == "cell:0,0" || name == "button:Hidden"; }
  // Positions are cut to whole numbers, which keeps the expected strings free of float digits:
  // (50, 0) becomes "50,0".
  static std::string P(Vec2 v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); }
  void PointerDown(Vec2 p) override { events.push_back("down " + P(p)); }
  void PointerMove(Vec2 p) override { events.push_back("move " + P(p)); }
  void PointerUp(Vec2 p) override { events.push_back("up " + P(p)); }
  void Key(const std::string& k) override { events.push_back("key " + k); }
  void SetBackground(bool b) override { events.push_back(b ? "bg" : "fg"); }
  bool MoveClock(double s) override {
    events.push_back("clock " + std::to_string(int(s)));
    return clockMoves;
  }
  bool Screenshot(const std::filesystem::path& f, std::string&) override {
    events.push_back("shot " + f.string());
    return true;
  }
  nlohmann::json State() override { return state; }
  bool stepsFrames = true;
  // std::to_string gives six decimals, so 2.5 is "2.500000" and the first four characters make
  // "2.50". The request is recorded even when the host then refuses it.
  bool SetNextStep(double seconds) override {
    events.push_back("step " + std::to_string(seconds).substr(0, 4));
    return stepsFrames;
  }
  bool WriteState(const std::filesystem::path& f, std::string&) override {
    events.push_back("state " + f.string());
    return true;
  }
};

TEST(ScriptParse, ErrorsNameFileLineAndProblem) {
  struct Case {
    const char* source;
    const char* expected;
  };
  const Case cases[] = {
      {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
      {"wait\n", "s.txt:1: wait needs one number"},
      {"wait -1\n", "s.txt:1: wait needs one number"},
      {"frames 1.5\n", "s.txt:1: frames needs a whole number"},
      {"tap 10\n", "s.txt:1: tap: a position target needs two numbers"},
      {"tap\n", "s.txt:1: tap: missing target"},
      {"tap cell:0,0 extra\n", "s.txt:1: tap takes one target"},
      {"drag cell:0,0 track\n", "s.txt:1: drag needs FROM TO SECONDS"},
      {"clock 5\n", "s.txt:1: clock needs +SECONDS or -SECONDS"},
      {"screenshot\n", "s.txt:1: screenshot needs one file name"},
      {"check board 1\n", "s.txt:1: check needs a JSON pointer"},
      {"check /board {oops\n", "s.txt:1: check: the value is not JSON"},
      {"quit now\n", "s.txt:1: quit takes nothing more"},
      {"until /board/touch true\n", "s.txt:1: until needs the seconds it may wait"},
      {"until 0 /board/touch true\n", "s.txt:1: until needs the seconds it may wait"},
      {"until 5 board true\n", "s.txt:1: until needs the seconds it may wait, a JSON pointer"},
      {"until 5 /board {oops\n", "s.txt:1: until: the value is not JSON"},
      {"step\n", "s.txt:1: step needs the seconds of the next frame"},
      {"step 0\n", "s.txt:1: step needs the seconds of the next frame"},
      {"step 3601\n", "s.txt:1: step needs the seconds of the next frame"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.source, "s.txt", error)) << c.source;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // parser may add detail after the expected text, but file, line and problem must come first.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
  }
}

TEST(ScriptParse, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
  std::string error;
  // A hex escape takes in as many hex digits as follow it. It ends here because "w" is not one; a
  // command starting with a to f would need its string literal split after the mark.
  auto s = Script::Parse("\xEF\xBB\xBFwait 0.5\nquit\n", "s", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->commands().size(), 2u);
  // Only at the start: elsewhere it is part of a word.
  EXPECT_FALSE(Script::Parse("wait 0.5\n\xEF\xBB\xBFquit\n", "s", error));
}

// Only a regular file of bounded size is read: a folder used to run nothing and exit 0, and
// /dev/zero was read without end.
TEST(ScriptLoad, RefusesWhatIsNotABoundedRegularFile) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tidepool-script-load-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path big = dir / "big.txt", good = dir / "good.txt";
  {
    // The unnamed streams close at the end of their own statements, so both files are complete on
    // disk before Load reads them. The big file is one long comment line and a valid quit, just
    // over kMaxBytes, so its size is the only reason to refuse it.
    std::ofstream(big) << std::string(Script::kMaxBytes, '#') << "\nquit\n";
    std::ofstream(good) << "wait 1\nquit\n";
  }
  struct Case {
    fs::path file;
    const char* problem;  // null: loads
  };
  const Case cases[] = {
      {dir, "needs a regular file"},
      {"/dev/zero", "needs a regular file"},
      {dir / "missing.txt", "no such file"},
      {big, "at most 1 MiB"},
      {good, nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto s = Script::Load(c.file, error);
    if (!c.problem) {
      ASSERT_TRUE(s) << error;
      EXPECT_EQ(s->commands().size(), 2u);
    } else {
      EXPECT_FALSE(s) << c.file;
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
      EXPECT_EQ(error.rfind(c.file.string(), 0), 0u) << error;
    }
  }
  fs::remove_all(dir);
}

TEST(ScriptParse, CommentsAndBlankLinesAreSkipped) {
  std::string error;
  auto s = Script::Parse("# start\n\nwait 0.5  # half a second\ntap 10 20\n", "s", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->commands().size(), 2u);
}

// One frame is Step, then AfterRender, then a "|" in the events. When Step reports anything but
// Running, the loop ends before the other two, so what the last Step did has no "|" after it.
// Events gather in the host, so a second call continues the same list.
std::vector<std::string> RunFrames(Script& s, FakeHost& host, int frames, float dt = 0.1f) {
  for (int i = 0; i < frames; ++i) {
    if (s.Step(host, dt) != Script::Status::Running) break;
    s.AfterRender(host);
    host.events.push_back("|");
  }
  return host.events;
}

TEST(ScriptRun, UntilWaitsForAPresentedFrameThatHoldsTheValueAndItsCaptureSeesThatFrame) {
  std::string error;
  auto s = Script::Parse("until 1 /board/touch true\nstate first.json\nkey A\n", "s", error);
  ASSERT_TRUE(s) << error;
  FakeHost host;
  host.state["board"]["touch"] = false;
  RunFrames(*s, host, 3);
  host.state["board"]["touch"] = true;  // what the next frame shows
  RunFrames(*s, host, 2);
  // Three frames pass with the value false. The fourth shows true and its capture lands before
  // that frame's "|". The key waits for the fifth frame, where the script also finishes, so no "|"
  // follows it.
  const std::vector<std::string> expected = {"|", "|", "|", "state first.json", "|", "key A"};
  EXPECT_EQ(host.events, expected) << "the state is written after the frame that first held the value, not one later";
}

TEST(ScriptRun, UntilFailsWithTheValueItSawOnceItsSecondsPass) {
  std::string error;
  auto s = Script::Parse("wait 0\nuntil 0.25 /board/columns 3\n", "s", error);
  ASSERT_TRUE(s) << error;
  FakeHost host;
  Script::Status status = Script::Status::Running;
  // The limit of ten frames ends the test even if until never gives up; at 0.1 s a frame, 0.25 s
  // should run out well before that.
  for (int i = 0; i < 10 && status == Script::Status::Running; ++i) {
    status = s->Step(host, 0.1f);
    if (status == Script::Status::Running) s->AfterRender(host);
  }
  EXPECT_EQ(status, Script::Status::Failed);
  EXPECT_EQ(s->error(), "s:2: until /board/columns: still 2 after 0.250000 s, not 3");
}

TEST(ScriptRun, AClockMoveTheClockRefusesFailsWithTheLine) {
  std::string error;
  auto s = Script::Parse("wait 0\nclock +10000000000\nquit\n", "s", error);
  ASSERT_TRUE(s) << error;
  FakeHost host;
  host.clockMoves = false;
  EXPECT_EQ(s->Step(host, 0.1f), Script::Status::Failed);
  EXPECT_EQ(s->error().rfind("s:2: clock: moving by", 0), 0u) << s->error();
  EXPECT_NE(s->error().find("1970 to 2200"), std::string::npos) << s->error();
}

TEST(ScriptRun, TapIsDownThenUpOnTheNextFrame) {
  std::string error;
  auto s = Script::Parse("tap cell:0,0\nkey Escape\ntap 5 6\n", "s", error);
  FakeHost host;
  auto events = RunFrames(*s, host, 10);
  // The release takes the rest of its frame, so Escape comes in the third frame. A key does not
  // end a frame, which is why the second tap goes down in that same third frame.
  const std::vector<std::string> expected = {"down 100,200", "|", "up 100,200", "|", "key Escape", "down 5,6", "|", "up 5,6", "|"};
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 9), expected);
}

TEST(ScriptRun, DragInterpolatesOverItsDurationAndReleasesAtTheEnd) {
  std::string error;
  auto s = Script::Parse("drag 0 0 100 0 0.2\n", "s", error);
  FakeHost host;
  auto events = RunFrames(*s, host, 6);
  // The press has a frame of its own that adds no drag time. After it, 0.1 of 0.2 s gives x = 50
  // and 0.2 of 0.2 s gives x = 100, and the release waits for one more frame at the end point.
  const std::vector<std::string> expected = {"down 0,0", "|", "move 50,0", "|", "move 100,0", "|", "up 100,0", "|"};
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 8), expected);
}

// `step` asks for the next frame's length in its own frame; the long frame passes with nothing in
// it and the command after runs in the frame after, as it would after a wait of that length. A
// game that cannot set its frames fails the script at that line.
TEST(ScriptRun, StepAsksForTheNextFrameAndTheNextCommandRunsAfterIt) {
  std::string error;
  auto s = Script::Parse("key A\nstep 2.5\nkey B\n", "s", error);
  ASSERT_TRUE(s) << error;
  FakeHost host;
  auto events = RunFrames(*s, host, 4);
  // RunFrames passes 0.1 s whatever was asked for, so this checks order and not length: the
  // request in frame one, nothing in frame two, and B in frame three.
  const std::vector<std::string> expected = {"key A", "step 2.50", "|", "|", "key B"};
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5), expected);

  auto refused = Script::Parse("step 1\n", "s.txt", error);
  FakeHost fixed;
  fixed.stepsFrames = false;
  EXPECT_EQ(refused->Step(fixed, 0.1f), Script::Status::Failed);
  EXPECT_EQ(refused->error().rfind("s.txt:1:", 0), 0u) << refused->error();
}

TEST(ScriptRun, WaitCountsFrameTimeAndScreenshotHappensAfterRender) {
  std::string error;
  auto s = Script::Parse("wait 0.25\nscreenshot a.png\nclock +60\n", "s", error);
  FakeHost host;
  auto events = RunFrames(*s, host, 8);
  // 0 s, 0.1, 0.2 still waiting; at 0.3 the screenshot is taken after that frame renders.
  const std::vector<std::string> expected = {"|", "|", "|", "shot a.png", "|", "clock 60"};
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 6), expected);
}

TEST(ScriptRun, UnknownAndHiddenTargetsFailWithTheLine) {
  std::string error;
  FakeHost host;
  // The unknown name is found when the tap runs, not by Parse, because only the host knows the
  // targets.
  auto s = Script::Parse("wait 0\ntap cell:9,9\n", "play.txt", error);
  EXPECT_EQ(s->Step(host, 0.1f), Script::Status::Failed);
  EXPECT_EQ(s->error(), "play.txt:2: unknown target 'cell:9,9'");
  auto hidden = Script::Parse("tap button:Hidden\n", "play.txt", error);
  EXPECT_EQ(hidden->Step(host, 0.1f), Script::Status::Failed);
  EXPECT_EQ(hidden->error(), "play.txt:1: target 'button:Hidden' is not on screen");
}

TEST(ScriptRun, CheckComparesStateValues) {
  std::string error;
  FakeHost host;
  auto ok = Script::Parse("check /board/columns 2\nquit\n", "s", error);
  // A check that holds uses no frame, so one Step gets through both commands and reports Finished.
  EXPECT_EQ(ok->Step(host, 0.1f), Script::Status::Finished);
  auto bad = Script::Parse("check /board/columns 3\n", "s", error);
  EXPECT_EQ(bad->Step(host, 0.1f), Script::Status::Failed);
  EXPECT_EQ(bad->error(), "s:1: check /board/columns: expected 3, got 2");
  // A pointer that leads nowhere has its own message instead of being compared as null, so a
  // mistyped path is not mistaken for a wrong value.
  auto missing = Script::Parse("check /track/bases 1\n", "s", error);
  EXPECT_EQ(missing->Step(host, 0.1f), Script::Status::Failed);
  EXPECT_EQ(missing->error(), "s:1: check: the state has no /track/bases");
}

}  // namespace
