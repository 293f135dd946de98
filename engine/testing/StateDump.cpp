/*
 * Assembles a JSON object describing the running game: engine counters and clocks first, then
 * whatever the registered fillers add, then the on-screen targets if asked for. Build and BuildFor
 * both go through Snapshot and differ in the section filter and in whether targets are listed,
 * while Write saves a full Build as indented text. The filler list is one static vector without a
 * lock, so registering and taking snapshots must not overlap across threads.
 */
#include "engine/testing/StateDump.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Targets.h"

namespace engine::StateDump {
namespace {
struct Registered {
  int id;
  Filler filler;
  std::vector<std::string> sections;  // empty: not named, always run
};
std::vector<Registered>& Fillers() {
  static std::vector<Registered> fillers;
  return fillers;
}

// A null `sections` means no filter. One shared name is enough, and the filler then writes all its
// sections: one registered for "a" and "b" still adds both when only "b" is wanted.
bool Wanted(const Registered& r, const std::vector<std::string>* sections) {
  if (!sections || r.sections.empty()) return true;
  for (const std::string& s : r.sections)
    if (std::find(sections->begin(), sections->end(), s) != sections->end()) return true;
  return false;
}

nlohmann::json Snapshot(bool withTargets, const std::vector<std::string>* sections) {
  nlohmann::json state = nlohmann::json::object();
  state["frame"] = Time::frameCount();
  state["random_draws"] = Random::Draws();
  state["time"] = Time::time();
  state["frames_drawn"] = Renderer::Instance().framesDrawn();
  // The monotonic clock, which every process on the machine shares: another process times what
  // it sees against its own stamps.
  state["steady_ns"] = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  state["first_present_ns"] = Renderer::Instance().firstPresentNs();
  // Fillers get the same object the engine keys are in, so one reusing such a key would replace
  // it. A filler must not add or remove fillers while it runs, as that would invalidate this loop.
  for (const Registered& r : Fillers())
    if (Wanted(r, sections)) r.filler(state);
  if (withTargets) AddTargets(state);
  return state;
}
}  // namespace

int AddFiller(Filler filler, std::vector<std::string> sections) {
  static int next_id = 0;
  // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
  // later filler.
  Fillers().push_back({++next_id, std::move(filler), std::move(sections)});
  return next_id;
}

void RemoveFiller(int id) {
  auto& f = Fillers();
  for (auto it = f.begin(); it != f.end(); ++it)
    if (it->id == id) {
      f.erase(it);
      return;
    }
}

void AddTargets(nlohmann::json& state) {
  std::vector<std::pair<std::string, Vec2>> targets;
  Targets::List(targets);
  nlohmann::json& t = state["targets"] = nlohmann::json::object();
  // Each target becomes a two-element array, [x, y].
  for (const auto& [name, p] : targets) t[name] = {p.x, p.y};
}

nlohmann::json Build(bool withTargets) { return Snapshot(withTargets, nullptr); }

nlohmann::json BuildFor(const std::vector<std::string>& sections) { return Snapshot(false, &sections); }

bool Write(const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file);
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  out << Build().dump(2) << '\n';
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine::StateDump
