#include "game/app/startup/Simulation.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/Script.h"
#include "engine/testing/StateDump.h"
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
// where it reads them, over an ad or a card; the shop it works by its own section.
nlohmann::json Look() {
  nlohmann::json state = engine::StateDump::BuildFor(kSectionsRead);
  const bool ad = state.contains("ads") && state["ads"].value("showing", false);
  const bool card = state.contains("dialog") && state["dialog"].is_string() && state["dialog"] != "ShopManager";
  if (ad || card) engine::StateDump::AddTargets(state);
  return state;
}

// The replay's first line: how to play it back in the whole game.
std::string ReplayHeader(const SimPlayer& player, long long calendarStart, const std::string& remote) {
  char line[640];
  std::snprintf(line, sizeof line,
                "# replay: tidepool --headless --fixed-dt %.6f --seed %u --reset --set tour=off --set cache=off "
                "--set calendar=steps --set calendar.start=%lld --set remote=%s --script FILE\n",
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

// Plays the sessions: between two looks at the game it only waits; a decision is played as a
// short script through the same host a whole-game script uses, and logged so it can be replayed.
struct SimDriver {
  const SimPlayer& player;
  double calendarEnd;
  bool longFrames = true;  // waits in one frame; off: every frame at the player's step
  std::mt19937 random;
  SimMemory memory;
  SimMilestones milestones;
  std::optional<engine::Script> running;
  double played = 0, offline = 0, sinceLook = 0, sessionLeft = 0;
  int sessions = 0;
  long idleFrames = 0;
  std::string replay;  // the script of the whole run
  nlohmann::json last;  // the game as the player last saw it

  SimDriver(const SimPlayer& p, double days) : player(p), calendarEnd(days * 86400), random(p.seed) { StartSession(); }

  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
  void StartSession() {
    sessionLeft = Uniform(player.sessionMinMinutes, player.sessionMaxMinutes) * 60;
    ++sessions;
  }
  double Calendar() const { return played + offline; }

  // The end of the run: the game as it is left, and the replay's trailing frames.
  engine::Script::Status Finish(engine::ScriptHost& host) {
    last = host.State();
    milestones.Observe(last, played, Calendar());
    if (idleFrames > 0) replay += "frames " + std::to_string(idleFrames) + "\n";
    idleFrames = 0;
    return engine::Script::Status::Finished;
  }

  // A decision as a script. Its waits are long frames (`step`): the game's timers, laps and
  // routines keep time over a frame of any length, so a wait needs no frames of its own.
  bool Play(const std::vector<std::string>& lines, std::string& error) {
    std::string text;
    for (const std::string& l : lines) text += (longFrames && l.rfind("wait ", 0) == 0 ? "step " + l.substr(5) : l) + "\n";
    running = engine::Script::Parse(text, "simulated player", error);
    if (!running) return false;
    if (idleFrames > 0) replay += "frames " + std::to_string(idleFrames) + "\n";
    idleFrames = 0;
    replay += text;
    return true;
  }

  // While the player only waits, the next frame lasts until its next look (or the end of the
  // session or run): in the replay the frames stepped so far, then that frame as a `step`.
  void WaitInOneFrame(engine::ScriptHost& host, double seconds) {
    // Until the board is up (the loading screen steps its work frame by frame) no frame is long.
    if (!longFrames || !last.is_object() || !last.contains("board")) return;
    // An ad plays frame by frame: the stand-in's video and the pause it holds the game in are
    // stepped as a phone steps them.
    if (SimAt(last, "ads").value("showing", false)) return;
    seconds = std::min({seconds, sessionLeft, calendarEnd - Calendar()});
    if (!(seconds > player.step)) return;  // no longer than the usual frame
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    // The frame is as long as the replay reads it.
    if (!host.SetNextStep(std::strtod(text, nullptr))) return;
    if (idleFrames > 1) replay += "frames " + std::to_string(idleFrames - 1) + "\n";
    replay += std::string("step ") + text + "\n";
    idleFrames = 0;
  }

  engine::Script::Status Step(engine::ScriptHost& host, float dt, std::string& error) {
    played += dt;
    sessionLeft -= dt;
    bool acted = false;
    if (running) {
      const engine::Script::Status s = running->Step(host, dt);
      if (s == engine::Script::Status::Failed) {
        error = running->error();
        return s;
      }
      if (s == engine::Script::Status::Running) return s;
      running.reset();
      acted = true;
    }
    if (sessionLeft <= kTolerance) {
      // The rest of this day's share of time, give or take, passes offline, in whole seconds.
      const double share = 86400.0 / player.sessionsPerDay;
      const long gap = static_cast<long>(
          std::max(60.0, share * Uniform(0.6, 1.4) - (player.sessionMinMinutes + player.sessionMaxMinutes) * 30));
      if (Calendar() + static_cast<double>(gap) >= calendarEnd - kTolerance) return Finish(host);
      milestones.Observe(Look(), played, Calendar());
      // This frame steps the game before the gap's script starts, as a looking frame does: the
      // replay must count it too, or its second session plays one frame early.
      ++idleFrames;
      offline += static_cast<double>(gap);
      StartSession();
      sinceLook = 0;
      return Play({"background", "clock +" + std::to_string(gap), "foreground", "wait 0.5"}, error)
                 ? engine::Script::Status::Running
                 : engine::Script::Status::Failed;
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
    ++idleFrames;
    // The next look comes a look's interval after the player's last act has played out.
    sinceLook = acted ? 0 : sinceLook + dt;
    if (sinceLook + kTolerance < player.decideEverySeconds) {
      WaitInOneFrame(host, player.decideEverySeconds - sinceLook);
      return engine::Script::Status::Running;
    }
    sinceLook = 0;
    last = Look();
    const nlohmann::json& state = last;
    milestones.Observe(state, played, Calendar());
    const std::vector<std::string> lines = DecideSimAction(state, player, memory, played);
    if (lines.empty()) WaitInOneFrame(host, player.decideEverySeconds);
    else if (!Play(lines, error)) return engine::Script::Status::Failed;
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
  // Frame by frame by default: the long frames agree with it over the first sessions but reach the
  // late cat levels sooner (a week of the typical player ends five cat levels higher), which the
  // pacing must not be tuned on until the cause is found.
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
                player->name.c_str(), driver.sessions, SimDuration(driver.played).c_str(), SimDuration(driver.Calendar()).c_str(),
                wall, wall > 0 ? driver.played / wall : 0.0);
  const std::string text = driver.milestones.Text(summary);
  std::fputs(text.c_str(), stdout);
  if (!WriteFile(base.string() + ".milestones.txt", text) || !WriteFile(base.string() + ".milestones.csv", driver.milestones.Csv()) ||
      !WriteFile(base.string() + ".script.txt", ReplayHeader(*player, calendarStart, remote) + driver.replay) ||
      !WriteFile(base.string() + ".plot.svg", driver.milestones.Svg(player->name + ": coins, earning and player level")) ||
      !WriteFile(base.string() + ".last_state.json", driver.last.dump(1)) ||
      !WriteFile(base.string() + ".summary.json", nlohmann::json{{"player", player->name},
                                                                 {"sessions", driver.sessions},
                                                                 {"played_s", driver.played},
                                                                 {"calendar_s", driver.Calendar()},
                                                                 {"wall_s", wall},
                                                                 {"calendar_start", calendarStart}}
                                                      .dump(1))) {
    engine::Log::Error("--simulate: cannot write the tables into " + outDir.string() + " (choose another with --set sim.out=DIR)");
    return 1;
  }
  return 0;
}
