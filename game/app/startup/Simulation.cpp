#include "game/app/startup/Simulation.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <deque>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/Script.h"
#include "engine/testing/StateDump.h"
#include "engine/tween/TweenManager.h"
#include "game/app/hud/UIGameManager.h"
#include "game/app/startup/SimMilestones.h"
#include "game/app/startup/SimOffers.h"
#include "game/app/startup/SimPlayer.h"
#include "game/app/startup/SimPolicy.h"

namespace {

std::optional<std::string> Switch(const engine::LaunchOptions& options, const std::string& name) {
  std::optional<std::string> found;
  for (const std::string& s : options.extra)
    if (s.size() > name.size() && s.compare(0, name.size(), name) == 0 && s[name.size()] == '=') found = s.substr(name.size() + 1);
  return found;
}

// The data folder of one run, removed with everything in it when the run ends.
struct ThrowAwayFolder {
  std::filesystem::path path;
  ThrowAwayFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tidepool-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ThrowAwayFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// Every section of the snapshot the player (SimPolicy), its milestones and this driver read; the
// fillers that named other sections only (texts, settings, services) are left out of a look.
const std::vector<std::string> kSectionsRead = {
    "ads", "board", "bonus", "boost_shop", "dialog", "diamond_shop", "earning_per_sec", "earning_per_sec_value", "equipment",
    "hud", "missions", "more_cash", "offers", "player", "shop", "speed_up", "track", "wheel"};

// The game as the player looks at it: the published buttons (the costliest part to list) only
// where it reads them, over an ad, a card or a bonus balloon in flight; the shop it works by its own section.
nlohmann::json Look() {
  nlohmann::json state = engine::StateDump::BuildFor(kSectionsRead);
  const bool ad = state.contains("ads") && state["ads"].value("showing", false);
  const bool card = state.contains("dialog") && state["dialog"].is_string() && state["dialog"] != "ShopManager";
  const nlohmann::json& bonus = SimAt(state, "bonus");
  const bool balloon = bonus.value("shown", false) && bonus.value("visible", false);
  if (ad || card || balloon) engine::StateDump::AddTargets(state);
  return state;
}

// The replay's first line: how to play it back in the whole game.
std::string ReplayHeader(const SimPlayer& player, long long calendarStart, const std::string& remote) {
  char line[640];
  std::snprintf(line, sizeof line,
                "# replay: tidepool --headless --fixed-dt %.6f --seed %u --reset --set tour=off --set cache=off "
                "--set calendar=steps --set calendar.start=%lld --set looks=apart --set remote=%s --script FILE\n",
                player.step, player.seed, calendarStart, remote.c_str());
  return line;
}

// Times within this of each other are one (frame lengths are floats).
constexpr double kTolerance = 1e-6;

// The hour of the UTC day a simulated run starts at: the daily quests turn over at the same moment
// of its play whenever it is run (started at another hour, it would play another week).
constexpr double kStartHour = 8;

// Seconds past the run's end it may wait for the board to settle.
constexpr double kSettleSeconds = 3;

// Seconds until the next thing the game has timed acts: a routine's wait, the end of a tween that
// starts something, the next box. A long frame stops short of it, so that it acts in the same
// frame, on the same board, as it does frame by frame.
double SecondsToNextDue() {
  double due = std::min(engine::Scheduler::Instance().SecondsToNextResume(), engine::TweenManager::Instance().SecondsToNextEnd());
  if (const UIGameManager* hud = UIGameManager::Instance()) {
    const BoxTimer& box = hud->boxTimer();
    if (box._CurrentProcessTimeGetReward > 0) due = std::min(due, static_cast<double>(box._CurrentProcessTimeGetReward));
  }
  return due;
}

// Plays the sessions on a clock of frame steps. A decision is a few commands and the waits
// between them; the commands are played as short scripts through the host a whole-game script
// uses, the waits and the time to the next look are counted in frames. With long frames on, the
// frames up to the next act pass as one long frame, stopping short of anything the game has
// timed; the clock still counts them one by one, so every act falls on the frame it falls on
// frame by frame. The run is logged as a script that replays it.
struct SimDriver {
  const SimPlayer& player;
  double calendarEnd;
  bool longFrames = false;
  std::mt19937 random;
  SimMemory memory;
  SimMilestones milestones;
  std::optional<engine::Script> running;  // the decision's commands up to its next wait
  std::deque<std::string> pending;        // the rest of the decision
  bool deciding = false;
  long frame = -1;        // the frame step being played
  long actAt = 0;         // the frame the decision's next command comes at
  long lookAt = 0;        // the frame of the next look, outside a decision
  long sessionEnd = 0;    // the frame the session ends at
  long inertFrames = 0;   // the frame steps the coming long frame stands for
  double offline = 0;
  int sessions = 0;
  long idleFrames = 0;    // frames with nothing in them since the replay's last line
  std::string replay;     // the script of the whole run
  nlohmann::json last;    // the game as the player last saw it

