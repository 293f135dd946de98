#pragma once
// Adds missions and the tour to the game scene: the mission manager with its tables, the
// daily-quest panel (button:Close-Mission, button:OnTouchReceiveReward-KEY per mission), the tour
// manager with its hand and talk board, and their parts of the state dump ("missions": kind,
// level, count, target, collectable, the panel; "tour": step, what it waits for, the hand).
// After BuildHud; the looks are in missions-layout.json, the tables in missions.json.
namespace engine {
class Scene;
}

struct MissionSceneOptions {
  bool tour = true;  // a fresh game starts the tour
};

void BuildMissions(engine::Scene& scene, const MissionSceneOptions& options);
