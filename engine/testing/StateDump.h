#pragma once
// The `state` snapshot of the live game. The engine writes the frame and the published targets;
// the game registers fillers that add its own sections.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::StateDump {

using Filler = std::function<void(nlohmann::json& state)>;
// Fillers run in the order added; a filler is removed by the id it was given. `sections`, if
// given, are all the top-level keys the filler writes: a snapshot for a reader of other sections
// (BuildFor) leaves it out. A filler that names none always runs.
int AddFiller(Filler filler, std::vector<std::string> sections = {});
void RemoveFiller(int id);

// Without targets the snapshot skips listing every published target (the costliest part).
nlohmann::json Build(bool withTargets = true);
// The snapshot, without targets, for a reader of only `sections` (the simulated player): each of
// them as Build writes it; the fillers that named their sections, none of them among these, are
// left out.
nlohmann::json BuildFor(const std::vector<std::string>& sections);
void AddTargets(nlohmann::json& state);
bool Write(const std::filesystem::path& file, std::string& error);

}  // namespace engine::StateDump
