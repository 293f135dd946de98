#include "engine/testing/StateDump.h"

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
std::vector<std::pair<int, Filler>>& Fillers() {
  static std::vector<std::pair<int, Filler>> fillers;
  return fillers;
}
}  // namespace

int AddFiller(Filler filler) {
  static int next_id = 0;
  Fillers().emplace_back(++next_id, std::move(filler));
  return next_id;
}

void RemoveFiller(int id) {
  auto& f = Fillers();
  for (auto it = f.begin(); it != f.end(); ++it)
    if (it->first == id) {
      f.erase(it);
      return;
    }
}

void AddTargets(nlohmann::json& state) {
  std::vector<std::pair<std::string, Vec2>> targets;
  Targets::List(targets);
  nlohmann::json& t = state["targets"] = nlohmann::json::object();
  for (const auto& [name, p] : targets) t[name] = {p.x, p.y};
}

nlohmann::json Build(bool withTargets) {
  nlohmann::json state = nlohmann::json::object();
  state["frame"] = Time::frameCount();
  state["random_draws"] = Random::Draws();
  state["time"] = Time::time();
  state["frames_drawn"] = Renderer::Instance().framesDrawn();
  // The monotonic clock, which every process on the machine shares: another process times what
  // it sees against its own stamps.
  state["steady_ns"] = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  state["first_present_ns"] = Renderer::Instance().firstPresentNs();
  for (const auto& [id, filler] : Fillers()) filler(state);
  if (withTargets) AddTargets(state);
  return state;
}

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