  SimDriver(const SimPlayer& p, double days) : player(p), calendarEnd(days * 86400), random(p.seed) { StartSession(0); }

  float FrameStep() const { return static_cast<float>(player.step); }
  double Played() const { return static_cast<double>(frame + 1) * FrameStep(); }
  double Calendar() const { return Played() + offline; }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

  // The frames until a wait of SECONDS is over, as a script's wait counts them.
  long WaitFrames(double seconds, double tolerance) const {
    long frames = 0;
    for (double e = 0; e + tolerance < seconds; e += FrameStep()) ++frames;
    return frames;
  }
  void StartSession(long at) {
    sessionEnd = at + WaitFrames(Uniform(player.sessionMinMinutes, player.sessionMaxMinutes) * 60, kTolerance);
    ++sessions;
  }
  long CalendarEndFrame() const {
    return static_cast<long>(std::ceil((calendarEnd - kTolerance - offline) / FrameStep())) - 1;
  }

  void FlushIdle(long keep = 0) {
    if (idleFrames > keep) replay += "frames " + std::to_string(idleFrames - keep) + "\n";
    idleFrames = 0;
  }

  // The end of the run: the game as it is left, and the replay's trailing frames.
  engine::Script::Status Finish(engine::ScriptHost& host) {
    last = host.State();
    milestones.Observe(last, Played(), Calendar());
    FlushIdle();
    return engine::Script::Status::Finished;
  }

  // Nothing acts in this frame. Up to the frame UNTIL, the frames after it may pass as one long
  // frame: in the replay the frames stepped so far, then that frame as a `step`.
  void Idle(engine::ScriptHost& host, long until) {
    ++idleFrames;
    // Until the board is up (the loading screen steps its work frame by frame) no frame is long;
    // nor while an ad plays: the stand-in's video and the pause it holds the game in are stepped
    // as a phone steps them.
    if (!longFrames || !last.is_object() || !last.contains("board") || SimAt(last, "ads").value("showing", false)) return;
    // No longer than a script's `step` may be, so that the replay reads it.
    const auto longest = static_cast<long>(engine::Script::kLongestStep / FrameStep()) - 1;
    long steps = std::min(until - frame - 1, longest);
    // Stop two frame steps short of the next timed thing (measured before this frame's step).
    const double due = SecondsToNextDue();
    if (due < static_cast<double>(steps + 2) * FrameStep()) steps = static_cast<long>(std::floor(due / FrameStep())) - 2;
    if (steps < 2) return;
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(steps) * FrameStep());
    // The frame is as long as the replay reads it.
    if (!host.SetNextStep(std::strtod(text, nullptr))) return;
    FlushIdle(1);
    replay += std::string("step ") + text + "\n";
    inertFrames = steps;
  }

