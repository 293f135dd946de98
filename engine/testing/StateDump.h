#pragma once
// The `state` snapshot of the live game. The engine writes the frame and the published targets;
// the game registers fillers that add its own sections.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::StateDump {

using Filler = std::function<void(nlohmann::json& state)>;
// Fillers run in the order added; a filler is removed by the id it was given.
int AddFiller(Filler filler);
void RemoveFiller(int id);

// Without targets the snapshot skips listing every published target (the costliest part).
nlohmann::json Build(bool withTargets = true);
void AddTargets(nlohmann::json& state);
bool Write(const std::filesystem::path& file, std::string& error);

}  // namespace engine::StateDump
