#include "game/app/startup/Simulation.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/Script.h"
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

// The hour of the UTC day a simulated run starts at.
constexpr double kStartHour = 8;

// The clock move (`--set clock=`) that puts this second at the start hour of its UTC day: whole
// seconds, since the calendar of a run starts on a whole second and the saved stamps count them.
std::string SimStartOffset() {
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return std::to_string(static_cast<long long>(kStartHour * 3600) - now % 86400);
}

// Seconds past the run's end it may wait for the board to settle.
constexpr double kSettleSeconds = 3;

// Plays the sessions: between two looks at the game it only waits; a decision is played as a
// short script through the same host a whole-game script uses, and logged so it can be replayed.
struct SimDriver {
  const SimPlayer& player;
  double calendarEnd;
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

  bool Play(const std::vector<std::string>& lines, std::string& error) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    running = engine::Script::Parse(text, "simulated player", error);
    if (!running) return false;
    if (idleFrames > 0) replay += "frames " + std::to_string(idleFrames) + "\n";
    idleFrames = 0;
    replay += text;
    return true;
  }

  engine::Script::Status Step(engine::ScriptHost& host, float dt, std::string& error) {
    played += dt;
    sessionLeft -= dt;
    if (running) {
      const engine::Script::Status s = running->Step(host, dt);
      if (s == engine::Script::Status::Failed) {
        error = running->error();
        return s;
      }
      if (s == engine::Script::Status::Running) return s;
      running.reset();
    }
    if (sessionLeft <= 0) {
      // The rest of this day's share of time, give or take, passes offline.
      const double share = 86400.0 / player.sessionsPerDay;
      const double gap = std::max(60.0, share * Uniform(0.6, 1.4) - (player.sessionMinMinutes + player.sessionMaxMinutes) * 30);
      if (Calendar() + gap >= calendarEnd) return Finish(host);
      milestones.Observe(host.State(), played, Calendar());
      offline += gap;
      StartSession();
      return Play({"background", "clock +" + std::to_string(static_cast<long>(gap)), "foreground", "wait 0.5"}, error)
                 ? engine::Script::Status::Running
                 : engine::Script::Status::Failed;
    }
    if (Calendar() >= calendarEnd) {
      // The run ends on a settled board: a merge or a drop still moving may land a frame apart in a
      // replay, which then ends with another board (a few seconds at most).
      if (Calendar() < calendarEnd + kSettleSeconds && SimAt(host.State(), "board").value("busy", false)) {
        ++idleFrames;
        return engine::Script::Status::Running;
      }
      return Finish(host);
    }
    sinceLook += dt;
    ++idleFrames;
    if (sinceLook < player.decideEverySeconds) return engine::Script::Status::Running;
    sinceLook = 0;
    last = host.State();
    const nlohmann::json& state = last;
    milestones.Observe(state, played, Calendar());
    const std::vector<std::string> lines = DecideSimAction(state, player, memory, played);
    if (!lines.empty() && !Play(lines, error)) return engine::Script::Status::Failed;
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
  launch.extra.push_back("calendar=steps");
  // Every run starts at the same hour of the UTC day, so the daily quests turn over at the same
  // moment of its play whenever it is run (started at another hour, it would play another week).
  if (!Switch(options, "clock")) launch.extra.push_back("clock=" + SimStartOffset());

  SimDriver driver(*player, days);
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
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  const std::filesystem::path base = outDir / player->name;
  if (!WriteFile(base.string() + ".milestones.txt", text) || !WriteFile(base.string() + ".milestones.csv", driver.milestones.Csv()) ||
      !WriteFile(base.string() + ".script.txt", driver.replay) ||
      !WriteFile(base.string() + ".plot.svg", driver.milestones.Svg(player->name + ": coins, earning and player level")) ||
      !WriteFile(base.string() + ".last_state.json", driver.last.dump(1)) ||
      !WriteFile(base.string() + ".summary.json", nlohmann::json{{"player", player->name},
                                                                 {"sessions", driver.sessions},
                                                                 {"played_s", driver.played},
                                                                 {"calendar_s", driver.Calendar()},
                                                                 {"wall_s", wall}}
                                                      .dump(1))) {
    engine::Log::Error("--simulate: cannot write the tables into " + outDir.string() + " (choose another with --set sim.out=DIR)");
    return 1;
  }
  return 0;
}