  // Plays the decision's lines from this frame on: commands up to a wait as one script, stepped
  // at once (a script runs its next command in the frame its last one ends); a wait sets the
  // frame of the next command.
  bool Advance(engine::ScriptHost& host, float dt, std::string& error, engine::Script::Status& status) {
    status = engine::Script::Status::Running;
    while (true) {
      if (running) {
        status = running->Step(host, dt);
        if (status == engine::Script::Status::Failed) {
          error = running->error();
          return true;
        }
        if (status == engine::Script::Status::Running) return true;
        running.reset();
        status = engine::Script::Status::Running;
      }
      if (frame < actAt) {
        Idle(host, actAt);
        return true;
      }
      if (pending.empty()) {
        deciding = false;
        lookAt = frame + WaitFrames(player.decideEverySeconds, kTolerance);
        return false;
      }
      if (pending.front().rfind("wait ", 0) == 0) {
        actAt = frame + WaitFrames(std::strtod(pending.front().c_str() + 5, nullptr), 1e-9);
        pending.pop_front();
        continue;
      }
      std::string text;
      while (!pending.empty() && pending.front().rfind("wait ", 0) != 0) {
        text += pending.front() + "\n";
        pending.pop_front();
      }
      running = engine::Script::Parse(text, "simulated player", error);
      if (!running) {
        status = engine::Script::Status::Failed;
        return true;
      }
      FlushIdle();
      replay += text;
    }
  }

  void Decide(std::vector<std::string> lines) {
    pending.assign(lines.begin(), lines.end());
    deciding = true;
    actAt = frame;
  }

  engine::Script::Status Step(engine::ScriptHost& host, float dt, std::string& error) {
    // The long frame: nothing acts in it; the clock counts the frame steps it stands for.
    if (inertFrames > 0) {
      frame += std::exchange(inertFrames, 0);
      return engine::Script::Status::Running;
    }
    ++frame;
    engine::Script::Status status;
    if (deciding && Advance(host, dt, error, status)) return status;

    if (frame >= sessionEnd) {
      // The rest of this day's share of time, give or take, passes offline, in whole seconds.
      const double share = 86400.0 / player.sessionsPerDay;
      const long gap = static_cast<long>(
          std::max(60.0, share * Uniform(0.6, 1.4) - (player.sessionMinMinutes + player.sessionMaxMinutes) * 30));
      if (Calendar() + static_cast<double>(gap) >= calendarEnd - kTolerance) return Finish(host);
      milestones.Observe(Look(), Played(), Calendar());
      offline += static_cast<double>(gap);
      StartSession(frame);
      Decide({"background", "clock +" + std::to_string(gap), "foreground", "wait 0.5"});
      return Advance(host, dt, error, status) ? status : engine::Script::Status::Running;
    }
    if (Calendar() >= calendarEnd - kTolerance) {
      // The run ends on a settled board: a merge or a drop still moving may land a frame apart in a
      // replay, which then ends with another board (a few seconds at most).
      if (Calendar() < calendarEnd + kSettleSeconds && SimAt(Look(), "board").value("busy", false)) {
        ++idleFrames;
        return engine::Script::Status::Running;
      }
      return Finish(host);
    }
    if (frame >= lookAt) {
      last = Look();
      milestones.Observe(last, Played(), Calendar());
      std::vector<std::string> lines = DecideSimAction(last, player, memory, Played());
      if (!lines.empty()) {
        Decide(std::move(lines));
        if (Advance(host, dt, error, status)) return status;
      } else {
        lookAt = frame + WaitFrames(player.decideEverySeconds, kTolerance);
      }
    }
    Idle(host, std::min({lookAt, sessionEnd, CalendarEndFrame()}));
    return engine::Script::Status::Running;
  }
};

}  // namespace

int RunSimulation(const engine::LaunchOptions& options, const std::function<int(const engine::LaunchOptions&)>& runGame) {
  std::string error;
  const std::optional<SimPlayer> player = LoadSimPlayer(options.simulate, error);
  if (!player) {
    engine::Log::Error("--simulate: " + error);
    return 1;
  }
  double days = player->days;
  if (const auto d = Switch(options, "sim.days")) {
    char* end = nullptr;
    days = std::strtod(d->c_str(), &end);
    if (d->empty() || *end != '\0' || !(days > 0 && days <= 365)) {
      engine::Log::Error("--set sim.days=" + *d + ": the days simulated are a number above 0, at most 365");
      return 1;
    }
  }
  // Frame by frame by default: the long frames play the same run, but stopping short of every
  // timed thing (each resting cat's idle pop among them) leaves them little to skip.
  const std::string waits = Switch(options, "sim.waits").value_or("frames");
  if (waits != "step" && waits != "frames") {
    engine::Log::Error("--set sim.waits=" + waits + ": the player waits in one long frame (step) or frame by frame (frames)");
    return 1;
  }
  const std::filesystem::path outDir = Switch(options, "sim.out").value_or(".");
  ThrowAwayFolder folder;
  if (folder.path.empty()) {
    engine::Log::Error("--simulate: cannot make a data folder in " + std::filesystem::temp_directory_path().string());
    return 1;
  }
  engine::LaunchOptions launch = options;
  launch.simulate.clear();
  launch.script.clear();
  launch.headless = true;
  launch.fixedDt = static_cast<float>(player->step);
  launch.seed = player->seed;
  launch.dataDir = folder.path;
  launch.reset = true;
  launch.extra.push_back("tour=off");
  launch.extra.push_back("cache=off");
  // The remote settings the game would fetch would make the figures depend on a server (and every
  // return wait on it): the run reads none, from a file of its own, unless `--set remote=` names some.
  const std::filesystem::path base = outDir / player->name;
  std::string remote = Switch(options, "remote").value_or("");
  if (remote.empty()) {
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    remote = base.string() + ".remote.json";
    if (!WriteFile(remote, "{}\n")) {
      engine::Log::Error("--simulate: cannot write " + remote + " (choose another folder with --set sim.out=DIR)");
      return 1;
    }
    launch.extra.push_back("remote=" + remote);
  }
  launch.extra.push_back("calendar=steps");
  launch.extra.push_back("looks=apart");
  // The calendar's first second (08:00 UTC of today, or `--set calendar.start`, which the launch
  // checks), written down so that a replay shares it: its days turn at the same step as the run's.
  const long long now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()).time_since_epoch().count();
  long long calendarStart = now - now % 86400 + static_cast<long long>(kStartHour * 3600);
  if (const auto at = Switch(options, "calendar.start"))
    calendarStart = std::strtoll(at->c_str(), nullptr, 10);
  else
    launch.extra.push_back("calendar.start=" + std::to_string(calendarStart));

  SimDriver driver(*player, days);
  driver.longFrames = waits == "step";
  driver.milestones.Follow(*player);
  AddSimOffersSection();
  engine::Engine::Instance().SetDriver(
      [&driver](engine::ScriptHost& host, float dt, std::string& e) { return driver.Step(host, dt, e); });
  engine::Log::SetQuiet(true);
  const auto started = std::chrono::steady_clock::now();
  const int code = runGame(launch);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  engine::Engine::Instance().SetDriver({});
  engine::Log::SetQuiet(false);
  if (code != 0) return code;

  char summary[256];
  std::snprintf(summary, sizeof summary,
                "%s: %d sessions, %s played over %s of calendar time, in %.1f s (%.0fx the time played)\n",
                player->name.c_str(), driver.sessions, SimDuration(driver.Played()).c_str(), SimDuration(driver.Calendar()).c_str(),
                wall, wall > 0 ? driver.Played() / wall : 0.0);
  const std::string text = driver.milestones.Text(summary);
  std::fputs(text.c_str(), stdout);
  if (!WriteFile(base.string() + ".milestones.txt", text) || !WriteFile(base.string() + ".milestones.csv", driver.milestones.Csv()) ||
      !WriteFile(base.string() + ".script.txt", ReplayHeader(*player, calendarStart, remote) + driver.replay) ||
      !WriteFile(base.string() + ".plot.svg", driver.milestones.Svg(player->name + ": coins, earning and player level")) ||
      !WriteFile(base.string() + ".last_state.json", driver.last.dump(1)) ||
      !WriteFile(base.string() + ".summary.json", nlohmann::json{{"player", player->name},
                                                                 {"sessions", driver.sessions},
                                                                 {"played_s", driver.Played()},
                                                                 {"calendar_s", driver.Calendar()},
                                                                 {"wall_s", wall},
                                                                 {"calendar_start", calendarStart}}
                                                      .dump(1))) {
    engine::Log::Error("--simulate: cannot write the tables into " + outDir.string() + " (choose another with --set sim.out=DIR)");
    return 1;
  }
  return 0;
}
